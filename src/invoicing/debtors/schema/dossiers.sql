-- Case files of a debtor: a numbered budget with its states and the party that pays for it.
create table dossiers (
    dos_id ${ID},
    dos_omschrijving varchar(50) not null default '',
    dos_sub_omschrijving varchar(50) not null default '',
    dos_bdr_id integer,
    dos_debiteur integer,
    dos_aanmaakdatum ${DATETIME},
    dos_sluitverwacht ${DATETIME},
    dos_sluitdatum ${DATETIME},
    dos_status_adm integer default 0,
    dos_status_planning integer default 0,
    dos_status integer default 0,
    dos_budget ${MONEY} default 0,
    dos_realisatie ${MONEY},
    dos_gebruiker_aanmaak integer default 0,
    dos_gebruiker_gesloten integer default 0,
    dos_betalende integer default 0,
    dos_betalende_ref varchar(50) default '',
    dos_betalende_aanhefnaam varchar(50),
    dos_betalende_naam varchar(50),
    dos_betalende_tussen varchar(15),
    dos_betalende_voornaam varchar(50),
    dos_betalende_adres varchar(40),
    dos_betalende_huisnummer varchar(10),
    dos_betalende_toevoeging varchar(10),
    dos_betalende_postcode varchar(10),
    dos_betalende_stad varchar(40),
    dos_betalende_land varchar(2),
    dos_betalende_btw varchar(50),
    dos_betalende_bedijf varchar(50),
    dos_betalende_telefoon varchar(40),
    dos_vaste_adressen integer
);
create index dossiers_debiteur on dossiers (dos_debiteur);
-- A dossier number is its company's once.
create unique index dossiers_nummer on dossiers (dos_bdr_id, dos_omschrijving);
