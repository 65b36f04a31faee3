-- The lines of the orders and invoices (opdrachten). The amounts (reg_netto, reg_btw,
-- reg_totaal) follow quantity, unit price and VAT percentage: the program computes them
-- whenever it writes a line. Made only where an older database does not hold the table yet;
-- that one gets its missing columns (opdrachtregelsupgrade.sql). A line made from a ride for the
-- invoice run (reg_automaat 1) keeps what it was made from: the ride's amount without VAT, its
-- VAT percentage and its debtor (reg_rit_netto, reg_rit_btw_perc, reg_rit_reiziger; null when
-- the ride was last seen no longer billed), so a ride corrected afterwards is told from a line
-- the office changed.
create table if not exists opdrachtregels (
    reg_id ${ID},
    reg_opd_id integer not null default 0,
    reg_rit integer default 0,
    reg_bdr_id integer,
    reg_xmltag integer default 0,
    reg_reiziger integer default 0,
    reg_datum ${DATETIME},
    reg_ref_klant varchar(50) default '',
    reg_code integer default 0,
    reg_tekst ${TEXT} default '',
    reg_aantal ${MONEY} default 0,
    reg_eenheidsprijs ${MONEY} default 0,
    reg_btw_id varchar(10) default '',
    reg_btw_perc ${MONEY} default 0,
    reg_netto ${MONEY} default 0,
    reg_btw ${MONEY} default 0,
    reg_totaal ${MONEY} default 0,
    reg_korting integer default 1,
    reg_afwijkend integer default 0,
    reg_volgorde integer default 0,
    reg_rou_sub integer default 0,
    reg_mag_id integer default 0,
    reg_inkoopprijs ${MONEY} default 0,
    reg_niveau integer default 0,
    reg_automaat integer default 0,
    reg_basis integer default 0,
    reg_rit_netto ${MONEY},
    reg_rit_btw_perc ${MONEY},
    reg_rit_reiziger integer
);
create index if not exists ix_opdrachtregels_opd on opdrachtregels (reg_opd_id);
create index if not exists opdrachtregels_code on opdrachtregels (reg_code);
create index if not exists opdrachtregels_rit on opdrachtregels (reg_rit);
