create table vasteadressen (
    vas_id ${ID},
    vas_bdr_id integer not null,
    vas_xml integer default 0,
    vas_code integer not null default 0,
    vas_zoekcode varchar(10),
    vas_opmerking varchar(50) not null,
    vas_straat varchar(50),
    vas_nummer varchar(10),
    vas_toevoeging varchar(6),
    vas_postcode varchar(10),
    vas_stad varchar(50),
    vas_land varchar(2),
    vas_telefoon varchar(20),
    vas_zone integer default 0,
    vas_taxizone integer default 0,
    vas_actief integer default 1,
    vas_online integer default 1,
    vas_latitude varchar(20),
    vas_longitude varchar(20),
    vas_poi integer default 0,
    vas_groep integer default 0,
    vas_toelichting ${TEXT}
);
create index vasteadressen_bedrijf on vasteadressen (vas_bdr_id, vas_opmerking);

create table straten (
    str_id ${ID},
    str_wijkcode varchar(4),
    str_lettercombinatie varchar(2),
    str_huisnr_van integer default 0,
    str_huisnr_tm integer default 0,
    str_reeksindicatie varchar(20),
    str_straatnaam varchar(40),
    str_straatnaam_ptt varchar(40),
    str_straatnaam_nen varchar(60),
    str_plaatsnaam varchar(40),
    str_plaatsnaam_ptt varchar(40),
    str_gemeentenaam varchar(40),
    str_gemeentecode integer default 0,
    str_cebucocode integer default 0,
    str_provincienaam varchar(40),
    str_toelichting varchar(40),
    str_standplaats integer default 0,
    str_station integer default 0,
    str_ziekenhuis integer default 0,
    str_hotel integer default 0,
    str_school integer default 0,
    str_zone integer default 0,
    str_taxizone integer default 0
);
create index straten_postcode on straten (str_wijkcode, str_lettercombinatie);
create index straten_straat on straten (str_straatnaam);

create table steden (
    ste_id ${ID},
    ste_stad varchar(40),
    ste_straat varchar(40),
    ste_postcode varchar(10),
    ste_area varchar(10),
    ste_land varchar(3),
    ste_actief integer default 1
);

create table landen (
    lan_alpha2 varchar(2) primary key,
    lan_alpha3 varchar(3),
    lan_omschrijving varchar(100)
);
