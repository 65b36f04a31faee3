-- The call-bus timetable (belbus) is installed with the tariff windows that maintain it.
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
