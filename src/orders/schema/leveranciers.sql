-- The suppliers of the articles per company. The search name follows name, city and telephone
-- whoever writes them (computed on read on SQLite, stored on PostgreSQL).
create table leveranciers (
    lev_id ${ID},
    lev_bdr_id integer,
    lev_omschrijving varchar(50) not null default '',
    lev_kavri integer,
    lev_actief integer,
    lev_straat varchar(40) default '',
    lev_huisnummer varchar(10) default '',
    lev_huisnummertoe varchar(10) default '',
    lev_postcode varchar(10) default '',
    lev_stad varchar(40) default '',
    lev_land varchar(2) default 'NL',
    lev_telefoon varchar(15) default '',
    lev_fax varchar(15) default '',
    lev_mobiel varchar(15) default '',
    lev_email varchar(150) default '',
    lev_bank varchar(34) default '',
    lev_bank_naam varchar(35) default '',
    lev_sepa varchar(35) default '',
    lev_sepa_incassant varchar(35) default '',
    lev_boekhouding varchar(20) default '',
    lev_btwnummer varchar(40) default '',
    lev_kvk varchar(20) default '',
    lev_extern integer,
    lev_contactpersoon varchar(50) default '',
    lev_contact_telefoon varchar(15) default '',
    lev_contact_mobiel varchar(15) default '',
    lev_contact_email varchar(150) default '',
    lev_toelichting ${TEXT} default '',
    lev_facebook varchar(150) default '',
    lev_linkedin varchar(150) default '',
    lev_twitter varchar(150) default '',
    lev_bankrekening varchar(34) default '',
    lev_debiteur integer
);
${SQLITE}alter table leveranciers add column lev_zoeker varchar(107) generated always as (substr(trim(coalesce(lev_omschrijving, '') || ' ' || coalesce(lev_stad, '') || ' ' || coalesce(lev_telefoon, '')), 1, 107)) virtual;
${POSTGRESQL}alter table leveranciers add column lev_zoeker varchar(107) generated always as (substr(trim(coalesce(lev_omschrijving, '') || ' ' || coalesce(lev_stad, '') || ' ' || coalesce(lev_telefoon, '')), 1, 107)) stored;
create index leveranciers_bedrijf on leveranciers (lev_bdr_id, lev_omschrijving);
