-- Sub-centrals and sub-contractors of a company: access data, ride and GPS filters, colour,
-- own order and invoice numbering with their report layouts, and the linked debtor.
create table subcentrales (
    sub_id ${ID},
    sub_bdr_id integer,
    sub_omschrijving varchar(50) default 'Standaard subcentrale',
    sub_actief integer default 1,
    sub_identificatie varchar(38),
    sub_paswoord ${TEXT},
    sub_email varchar(254) default '',
    sub_telefoon ${TEXT},
    sub_creator varchar(254),
    sub_yosid varchar(10),
    sub_filter_ritten varchar(4000) default '(pla_subcentrale=0) AND (pla_status=''W'')',
    sub_filter_gps varchar(4000),
    sub_kleur varchar(10) default '',
    sub_ordernummer integer,
    sub_faktuurnummer integer,
    sub_order_layout varchar(254) default '',
    sub_faktuur_layout varchar(254) default '',
    sub_faktuur_weekstaat varchar(254) default '',
    sub_verreken_layout varchar(254) default '',
    sub_bedrag_1 ${MONEY} default 0,
    sub_bedrag_2 ${MONEY} default 0,
    sub_rei_id integer
);
create index subcentrales_bdr on subcentrales (sub_bdr_id);
