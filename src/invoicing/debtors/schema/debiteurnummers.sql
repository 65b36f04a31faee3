-- The last debtor number handed out per company. A new debtor takes the next number in the
-- transaction that inserts it, so two workstations never share one.
create table debiteurnummers (
    dnr_bdr_id integer not null primary key,
    dnr_laatste integer not null default 0
);
