-- Maintenance jobs of the workshop: one planned service of one vehicle after a maintenance kind.
-- Signing a job off plans the next one from its "next" kind and odometer reading.
create table onderhoudplanning (
    opw_id ${ID},
    opw_bdr_id integer,
    opw_wag_id integer,
    opw_datum_taak ${DATETIME},
    opw_afgemeld integer default 0,
    opw_datum_afgemeld ${DATETIME},
    opw_uitvoerder integer,
    opw_ond_id integer,
    opw_kilometers ${MONEY},
    opw_ond_id_volgend integer,
    opw_kilometers_volgend ${MONEY},
    opw_toelichting ${TEXT},
    opw_debiteur integer default 0,
    opw_factuur integer default 0,
    opw_ordernummer integer default 0
);
create index onderhoudplanning_bedrijf on onderhoudplanning (opw_bdr_id, opw_datum_taak);
create index onderhoudplanning_wagen on onderhoudplanning (opw_wag_id, opw_afgemeld);
