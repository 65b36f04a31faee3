#pragma once

#include "../geo/records.h"
#include "../request/ridevalues.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Db;
}

namespace intake {

// One stop of a ride's via list. The list begins with the pickup (position 1, type 1) and
// ends with the destination (position 999, type 2); the stops between are added by hand.
struct ViaStop {
    int plv_id = 0, plv_pla_id = 0, plv_volgorde = 0, plv_type = 0;
    QString plv_straat, plv_huisnummer, plv_toevoeging, plv_postcode, plv_stad, plv_land = QStringLiteral("NL"),
        plv_opmerking, plv_naam_reiziger, plv_telefoon;
    QDateTime plv_tijdstip;
    double plv_km = 0, plv_minuten = 0, plv_toeslag = 0;
    int plv_wachtminuten = 0, plv_lopers = 0, plv_rollers = 0;
    QString plv_status = QStringLiteral("W");
};

// "Via punt", "Instap locatie", "Uitstap locatie", "Via punt/wachttijd"; empty otherwise.
QString viaTypeText(int plv_type);

// The defaults of a new stop, taken from the ride and the stop that was current.
struct ViaDefaults {
    int Rit = 0;
    QDateTime datum;
    int lopers = 0, rollers = 0;
    QString telefoon, naam;
};
ViaStop newViaStop(const ViaDefaults &d, int Waarde);

// The totals of a list: the whole minutes of each stop (fractions cut per stop) and the
// kilometres. A leg the distance service could not answer (its -1) is unknown: it is counted
// apart and left out of the sums, which are then no distance of the ride.
struct ViaTotals {
    int stops = 0;
    int minutes = 0;
    double km = 0;
    int unknownLegs = 0;
    QString minutesText() const;   // "hh:nn" as a time of day: 24 hours or more wrap round
    QString kmText() const;        // two decimals, thousands separated
};
ViaTotals viaTotals(const QList<ViaStop> &stops);

// Recomputes the legs: each stop after the first gets the road distance and minutes from
// the stop before it. `leg` answers one request; the first stop keeps its values.
using ViaLeg = std::function<ZorvanAfstandVia(const ZorvanAfstandVia &request)>;
void recalculateLegs(QList<ViaStop> &stops, bool afronden, const ViaLeg &leg);

// What the take-over writes into the ride. A list with an unknown leg is not taken over: the
// refusal says why, and the ride keeps its distance.
std::optional<QString> takeOverVia(RideValues &ride, const ViaTotals &totals);

// The stop list of a ride, by position.
QList<ViaStop> viaStops(platform::Db &db, int ride);
// Stores a new stop (plv_id 0) or a changed one; the key.
int saveViaStop(platform::Db &db, const ViaStop &stop);
void deleteViaStop(platform::Db &db, int plv_id);
// A ride without stops gets its start (pickup, pickup moment) and end (destination, moment
// at the location), with the defaults of a new stop; true when they were made.
bool ensureViaStartAndEnd(platform::Db &db, const RideValues &ride, const ViaDefaults &d);

} // namespace intake
