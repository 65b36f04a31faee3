-- What is kept per staff member beside the master file: the planned duties of the working-time
-- day planning, the cash book, the base rosters a staff member is linked to with their week
-- numbers, and the work table of the performance report.

-- One planned duty of a staff member. die_rooster holds the base-roster link (bup_id) whose
-- rostering run made the row; 0 for rows made by hand or from the vehicle pre-planning.
create table dienstoverzicht (
    die_id ${ID},
    die_chf_id integer,
    die_aanvang ${DATETIME},
    die_einde ${DATETIME},
    die_opmerking varchar(50) default '',
    die_wagen integer default 0,
    die_activiteit integer default 0,
    die_rooster integer default 0
);
create index dienstoverzicht_chauffeur on dienstoverzicht (die_chf_id, die_aanvang);
create index dienstoverzicht_aanvang on dienstoverzicht (die_aanvang);

-- Cash-book lines of a staff member, grouped into numbered sheets; a line carries its amount in
-- exactly one of the two amount columns.
create table kasboek (
    kas_id ${ID},
    kas_chf_id integer not null,
    kas_datum ${DATETIME},
    kas_blad integer default 0,
    kas_bedrag_plus ${MONEY} default 0,
    kas_bedrag_min ${MONEY} default 0,
    kas_omschrijving ${TEXT},
    kas_gebruiker integer default 0,
    kas_aangemaakt ${DATETIME},
    kas_bron integer default 0
);
create index kasboek_chauffeur on kasboek (kas_chf_id, kas_blad);

-- The base rosters a staff member is linked to, with the weeks the link applies in
-- (0 always, 1 even ISO weeks, 2 odd, 3 the listed week numbers) and a preferred vehicle.
create table basisuurroostersperpersoon (
    bup_id ${ID},
    bup_chf_id integer,
    bup_actief integer default 1,
    bup_bas_id integer,
    bup_methode integer default 0,
    bup_omschrijving varchar(40) default '',
    bup_wagen integer default 0
);
create index basisuurroostersperpersoon_chauffeur on basisuurroostersperpersoon (bup_chf_id);

-- The week numbers of the links with method 3, per staff member and base roster (bas_id).
create table weeknummersperrooster (
    wee_id integer not null,
    wee_chf_id integer not null,
    wee_basisrooster integer not null
);
create index weeknummersperrooster_link on weeknummersperrooster (wee_chf_id, wee_basisrooster);

-- The performance report's work table: per closed trip sheet of a driver the worked minutes,
-- breaks, revenue and the summed travel and waiting minutes of its completed rides. Each user
-- builds his own rows (pch_gebruiker).
create table productiechauffeurs (
    pch_id varchar(38) not null primary key,
    pch_jaar integer,
    pch_maand integer,
    pch_dag integer,
    pch_gebruiker integer,
    pch_bdr_id integer,
    pch_soort varchar(1),
    pch_werken integer default 0,
    pch_pauzetijd integer default 0,
    pch_prestatie integer default 0,
    pch_reistijd integer default 0,
    pch_eigenaar varchar(3),
    pch_wachttijd integer default 0,
    pch_aanrijdtijd integer,
    pch_afrijdtijd integer,
    pch_rit integer,
    pch_rit_extern integer,
    pch_ritstaat integer,
    pch_chf_id integer,
    pch_chf_kavri integer,
    pch_wgn_id integer,
    pch_wgn_kavri integer,
    pch_opbrengst ${MONEY} default 0,
    pch_norm integer
);
create index productiechauffeurs_gebruiker on productiechauffeurs (pch_gebruiker, pch_ritstaat);
