-- The kinds of residences and day-care places; a code beginning with "wo" is a residence.
create table locatiesoorten (
    los_id varchar(10) not null primary key,
    los_omschrijving varchar(50) default '',
    los_bdr_id integer not null default 0
);
create index locatiesoorten_company on locatiesoorten (los_bdr_id, los_omschrijving);
-- Deviating times of a residence or day-care place: periods of the day as hours times 100
-- plus minutes.
create table woonhuizentijden (
    wot_id ${ID},
    wot_start integer default 0,
    wot_einde integer default 2359,
    wot_loc_id integer not null default 0
);
create index woonhuizentijden_place on woonhuizentijden (wot_loc_id, wot_start);
-- Which traveller lives at or attends which place, in which period.
create table woonhuizenreizigers (
    wor_id ${ID},
    wor_rei_id integer not null default 0,
    wor_loc_id integer not null default 0,
    wor_start ${DATETIME},
    wor_einde ${DATETIME},
    wor_actief integer default 1
);
create index woonhuizenreizigers_traveller on woonhuizenreizigers (wor_rei_id);
