-- Scripts that the database side runs on their schedule (sys_opdracht Base64-encoded). Who
-- stored a script last (sys_por_id) and the company active then (sys_bdr_id) decide whether and
-- with whose jobs it runs: only a script stored by a user who may maintain scripts is run. A run
-- that takes longer than sys_tijdslimiet seconds is broken off and undone.
create table systeemscripts (
    sys_id ${ID},
    sys_omschrijving varchar(50),
    sys_actief integer default 0,
    sys_startdatum ${DATETIME},
    sys_einddatum ${DATETIME},
    sys_soort integer default 9,
    sys_opdracht ${TEXT},
    sys_toelichting ${TEXT},
    sys_laatste ${DATETIME},
    sys_volgende ${DATETIME},
    sys_logboek ${TEXT},
    sys_por_id integer not null default 0,
    sys_bdr_id integer not null default 0,
    sys_tijdslimiet integer not null default 10
);
