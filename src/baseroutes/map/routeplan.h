#pragma once

#include "routestops.h"

#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// The driving route of a route day as the route map draws it: its start, its stops in norm
// order and its end, or the refusal when the start or end the route asks for is not filled in.
struct RouteMapPlan {
    std::optional<QString> refusal;
    QString caption;   // "Route <description>"
    RouteStops stops;
};

// The plan of the company's route on weekday `day` (0 Monday): the driver's start by the
// route's start kind (roo_stalling), his end by its end kind (roo_ntr_einde), towards or from
// the route's location, and every norm row of the day whose address differs from the start.
RouteMapPlan routeMapPlan(platform::Db &db, int company, int rooId, int day);

// The value of the positions overview (the window Mapkaart) of every norm row of the route.
QVariantMap positionsOverview(platform::Db &db, int company, int rooId);

// More travellers than this on the route day: the positions overview instead of the route.
inline constexpr int kRouteMapMaxTravellers = 6;

} // namespace baseroutes
