#pragma once

#include "../ride.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace intake {

// A ride while it is being taken: its column values by column name (lower case), as the
// form edits them and as the ride store writes them. A column that is absent takes the
// table's default when the ride is first written.
using RideValues = QVariantMap;

inline int intOf(const RideValues &r, const char *column) { return r.value(QLatin1String(column)).toInt(); }
inline double numberOf(const RideValues &r, const char *column) { return r.value(QLatin1String(column)).toDouble(); }
inline QString textOf(const RideValues &r, const char *column) { return r.value(QLatin1String(column)).toString(); }
inline QDateTime momentOf(const RideValues &r, const char *column)
{
    return r.value(QLatin1String(column)).toDateTime();
}
inline void put(RideValues &r, const char *column, const QVariant &value) { r.insert(QLatin1String(column), value); }

// The pickup moment: the day of pla_datum with the time of day of pla_tijdstip.
QDateTime pickupMoment(const RideValues &ride);

// The form shows "Tijdstip bij de klant" and "Tijdstip retour" without their day: the ride keeps
// them on the days they belong to, the pickup time on the ride's date (pla_tijdstip is the
// pickup's date and time for every reader of the stored moment) and the return time on the
// return's date. A day without a time keeps its own.
void keepTimesOnTheirDays(RideValues &ride);
// While the travel time is the rule ("Reistijd", pla_bloktijd 0) the time at the destination
// follows the pickup: the pickup moment plus the travel minutes.
void followPickup(RideValues &ride);

// The columns pricing reads, taken from the values.
RideRow rideRowOf(const RideValues &ride, bool isNew);
// The pricing's row of a ride whose values are those of `base` (its row) with `own` over them.
RideRow rideRowOver(const RideRow &base, const RideValues &own);
// Writes a computed price into the values, amounts rounded as they are stored.
void putPrice(RideValues &ride, const PriceResult &price);
// The columns putPrice writes.
const QStringList &pricedColumns();
// The columns rideRowOf reads.
const QStringList &priceInputColumns();

} // namespace intake
