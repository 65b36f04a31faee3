#pragma once

#include "sheetactions.h"

#include <tripsheets/services.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform { class Db; }

namespace timeregistration {

// A ride of a sheet as the ride-times editor shows and changes it.
struct RideTimes {
    int pla_id = 0;
    QString pla_status, pla_filter, pla_naam_reiziger;
    QString pla_ophstraat, pla_ophnummer, pla_ophstad, pla_besstraat, pla_bestnummer, pla_beststad;
    int pla_distributie = 0;
    int pla_reiziger = 0;
    QDateTime pla_datum, pla_tijdstip, pla_tijdstip_toewijzen, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden,
        pla_tijdstip_locatie;
    platform::Decimal pla_odo_start, pla_odo_stop;
    int pla_wachttijd_minuten = 0;
    platform::Decimal pla_wachttijd_bedrag;
    int pla_tarief_bedrijf = 0;
    platform::Decimal pla_bedrag, pla_km_sqr;
    QString pla_soortvervoer, pla_soortwagen;
    int pla_combineren = 0, pla_begeleiding = 0, pla_rc = 0, pla_rolstoel = 0, pla_zone_begeleiding_aantal = 0;
    int pla_lopers = 0, pla_rollers = 0, pla_minuten = 0;
    int pla_beladen_minuten = 0, pla_onbeladen_minuten = 0;
    platform::Decimal pla_beladen_km, pla_onbeladen_km;
    platform::Decimal pla_bedrag_4, pla_bedrag_opd, pla_bedrag_onder, pla_btw_perc;
    int pla_belbus = 0;
};

// "W" "Wachtend", "D" "Verwijderd", ...; empty for other letters.
QString rideStatusText(const QString &pla_status);
// Pickup street, number and city, " > ", destination street, number and city, in lower case.
QString rideRoute(const RideTimes &ride);

// The sheet's rides with one of the statuses, latest first.
QList<RideTimes> sheetRides(platform::Db &db, int company, int lsnId, const QStringList &statuses);
// Stores the ride's editable columns; false when it is no longer a ride of the sheet.
bool saveRide(platform::Db &db, int company, int lsnId, const RideTimes &ride);
// The date of the asked time becomes the ride's date with the asked time of day, in both columns.
void joinAskedTime(RideTimes &ride, const QDate &date, const QTime &time);

// The ride's amounts recomputed from its tariff by the trip sheets' price rule, as the
// ride-times editor prices: kinds 17 and 18 keep their amount, kind 19 prices minutes and
// passengers; the waiting amount is added last, once.
void updateTarief(RideTimes &ride, const tripsheets::SheetTariff &t, bool inserting = false);

// The transport form chosen from the traveller's forms (vpd_... of vervoersvormenperdebiteur).
struct TransportForm {
    QString vpd_vor_id, vpd_wso_id;
    int vpd_combineren = 0, vpd_begeleiding = 0, vpd_oprekening = 0, vpd_tarief = 0;
};
void applyTransportForm(RideTimes &ride, const TransportForm &form);

// Approves the time registration from the editor: the registration closes (its publication
// is left as it is), a message row, the sheet recomputed and code 30; refused when it was not open.
Outcome approveFromEditor(platform::Db &db, int company, int user, int lsnId);

} // namespace timeregistration
