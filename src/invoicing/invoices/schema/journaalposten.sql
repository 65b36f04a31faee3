-- The journal: per final invoice one row for the debtor's side ("K", the invoice total) and
-- one row per booking on a ledger account. The accounting exports read the rows not yet
-- final and make the rows they wrote final; reopening an invoice deletes its rows while none
-- of them is final.
create table journaalposten (
    jou_id ${ID},
    jou_bdr_id integer not null default 0,
    jou_opd_id integer not null default 0,
    jou_opd_reg_id integer default 0,
    jou_factuur integer default 0,
    jou_datum_factuur ${DATETIME},
    jou_datum_verval ${DATETIME},
    jou_bedrag numeric(18,2) default 0,
    jou_grootboek varchar(10) default '',
    jou_btw_code varchar(10) default '',
    jou_debiteur integer default 0,
    jou_debiteur_kavri integer default 0,
    jou_soort varchar(1) default '',
    jou_definitief integer not null default 0,
    jou_pakket varchar(40) default '',
    jou_export_datum ${DATETIME}
);
create index journaalposten_opdracht on journaalposten (jou_opd_id, jou_definitief);
create index journaalposten_selectie on journaalposten (jou_bdr_id, jou_definitief, jou_datum_factuur);
create index journaalposten_factuur on journaalposten (jou_bdr_id, jou_factuur);
