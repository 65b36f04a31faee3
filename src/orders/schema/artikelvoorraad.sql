-- The current stock of an article follows what was delivered and what was sold or written off,
-- whoever writes them (computed on read on SQLite, stored on PostgreSQL).
alter table artikelen drop column art_voorraad_actueel;
${SQLITE}alter table artikelen add column art_voorraad_actueel ${MONEY} generated always as (round(coalesce(art_besteld_aantal, 0) - coalesce(art_voorraad, 0), 4)) virtual;
${POSTGRESQL}alter table artikelen add column art_voorraad_actueel ${MONEY} generated always as (round(coalesce(art_besteld_aantal, 0) - coalesce(art_voorraad, 0), 4)) stored;
