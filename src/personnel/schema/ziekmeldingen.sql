-- Sick periods of staff: one row per sick report, closed by the well report. Written by the
-- staff screen and by the dispatch screen.
create table ziekmeldingen (
    zie_id ${ID},
    zie_chf_id integer,
    zie_registratie ${DATETIME},
    zie_startdatum ${DATETIME},
    zie_einddatum ${DATETIME},
    zie_status integer default 0,
    zie_opmerking varchar(50) default '',
    zie_toelichting ${TEXT},
    zie_aanmelder integer default 0,
    zie_afmelding integer default 0
);
create index ziekmeldingen_chauffeur on ziekmeldingen (zie_chf_id, zie_startdatum);
