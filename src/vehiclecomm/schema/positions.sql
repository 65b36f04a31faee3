-- Position reports of the vehicles' GPS units, written by the GPS and terminal servers; the
-- program fills in only the location texts. Older reports move to gpshis.
create table gps (
    gps_id ${ID},
    gps_datum ${DATETIME},
    gps_datum_utc ${DATETIME},
    gps_ip varchar(50),
    gps_imei varchar(100),
    gps_idcode varchar(50),
    gps_statuscode varchar(50),
    gps_versie varchar(50),
    gps_avstatus varchar(1),
    gps_latitude decimal(18, 8),
    gps_longitude decimal(18, 8),
    gps_ns varchar(1),
    gps_ew varchar(1),
    gps_snelheid decimal(18, 2),
    gps_koers decimal(18, 2),
    gps_hdop decimal(18, 2),
    gps_toestelversie varchar(50),
    gps_voeding varchar(5),
    gps_statusadc varchar(5),
    gps_adcvolt varchar(5),
    gps_ibutton varchar(50),
    gps_io1 varchar(50),
    gps_io2 varchar(50),
    gps_locatie1 varchar(254),
    gps_locatie2 varchar(254),
    gps_locatie3 varchar(254),
    gos_bdr_id integer,
    gps_long decimal(22, 10),
    gps_lat decimal(22, 10),
    gps_glocatie varchar(200)
);
create index gps_imei_datum on gps (gps_imei, gps_datum);
create table gpshis (
    gps_id ${ID},
    gps_datum ${DATETIME},
    gps_datum_utc ${DATETIME},
    gps_ip varchar(50),
    gps_imei varchar(100),
    gps_idcode varchar(50),
    gps_statuscode varchar(50),
    gps_versie varchar(50),
    gps_avstatus varchar(1),
    gps_latitude decimal(18, 8),
    gps_longitude decimal(18, 8),
    gps_ns varchar(1),
    gps_ew varchar(1),
    gps_snelheid decimal(18, 2),
    gps_koers decimal(18, 2),
    gps_hdop decimal(18, 2),
    gps_toestelversie varchar(50),
    gps_voeding varchar(5),
    gps_statusadc varchar(5),
    gps_adcvolt varchar(5),
    gps_ibutton varchar(50),
    gps_io1 varchar(50),
    gps_io2 varchar(50),
    gps_locatie1 varchar(254),
    gps_locatie2 varchar(254),
    gps_locatie3 varchar(254),
    gos_bdr_id integer,
    gps_long decimal(22, 10),
    gps_lat decimal(22, 10),
    gps_glocatie varchar(200)
);
create index gpshis_imei_datum on gpshis (gps_imei, gps_datum);

-- Accounts of centrals in the national online booking network (not split by company).
create table kavrinet (
    kav_id ${ID},
    kav_bedrijfsnaam varchar(50),
    kav_contactpersoon varchar(50),
    kav_straat varchar(50),
    kav_huisnummer varchar(10),
    kav_huisnummer_toe varchar(10),
    kav_postcode varchar(10),
    kav_stad varchar(50),
    kav_provincie varchar(50),
    kav_land varchar(2),
    kav_tel_centrale varchar(50),
    kav_tel_administratie varchar(50),
    kav_email_centrale varchar(254),
    kav_email_administratie varchar(254),
    kav_kvk varchar(50),
    kav_latitude decimal(18, 5),
    kav_longitude decimal(18, 5),
    kav_target integer default 0,
    kav_actief integer default 1,
    kav_type integer default 0,
    kav_methode integer default 0,
    kav_datum ${DATETIME},
    kav_vervaldatum ${DATETIME},
    kav_subcentrale varchar(38),
    kav_soap_adres varchar(254),
    kav_web_inlognaam varchar(50),
    kav_web_paswoord varchar(50),
    kav_bevestiging varchar(4000)
);

-- Taxi companies and sub-contractors that receive rides over SOAP (not split by company).
create table soapcentrales (
    soc_id ${ID},
    soc_omschrijving varchar(50),
    soc_locatie varchar(50),
    soc_soap varchar(254),
    soc_sleutel integer,
    soc_inlognaam varchar(50),
    soc_wachtwoord varchar(50),
    soc_terminal varchar(3)
);

-- Rides offered to an external central, processed by the outside coupling service.
create table planningextern (
    ple_id varchar(38) primary key,
    ple_pla_id integer,
    ple_extern_id integer,
    ple_extern_var varchar(254),
    ple_aanbieder integer,
    ple_datum ${DATETIME},
    ple_mutatiecode integer,
    ple_error_count integer default 0
);
create index planningextern_ride on planningextern (ple_pla_id);
