#pragma once

// Planning routes: waiting rides of one day driven by one vehicle as one trip. A route has no
// row of its own; it exists through its rides (`pla_route`, the positions `pla_van` and
// `pla_naar`) and their membership rows in `planningroutes`. Every writer of routes goes
// through the functions here, so the rules hold everywhere:
//  - a ride is in route R when its `pla_route` is R and `planningroutes` holds (R, ride);
//    joining writes both, leaving clears the three route columns and deletes the row;
//  - the head ride boards at position 1; final positions number the route's stops 1..2n, each
//    once, every ride boarding before it alights;
//  - writers that cannot know the final order write provisional positions and renumber;
//  - the route columns are written with the ride-changed marker `pla_cloud` = 2;
//  - a header row (`pla_is_koprit`) carries the walkers and wheelchairs of the route's rides.
// Each change re-checks the ride's state in its own statement and runs in the caller's or
// its own transaction; a route number comes from the one counter, in that transaction.

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Db;
}

namespace intake {

struct RouteWrite {
    bool ok = false;
    QString refusal; // the message for the user when not ok
    int route = 0;
    int changed = 0;
};

// Provisional positions of a ride added to an existing route: by the route search, and by the
// route information dialog (the head update after it closes gives the final ones).
inline constexpr int kSearchAddedPosition = 888;
inline constexpr int kInfoAddedPosition = 999;

// "De rit is intussen ... gewijzigd": a ride left the state the change needs.
QString routeRideChangedText(int ride);

// A new route of the company's waiting rides outside any route: the head boards at 1 and
// alights last, the members follow in the given order; final positions at once. Refuses and
// writes nothing when a ride is no longer such a ride.
RouteWrite composeRoute(platform::Db &db, int company, int head, const QList<int> &members);

// A waiting ride of the company outside any route joins `route` at the given provisional
// positions, in the caller's transaction; false (nothing written) when it is no longer such a ride.
bool joinRoute(platform::Db &db, int company, int route, int ride, int van, int naar);

struct RouteJoin {
    int van = kSearchAddedPosition;
    int naar = kSearchAddedPosition;
    bool copyPlanned = false; // takes the route's planned vehicle and driver
    bool renumber = true;     // final positions at once
};
// A waiting ride outside any route joins the route (whose head must still wait).
RouteWrite addRideToRoute(platform::Db &db, int company, int route, int ride, const RouteJoin &join = {});
// The waiting ride leaves its route; the others are numbered again.
RouteWrite removeRideFromRoute(platform::Db &db, int company, int route, int ride);
// A member ride of the noted-ride dialog's list (waiting, assigned or under way, never the head)
// leaves its route; the others keep their positions until the route is normed again.
RouteWrite detachRideFromRoute(platform::Db &db, int company, int route, int ride);
// Every ride of the route leaves it.
RouteWrite dissolveRoute(platform::Db &db, int company, int route);
// The waiting ride moves to the other waiting route, takes its planned vehicle and driver;
// both routes are numbered again and their header rows get their totals. Moved to its own
// route, the ride goes to the end of it, after every other stop.
RouteWrite moveRideToRoute(platform::Db &db, int company, int ride, int fromRoute, int toRoute);

// Final positions for the route: its stops in their present order (head first, a ride's
// alighting never before its boarding) numbered 1..2n. Runs in the caller's transaction.
void renumberRoute(platform::Db &db, int company, int route);
// The head ride brought up to date with its rides: positions numbered again and a header
// row's walkers and wheelchairs summed over the other rides.
RouteWrite updateRouteHead(platform::Db &db, int company, int route);

// The head ride (boarding at 1, a header row or an ordinary ride) gets the walkers and
// wheelchairs of the route's other rides, in the caller's transaction.
void carryMembersOnHead(platform::Db &db, int company, int route);

struct StopPositions {
    int pla_id = 0;
    int pla_van = 0;
    int pla_naar = 0;
};
// Writes a new order of the route's stops after checking it keeps the rules; refuses with the
// broken rule (nothing written) or when a ride left the route meanwhile.
RouteWrite setRoutePositions(platform::Db &db, int company, int route, const QList<StopPositions> &positions);

// The rules the route breaks, one Dutch line each; empty when the route is sound.
QStringList routeFaults(platform::Db &db, int company, int route);
// The same for positions not written yet (`head` the ride that must board at 1).
QStringList positionFaults(const QList<StopPositions> &positions, int head);

// Registers "route_posities" (argument "pla_id": a ride of the route) and
// "PROC_ROUTEKOP_UPDATE" (argument "route") for the active company.
void registerPlanningRouteProcedures();

} // namespace intake
