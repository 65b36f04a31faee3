create table webservices (
    web_id ${ID},
    web_bdr_id integer not null,
    web_code varchar(1) not null,
    web_omschrijving varchar(40) not null,
    web_inlognaam varchar(40),
    web_paswoord varchar(40),
    web_terminalcode varchar(3),
    web_actief integer not null default 1,
    web_insert_data integer not null default 0,
    web_update_data integer not null default 0,
    web_soapadres varchar(254) not null default '',
    web_soap_bedrijf integer not null default 1,
    web_soap_debiteur integer not null default 1
);
create index webservices_code on webservices (web_bdr_id, web_code);
