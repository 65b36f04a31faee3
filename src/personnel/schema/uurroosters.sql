-- Dated hour-roster entries of staff, made by hand or by the rostering run, and the staff's
-- holidays, and the staff groups.
create table uurroosters (
    uur_id ${ID},
    uur_chf_id integer,
    uur_bdr_id integer,
    uur_aanvang ${DATETIME},
    uur_einde ${DATETIME},
    uur_actief integer,
    uur_act_id integer,
    uur_informatie ${TEXT},
    uur_onderwerp varchar(40),
    uur_kleur integer,
    uur_afbeelding integer,
    uur_isziek integer default 0,
    uur_methode integer default 0,
    uur_wagen integer default 0,
    uur_basisrooster integer,
    uur_basisgroep integer
);
create index uurroosters_chauffeur on uurroosters (uur_chf_id, uur_aanvang);
create index uurroosters_bedrijf on uurroosters (uur_bdr_id, uur_aanvang);

create table roostervakanties (
    vak_id ${ID},
    vak_start ${DATETIME},
    vak_einde ${DATETIME},
    vak_chf_id integer
);
create index roostervakanties_chauffeur on roostervakanties (vak_chf_id);

-- Staff groups; every company sees all of them.
create table basisuurroostergroepen (
    bug_id ${ID},
    bug_omschrijving varchar(40) not null
);
