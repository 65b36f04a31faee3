-- Residences and day-care places of travellers (accommodations); a kind whose code begins
-- with "wo" marks a residence.
create table woonhuizen (
    loc_id ${ID},
    loc_locatieid integer not null default 0,
    loc_locatiesoortid varchar(10) default '',
    loc_actief integer default 1,
    loc_bdr_id integer not null default 0,
    loc_omschrijving varchar(50) default '',
    loc_straat varchar(50) default '',
    loc_huisnummer varchar(10) default '',
    loc_huisnummertoe varchar(10) default '',
    loc_postcode varchar(10) default '',
    loc_stad varchar(50) default '',
    loc_land varchar(10) default 'NL',
    loc_telefoon varchar(40) default '',
    loc_latitude varchar(20) default '',
    loc_longitude varchar(20) default '',
    loc_kostenplaats integer default 0
);
create index woonhuizen_company on woonhuizen (loc_bdr_id, loc_omschrijving);
