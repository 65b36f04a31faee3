#include "ridedefaults.h"

namespace intake {

namespace {

const char *const kZeroed[] = {
    // the passenger's needs
    "pla_doof", "pla_blind", "pla_inuitassistentie", "pla_soho", "pla_scootmobiel", "pla_rollator",
    "pla_opvouwbare_rolstoel", "pla_electrische_rolstoel", "pla_lageinstap", "pla_vip", "pla_rolstoel",
    "pla_hulpstukken", "pla_begeleiding", "pla_begeleider", "pla_bellen", "pla_voorin", "pla_zitplaats",
    "pla_marge", "pla_tussenstops", "pla_via", "pla_via_latitude", "pla_via_longitude", "pla_zorvanlink_eta",
    "pla_zorvanlink_etd", "pla_mirelta_status", "pla_klant_email", "pla_chauffeur_email", "pla_vast_oph_id",
    "pla_vast_best_id", "pla_eta_latitude", "pla_eta_longitude", "pla_etd_latitude", "pla_etd_longitude",
    "pla_tx_oph_latitude", "pla_tx_oph_longitude", "pla_tx_best_latitude", "pla_tx_best_longitude",
    "pla_rouw_intake", "pla_origin", "pla_target", "pla_bloktijd", "pla_distributie", "pla_ntr", "pla_ntr_route",
    "pla_zones_extern", "pla_chf_uit_route", "pla_chf_niet_vandaag", "pla_centralist_trigger",
    "pla_centralist_trigger_teller", "pla_isretour", "pla_vervoer", "pla_auto_start", "pla_auto_einde", "pla_auto_wagen", "pla_auto_prioriteit",
    "pla_auto_toewijzen", "pla_is_materiaal", "pla_is_koprit", "pla_norm_aanrijkm", "pla_norm_aanrijtijd",
    "pla_norm_segmentkm", "pla_norm_segmenttijd", "pla_belbus", "pla_wachttijd_bedrag", "pla_wachttijd_minuten",
    "pla_txtext_actief", "pla_routesleutel", "pla_proces", "pla_beladen_minuten", "pla_beladen_km",
    "pla_onbeladen_minuten", "pla_onbeladen_km", "pla_zone_familie_aantal", "pla_zone_begeleiding_aantal",
    "pla_zone_van", "pla_zone_naar", "pla_minuten", "pla_km_sqr", "pla_km_map", "pla_nooitplannen", "pla_van",
    "pla_naar", "pla_route", "pla_chauffeur", "pla_wagen", "pla_rollers", "pla_combineren", "pla_vektis",
    "pla_vektis_subnummer", "pla_uzovi", "pla_wachtrit", "pla_alarm_trigger", "pla_alarm_soort",
    "pla_alarm_verwerkt", "pla_europallet", "pla_blokpallet", "pla_pallet", "pla_max_hoogte", "pla_max_lengte",
    "pla_max_breedte", "pla_laadklep", "pla_subcentrale", "pla_oph_taxizone", "pla_bes_taxizone",
};

const char *const kEmptied[] = {
    "pla_viastraat", "pla_vianummer", "pla_vianummertoe", "pla_viapostcode", "pla_naam_bestemming",
    "pla_tx_opmerking", "pla_frommunicipality", "pla_fromregion", "pla_tomunicipality", "pla_toregion",
    "pla_col_tariefletter", "pla_filter", "pla_machtiging", "pla_vrij_factuur1", "pla_vrij_factuur2",
    "pla_oph_syn", "pla_bes_syn",
};

// Moments that a new ride leaves empty until it is planned.
const char *const kNoMoment[] = {
    "pla_eta", "pla_etd", "pla_eta_klok", "pla_etd_klok",
    "pla_tijdstip_aanrijden", "pla_tijdstip_toewijzer",
};

} // namespace

RideValues newRideDefaults(const NewRideInputs &in)
{
    RideValues r;
    for (const char *c : kZeroed)
        put(r, c, 0);
    for (const char *c : kEmptied)
        put(r, c, QString());
    for (const char *c : kNoMoment)
        put(r, c, QVariant(QMetaType::fromType<QDateTime>()));

    // The moment the form opened, to the minute: the time boxes show no seconds, so none is stored.
    const QDateTime now(in.now.date(), QTime(in.now.time().hour(), in.now.time().minute()));
    const QDateTime start = now.addSecs(qint64(in.con_opteltijd) * 60);
    for (const char *c : {"pla_datum", "pla_isretour_datum", "pla_tijdstip", "pla_tijdstip_locatie", "pla_isretour_tijdstip"})
        put(r, c, start);
    put(r, "pla_cloud", 1);
    put(r, "pla_status", QStringLiteral("W"));
    put(r, "pla_spoed", 0);

    put(r, "pla_minuten_extra", 15);
    put(r, "pla_minuten_afwijking", 15);
    put(r, "pla_wagenplanner", 1);
    put(r, "pla_kopie_ritten", 1);
    put(r, "pla_lopers", 1);
    put(r, "pla_soortvervoer", QStringLiteral("P"));
    put(r, "pla_soortrit", QStringLiteral("S"));
    put(r, "pla_soortwagen", QStringLiteral("T"));
    put(r, "pla_mut", 1);
    put(r, "pla_heenrit", 1);
    put(r, "pla_alarm", 1);
    put(r, "pla_alarm_minuten", 10);
    put(r, "pla_eigenaar", QStringLiteral("000"));
    put(r, "pla_bdr_id", in.company);

    for (const char *c : {"pla_basepoint_start", "pla_basepoint_einde", "pla_start_wacht", "pla_eind_wacht",
                          "pla_start_retour", "pla_eind_retour", "pla_txtext_vanaf", "pla_tvtext_verwacht"})
        put(r, c, now);
    put(r, "pla_datumtijd_oph_vanaf", QDateTime(in.now.date(), QTime(8, 30)));
    put(r, "pla_datumtijd_oph_tot", QDateTime(in.now.date(), QTime(16, 30)));
    put(r, "pla_datumtijd_best_vanaf", QDateTime(in.now.date().addDays(1), QTime(8, 30)));
    put(r, "pla_datumtijd_best_tot", QDateTime(in.now.date().addDays(1), QTime(16, 30)));

    put(r, "pla_temp", in.tempKey);
    put(r, "pla_ophstad", in.con_stad);
    put(r, "pla_viastad", in.con_stad);
    put(r, "pla_beststad", in.con_stad);
    put(r, "pla_oph_land", in.con_land);
    put(r, "pla_best_land", in.con_land);
    put(r, "pla_reiziger", in.con_contant);
    put(r, "pla_tarief_bedrijf", in.con_tarief);
    put(r, "pla_nss_code", in.stationIsActive ? in.con_nss_code : QStringLiteral("NS-000"));
    return r;
}

QDate courierDeliveryDay(const QDate &today)
{
    QDate day = today.addDays(1);
    if (day.dayOfWeek() == Qt::Saturday)
        day = day.addDays(2);
    else if (day.dayOfWeek() == Qt::Sunday)
        day = day.addDays(1);
    return day;
}

void putCourierWindows(RideValues &ride, const QDate &today)
{
    const QDate delivery = courierDeliveryDay(today);
    put(ride, "pla_datumtijd_oph_vanaf", QDateTime(today, QTime(8, 30)));
    put(ride, "pla_datumtijd_oph_tot", QDateTime(today, QTime(16, 30)));
    put(ride, "pla_datumtijd_best_vanaf", QDateTime(delivery, QTime(8, 30)));
    put(ride, "pla_datumtijd_best_tot", QDateTime(delivery, QTime(16, 30)));
}

} // namespace intake
