-- The locations of group transport (schools, day care): one row per location of a client.
-- sch_xmltag holds the company that made the row.
create table locaties (
    sch_id ${ID},
    sch_naam varchar(50) not null default '',
    sch_opd_id integer default 0,
    sch_actief integer default 1,
    sch_adres varchar(50) default '',
    sch_huisnummer varchar(10) default '',
    sch_huisnummer_toe varchar(10) default '',
    sch_postcode varchar(10) default '',
    sch_stad varchar(50) default '',
    sch_telefoon varchar(40) default '',
    sch_extern integer default 0,
    sch_xmltag integer,
    sch_email varchar(150) default '',
    sch_kostenplaats integer default 0,
    sch_aanvang_ma ${DATETIME},
    sch_aanvang_di ${DATETIME},
    sch_aanvang_wo ${DATETIME},
    sch_aanvang_do ${DATETIME},
    sch_aanvang_vr ${DATETIME},
    sch_aanvang_za ${DATETIME},
    sch_aanvang_zo ${DATETIME},
    sch_einde_ma ${DATETIME},
    sch_einde_di ${DATETIME},
    sch_einde_wo ${DATETIME},
    sch_einde_do ${DATETIME},
    sch_einde_vr ${DATETIME},
    sch_einde_za ${DATETIME},
    sch_einde_zo ${DATETIME}
);
create index locaties_address on locaties (sch_adres, sch_huisnummer, sch_postcode);
