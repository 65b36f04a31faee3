-- Healthcare declarations: one row per declaration, the parameter sets they are made from,
-- the return information of the last return file per company, the return codes and the
-- health insurers (the last two shared by all companies).
create table vektisvoorloop (
    vk1_id ${ID},
    vk1_recordcode varchar(2),
    vk1_versienummer integer,
    vk1_subversienummer integer,
    vk1_soortbericht varchar(1),
    vk1_informatiesysteem integer,
    vk1_versieaanduiddng varchar(10),
    vk1_uzovinummer integer default 0,
    vk1_codeservicebureau integer default 0,
    vk1_zorgverlenerscode integer default 85,
    vk1_praktijkcode integer default 0,
    vk1_instellingscode integer default 0,
    vk1_indicbetalingaan integer default 2,
    vk1_begindatum ${DATETIME},
    vk1_einddatum ${DATETIME},
    vk1_factuurnummer varchar(12) default '',
    vk1_dagtekening ${DATETIME},
    vk1_btw varchar(14) default 'NL',
    vk1_valuta varchar(3) default 'EUR',
    vk1_bdr_id integer not null,
    vk1_def integer default 0,
    vk1_omschrijving varchar(50) default '',
    vk1_vek_id integer default 0,
    vk1_doelbestand varchar(254) default 'VEKT_',
    vk1_xmltag integer,
    vk1_debiteur integer default 0,
    vk1_aantal_records integer default 0,
    vk1_aantal_debiteuren integer default 0,
    vk1_aantal_prestaties integer default 0,
    vk1_declaratiebedrag ${MONEY} default 0,
    vk1_export integer default 0,
    vk1_exportdatum ${DATETIME},
    vk1_vecozodatum ${DATETIME}
);
create index vektisvoorloop_bedrijf on vektisvoorloop (vk1_bdr_id, vk1_begindatum);

create table vektis (
    vek_id ${ID},
    vek_bdr_id integer not null,
    vek_omschrijving varchar(50) default '',
    vek_begin ${DATETIME},
    vek_einde ${DATETIME},
    vek_dagtekening ${DATETIME},
    vek_faktuur integer default 0,
    vek_doelbestand varchar(200) default 'VEKT_',
    vek_startwaarde integer default 100,
    vek_eindwaarde integer default 101,
    vek_muntcode varchar(3) default 'EUR',
    vek_zorgverlener varchar(10) default '0000',
    vek_zorgverlenerscode integer default 85,
    vek_uzovi integer default 0,
    vek_eenheid integer default 1,
    vek_wagennummer integer default 0,
    vek_wagen_rit integer default 0,
    vek_commentaar integer default 0,
    vek_machtiging integer default 0,
    vek_btw varchar(14) default 'NL',
    vek_indicbetalingaan integer default 2,
    vek_codeservicebureau integer default 0,
    vek_zorgverzekeraar integer,
    vek_xmltag integer,
    vek_debiteur integer
);
create index vektis_bedrijf on vektis (vek_bdr_id);

create table retourinfo (
    rin_id ${ID},
    rin_bdr_id integer not null,
    rin_kenmerk integer default 0,
    rin_code1 integer default 0,
    rin_code2 integer default 0,
    rin_code3 integer default 0,
    rin_opmerking varchar(100) default '',
    rin_debiteur integer default 0,
    rin_rit integer default 0,
    rin_bsn integer default 0,
    rin_verzekerde varchar(15) default '',
    rin_refzorg varchar(24) default '',
    rin_bedrag ${MONEY} default 0,
    rin_vlag integer default 0,
    rin_datum ${DATETIME}
);
create index retourinfo_bedrijf on retourinfo (rin_bdr_id, rin_kenmerk);

create table vektisretourcodes (
    vre_id ${ID},
    vre_code integer default 0,
    vre_toelichting ${TEXT}
);
create index vektisretourcodes_code on vektisretourcodes (vre_code);

create table zorgverzekeraars (
    zor_id ${ID},
    zor_code integer default 0,
    zor_omschrijving varchar(80) default '',
    zor_plaats varchar(40) default ''
);

-- A declaration's rides are found by their link and read per debtor in date order off the
-- index, without a sort of the wide rows.
create index planning_vektis on planning (pla_vektis, pla_bdr_id, pla_reiziger, pla_datumtijd, pla_id);
-- Each declared ride looks up the treatment kind of its referrer.
create index verwijzers_code on verwijzers (ver_code);
