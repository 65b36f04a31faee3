create table vastekilometers (
    vki_id ${ID},
    vki_postcode_van varchar(10),
    vki_postcode_naar varchar(10),
    vki_kilometers decimal(18,2),
    vki_minuten integer,
    vki_zoeksleutel varchar(20) generated always as
        (upper(coalesce(vki_postcode_van, '') || coalesce(vki_postcode_naar, ''))) stored,
    vki_bdr_id integer
);
create index vastekilometers_zoek on vastekilometers (vki_bdr_id, vki_zoeksleutel);

create table vastegpskilometers (
    vgk_id ${ID},
    vgk_oph_latitude varchar(20),
    vgk_oph_longitude varchar(20),
    vgk_best_latitude varchar(20),
    vgk_best_longitude varchar(20),
    vgk_kilometers decimal(18,2),
    vgk_minuten integer
);
create index vastegpskilometers_zoek on vastegpskilometers
    (vgk_oph_latitude, vgk_oph_longitude, vgk_best_latitude, vgk_best_longitude);

create table geocode (
    geo_id ${ID},
    geo_zoeksleutel varchar(150),
    geo_latitude decimal(18,15),
    geo_longitude decimal(18,15)
);
create index geocode_zoek on geocode (geo_zoeksleutel);

create table gpslocaties (
    glo_id ${ID},
    glo_thoroughfarename varchar(100),
    glo_dependentlocalityname varchar(100),
    glo_postalcodenumber varchar(100),
    glo_countryname varchar(100),
    glo_administrativeareaname varchar(100),
    glo_address varchar(100),
    glo_code varchar(100),
    glo_coordinates varchar(100),
    glo_countrynamecode varchar(100),
    glo_addressinput varchar(100)
);
create index gpslocaties_zoek on gpslocaties (glo_addressinput);
