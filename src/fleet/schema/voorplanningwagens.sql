-- The pre-planning of vehicles: planned blocks of a vehicle with its driver, activity and
-- pauses. No company column: the vehicle's company is the row's.
create table voorplanningwagens (
    vpw_id ${ID},
    vpw_wag_id integer,
    vpw_aanvang ${DATETIME},
    vpw_einde ${DATETIME},
    vpw_opdrachtgever integer default 0,
    vpw_chauffeur integer default 0,
    vpw_stalling_vertrek integer default 0,
    vpw_stalling_einde integer default 0,
    vpw_ritnummer integer default 0,
    vpw_tarief integer default 0,
    vpw_omschrijving varchar(50) default '',
    vpw_toelichting ${TEXT},
    vpw_dienstsoort integer default 0,
    vpw_subcentrale integer default 0,
    vpw_soortvervoer varchar(1) default 'P',
    vpw_weeknummer integer,
    vpw_kleur integer,
    vpw_afbeelding integer default 0,
    vpw_referentie varchar(50) default '',
    vpw_rooster integer default 0,
    vpw_werktijden integer default 0,
    vpw_groepsvervoer integer default 0,
    vpw_pauze integer default 0,
    vpw_aanvang_pauze ${DATETIME},
    vpw_einde_pauze ${DATETIME},
    vpw_ritstaat integer default 0,
    vpw_aanvang_ori ${DATETIME},
    vpw_einde_ori ${DATETIME},
    vpw_aanvang_pauze_2 ${DATETIME},
    vpw_einde_pauze_2 ${DATETIME},
    vpw_pauze_2 integer default 0,
    vpw_ntr integer default 0,
    vpw_ntr_ontkoppeld integer default 0
);
create index voorplanningwagens_wagen on voorplanningwagens (vpw_wag_id, vpw_aanvang);
create index voorplanningwagens_chauffeur on voorplanningwagens (vpw_chauffeur, vpw_aanvang);
