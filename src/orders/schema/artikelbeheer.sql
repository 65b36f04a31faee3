-- The groups of the articles per company: main groups (kind 0) and sub-groups (kind 1).
create table artikelgroepen (
    arg_id ${ID},
    arg_bdr_id integer,
    arg_omschrijving varchar(50) not null default '',
    arg_soort integer default 0
);
create index artikelgroepen_bedrijf on artikelgroepen (arg_bdr_id, arg_omschrijving);

-- The components of a composite package: the package article, the component and its price.
create table artikelenonderdelen (
    aon_id ${ID},
    aon_art_id integer not null default 0,
    aon_sub_art integer not null default 0,
    aon_aantal ${MONEY} default 1,
    aon_prijs ${MONEY} default 0,
    aon_actief integer default 1
);
create index artikelenonderdelen_pakket on artikelenonderdelen (aon_art_id);

-- A debtor's own price of an article over a period.
create table artikelenperklant (
    ard_id ${ID},
    ard_art_id integer not null default 0,
    ard_rei_id integer default 0,
    ard_netto ${MONEY} default 0,
    ard_startdatum ${DATETIME},
    ard_einddatum ${DATETIME},
    ard_actief integer default 1,
    ard_std_minuten integer default 0,
    ard_std_km integer default 0
);
create index artikelenperklant_artikel on artikelenperklant (ard_art_id, ard_rei_id);

-- The purchases of an article, from which its purchase prices and stock value follow.
create table artikelinkopen (
    ari_id ${ID},
    ari_art_id integer not null default 0,
    ari_lev_id integer,
    ari_registratie ${DATETIME} default (${NOW}),
    ari_inkoopdatum ${DATETIME},
    ari_inkoopprijs ${MONEY} default 0,
    ari_aantal ${MONEY} default 0,
    ari_omschrijving varchar(50) default '',
    ari_mag_id integer
);
create index artikelinkopen_artikel on artikelinkopen (ari_art_id, ari_inkoopdatum);

-- The stock settings of an article in one warehouse.
create table artikelbeheerpermagazijn (
    apm_id ${ID},
    apm_art_id integer not null default 0,
    apm_mag_id integer default 0,
    apm_voorraad_minimum ${MONEY} default 0,
    apm_bestel_aantal integer default 0,
    apm_besteld_aantal ${MONEY} default 0,
    apm_grootboek_inkoop varchar(10) default '',
    apm_grootboek_voorraad varchar(10) default ''
);
create index artikelbeheerpermagazijn_artikel on artikelbeheerpermagazijn (apm_art_id);

-- Price lists with a period of validity, shared by all companies; a debtor points to its
-- current and next list.
create table tarieflijst (
    tal_id ${ID},
    tal_omschrijving varchar(50) not null default '',
    tal_start ${DATETIME},
    tal_einde ${DATETIME},
    tal_actief integer default 1
);

-- The price of an article on a price list.
create table artikelenpertarieflijst (
    apt_id ${ID},
    apt_tal_id integer not null default 0,
    apt_art_id integer not null default 0,
    apt_bedrag ${MONEY} default 0,
    apt_std_minuten integer default 0,
    apt_std_km integer default 0
);
create index artikelenpertarieflijst_lijst on artikelenpertarieflijst (apt_tal_id, apt_art_id);
