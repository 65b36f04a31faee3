-- Companies (administrations). The installation id and PIN pick the active company
-- of a workstation at every connect.
create table bedrijven (
    bdr_id ${ID},
    bdr_bedrijfsnaam varchar(50) not null default '',
    bdr_bedrijfsnaam1 varchar(50) not null default '',
    bdr_straat ${TEXT} not null default '',
    bdr_huisnummer varchar(10) not null default '',
    bdr_postcode varchar(10) not null default '',
    bdr_stad ${TEXT} not null default '',
    bdr_telefoon varchar(50) not null default '',
    bdr_email varchar(150) not null default '',
    bdr_actief integer not null default 1,
    bdr_order_layout varchar(254) not null default '',
    bdr_factuur_layout varchar(254) not null default '',
    bdr_offerte_layout varchar(254) not null default '',
    bdr_weekstaat_layout varchar(254) not null default '',
    bdr_verhuur_layout varchar(254) not null default '',
    bdr_voorwaarden varchar(254) not null default '',
    bdr_verhuur_voorwaarden varchar(254) not null default '',
    bdr_voorwaarden_sturen integer not null default 0,
    bdr_verhuur_voorwaarden_sturen integer not null default 0,
    bdr_multi_factuur integer not null default 0,
    bdr_btwnummer ${TEXT} not null default '',
    bdr_kvk varchar(50) not null default '',
    bdr_bankrelatie varchar(50) not null default '',
    bdr_bic ${TEXT} not null default '',
    bdr_vervaldagen integer not null default 30,
    bdr_aanmaning_voet ${TEXT} not null default '',
    bdr_postmaster varchar(150) not null default '',
    bdr_smtp_server varchar(150) not null default '',
    bdr_smtp_web_poort integer not null default 25,
    bdr_smtp_web_inlognaam varchar(50) not null default '',
    bdr_smtp_web_paswoord varchar(50) not null default '',
    bdr_smtp_inloggen integer not null default 0,
    bdr_tls integer not null default 0,
    bdr_postmaster1 varchar(150) not null default '',
    bdr_smtp_server1 varchar(150) not null default '',
    bdr_smtp_web_poort1 integer not null default 25,
    bdr_smtp_web_inlognaam1 varchar(50) not null default '',
    bdr_smtp_web_paswoord1 varchar(50) not null default '',
    bdr_smtp_inloggen1 integer not null default 0,
    bdr_tls1 integer not null default 0,
    bdr_email_verhuur varchar(150) not null default '',
    bdr_mailserver integer not null default 0,
    bdr_dis_mat_deb_toevoegen integer not null default 0,
    bdr_dis_mat_tarief integer not null default 0,
    bdr_yosid ${TEXT} not null default '',
    bdr_pincode varchar(55) not null default ''
);
create index bedrijven_installatie on bedrijven (bdr_yosid, bdr_pincode);

-- Company reports sent automatically by an outside service, with their named parameters.
create table transparantie (
    tra_id ${ID},
    tra_bdr_id integer not null,
    tra_omschrijving varchar(80) not null default '',
    tra_actief integer not null default 0,
    tra_email_1 varchar(150) not null default '',
    tra_email_2 varchar(150) not null default '',
    tra_naam_1 varchar(150) not null default '',
    tra_naam_2 varchar(150) not null default '',
    tra_laatste_rapport ${DATETIME},
    tra_volgende_rapport ${DATETIME},
    tra_dagen integer not null default 0,
    tra_eenmalig integer not null default 0,
    tra_locatie varchar(254) not null default '',
    tra_locatie_pdf varchar(254) not null default '',
    tra_locatie_xls varchar(254) not null default '',
    tra_taal varchar(2) not null default '',
    tra_verwijderen integer not null default 0,
    tra_startdatum ${DATETIME},
    tra_einddatum ${DATETIME},
    tra_startwaarde_1 integer not null default 0,
    tra_startwaarde_2 integer not null default 0,
    tra_startwaarde_3 integer not null default 0,
    tra_startwaarde_4 integer not null default 0,
    tra_startwaarde_6 integer not null default 0,
    tra_stringwaarde_1 ${TEXT} not null default '',
    tra_stringwaarde_2 ${TEXT} not null default '',
    tra_wagens integer not null default 0,
    tra_personeel integer not null default 0,
    tra_opleidingen integer not null default 0,
    tra_werkplaats integer not null default 0,
    tra_werkboekjes integer not null default 0,
    tra_omzetrapport integer not null default 0,
    tra_rendement_wagens integer not null default 0,
    tra_rendement_chauffeurs integer not null default 0,
    tra_klachten integer not null default 0
);
create index transparantie_bedrijf on transparantie (tra_bdr_id);
create table transparantieparams (
    trp_id ${ID},
    trp_tra_id integer not null,
    trp_param varchar(40) not null default '',
    trp_waarde varchar(40) not null default ''
);
create index transparantieparams_rapport on transparantieparams (trp_tra_id);

-- Outside parties that send rides through a link, and whether ETA / ETD go back to them.
create table externebronnen (
    ebr_id varchar(38) not null primary key,
    ebr_code varchar(3) not null default '',
    ebr_omschrijving varchar(50) not null default '',
    ebr_eta integer not null default 0,
    ebr_etd integer not null default 0
);

-- Clients of the booking network. The confirmation text is wider than its first size,
-- since the text a new client receives is already longer than that.
create table kavrinetclient (
    tcl_id ${ID},
    tcl_sleutel varchar(254) not null default '',
    tcl_filter varchar(1) not null default '',
    tcl_actief integer not null default 1,
    tcl_debiteur integer not null default 0,
    tcl_tariefcode integer not null default 0,
    tcl_tekst varchar(100) not null default '',
    tcl_tekst_type integer not null default 1
);

-- Blocked keys, with reason and time.
create table zwartelijst (
    zwa_id ${ID},
    zwa_sleutel varchar(80) not null default '',
    zwa_reden varchar(80) not null default '',
    zwa_datum ${DATETIME}
);
