-- Company tariffs and what the price of a ride reads beside them.
create table bedrijfstarieven (
    bta_id ${ID},
    bta_bdr_id integer not null default 0,
    bta_omschrijving varchar(50) not null default '',
    bta_actief integer default 1,
    bta_soort integer not null default 0,
    bta_bedrag ${MONEY} default 0,
    bta_extra ${MONEY} default 0,
    bta_km_grens ${MONEY} default 0,
    bta_wachttarief ${MONEY} default 0,
    bta_btw_id varchar(10) default '',
    bta_soort_opdracht integer default 0,
    bta_bedrag_opdracht ${MONEY} default 0,
    bta_extra_opdracht ${MONEY} default 0,
    bta_km_grens_opdracht ${MONEY} default 0,
    bta_wachttarief_opdracht ${MONEY} default 0,
    bta_soort_onder integer default 0,
    bta_bedrag_onder ${MONEY} default 0,
    bta_extra_onder ${MONEY} default 0,
    bta_km_grens_onder ${MONEY} default 0,
    bta_wachttarief_onder ${MONEY} default 0,
    bta_sub_id integer default 0,
    bta_marge ${MONEY} default 0,
    bta_index_datum_huidig ${DATETIME} default (${NOW}),
    bta_index_datum_volgend ${DATETIME},
    bta_index_opmerking varchar(50) default '',
    bta_webtarief integer default 0,
    bta_web_omschrijving varchar(100),
    bta_web_koppeling integer default 0,
    bta_web_adressen integer default 0,
    bta_vast_omschrijving varchar(50),
    bta_straat varchar(50),
    bta_nummer varchar(10),
    bta_postcode varchar(10),
    bta_stad varchar(50),
    bta_land varchar(2),
    bta_stad_extra varchar(50),
    bta_web_soortvervoer varchar(1) default 'P',
    bta_air_iata varchar(3) default '',
    bta_web_ip varchar(40),
    bta_web_poort integer default 4333,
    bta_web_email varchar(150),
    bta_web_sms varchar(20),
    bta_web_logo integer default 0,
    bta_web_redirect varchar(254),
    bta_verwijder integer default 0,
    bta_toelichting_tarief ${TEXT} default '',
    bta_xmltag integer,
    bta_iata integer
);
create index bedrijfstarieven_company on bedrijfstarieven (bta_bdr_id);

create table bedrijfstarievenperiodes (
    btp_id ${ID},
    btp_bta_id integer not null,
    btp_startdatum ${DATETIME},
    btp_einddatum ${DATETIME},
    btp_actief integer default 1,
    btp_rei_id integer default 0,
    btp_betalende integer default 0,
    btp_bedrag ${MONEY} default 0,
    btp_extra ${MONEY} default 0,
    btp_km_grens ${MONEY} default 0,
    btp_wachttarief ${MONEY} default 0,
    btp_bedrag_opdracht ${MONEY} default 0,
    btp_extra_opdracht ${MONEY} default 0,
    btp_km_grens_opdracht ${MONEY} default 0,
    btp_wachttarief_opdracht ${MONEY} default 0,
    btp_bedrag_onder ${MONEY} default 0,
    btp_extra_onder ${MONEY} default 0,
    btp_km_grens_onder ${MONEY} default 0,
    btp_wachttarief_onder ${MONEY} default 0
);
create index bedrijfstarievenperiodes_tariff on bedrijfstarievenperiodes (btp_bta_id);

create table staffels (
    sta_id ${ID},
    sta_bta_id integer not null,
    sta_vanaf ${MONEY} default 1,
    sta_tm ${MONEY} default 9999,
    sta_bedrag ${MONEY} default 0
);
create index staffels_tariff on staffels (sta_bta_id, sta_vanaf);

-- ttp_zoekwaarde is kept by intake::saveLocationTariff from the four address parts; derived.sql
-- indexes it per tariff without its spaces, as the price compares it.
create table tarieventussenposities (
    ttp_id ${ID},
    ttp_bta_id integer not null,
    ttp_postcode_van varchar(10) default '',
    ttp_huisnummer_van varchar(10) default '',
    ttp_postcode_naar varchar(10) default '',
    ttp_huisnummer_naar varchar(10) default '',
    ttp_van_lat ${MONEY} default 0,
    ttp_van_long ${MONEY} default 0,
    ttp_naar_lat ${MONEY} default 0,
    ttp_naar_long ${MONEY} default 0,
    ttp_bedrag ${MONEY} default 0,
    ttp_actief integer default 1,
    ttp_zoekwaarde varchar(40)
);

create table regiotabel (
    reg_id ${ID},
    reg_bta_id integer not null,
    reg_postcode varchar(4) not null default '',
    reg_actief integer default 1
);
create index regiotabel_tariff on regiotabel (reg_bta_id, reg_postcode);
