-- The working list of transport movements: one passenger trip from a pick-up address to a
-- destination, with its road distance and travel time. Each list belongs to one user of one
-- company, so clearing or collecting on one workstation leaves the others' lists alone.
create table vervoersbewegingen (
    veb_id ${ID},
    veb_bdr_id integer not null default 0,
    veb_gebruiker integer not null default 0,
    veb_rei_id integer default 0,
    veb_ophaaladres varchar(50) default '',
    veb_oph_nummer varchar(10) default '',
    veb_oph_toevoeging varchar(10) default '',
    veb_oph_postcode varchar(10) default '',
    veb_oph_stad varchar(50) default '',
    veb_oph_land varchar(2) default '',
    veb_bes_straat varchar(50) default '',
    veb_bes_nummer varchar(10) default '',
    veb_bes_toevoeging varchar(10) default '',
    veb_bes_postcode varchar(10) default '',
    veb_bes_stad varchar(50) default '',
    veb_bes_land varchar(2) default '',
    veb_afstand decimal(18, 2) default 0,
    veb_minuten integer default 0,
    veb_naam varchar(50) default '',
    veb_pla_id integer default 0,
    veb_lsn_id integer default 0,
    veb_datum ${DATETIME} default (${NOW}),
    veb_loper integer default 1,
    veb_roller integer default 0,
    veb_begeleider integer default 0,
    veb_type integer default 0
);
create index vervoersbewegingen_owner on vervoersbewegingen (veb_bdr_id, veb_gebruiker, veb_naam);
