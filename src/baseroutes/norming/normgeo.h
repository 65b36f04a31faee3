#pragma once

#include <intake/services.h>
#include <routeengine/services.h>

#include <QString>

#include <functional>

namespace baseroutes {

// A position; (0, 0) is no position.
struct GeoPoint {
    double lat = 0;
    double lon = 0;
};

// The geo services the norming of a route day asks: positions of addresses, road distances
// between address texts and between address parts, and the driving legs of the route engine.
// The program's come from the geo services of the ride intake; tests and benchmarks give
// stubs. A look-up the user must mend first (an empty address) makes `aborted` answer true:
// the norming then ends without a further message.
struct NormGeo {
    bool online = true;
    bool isBing = false;
    std::function<GeoPoint(const QString &address)> latLong;
    std::function<GeoPoint(const QString &streetAndNumber, const QString &postcode, const QString &city)> latLongBing;
    std::function<intake::RoadLeg(const QString &from, const QString &to)> roadDistance;
    std::function<intake::RoadLeg(const intake::AddressParts &from, const intake::AddressParts &to)> direct;
    routeengine::DrivingLookup driving;
    std::function<bool()> aborted;
};

// The geo services of the running program, with the active company's settings.
NormGeo programNormGeo();

} // namespace baseroutes
