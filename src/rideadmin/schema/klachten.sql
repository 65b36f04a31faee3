-- The complaint register: one row per complaint, the portal's own fields (kla_web_) included.
create table klachten (
    kla_id ${ID},
    kla_bdr_id integer not null default 0,
    kla_datum ${DATETIME},
    kla_status integer not null default 0,
    kla_omschrijving varchar(50) default '',
    kla_toelichting ${TEXT},
    kla_debiteur integer not null default 0,
    kla_rit integer not null default 0,
    kla_verantwoordelijke integer not null default 0,
    kla_web_subcentrale integer default 0,
    kla_web_klager integer default 0,
    kla_web_voorletters varchar(20),
    kla_web_tussenvoegsel varchar(20),
    kla_web_achternaam varchar(40),
    kla_web_naam_kind varchar(50),
    kla_web_geslacht integer default 0,
    kla_web_straat varchar(40),
    kla_web_huisnummer varchar(10),
    kla_web_huisnummertoe varchar(10),
    kla_web_postcode varchar(10),
    kla_web_woonplaats varchar(40),
    kla_web_telefoon varchar(20),
    kla_web_mobiel varchar(20),
    kla_web_email varchar(100),
    kla_web_school integer default 0,
    kla_web_alternatief_adres varchar(100),
    kla_web_routenummer integer default 0,
    kla_web_datum_voorval ${DATETIME},
    kla_web_contact integer default 0,
    kla_web_chauffeur varchar(50),
    kla_web_begeleider varchar(50),
    kla_web_contact_naam varchar(40),
    kla_web_communicatie_klacht integer default 0,
    kla_web_chauffeur_klacht integer default 0,
    kla_web_begeleider_klacht integer default 0,
    kla_webr_wagen_klacht integer default 0,
    kla_web_opstap_klacht integer default 0,
    kla_web_reis_klacht integer default 0,
    kla_web_mede_klacht integer default 0,
    kla_web_veilig_klacht integer default 0,
    kla_web_overig_klacht ${TEXT},
    kla_web_info_klacht ${TEXT}
);
create index ix_klachten_bedrijf on klachten (kla_bdr_id, kla_verantwoordelijke, kla_datum);

-- The objection categories of the complaint portal, one of the eight fixed groups each.
create table klachtensoorten (
    kls_id ${ID},
    kls_omschrijving varchar(50) default '',
    kls_klg_id integer not null default 0
);
