-- A debtor's display and sort name, and an address's one-line text, follow their parts
-- whoever writes them (computed on read on SQLite, stored on PostgreSQL).
alter table reizigers drop column rei_zoeknaam;
${SQLITE}alter table reizigers add column rei_zoeknaam varchar(182) generated always as (substr(trim(coalesce(rei_naam, '') || case when coalesce(rei_voornaam, '') <> '' then ', ' || rei_voornaam when coalesce(rei_voorletters, '') <> '' then ', ' || rei_voorletters else '' end || case when coalesce(rei_tussenvoegsel, '') <> '' then ' ' || rei_tussenvoegsel else '' end), 1, 182)) virtual;
${POSTGRESQL}alter table reizigers add column rei_zoeknaam varchar(182) generated always as (substr(trim(coalesce(rei_naam, '') || case when coalesce(rei_voornaam, '') <> '' then ', ' || rei_voornaam when coalesce(rei_voorletters, '') <> '' then ', ' || rei_voorletters else '' end || case when coalesce(rei_tussenvoegsel, '') <> '' then ' ' || rei_tussenvoegsel else '' end), 1, 182)) stored;
alter table adressen drop column adr_zoeker;
${SQLITE}alter table adressen add column adr_zoeker varchar(102) generated always as (substr(trim(trim(coalesce(adr_straat, '') || ' ' || coalesce(adr_huisnummer, '') || coalesce(adr_toevoeging, '')) || ' ' || coalesce(adr_stad, '')), 1, 102)) virtual;
${POSTGRESQL}alter table adressen add column adr_zoeker varchar(102) generated always as (substr(trim(trim(coalesce(adr_straat, '') || ' ' || coalesce(adr_huisnummer, '') || coalesce(adr_toevoeging, '')) || ' ' || coalesce(adr_stad, '')), 1, 102)) stored;
-- The debtor search reads the company's names in order, active ones apart.
create index reizigers_naam on reizigers (rei_bdr_id, rei_actief, lower(rei_naam), rei_id);
