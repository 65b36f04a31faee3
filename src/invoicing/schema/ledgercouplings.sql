-- The ledger accounts of a VAT code per company; a code may have several per company.
create table btwgrootboeken (
    bgr_id ${ID},
    bgr_bdr_id integer,
    bgr_btw_id varchar(10),
    bgr_gro_id integer
);
create index btwgrootboeken_code on btwgrootboeken (bgr_btw_id, bgr_bdr_id);
-- The account's display text follows its number and description whoever writes them
-- (computed on read on SQLite, stored on PostgreSQL).
alter table grootboeken drop column gro_zoeker;
${SQLITE}alter table grootboeken add column gro_zoeker varchar(63) generated always as (substr(trim(coalesce(gro_grootboek, '') || ' ' || coalesce(gro_omschrijving, '')), 1, 63)) virtual;
${POSTGRESQL}alter table grootboeken add column gro_zoeker varchar(63) generated always as (substr(trim(coalesce(gro_grootboek, '') || ' ' || coalesce(gro_omschrijving, '')), 1, 63)) stored;
