#pragma once

// Optimising the order of a route's waypoints between a fixed start and end, the result block
// the optimisation page carries, and writing an accepted result to the route's rides.

#include "routeops.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class Db;
}

namespace dispatch::routes {

struct Leg {
    double km = 0;
    int minutes = 0;
};

// The most waypoints a route may send to the optimisation.
inline constexpr int kMaxWaypoints = 8;

struct OptimisedRoute {
    QList<int> order;  // waypoint numbers 1..n in visiting order
    QList<Leg> legs;   // in driving order: start to first stop, ..., last stop to end
};

// The order of the waypoints 1..n that gives the fewest road km from point 0 (the start) to
// point n + 1 (the end); nullopt when a leg has no road distance.
std::optional<OptimisedRoute> bestOrder(int waypoints, const std::function<std::optional<Leg>(int from, int to)> &leg);

// The result block of the optimisation page: "[NAME]value[/NAME]" items as the dialog reads them.
// `places` holds the start, the waypoints 1..n and the end.
QString resultBlock(const OptimisedRoute &route, const QStringList &places);
// The text between the first "[name]" and the first "[/name]"; empty when either is missing
// or the closing tag comes first.
QString ReadBracketTag(const QString &text, const QString &name);

// Writes an accepted optimisation to the route's rides in the route list's order: direction
// `richting` 1 "to a common destination" (the waypoints are pickups), 0 "from a common
// pickup"; `rows` are the dialog's leg rows 1..20 (row k = leg k).
RouteChange applyOptimisation(platform::Db &db, int company, int route, int richting, const QStringList &order,
                              const QList<Leg> &rows);

} // namespace dispatch::routes
