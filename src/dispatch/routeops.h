#pragma once

// Combinations ("routes") of rides on the dispatch screen: start, extend, dissolve, take a
// ride out, unlink from the noted ride, renumber. Each change re-checks the ride's state in
// its own statements inside one transaction, so a list that went stale on this workstation
// never puts a ride in two routes or frees a ride another workstation changed.

#include <QList>
#include <QString>

namespace platform {
class Db;
}

namespace dispatch::routes {

struct RouteChange {
    bool ok = false;
    QString refusal; // the message for the user when not ok, or a note on skipped rides
    int route = 0;
    int changed = 0;
};

// "Startpunt combinatie": the waiting ride outside any route heads a new route (positions 1/1).
RouteChange startCombination(platform::Db &db, int company, int ride);
// "Opnemen in combinatie": each waiting ride outside any route boards and alights after the
// route's rides, in the given order; rides changed meanwhile are skipped and named.
RouteChange addToCombination(platform::Db &db, int company, int route, const QList<int> &rides);
// "Combinatie opheffen" from `currentRide`; a material ride it was dissolved from is deleted.
RouteChange dissolveCombination(platform::Db &db, int company, int route, int currentRide);
// "Rit uit de combinatie verwijderen": an assigned ride that is not the head waits again.
RouteChange takeOutOfCombination(platform::Db &db, int company, int user, int ride);
// "Loskoppelen rit/route vanuit de noteerrit".
RouteChange unlinkRideFromNoted(platform::Db &db, int company, int user, int ride);
RouteChange unlinkRouteFromNoted(platform::Db &db, int company, int route);
// Renumbers the boarding and alighting positions of the route of `ride` to 1..n, keeping their order.
void renumberPositions(platform::Db &db, int company, int ride);
// Registers that renumbering as the database procedure "route_posities" (argument "pla_id": the
// ride of the active company).
void registerRouteProcedures();

} // namespace dispatch::routes
