-- The warehouses in which articles are stocked, shared by all companies.
create table magazijnen (
    mag_id ${ID},
    mag_omschrijving varchar(50) not null default '',
    mag_code varchar(10) default '',
    mag_straat varchar(40) default '',
    mag_huisnummer varchar(10) default '',
    mag_toevoeging varchar(10) default '',
    mag_postcode varchar(10) default '',
    mag_stad varchar(40) default '',
    mag_land varchar(2) default 'NL',
    mag_telefoon varchar(40) default '',
    mag_actief integer,
    mag_type integer default 0
);
