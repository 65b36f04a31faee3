-- Rental contracts: one row per contract or chain copy, each with its own order. The
-- kilometres driven follow from the odometer at departure and on return.
create table reserveringen (
    res_id ${ID},
    res_aanmaakdatum ${DATETIME},
    res_aanmaakgebruiker integer,
    res_start ${DATETIME},
    res_einddatum ${DATETIME},
    res_bdr_id integer,
    res_rei_id integer default 0,
    res_order_id integer default 0,
    res_art_id integer default 0,
    res_kopie_rijbewijs integer default 0,
    res_kopie_legitimatie integer default 0,
    res_opmerking varchar(50) default '',
    res_toelichting ${TEXT},
    res_borg decimal(18, 2) default 0,
    res_voorschot decimal(18, 2) default 0,
    res_betaalwijze integer default 0,
    res_temp varchar(50) default '',
    res_wgn_id integer default 0,
    res_status integer default 3,
    res_naam_chauffeur varchar(50) default '',
    res_gebdat_chauffeur ${DATETIME},
    res_rijbewijs varchar(40) default '',
    res_legitimatie varchar(40) default '',
    res_beschadigingen ${TEXT},
    res_kmstand_vertrek decimal(18, 2) default 0,
    res_kmstand_aankomst decimal(18, 2) default 0,
    res_afgetankt integer default 1,
    res_bedrag decimal(18, 2) default 0,
    res_aantal decimal(18, 2) default 0,
    res_ketting varchar(40) default ''
);
${SQLITE}alter table reserveringen add column res_kmstand_totaal decimal(19, 2) generated always as (coalesce(res_kmstand_aankomst, 0) - coalesce(res_kmstand_vertrek, 0)) virtual;
${POSTGRESQL}alter table reserveringen add column res_kmstand_totaal decimal(19, 2) generated always as (coalesce(res_kmstand_aankomst, 0) - coalesce(res_kmstand_vertrek, 0)) stored;
create index reserveringen_start on reserveringen (res_bdr_id, res_start);
create index reserveringen_wagen on reserveringen (res_wgn_id, res_start);
create index reserveringen_order on reserveringen (res_order_id);
-- Rental requests customers entered outside the program.
create table verhuuronline (
    veo_id ${ID},
    veo_registratie ${DATETIME},
    veo_rei_id integer default 0,
    veo_tijdstip_ophalen ${DATETIME},
    veo_tijdstip_inleveren ${DATETIME},
    veo_ophaaladres varchar(100) default '',
    veo_inleveradres varchar(100) default '',
    veo_soortvervoer varchar(50) default '',
    veo_afdeling varchar(50) default '',
    veo_gebruiker integer default 0,
    veo_contactpersoon varchar(50) default '',
    veo_telefoonnummer varchar(50) default '',
    veo_emailadres varchar(100) default '',
    veo_status integer default 0
);
create index verhuuronline_ophalen on verhuuronline (veo_tijdstip_ophalen);
