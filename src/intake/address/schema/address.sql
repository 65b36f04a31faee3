create table if not exists belbus (
    bel_id ${ID},
    bel_bdr_id integer,
    bel_route integer default 0,
    bel_block integer default 0,
    bel_trip integer default 0,
    bel_tijd ${DATETIME},
    bel_afstand numeric(18,2) default 0,
    bel_zomer integer default 1,
    bel_actief integer default 1,
    bel_stopnummer integer default 0,
    bel_isstop integer default 0,
    bel_start ${DATETIME},
    bel_start_omschrijving varchar(100),
    bel_start_syn varchar(30),
    bel_straatnaam varchar(40) default '',
    bel_plaatsnaam varchar(40) default '',
    bel_postcode varchar(10),
    bel_einde ${DATETIME},
    bel_einde_omschrijving varchar(100),
    bel_eind_syn varchar(30),
    bel_straatnaam_stop varchar(40),
    bel_plaatsnaam_stop varchar(40),
    bel_postcode_stop varchar(10),
    bel_ma integer default 1,
    bel_di integer default 1,
    bel_wo integer default 1,
    bel_do integer default 1,
    bel_vr integer default 1,
    bel_za integer default 1,
    bel_zo integer default 0,
    bel_via integer default 0,
    bel_du integer default 0,
    bel_displayc integer default 0,
    web_id integer default 0
);
create index if not exists belbus_bedrijf on belbus (bel_bdr_id, bel_route, bel_block, bel_trip);

create table if not exists adressenpermachtiging (
    apm_id ${ID},
    apm_mac_id integer not null,
    apm_straat varchar(40),
    apm_huisnummer varchar(10),
    apm_huisnummerextra varchar(10),
    apm_postcode varchar(10),
    apm_stad varchar(40),
    apm_land varchar(2),
    apm_type integer default 0,
    apm_omschrijving varchar(40),
    apm_poi varchar(40),
    apm_municipality varchar(40),
    apm_region varchar(40),
    apm_country varchar(40)
);
create index if not exists adressenpermachtiging_mac on adressenpermachtiging (apm_mac_id);

create index if not exists straten_naam_lower on straten (lower(str_straatnaam));
create index if not exists straten_plaats_lower on straten (lower(str_plaatsnaam));
