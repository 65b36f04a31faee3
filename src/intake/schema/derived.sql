-- What the database derives from other columns, so every writer gets it without a step of
-- its own: the ride's pickup and arrival moments, its minutes to the wanted time and between
-- the base points, its search texts, and its totals with their net and VAT parts (amounts
-- include VAT at pla_btw_perc). Generated columns: computed on read on SQLite, stored on
-- PostgreSQL (which cannot refer to another generated column, so the moment is written out).
-- A fresh database and the upgrade of an older one both add them here.
${SQLITE}alter table planning add column pla_datumtijd ${DATETIME} generated always as (strftime('%Y-%m-%dT', pla_datum) || coalesce(strftime('%H:%M:%f', pla_tijdstip), '00:00:00.000')) virtual;
${POSTGRESQL}alter table planning add column pla_datumtijd ${DATETIME} generated always as ((cast(pla_datum as date) + coalesce(cast(pla_tijdstip as time), time '00:00'))) stored;
${SQLITE}alter table planning add column pla_reistijd_sqr ${DATETIME} generated always as (strftime('%Y-%m-%dT%H:%M:%f', pla_datumtijd, coalesce(pla_minuten, 0) || ' minutes')) virtual;
${POSTGRESQL}alter table planning add column pla_reistijd_sqr ${DATETIME} generated always as ((cast(pla_datum as date) + coalesce(cast(pla_tijdstip as time), time '00:00')) + coalesce(pla_minuten, 0) * interval '1 minute') stored;
${SQLITE}alter table planning add column pla_tijdsverschil integer generated always as (cast(round((julianday(pla_tijdstip_locatie) - julianday(pla_datumtijd)) * 1440) as integer)) virtual;
${POSTGRESQL}alter table planning add column pla_tijdsverschil integer generated always as (cast(round(extract(epoch from (pla_tijdstip_locatie - (cast(pla_datum as date) + coalesce(cast(pla_tijdstip as time), time '00:00')))) / 60) as integer)) stored;
${SQLITE}alter table planning add column pla_basepoint_minuten integer generated always as (coalesce(cast(round((julianday(pla_basepoint_einde) - julianday(pla_basepoint_start)) * 1440) as integer), 0)) virtual;
${POSTGRESQL}alter table planning add column pla_basepoint_minuten integer generated always as (coalesce(cast(round(extract(epoch from (pla_basepoint_einde - pla_basepoint_start)) / 60) as integer), 0)) stored;
${SQLITE}alter table planning add column pla_zoeker varchar(112) generated always as (substr(trim(coalesce(pla_naam_reiziger, '') || ' ' || coalesce(pla_ophstraat, '') || ' ' || coalesce(pla_ophnummer, '') || ' ' || coalesce(pla_ophstad, '')), 1, 112)) virtual;
${POSTGRESQL}alter table planning add column pla_zoeker varchar(112) generated always as (substr(trim(coalesce(pla_naam_reiziger, '') || ' ' || coalesce(pla_ophstraat, '') || ' ' || coalesce(pla_ophnummer, '') || ' ' || coalesce(pla_ophstad, '')), 1, 112)) stored;
${SQLITE}alter table planning add column pla_eindpunt varchar(112) generated always as (substr(trim(coalesce(pla_besstraat, '') || ' ' || coalesce(pla_bestnummer, '') || ' ' || coalesce(pla_beststad, '')), 1, 112)) virtual;
${POSTGRESQL}alter table planning add column pla_eindpunt varchar(112) generated always as (substr(trim(coalesce(pla_besstraat, '') || ' ' || coalesce(pla_bestnummer, '') || ' ' || coalesce(pla_beststad, '')), 1, 112)) stored;
${SQLITE}alter table planning add column pla_totaal ${MONEY} generated always as (coalesce(pla_bedrag, 0)) virtual;
${POSTGRESQL}alter table planning add column pla_totaal ${MONEY} generated always as (coalesce(pla_bedrag, 0)) stored;
${SQLITE}alter table planning add column pla_totaal_opd ${MONEY} generated always as (coalesce(pla_bedrag_opd, 0)) virtual;
${POSTGRESQL}alter table planning add column pla_totaal_opd ${MONEY} generated always as (coalesce(pla_bedrag_opd, 0)) stored;
${SQLITE}alter table planning add column pla_totaal_onder ${MONEY} generated always as (coalesce(pla_bedrag_onder, 0)) virtual;
${POSTGRESQL}alter table planning add column pla_totaal_onder ${MONEY} generated always as (coalesce(pla_bedrag_onder, 0)) stored;
${SQLITE}alter table planning add column pla_netto numeric(38,16) generated always as (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end) virtual;
${POSTGRESQL}alter table planning add column pla_netto numeric(38,16) generated always as (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end) stored;
${SQLITE}alter table planning add column pla_btw numeric(38,16) generated always as (coalesce(pla_bedrag, 0) - (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end)) virtual;
${POSTGRESQL}alter table planning add column pla_btw numeric(38,16) generated always as (coalesce(pla_bedrag, 0) - (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end)) stored;
${SQLITE}alter table planning add column pla_netto_opd numeric(38,16) generated always as (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag_opd, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end) virtual;
${POSTGRESQL}alter table planning add column pla_netto_opd numeric(38,16) generated always as (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag_opd, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end) stored;
${SQLITE}alter table planning add column pla_btw_opd numeric(38,16) generated always as (coalesce(pla_bedrag_opd, 0) - (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag_opd, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end)) virtual;
${POSTGRESQL}alter table planning add column pla_btw_opd numeric(38,16) generated always as (coalesce(pla_bedrag_opd, 0) - (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag_opd, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end)) stored;
${SQLITE}alter table planning add column pla_netto_onder numeric(38,16) generated always as (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag_onder, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end) virtual;
${POSTGRESQL}alter table planning add column pla_netto_onder numeric(38,16) generated always as (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag_onder, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end) stored;
${SQLITE}alter table planning add column pla_btw_onder numeric(38,16) generated always as (coalesce(pla_bedrag_onder, 0) - (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag_onder, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end)) virtual;
${POSTGRESQL}alter table planning add column pla_btw_onder numeric(38,16) generated always as (coalesce(pla_bedrag_onder, 0) - (case when 100.0 + coalesce(pla_btw_perc, 0) = 0 then 0 else coalesce(pla_bedrag_onder, 0) * 100.0 / (100.0 + coalesce(pla_btw_perc, 0)) end)) stored;

-- The day lists, the dispatch lists and the runs select a company's rides by day or moment.
create index planning_company_day on planning (pla_bdr_id, pla_datum);
create index planning_company_moment on planning (pla_bdr_id, pla_datumtijd);

-- The fixed-position price compares the search value without its spaces: the index holds it so.
create index tarieventussenposities_bare on tarieventussenposities (ttp_bta_id, replace(ttp_zoekwaarde, ' ', ''));
