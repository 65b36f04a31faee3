-- Zones, the zone matrix, zone fares, point destinations and price agreements.
create table zones (
    zon_id integer not null,
    zon_bdr_id integer not null default 0,
    zon_omschrijving varchar(40),
    primary key (zon_bdr_id, zon_id)
);

create table zonematrix (
    mat_id ${ID},
    mat_zon_van integer not null default 0,
    mat_zon_bdr_id_van integer not null default 0,
    mat_zon_naar integer not null default 0,
    mat_zon_bdr_id_naar integer not null default 0,
    mat_aantal_zones integer default 1,
    mat_vervoer varchar(1) default 'A'
);
create index zonematrix_trip on zonematrix (mat_zon_bdr_id_van, mat_zon_van, mat_zon_naar);

create table zonetarieven (
    tar_id ${ID},
    tar_bdr_id integer not null default 0,
    tar_aantal_zones integer default 1,
    tar_vervoer varchar(1) default 'A',
    tar_tariefletter varchar(1) default 'A',
    tar_basistarief_1 ${MONEY} default 0,
    tar_basistarief_2 ${MONEY} default 0,
    tar_begeleiding_2 ${MONEY} default 0,
    tar_begeleiding_1 ${MONEY} default 0,
    tar_familie ${MONEY} default 0,
    tar_gezinspas ${MONEY} default 0,
    tar_gemeente_1 ${MONEY} default 0,
    tar_gemeente_2 ${MONEY} default 0
);
create index zonetarieven_fare on zonetarieven (tar_aantal_zones, tar_vervoer, tar_tariefletter);

create table puntbestemmingen (
    pun_id ${ID},
    pun_bdr_id integer not null default 0,
    pun_stad varchar(50),
    pun_vervoersvorm varchar(1) default 'A',
    pun_tariefgroep_oud varchar(1),
    pun_tariefgroep_nieuw varchar(1),
    pun_gemeente integer default 0
);
create index puntbestemmingen_company on puntbestemmingen (pun_bdr_id);

create table tarieven (
    tar_id ${ID},
    tar_omschrijving varchar(50) default 'Prijsafspraak',
    tar_actief integer default 1,
    tar_opd_id integer default 0,
    tar_soort integer default 0,
    tar_bedrag ${MONEY} default 0,
    tar_extra ${MONEY} default 0,
    tar_btw_id varchar(10),
    tar_xmltag integer
);
