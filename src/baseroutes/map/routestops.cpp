#include "routestops.h"

namespace baseroutes {

RouteStops stopsFromSlots(const QList<RouteStop> &placed)
{
    QList<RouteStop> table(kRouteSlots);
    for (const RouteStop &s : placed)
        if (s.slot >= 0 && s.slot < kRouteSlots)
            table[s.slot] = s;
    RouteStops r;
    r.origin = table.at(1);
    for (int i = 2; i < kRouteSlots; ++i) {
        if (table.at(i).address.isEmpty())
            continue;
        r.destination = table.at(i);
        if (table.at(i).address != r.origin.address)
            r.waypoints.append(table.at(i));
    }
    return r;
}

} // namespace baseroutes
