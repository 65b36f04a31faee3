-- Quotes: priced proposals to a debtor, with their lines. The totals follow the lines, and
-- the line amounts follow quantity, unit price and VAT percentage: the program computes them
-- whenever it writes a line.
create table offertes (
    off_id ${ID},
    off_offerte integer default 0,
    off_bdr_id integer,
    off_datum ${DATETIME},
    off_rei_id integer default 0,
    off_betreft varchar(50) default '',
    off_ref_klant varchar(50) default '',
    off_bedrijf varchar(50) default '',
    off_naam varchar(80) default '',
    off_straat varchar(40) default '',
    off_huisnummer varchar(25) default '',
    off_adres_toevoeging varchar(10) default '',
    off_postcode varchar(10) default '',
    off_stad varchar(40) default '',
    off_land varchar(2) default '',
    off_btwnummer varchar(40) default '',
    off_tekst ${TEXT} default '',
    off_mut integer default 1,
    off_netto ${MONEY} default 0,
    off_btw ${MONEY} default 0,
    off_totaal ${MONEY} default 0,
    off_aanmaak ${DATETIME} default (${NOW}),
    off_gebruiker integer default 0,
    off_status integer default 0,
    off_email integer default 0,
    off_afdruk integer default 0,
    off_digitaal integer default 0,
    off_tekst_kop ${TEXT} default '',
    off_voet ${TEXT} default ''
);
create index offertes_bedrijf on offertes (off_bdr_id, off_offerte);

create table offerteregels (
    ofr_id ${ID},
    ofr_off_id integer not null default 0,
    ofr_reiziger integer default 0,
    ofr_datum ${DATETIME},
    ofr_ref_klant varchar(50) default '',
    ofr_code integer default 0,
    ofr_tekst ${TEXT} default '',
    ofr_aantal ${MONEY} default 0,
    ofr_eenheidsprijs ${MONEY} default 0,
    ofr_btw_id varchar(10) default '',
    ofr_btw_perc ${MONEY} default 0,
    ofr_netto ${MONEY} default 0,
    ofr_btw ${MONEY} default 0,
    ofr_totaal ${MONEY} default 0,
    ofr_korting integer default 1,
    ofr_afwijkend integer default 0,
    ofr_volgorde integer default 0,
    ofr_rit integer default 0,
    ofr_overnemen integer default 0
);
create index offerteregels_offerte on offerteregels (ofr_off_id);
