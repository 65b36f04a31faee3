-- Trip sheets: one row per service of a driver in a vehicle, from the start of the service to
-- the closing of the sheet. The columns the database derived (worked time, performance, the
-- cash totals and differences, the search key) are plain columns kept by
-- tripsheets::refreshDerivedColumns, so they read the same on every engine; the ride totals
-- are kept by the procedure BIJWERKENLSN.
create table ritstaten (
    lsn_id ${ID},
    lsn_bdr_id integer not null default 0,
    lsn_aanvang ${DATETIME},
    lsn_einde ${DATETIME},
    lsn_status integer default 0,
    lsn_wag_id integer default 0,
    lsn_chf_id integer default 0,
    lsn_rit integer default 0,
    lsn_route integer default 0,
    -- A new running service reads as free until dispatch or a break sets its state.
    lsn_actie varchar(1) default 'B',
    lsn_gewerkt ${DATETIME},
    lsn_omschrijving varchar(20),
    lsn_pau_id integer default 0,
    lsn_xmltag integer,
    lsn_ritten integer default 0,
    lsn_loos integer default 0,
    lsn_kilometers ${MONEY} default 0,
    lsn_km_loos ${MONEY} default 0,
    lsn_bedrag_rc ${MONEY} default 0,
    lsn_bedrag_contant ${MONEY} default 0,
    lsn_bedrag_afgedragen ${MONEY} default 0,
    lsn_bedrag_totaal ${MONEY} default 0,
    lsn_ok integer default 0,
    lsn_nok integer default 0,
    lsn_pauze integer default 0,
    lsn_zoeksleutel varchar(57),
    lsn_kosten ${MONEY} default 0,
    lsn_vektisstaat integer default 0,
    lsn_vektisstaat_uzovi integer default 0,
    lsn_kilometerstand_aanvang ${MONEY} default 0,
    lsn_kilometerstand_einde ${MONEY} default 0,
    lsn_opmerking ${TEXT},
    -- A new sheet's time registration is open until the office approves it.
    lsn_tijd_stempel integer default 1,
    lsn_activiteit integer default 0,
    lsn_taxizone integer default 0,
    lsn_taxizone_tijd ${DATETIME},
    lsn_bedrag_2 ${MONEY} default 0,
    lsn_bedrag_3 ${MONEY} default 0,
    lsn_bedrag_4 ${MONEY} default 0,
    lsn_bedrag_5 ${MONEY} default 0,
    lsn_toeslag_uren_min integer default 0,
    lsn_toeslag_pauze_min integer default 0,
    lsn_bedrag_1 ${MONEY} default 0,
    lsn_prestatie ${DATETIME},
    lsn_zorg integer default 0,
    lsn_afstortbedrag ${MONEY} default 0,
    lsn_afstortdatum ${DATETIME},
    lsn_bedrag_verschil ${MONEY} default 0,
    lsn_bedrag_verschil_kosten ${MONEY} default 0,
    lsn_kosten_stempel integer default 0,
    lsn_ana_onbeladen integer default 0,
    lsn_ana_beladen integer default 0,
    lsn_ana_binnen_pauze integer default 0,
    lsn_ana_buiten_werk integer default 0,
    lsn_ana_werktijd integer default 0,
    lsn_ana_pauze integer default 0,
    lsn_ana_prestatie integer default 0,
    lsn_ana_stilstand integer default 0,
    lsn_ana_pu_opbrengst ${MONEY} default 0,
    lsn_ana_pu_beladen_opbrengst ${MONEY} default 0,
    lsn_ana_opbrengst ${MONEY} default 0,
    lsn_ana integer default 0,
    lsn_aanvang_verloning ${DATETIME},
    lsn_einde_verloning ${DATETIME},
    lsn_pauze_verloning integer default 0,
    lsn_gewerkt_verloning ${DATETIME},
    lsn_treintaxi integer default 0,
    lsn_xml_tol1 integer default 0,
    lsn_xml_tol2 integer default 0,
    lsn_xml_km1 ${MONEY} default 0,
    lsn_xml_km2 ${MONEY} default 0,
    lsn_xml_km3 ${MONEY} default 0,
    lsn_minuten_act integer default 0,
    lsn_minuten_act_min integer default 0,
    lsn_aanvang_rud ${DATETIME},
    lsn_einde_rud ${DATETIME},
    lsn_gewerkt_rud ${DATETIME},
    lsn_online integer default 0,
    lsn_toelichting ${TEXT},
    lsn_toelichting_online ${TEXT},
    lsn_online_start ${DATETIME},
    lsn_aanvang_norm ${DATETIME},
    lsn_einde_norm ${DATETIME},
    lsn_bedrag_opd ${MONEY} default 0,
    lsn_bedrag_onder ${MONEY} default 0,
    lsn_valys integer default 0
);
create index ritstaten_company_status on ritstaten (lsn_bdr_id, lsn_status);
create index ritstaten_driver on ritstaten (lsn_chf_id, lsn_status);
create index ritstaten_vehicle on ritstaten (lsn_wag_id, lsn_status);
-- A vehicle and a driver have at most one running service per company, also when two
-- workstations start one at the same moment.
create unique index ritstaten_running_vehicle on ritstaten (lsn_bdr_id, lsn_wag_id) where lsn_status = 0;
create unique index ritstaten_running_driver on ritstaten (lsn_bdr_id, lsn_chf_id) where lsn_status = 0;

