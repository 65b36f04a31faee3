-- The command queue to the vehicles' terminals and phone apps: one row per command, written
-- by the program and carried out by the outside terminal server, which reads the rows.
create table berichtenbox (
    bbo_id ${ID},
    bbo_datum ${DATETIME},
    bbo_soort integer,
    bbo_bdr_id integer,
    bbo_wag_id integer,
    bbo_code varchar(20),
    bbo_verwerkt integer,
    bbo_pakket ${TEXT},
    bbo_verwerking ${DATETIME},
    bbo_pla_id integer,
    bbo_actie integer,
    bbo_activitynumber integer,
    bbo_activitycode integer,
    bbo_starttime ${DATETIME},
    bbo_endtime ${DATETIME},
    bbo_comment ${TEXT},
    bbo_secorcode integer,
    bbo_canceled integer,
    bbo_waarde_1 integer,
    bbo_waarde_2 integer,
    bbo_waarde_3 integer
);
create index berichtenbox_bdr on berichtenbox (bbo_bdr_id);
