-- A route's settings of one weekday where they deviate from the route's own; no row means
-- the route's settings apply on that weekday.
create table roosterparameters (
    rop_id ${ID},
    rop_roo_id integer not null default 0,
    rop_dag integer not null default 0,
    rop_roo_wagen integer default 0,
    rop_roo_chauffeur integer default 0,
    rop_roo_begeleiding integer default 0,
    rop_roo_stalling integer default 0,
    rop_roo_ntr_einde integer default 0,
    rop_roo_vorige_route integer default 0,
    rop_roo_vorige_adres integer default 0,
    rop_roo_vast_adres_start integer default 0,
    rop_roo_vast_adres_einde integer default 0,
    rop_roo_pla_alarm_soort integer default 0,
    rop_roo_pla_alarm_minuten integer default 0,
    rop_roo_pla_alarm_trigger integer default 0
);
create unique index roosterparameters_day on roosterparameters (rop_roo_id, rop_dag);

-- The travellers of a route: one row per traveller and route, with his transport on each
-- weekday (flag, time, address, location, positions and the normed figures).
create table vervoer (
    ver_id ${ID},
    ver_roo_id integer not null default 0,
    ver_rei_id integer not null default 0,
    ver_xmltag integer,
    ver_actief integer default 0,
    ver_afwijking integer default 1,
    ver_start ${DATETIME},
    ver_einde ${DATETIME},
    ver_ma integer default 0,
    ver_di integer default 0,
    ver_wo integer default 0,
    ver_do integer default 0,
    ver_vr integer default 0,
    ver_za integer default 0,
    ver_zo integer default 0,
    ver_ma_tijd ${DATETIME},
    ver_di_tijd ${DATETIME},
    ver_wo_tijd ${DATETIME},
    ver_do_tijd ${DATETIME},
    ver_vr_tijd ${DATETIME},
    ver_za_tijd ${DATETIME},
    ver_zo_tijd ${DATETIME},
    ver_ma_adres integer default 0,
    ver_di_adres integer default 0,
    ver_wo_adres integer default 0,
    ver_do_adres integer default 0,
    ver_vr_adres integer default 0,
    ver_za_adres integer default 0,
    ver_zo_adres integer default 0,
    ver_ma_locatie integer default 0,
    ver_di_locatie integer default 0,
    ver_wo_locatie integer default 0,
    ver_do_locatie integer default 0,
    ver_vr_locatie integer default 0,
    ver_za_locatie integer default 0,
    ver_zo_locatie integer default 0,
    ver_ma_pos integer default 0,
    ver_di_pos integer default 0,
    ver_wo_pos integer default 0,
    ver_do_pos integer default 0,
    ver_vr_pos integer default 0,
    ver_za_pos integer default 0,
    ver_zo_pos integer default 0,
    ver_ma_pos_uit integer default 0,
    ver_di_pos_uit integer default 0,
    ver_wo_pos_uit integer default 0,
    ver_do_pos_uit integer default 0,
    ver_vr_pos_uit integer default 0,
    ver_za_pos_uit integer default 0,
    ver_zo_pos_uit integer default 0,
    ver_ma_km numeric(18,2) default 0,
    ver_di_km numeric(18,2) default 0,
    ver_wo_km numeric(18,2) default 0,
    ver_do_km numeric(18,2) default 0,
    ver_vr_km numeric(18,2) default 0,
    ver_za_km numeric(18,2) default 0,
    ver_zo_km numeric(18,2) default 0,
    ver_ma_min integer default 0,
    ver_di_min integer default 0,
    ver_wo_min integer default 0,
    ver_do_min integer default 0,
    ver_vr_min integer default 0,
    ver_za_min integer default 0,
    ver_zo_min integer default 0,
    ver_norm_direct_km_ma numeric(18,2) default 0,
    ver_norm_direct_km_di numeric(18,2) default 0,
    ver_norm_direct_km_wo numeric(18,2) default 0,
    ver_norm_direct_km_do numeric(18,2) default 0,
    ver_norm_direct_km_vr numeric(18,2) default 0,
    ver_norm_direct_km_za numeric(18,2) default 0,
    ver_norm_direct_km_zo numeric(18,2) default 0,
    ver_norm_direct_min_ma integer default 0,
    ver_norm_direct_min_di integer default 0,
    ver_norm_direct_min_wo integer default 0,
    ver_norm_direct_min_do integer default 0,
    ver_norm_direct_min_vr integer default 0,
    ver_norm_direct_min_za integer default 0,
    ver_norm_direct_min_zo integer default 0,
    ver_km_sqr numeric(18,2) default 0,
    ver_km_map numeric(18,2) default 0,
    ver_tar_id integer default 0,
    ver_verwerkt ${DATETIME},
    ver_opmerking varchar(50) default '',
    ver_tekst ${TEXT},
    ver_opteltijd integer default 1
);
create index vervoer_route on vervoer (ver_roo_id, ver_actief);
create index vervoer_traveller on vervoer (ver_rei_id);

