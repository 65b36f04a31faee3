-- The deposits of the drivers' terminal column that were booked onto a sheet, one row per
-- deposit, written in the transaction that books it. A terminal file is removed only after
-- its deposits were booked or kept, so a file still there after an interruption is read
-- again; its deposits found here are not booked a second time.
create table zuilstortingen (
    zst_id ${ID},
    zst_bdr_id integer not null default 0,
    zst_moment ${DATETIME} not null,
    zst_pasnummer varchar(40) not null,
    zst_bedrag ${MONEY} not null,
    zst_lsn_id integer not null default 0,
    zst_gebruiker integer default 0,
    zst_geboekt ${DATETIME} default (${NOW})
);
-- A deposit is the card, the moment and the amount: booked once, also when two workstations
-- import the same folder.
create unique index zuilstortingen_deposit on zuilstortingen (zst_moment, zst_pasnummer, zst_bedrag);
