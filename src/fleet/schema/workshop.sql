-- The workshop's reference tables: maintenance kinds (a service plan with its interval and
-- ordered tasks), the tasks with their invoice data and parts, the parts and the workshops.
create table onderhoudsoorten (
    ond_id ${ID},
    ond_bdr_id integer,
    ond_omschrijving varchar(50),
    ond_actief integer default 1,
    ond_kilometers ${MONEY} default 15000
);
create index onderhoudsoorten_bedrijf on onderhoudsoorten (ond_bdr_id, ond_omschrijving);
create table onderhoudwerkzaamheden (
    owe_id ${ID},
    owe_ond_id integer,
    owe_oel_id integer default -1,
    owe_volgorde integer default 1
);
create index onderhoudwerkzaamheden_soort on onderhoudwerkzaamheden (owe_ond_id, owe_volgorde);
create table onderhoudelementen (
    oel_id ${ID},
    oel_bdr_id integer,
    oel_omschrijving varchar(120),
    oel_toelichting ${TEXT},
    oel_actief integer default 1,
    oel_eenheid ${MONEY} default 0,
    oel_bedrag ${MONEY} default 0,
    oel_btw_code varchar(10) default '',
    oel_btw_perc ${MONEY} default 0,
    oel_reg_code integer default 0,
    oel_factuurtekst varchar(300) default '',
    oel_reg_btw integer default 0
);
create index onderhoudelementen_bedrijf on onderhoudelementen (oel_bdr_id, oel_omschrijving);
-- The parts share their prefix with the kinds, the parts of a task theirs with the jobs.
create table onderdelen (
    ond_id ${ID},
    ond_bdr_id integer,
    ond_codenummer varchar(20) default '',
    ond_omschrijving varchar(80) default '',
    ond_leverancier integer default 0
);
create index onderdelen_bedrijf on onderdelen (ond_bdr_id, ond_omschrijving);
create table onderdelenwerkzaamheden (
    opw_id ${ID},
    opw_oel_id integer,
    opw_ond_id integer,
    opw_aantal ${MONEY} default 1
);
create index onderdelenwerkzaamheden_taak on onderdelenwerkzaamheden (opw_oel_id);
create table werkplaatsen (
    wer_id ${ID},
    wer_bdr_id integer,
    wer_omschrijving varchar(50),
    wer_contact varchar(50) default '',
    wer_telefoon varchar(50) default '',
    wer_telefax varchar(50) default '',
    wer_email varchar(150) default '',
    wer_straat varchar(50) default '',
    wer_huisnummer varchar(10) default '',
    wer_postcode varchar(10) default '',
    wer_stad varchar(50),
    wer_actief integer default 1
);
create index werkplaatsen_bedrijf on werkplaatsen (wer_bdr_id, wer_omschrijving);
-- Damage and fault reports of the vehicles: twin registers under their own prefixes.
create table schades (
    och_id ${ID},
    och_bdr_id integer,
    och_wag_id integer default 0,
    och_datum_melding ${DATETIME},
    och_datum_afmelding ${DATETIME},
    och_afgemeld integer default 0,
    och_verantwoordelijke integer default 0,
    och_schaderijder integer default 0,
    och_garantie integer default 0,
    och_verzekering integer default 0,
    och_toelichting ${TEXT} default ''
);
create index schades_bedrijf on schades (och_bdr_id, och_afgemeld, och_datum_melding);
create table storingen (
    sto_id ${ID},
    sto_bdr_id integer,
    sto_wag_id integer default 0,
    sto_datum_melding ${DATETIME},
    sto_datum_afmelding ${DATETIME},
    sto_afgemeld integer default 0,
    sto_verantwoordelijke integer default 0,
    sto_schaderijder integer default 0,
    sto_garantie integer default 0,
    sto_verzekering integer default 0,
    sto_toelichting varchar(300) default ''
);
create index storingen_bedrijf on storingen (sto_bdr_id, sto_afgemeld, sto_datum_melding);
