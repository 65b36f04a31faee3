-- Scripts that the script service outside the program runs on their schedule; the program
-- only keeps them (sys_opdracht Base64-encoded).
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
    sys_logboek ${TEXT}
);
