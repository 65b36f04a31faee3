#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace baseroutes {

// The driving route of a route day as the map draws it: a start, the stops between and an end,
// each an address text with its position when known ((0, 0) is none).
struct RouteStop {
    QString address;
    double lat = 0, lon = 0;
    int slot = 0;   // the boarding or alighting position it stands for
};
struct RouteStops {
    RouteStop origin;
    QList<RouteStop> waypoints;   // in position order; the destination is the last of them
    RouteStop destination;
    bool empty() const { return origin.address.isEmpty() && waypoints.isEmpty(); }
};

// The map knows positions 0 to 12; a row placed outside them has no place on it.
inline constexpr int kRouteSlots = 13;

// The stops of a route whose boarding and alighting addresses stand at their positions: slot 1
// is the start; every later filled slot whose address differs from the start's is a stop, the
// last of them also the end. A slot filled twice keeps the later address.
RouteStops stopsFromSlots(const QList<RouteStop> &placed);

} // namespace baseroutes
