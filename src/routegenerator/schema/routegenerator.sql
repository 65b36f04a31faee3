-- The route generator's working tables: route elements (one traveller's trip) and the
-- vehicles they are distributed over, per company and batch. Coordinates are kept as the
-- binary floating-point numbers they were read as, so they come back unchanged.
create table routeelementenimport (
    iel_id ${ID},
    iel_gebruiker integer default 0,
    iel_bedrijf integer default 0,
    iel_naam_reiziger varchar(50) default '',
    iel_ref_deb varchar(20) default '',
    iel_rei_id integer default 0,
    iel_adres_id integer default 0,
    iel_locatie_id integer default 0,
    iel_pla_id integer default 0,
    iel_ophstraat varchar(50) default '',
    iel_ophnummer varchar(10) default '',
    iel_ophtoevoeging varchar(6) default '',
    iel_ophpostcode varchar(10) default '',
    iel_ophstad varchar(50) default '',
    iel_oph_lat double precision default 0,
    iel_oph_long double precision default 0,
    iel_beststraat varchar(50) default '',
    iel_bestnummer varchar(10) default '',
    iel_besttoevoeging varchar(6) default '',
    iel_bestpostcode varchar(10) default '',
    iel_beststad varchar(50) default '',
    iel_best_lat double precision default 0,
    iel_best_long double precision default 0,
    iel_loper integer default 0,
    iel_roller integer default 0,
    iel_begeleiders integer default 0,
    iel_volwassenen integer default 0,
    iel_type integer default 0,
    iel_type_tijd ${DATETIME},
    iel_instap_minuten integer default 0,
    iel_uitstap_minuten integer default 0,
    iel_routenummer integer default 0,
    iel_wagen integer default 0,
    iel_pla_instap integer default 0,
    iel_pla_uitstap integer default 0,
    iel_instap_tijdstip ${DATETIME},
    iel_uitstap_tijdstip ${DATETIME},
    iel_afstand_volgend_adres decimal(18, 3) default 0,
    iel_reistijd_volgend_adres integer default 0,
    iel_afstand_volgend_adres_uit decimal(18, 3) default 0,
    iel_reistijd_volgend_adres_uit integer default 0,
    iel_afstand_totaal decimal(18, 3) default 0,
    iel_reistijd_totaal integer default 0,
    iel_afstand_direct decimal(18, 3) default 0,
    iel_reistijd_direct integer default 0,
    iel_aanrij_km decimal(18, 3) default 0,
    iel_aanrij_minuten integer default 0,
    iel_afrij_km decimal(18, 3) default 0,
    iel_afrij_minuten integer default 0,
    iel_route_km decimal(18, 3) default 0,
    iel_route_minuten integer default 0,
    iel_kosten ${MONEY} default 0,
    iel_actief integer default 0,
    iel_status integer default 0
);
${SQLITE}alter table routeelementenimport add column iel_afstand_verschil decimal(19, 3) generated always as (coalesce(iel_afstand_totaal, 0) - coalesce(iel_afstand_direct, 0)) virtual;
${POSTGRESQL}alter table routeelementenimport add column iel_afstand_verschil decimal(19, 3) generated always as (coalesce(iel_afstand_totaal, 0) - coalesce(iel_afstand_direct, 0)) stored;
${SQLITE}alter table routeelementenimport add column iel_reistijd_verschil integer generated always as (coalesce(iel_reistijd_totaal, 0) - coalesce(iel_reistijd_direct, 0)) virtual;
${POSTGRESQL}alter table routeelementenimport add column iel_reistijd_verschil integer generated always as (coalesce(iel_reistijd_totaal, 0) - coalesce(iel_reistijd_direct, 0)) stored;
create index ix_iel_batch on routeelementenimport (iel_bedrijf, iel_gebruiker, iel_routenummer);

create table wagenelementenimport (
    wil_id ${ID},
    wil_nummer integer default 0,
    wil_alias varchar(50) default '',
    wil_lopers integer default 0,
    wil_rollers integer default 0,
    wil_rolstoel_lopers integer default 0,
    wil_straat varchar(50) default '',
    wil_huisnummer varchar(10) default '',
    wil_toevoeging varchar(6) default '',
    wil_postcode varchar(10) default '',
    wil_stad varchar(50) default '',
    wil_latitude double precision default 0,
    wil_longitude double precision default 0,
    wil_actief integer default 1,
    wil_bedrijf integer default 0,
    wil_gebruiker integer default 0
);
create index ix_wil_batch on wagenelementenimport (wil_bedrijf, wil_gebruiker);
