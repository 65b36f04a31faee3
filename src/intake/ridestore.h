#pragma once

#include "ride.h"
#include "zonefare.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace intake {

// The temporary key of a new ride. A writer that appends a ride writes a key of its own
// into pla_temp: a prefix ("P" for the ride request, "K_" for courier orders), the moment
// as "yyyymmddhhnnssms" and a random number 0-999. The last two letters of the pattern are
// the month and the seconds again, without leading zeros, not milliseconds: 15 March 2024
// 14:30:05 with random 7 gives "P20240315143005" "3" "5" "7". Seats are linked to the ride
// by this key while it is being taken, and copies keep it, so copies of one ride are
// found by it; the ride itself is found by the key its insert returns.
QString makeTempKey(const QString &prefix, const QDateTime &moment, int random);
QString newTempKey(const QString &prefix = QStringLiteral("P"));

inline constexpr int kRemarkLength = 50;

// The column names of planning, in table order.
QStringList rideColumns(platform::Db &db);

// Appends a ride from column values (names as in the table; an unknown name is refused),
// keeps its derived columns and returns its pla_id. pla_opmerking is cut to 50 characters.
int insertRide(platform::Db &db, const QVariantMap &values);
// Changes columns of a ride; marks it changed for the synchronisation (pla_cloud 2).
void updateRide(platform::Db &db, int rideId, const QVariantMap &values);
// The newest ride carrying the key; never found for an empty key.
std::optional<int> findRideByTempKey(platform::Db &db, const QString &key);
// The ride's pricing columns; empty when there is no such ride.
std::optional<RideRow> readRide(platform::Db &db, int rideId);
// Writes a computed price in one statement; a refused price writes nothing.
void writeRidePrice(platform::Db &db, int rideId, const PriceResult &price);
// Writes a collective fare; nothing when it was refused or writes nothing.
void writeZoneFare(platform::Db &db, int rideId, const ZoneFare &fare);

// Recomputes the columns derived from others: the pickup moment pla_datumtijd, the
// arrival moment pla_reistijd_sqr, pla_tijdsverschil (minutes from pickup to the wanted
// time at the destination), pla_basepoint_minuten, the search texts pla_zoeker and
// pla_eindpunt, and the totals with their net and VAT parts (amounts include VAT at
// pla_btw_perc). Every writer of those source columns calls it.
void refreshDerivedColumns(platform::Db &db, int rideId);

} // namespace intake

namespace intake {

// Deletes a ride of the company with what hangs on it (seats, via points, courier lines,
// extra costs); false when it is not the company's.
bool deleteRide(platform::Db &db, int rideId, int companyId);

} // namespace intake
