-- The reference tables kept by the tariff and code-table windows: vehicle kinds, the codes
-- and transactions of travel passes, the call-bus timetable, airports and their tariffs per
-- vehicle kind, the distribution settings and invoice lines, and the voucher counter.
create table wagensoorten (
    wso_id varchar(1) primary key,
    wso_omschrijving varchar(40),
    wso_brandstof varchar(40) default '',
    wso_lopers integer default 4,
    wso_rollers integer default 0,
    wso_koffers integer default 0,
    wso_daklicht integer default 1,
    wso_wifi integer default 0,
    wso_water integer default 0,
    wso_krant integer default 0,
    wso_trekhaak integer default 0
);

create table vpntransactiecodes (
    vpc_id ${ID},
    vpc_omschrijving varchar(40)
);

create table vpnblokkeringscodes (
    vpb_id ${ID},
    vpb_omschrijving varchar(40)
);

create table vpntransacties (
    vpt_id ${ID},
    vpt_vpn_pasnummer varchar(30),
    vpt_bdr_id integer,
    vpt_datum ${DATETIME},
    vpt_omschrijving varchar(40),
    vpt_bedrag ${MONEY} default 0,
    vpt_vpc_id integer default 1,
    vpt_rit integer default 0
);
create index vpntransacties_pas on vpntransacties (vpt_vpn_pasnummer);

create table belbus (
    bel_id ${ID},
    bel_bdr_id integer,
    bel_route integer default 0,
    bel_block integer default 0,
    bel_trip integer default 0,
    bel_tijd ${DATETIME},
    bel_afstand numeric(18,2),
    bel_zomer integer default 1,
    bel_actief integer default 1,
    bel_stopnummer integer,
    bel_isstop integer,
    bel_start ${DATETIME},
    bel_start_omschrijving varchar(100),
    bel_start_syn varchar(30),
    bel_straatnaam varchar(40) default '',
    bel_plaatsnaam varchar(40) default '',
    bel_postcode varchar(10),
    bel_einde ${DATETIME},
    bel_einde_omschrijving varchar(100),
    bel_eind_syn varchar(30),
    bel_straatnaam_stop varchar(40),
    bel_plaatsnaam_stop varchar(40),
    bel_postcode_stop varchar(10),
    bel_ma integer default 1,
    bel_di integer default 1,
    bel_wo integer default 1,
    bel_do integer default 1,
    bel_vr integer default 1,
    bel_za integer default 1,
    bel_zo integer default 0,
    bel_via integer default 0,
    bel_du integer,
    bel_displayc integer
);
create index belbus_company on belbus (bel_bdr_id, bel_route);

create table luchthavens (
    air_iata varchar(3) primary key,
    air_icao varchar(4) default '',
    air_omschrijving varchar(100) default '',
    air_lan_alpha2 varchar(2) default '',
    air_synoniem varchar(50) default '',
    air_straat varchar(50) default '',
    air_huisnummer varchar(10) default '',
    air_toevoeging varchar(10) default '',
    air_postcode varchar(10) default '',
    air_stad varchar(50) default '',
    air_voorkeur integer default 0,
    air_bta_id integer,
    air_actief integer default 1
);

create table luchthavenwagensoorten (
    lws_id ${ID},
    lws_air_iata varchar(3),
    lws_wso_id varchar(1),
    lws_bta_id integer,
    lws_actief integer default 1
);
create index luchthavenwagensoorten_air on luchthavenwagensoorten (lws_air_iata);

create table distributieperdebiteur (
    dpd_id ${ID},
    dpd_rei_id integer,
    dpd_sv varchar(1) default 'P',
    dpd_tarief integer default 0,
    dpd_soort integer default 0,
    dpd_rc integer default 1
);
create index distributieperdebiteur_rei on distributieperdebiteur (dpd_rei_id);

create table planningdistributie (
    pld_id ${ID},
    pld_pla_id integer,
    pld_route integer,
    pld_omschrijving varchar(50),
    pld_rei_id integer,
    pld_bta_id integer,
    pld_minuten integer,
    pld_km_sqr numeric(18,2),
    pld_wachtminuten integer default 0,
    pld_bedrag numeric(18,2),
    pld_btw_perc numeric(18,2),
    pld_tekst ${TEXT}
);
create index planningdistributie_ride on planningdistributie (pld_pla_id);

-- The last voucher number of each company, taken with one update so that two workstations
-- never hand out the same voucher reference.
create table couponnummers (
    cnr_bdr_id integer primary key,
    cnr_laatste integer not null default 0
);

-- The net, VAT and total of a distribution line, its amount including the VAT of pld_btw_perc,
-- as the ride's own amounts are.
${SQLITE}alter table planningdistributie add column pld_pla_netto numeric(38,16) generated always as (case when 100.0 + coalesce(pld_btw_perc, 0) = 0 then 0 else coalesce(pld_bedrag, 0) * 100.0 / (100.0 + coalesce(pld_btw_perc, 0)) end) virtual;
${POSTGRESQL}alter table planningdistributie add column pld_pla_netto numeric(38,16) generated always as (case when 100.0 + coalesce(pld_btw_perc, 0) = 0 then 0 else coalesce(pld_bedrag, 0) * 100.0 / (100.0 + coalesce(pld_btw_perc, 0)) end) stored;
${SQLITE}alter table planningdistributie add column pld_pla_btw numeric(38,16) generated always as (coalesce(pld_bedrag, 0) - (case when 100.0 + coalesce(pld_btw_perc, 0) = 0 then 0 else coalesce(pld_bedrag, 0) * 100.0 / (100.0 + coalesce(pld_btw_perc, 0)) end)) virtual;
${POSTGRESQL}alter table planningdistributie add column pld_pla_btw numeric(38,16) generated always as (coalesce(pld_bedrag, 0) - (case when 100.0 + coalesce(pld_btw_perc, 0) = 0 then 0 else coalesce(pld_bedrag, 0) * 100.0 / (100.0 + coalesce(pld_btw_perc, 0)) end)) stored;
${SQLITE}alter table planningdistributie add column pld_pla_totaal numeric(18,2) generated always as (coalesce(pld_bedrag, 0)) virtual;
${POSTGRESQL}alter table planningdistributie add column pld_pla_totaal numeric(18,2) generated always as (coalesce(pld_bedrag, 0)) stored;
