-- Dated hour-roster entries of staff, made by the rostering run or by hand.
create table uurroosters (
    uur_id ${ID},
    uur_chf_id integer default 0,
    uur_bdr_id integer default 0,
    uur_aanvang ${DATETIME},
    uur_einde ${DATETIME},
    uur_actief integer default 1,
    uur_act_id integer default 0,
    uur_informatie ${TEXT},
    uur_onderwerp varchar(40),
    uur_kleur integer default 0,
    uur_afbeelding integer default 0,
    uur_isziek integer default 0,
    uur_methode integer default 0,
    uur_wagen integer default 0,
    uur_basisrooster integer default 0,
    uur_basisgroep integer default 0
);
create index uurroosters_staff on uurroosters (uur_chf_id, uur_aanvang);
create index uurroosters_company on uurroosters (uur_bdr_id, uur_aanvang);
