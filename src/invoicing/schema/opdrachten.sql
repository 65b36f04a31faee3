-- The order and invoice headers of the companies: one row is an order while it is open, and
-- becomes an invoice once the order is closed. The totals follow the lines (opdrachtregels):
-- the program writes them whenever it writes a line; the unpaid remainder (opd_restant)
-- follows the total and the amount paid. Made only where an older database does
-- not hold the table yet; that one gets its missing columns (opdrachtenupgrade.sql).
create table if not exists opdrachten (
    opd_id ${ID},
    opd_reiziger integer not null default 0,
    opd_opdracht integer default 0,
    opd_factuur integer default 0,
    opd_order_mut integer not null default 1,
    opd_factuur_mut integer not null default 1,
    opd_bdr_id integer,
    opd_xmltag integer default 0,
    opd_datum ${DATETIME},
    opd_factuurdatum ${DATETIME},
    opd_vervaldatum ${DATETIME},
    opd_netto ${MONEY} default 0,
    opd_btw ${MONEY} default 0,
    opd_totaal ${MONEY} default 0,
    opd_betaald ${MONEY} default 0,
    opd_betaald_datum ${DATETIME},
    opd_mut integer default 1,
    opd_bedrijf varchar(50) default '',
    opd_naam varchar(80) default '',
    opd_straat varchar(40) default '',
    opd_huisnummer varchar(25) default '',
    opd_adres_toevoeging varchar(10) default '',
    opd_postcode varchar(10) default '',
    opd_stad varchar(40) default '',
    opd_land varchar(2) default '',
    opd_btwnummer varchar(40) default '',
    opd_ref_klant varchar(50) default '',
    opd_betreft varchar(50) default '',
    opd_tekst ${TEXT} default '',
    opd_betalingskenmerk varchar(50) default '',
    opd_incasso integer default 0,
    opd_korting integer default 0,
    opd_vrijstelling integer default 0,
    opd_status integer default 0,
    opd_afdruk integer default 0,
    opd_email integer default 0,
    opd_digitaal integer default 0,
    opd_por_id integer default 0,
    opd_soort integer default 0,
    opd_info ${TEXT} default '',
    opd_aangeboden integer default 0,
    opd_inc_id integer default 0,
${SQLITE}    opd_restant ${MONEY} generated always as ((cast(round(coalesce(opd_totaal, 0) * 10000) as integer) - cast(round(coalesce(opd_betaald, 0) * 10000) as integer)) / 10000.0) virtual,
${POSTGRESQL}    opd_restant ${MONEY} generated always as (coalesce(opd_totaal, 0) - coalesce(opd_betaald, 0)) stored,
    op_zoeksleutel varchar(50) default '',
    opd_rou_res_1 integer default 0,
    -- A credit invoice: the number of the invoice it takes back (0 otherwise), which its
    -- document names.
    opd_credit_factuur integer default 0
);
create index if not exists ix_opdrachten_reiziger on opdrachten (opd_reiziger, opd_order_mut, opd_factuur_mut);
create index if not exists opdrachten_bedrijf on opdrachten (opd_bdr_id, opd_opdracht);
create index if not exists opdrachten_factuur on opdrachten (opd_bdr_id, opd_factuur);
create index if not exists opdrachten_factuurlijst on opdrachten (opd_bdr_id, opd_factuurdatum, opd_factuur_mut, opd_factuur, opd_id);