-- Breaks of a sheet; pau_tijd is kept by tripsheets::refreshDerivedColumns.
create table pauzes (
    pau_id ${ID},
    pau_lsn_id integer not null,
    pau_start ${DATETIME},
    pau_einde ${DATETIME},
    pau_tijd ${DATETIME},
    pau_xmltag integer
);
create index pauzes_sheet on pauzes (pau_lsn_id, pau_start);

-- Extra activities on a sheet.
create table ritstatenactiviteiten (
    lea_id ${ID},
    lea_lsn_sn integer not null,
    lea_act_id integer default 0,
    lea_aanvang ${DATETIME},
    lea_einde ${DATETIME},
    lea_minuten integer default 0,
    lea_omschrijving varchar(40)
);
create index ritstatenactiviteiten_sheet on ritstatenactiviteiten (lea_lsn_sn, lea_aanvang);

-- Wage activities; lba_minuten and lba_uren are derived from start and end by their writer.
create table loonbasis (
    lba_id ${ID},
    lba_act_id integer default 0,
    lba_aanvang ${DATETIME},
    lba_einde ${DATETIME},
    lba_minuten integer default 0,
    lba_omschrijving varchar(50),
    lba_gebruiker integer default 0,
    lba_lsn_id integer default 0,
    lba_chf_id integer default 0,
    lba_export integer default 0,
    lba_uren ${DATETIME},
    lba_soort integer default 0,
    lba_bron integer default 0
);
create index loonbasis_sheet on loonbasis (lba_lsn_id);
create index loonbasis_driver on loonbasis (lba_chf_id, lba_aanvang);

