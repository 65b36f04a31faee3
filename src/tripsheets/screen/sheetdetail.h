#pragma once

// What the trip-sheet screen's side panel and cash panel show of the current sheet and ride,
// read fresh whenever the current row changes: the sheet as stored (its cash and odometer
// fields exactly), its base-route norm times, and the ride with its order.
#include <tripsheets/services.h>
#include <tripsheets/sheetactions.h>

#include <QDateTime>
#include <QString>

#include <platform/money.h>

#include <optional>

namespace platform { class Db; }

namespace tripsheets {

struct SheetDetail {
    int lsn_id = 0, lsn_status = 0;
    QString lsn_actie, lsn_omschrijving;
    int lsn_ana = 0;
    QDateTime lsn_aanvang, lsn_einde, lsn_gewerkt;
    int lsn_pauze = 0, lsn_ritten = 0, lsn_loos = 0;
    platform::Decimal lsn_kilometers, lsn_km_loos;
    int wag_kavri = 0, chf_kavri = 0;
    QString wag_zoeker, chf_zoeknaam;
    // The editable fields of the cash panel.
    CashEntry cash;
    QDateTime lsn_afstortdatum;
    platform::Decimal lsn_bedrag_contant, lsn_bedrag_rc, lsn_bedrag_totaal, lsn_bedrag_verschil,
        lsn_bedrag_verschil_kosten, lsn_bedrag_onder, lsn_bedrag_opd;
    platform::Decimal lsn_bedrag_1, lsn_bedrag_2, lsn_bedrag_3, lsn_bedrag_4, lsn_bedrag_5;
    QDateTime lsn_aanvang_rud, lsn_einde_rud, lsn_gewerkt_rud;
    QDateTime lsn_aanvang_norm, lsn_einde_norm;
    QString lsn_opmerking, lsn_toelichting, lsn_toelichting_online;
    platform::Decimal lsn_xml_km1, lsn_xml_km2, lsn_xml_km3;   // kilometres of the shift import
    int lsn_xml_tol1 = 0, lsn_xml_tol2 = 0;                     // its tolls
    QDateTime lsn_aanvang_verloning, lsn_einde_verloning, lsn_gewerkt_verloning;
    int lsn_pauze_verloning = 0;

    // Kilometres by odometer ("Kilometers wagen").
    platform::Decimal calcKilometers() const;
    // The sheet's ride amounts together: on account, cash and the amounts 2 to 5.
    platform::Decimal amountsTotal() const;
};
// The company's sheet; nothing when it has no such sheet.
std::optional<SheetDetail> readSheetDetail(platform::Db &db, int company, int lsnId);

// A ride as the side panel's ride tabs show it.
struct RideDetail {
    int pla_id = 0;
    QString pla_naam_reiziger, pla_pasnummer, pla_telefoon;
    int rei_kavri = 0;
    QString pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_oph_land;
    QString pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_best_land;
    platform::Decimal pla_bedrag, pla_bedrag_1, pla_bedrag_2, pla_bedrag_3, pla_bedrag_4, pla_bedrag_5;
    platform::Decimal pla_bedrag_opd, pla_bedrag_onder, pla_btw, pla_btw_perc, pla_netto, pla_totaal;
    int pla_vektis = 0, pla_extern = 0, pla_extern_ritnummer = 0;
    QString pla_extern_projectnummer, pla_extern_kostenplaats;
    // The board computer's figures of the ride.
    platform::Decimal pla_tx_paid_amount, pla_tx_paid_extra;
    int pla_tx_payment_type = 0, pla_tx_arrival_stop = 0, pla_tx_max_speed = 0, pla_tx_beladen = 0,
        pla_tx_stop_type = 0;
    platform::Decimal pla_tx_oph_latitude, pla_tx_oph_longitude, pla_tx_best_latitude, pla_tx_best_longitude;
    QString pla_tx_opmerking;
    QDateTime pla_eta, pla_etd;
    platform::Decimal pla_eta_latitude, pla_eta_longitude, pla_etd_latitude, pla_etd_longitude;
    int pla_minuten_extra = 0, pla_minuten_afwijking = 0;
    // The order line of the ride, when it is on one.
    bool onOrder = false;
    int opd_opdracht = 0, opd_factuur = 0;
    QDateTime opd_datum, opd_factuurdatum;
};
// The company's ride; nothing when it has no such ride.
std::optional<RideDetail> readRideDetail(platform::Db &db, int company, int plaId);

} // namespace tripsheets
