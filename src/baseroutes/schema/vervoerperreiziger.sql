-- The fixed transport movements of a traveller of group transport: one row per weekday
-- (1 Monday .. 7 Sunday) and direction (0 to the location, 1 to the home address). The wished
-- time keeps only its time of day, on the date 1899-12-30.
create table vervoerperreiziger (
    vpr_id ${ID},
    vpr_rei_id integer not null default 0,
    vpr_dag integer default 1,
    vpr_tijdstip ${DATETIME},
    vpr_type integer default 0,
    vpr_actief integer default 1,
    vpr_adr_id integer default 0,
    vpr_vpd_id integer default 0,
    vpr_vas_id integer default 0
);
create index vervoerperreiziger_traveller on vervoerperreiziger (vpr_rei_id, vpr_dag);
