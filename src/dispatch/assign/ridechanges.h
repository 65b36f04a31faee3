#pragma once

// The dispatcher's changes of a waiting ride outside its states: copies, return rides and
// splits, moving it in time, planning it again, turning it into a noted ride and back to the
// open rides. Each change is one transaction and acts only on a ride still in the state the
// list showed (tested in the statement that changes it); a refused change writes nothing.

#include <intake/services.h>

#include <QDateTime>
#include <QString>

#include <functional>

namespace platform { class Db; }

namespace dispatch {

// A copy made by the database (PROC_KOPIE) of the company's ride, with the ride's via points
// in their order; transaction 28 names the source. 0 when the ride is not the company's.
int copyRideWithViaPoints(platform::Db &db, int company, int user, int ride);
// The way back (PROC_KOPIE_RETOUR): transaction 29 and 28 on the new ride. 0 when the ride is
// not the company's or has via points (a return of such a ride is refused).
int makeReturnRide(platform::Db &db, int company, int user, int ride);
inline constexpr const char *kNoReturnWithVia = "Retourrit maken van rit met viapunten is niet toegestaan";
// The copy window's "AFSLUITEN": the copy, still waiting, is deleted; transaction 3.
bool cancelCopy(platform::Db &db, int company, int user, int copy);

// A second order for half the amount: the waiting single ride keeps the first half (the kind
// changed when asked), the copy gets the rest, so both add up to the original amount. The
// copy's id, 0 when the ride is no longer a waiting ride outside a route.
int splitRide(platform::Db &db, int company, int ride, const QString &vehicleKind);

// A courier order in two legs through the company's warehouse: the ride goes to the company
// address (filter "+"), a copy goes from there to the ride's destination (filter "-") at the
// first leg's arrival, with copies of the freight lines. The second leg's id, 0 when the ride
// is no longer a waiting ride of the company outside a route.
using WarehouseAddress = intake::AddressParts;
using LegDistance = std::function<intake::RoadLeg(const WarehouseAddress &from, const WarehouseAddress &to)>;
int splitViaWarehouse(platform::Db &db, int company, int ride, const QDateTime &now, const LegDistance &distance);
// The marker of a warehouse split: day, month, year, hour, minute, then the month and the
// seconds without leading zeros, followed by the ride id.
QString warehouseMarker(const QDateTime &now, int ride);

// "Rit omzetten naar huidig tijdstip": the waiting ride at the current moment; transaction 2.
bool moveToNow(platform::Db &db, int company, int user, int ride);
// "Rit inplannen": the ride may be planned automatically again.
bool planAgain(platform::Db &db, int company, int ride);
// "Omzetten naar een noteerrit": a waiting single ride becomes a noted ride; transaction 85.
bool toNotedRide(platform::Db &db, int company, int user, int ride);
// "Verplaatsen naar de agenda": a ride that is not waiting waits again without vehicle, trip
// sheet, driver, planning or route; transaction 2 "HISTORIE NAAR AGENDA". False when it waits
// already or changed meanwhile.
bool backToAgenda(platform::Db &db, int company, int user, int ride, const QString &listedStatus);
inline constexpr const char *kAlreadyInAgenda = "Ritopdracht bevind zich reeds in centraal rittenscherm";

// "Verwijder uit route": the waiting ride leaves its route (its positions and membership row).
bool removeFromRoute(platform::Db &db, int company, int ride, int route);
// "Verplaatsen" on the route tab: the waiting ride goes to the other waiting route, takes its
// planned vehicle and driver, and both routes are numbered again.
bool moveToRoute(platform::Db &db, int company, int ride, int fromRoute, int toRoute);

} // namespace dispatch