-- Week statements of a driver; the week number and the totals are derived by their writer.
create table weekstaten (
    wks_id ${ID},
    wks_wag_id integer default 0,
    wks_chf_id integer default 0,
    wks_sub_id integer default 0,
    wks_week integer,
    wks_datum ${DATETIME},
    wks_km_start ${MONEY} default 0,
    wks_km_einde ${MONEY} default 0,
    wks_mut_online integer default 1,
    wks_factuurnummer integer default 0,
    wks_km_bez_ma ${MONEY} default 0, wks_km_bez_di ${MONEY} default 0, wks_km_bez_wo ${MONEY} default 0,
    wks_km_bez_do ${MONEY} default 0, wks_km_bez_vr ${MONEY} default 0, wks_km_bez_za ${MONEY} default 0,
    wks_km_bez_zo ${MONEY} default 0,
    wks_km_onb_ma ${MONEY} default 0, wks_km_onb_di ${MONEY} default 0, wks_km_onb_wo ${MONEY} default 0,
    wks_km_onb_do ${MONEY} default 0, wks_km_onb_vr ${MONEY} default 0, wks_km_onb_za ${MONEY} default 0,
    wks_km_onb_zo ${MONEY} default 0,
    wks_ritten_ma integer default 0, wks_ritten_di integer default 0, wks_ritten_wo integer default 0,
    wks_ritten_do integer default 0, wks_ritten_vr integer default 0, wks_ritten_za integer default 0,
    wks_ritten_zo integer default 0,
    wks_omz_ma ${MONEY} default 0, wks_omz_di ${MONEY} default 0, wks_omz_wo ${MONEY} default 0,
    wks_omz_do ${MONEY} default 0, wks_omz_vr ${MONEY} default 0, wks_omz_za ${MONEY} default 0,
    wks_omz_zo ${MONEY} default 0,
    wks_rek_1_ma ${MONEY} default 0, wks_rek_1_di ${MONEY} default 0, wks_rek_1_wo ${MONEY} default 0,
    wks_rek_1_do ${MONEY} default 0, wks_rek_1_vr ${MONEY} default 0, wks_rek_1_za ${MONEY} default 0,
    wks_rek_1_zo ${MONEY} default 0,
    wks_rek_2_ma ${MONEY} default 0, wks_rek_2_di ${MONEY} default 0, wks_rek_2_wo ${MONEY} default 0,
    wks_rek_2_do ${MONEY} default 0, wks_rek_2_vr ${MONEY} default 0, wks_rek_2_za ${MONEY} default 0,
    wks_rek_2_zo ${MONEY} default 0,
    wks_rek_3_ma ${MONEY} default 0, wks_rek_3_di ${MONEY} default 0, wks_rek_3_wo ${MONEY} default 0,
    wks_rek_3_do ${MONEY} default 0, wks_rek_3_vr ${MONEY} default 0, wks_rek_3_za ${MONEY} default 0,
    wks_rek_3_zo ${MONEY} default 0,
    wks_bra_rek_ma ${MONEY} default 0, wks_bra_rek_di ${MONEY} default 0, wks_bra_rek_wo ${MONEY} default 0,
    wks_bra_rek_do ${MONEY} default 0, wks_bra_rek_vr ${MONEY} default 0, wks_bra_rek_za ${MONEY} default 0,
    wks_bra_rek_zo ${MONEY} default 0,
    wks_bra_kas_ma ${MONEY} default 0, wks_bra_kas_di ${MONEY} default 0, wks_bra_kas_wo ${MONEY} default 0,
    wks_bra_kas_do ${MONEY} default 0, wks_bra_kas_vr ${MONEY} default 0, wks_bra_kas_za ${MONEY} default 0,
    wks_bra_kas_zo ${MONEY} default 0,
    wks_was_ma ${MONEY} default 0, wks_was_di ${MONEY} default 0, wks_was_wo ${MONEY} default 0,
    wks_was_do ${MONEY} default 0, wks_was_vr ${MONEY} default 0, wks_was_za ${MONEY} default 0,
    wks_was_zo ${MONEY} default 0,
    wks_km_tot_ma ${MONEY} default 0, wks_km_tot_di ${MONEY} default 0, wks_km_tot_wo ${MONEY} default 0,
    wks_km_tot_do ${MONEY} default 0, wks_km_tot_vr ${MONEY} default 0, wks_km_tot_za ${MONEY} default 0,
    wks_km_tot_zo ${MONEY} default 0,
    wks_km_tot_bez ${MONEY} default 0,
    wks_km_tot_onb ${MONEY} default 0,
    wks_km_tot ${MONEY} default 0,
    wks_ritten_tot integer default 0,
    wks_omz_tot ${MONEY} default 0,
    wks_rek_1_tot ${MONEY} default 0,
    wks_rek_2_tot ${MONEY} default 0,
    wks_rek_3_tot ${MONEY} default 0,
    wks_bra_rek_tot ${MONEY} default 0,
    wks_bra_kas_tot ${MONEY} default 0,
    wks_was_tot ${MONEY} default 0,
    wks_bra_tot ${MONEY} default 0,
    wks_rek_tot ${MONEY} default 0
);
create index weekstaten_driver on weekstaten (wks_chf_id, wks_datum);

-- Board-computer events of a vehicle, written by an outside process.
create table wagenanalyse (
    wan_id ${ID},
    wan_datum ${DATETIME},
    wan_wag_id integer default 0,
    wan_lsn_id integer default 0,
    wan_bsn varchar(10),
    wan_chf_id integer default 0,
    wan_odo ${MONEY} default 0,
    wan_latitude numeric(18,6) default 0,
    wan_longitude numeric(18,6) default 0,
    wan_pla_id integer default 0,
    wan_activiteit_code integer default 0,
    wan_activiteit_nummer integer default 0,
    wan_beschrijving varchar(100),
    wan_wachtseconden integer default 0
);
create index wagenanalyse_vehicle on wagenanalyse (wan_wag_id, wan_datum);