-- The normed stop times of one traveller on one weekday of a route, written by the norming.
create table normering (
    nor_id ${ID},
    nor_roo_id integer not null default 0,
    nor_ver_id integer not null default 0,
    nor_rei_id integer default 0,
    nor_dag integer default 0,
    nor_richting integer default 0,
    nor_rei_instap integer default 0,
    nor_rei_uitstap integer default 0,
    nor_rei_vertrektijd_oph ${DATETIME},
    nor_rei_aankomsttijd_oph ${DATETIME},
    nor_rei_vertrektijd_best ${DATETIME},
    nor_rei_aankomsttijd_best ${DATETIME},
    nor_rei_ophstraat varchar(50) default '',
    nor_rei_ophnummer varchar(10) default '',
    nor_rei_oph_toe varchar(10) default '',
    nor_rei_ophpostcode varchar(10) default '',
    nor_rei_ophstad varchar(50) default '',
    nor_rei_ophland varchar(10) default '',
    nor_oph_latitude numeric(18,8) default 0,
    nor_oph_longitude numeric(18,8) default 0,
    nor_rei_beststraat varchar(50) default '',
    nor_rei_bestnummer varchar(10) default '',
    nor_rei_best_toe varchar(10) default '',
    nor_rei_bestpostcode varchar(10) default '',
    nor_rei_beststad varchar(50) default '',
    nor_rei_bestland varchar(10) default '',
    nor_best_latitude numeric(18,8) default 0,
    nor_best_longitude numeric(18,8) default 0,
    nor_afstand ${MONEY} default 0,
    nor_minuten integer default 0,
    nor_calc_afstand_oph ${MONEY} default 0,
    nor_calc_afstand_best ${MONEY} default 0,
    nor_calc_minuten_oph integer default 0,
    nor_calc_minuten_best integer default 0,
    nor_rei_rolstoel integer default 0,
    nor_rei_opteltijd integer default 0
);
create index normering_route_day on normering (nor_roo_id, nor_dag);
create index normering_vervoer on normering (nor_ver_id, nor_dag);

-- The locations a route serves; a route has at least the row of its standard location.
create table locatiesperrooster (
    lpr_id ${ID},
    lpr_roo_id integer not null default 0,
    lpr_sch_id integer not null default 0
);
create index locatiesperrooster_route on locatiesperrooster (lpr_roo_id);

-- The changes planners made to a route's generated rides (planned vehicle, driver and escort),
-- saved before the rides are removed and put back on the rides written again. tmp_rooster holds
-- the route number as text; a deviation belongs to the ride of one traveller row (tmp_vervoer,
-- 0 for the route's head ride) on one day.
create table routeafwijkingen (
    tmp_id ${ID},
    tmp_rooster varchar(20) not null default '',
    tmp_datum ${DATETIME},
    tmp_vervoer integer not null default 0,
    tmp_planning integer default 0,
    tmp_planning_kavri integer default 0,
    tmp_planning_chauffeur integer default 0,
    tmp_begeleiding integer default 0
);
create unique index routeafwijkingen_ride on routeafwijkingen (tmp_rooster, tmp_datum, tmp_vervoer);

-- The rides of a base route are found by it.
create index planning_rooster on planning (pla_rooster, pla_status);
