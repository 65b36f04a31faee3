// The program's distance and geocoding services as the route generator asks them.
#include "geo.h"

#include <intake/geo/services.h>

namespace routegenerator {

namespace {

class ProgramDistanceService : public routeengine::DistanceProvider {
public:
    std::optional<routeengine::DrivingLeg> leg(double latFrom, double lonFrom, double latTo, double lonTo) override
    {
        intake::ZorvanAfstandVia r;
        r.oph_latitude = latFrom;
        r.oph_longitude = lonFrom;
        r.best_latitude = latTo;
        r.best_longitude = lonTo;
        const intake::ZorvanAfstandVia answer = intake::geo().AfstandsberekeningVia(r, true);
        if (answer.Afstand > 0)
            return routeengine::DrivingLeg{double(answer.Afstand), int(answer.Minuten)};
        return std::nullopt;
    }
};

class ProgramDistances : public routeengine::DistanceProvider {
public:
    ProgramDistances() : web(intake::geo().settings().googleMapsAdres), both({&service, &web}), cache(both) {}
    std::optional<routeengine::DrivingLeg> leg(double a, double b, double c, double d) override { return cache.leg(a, b, c, d); }

private:
    ProgramDistanceService service;
    routeengine::DistanceMatrixService web;
    routeengine::FirstAnswer both;
    routeengine::CachedDistances cache;
};

} // namespace

std::unique_ptr<routeengine::DistanceProvider> programDistances()
{
    return std::make_unique<ProgramDistances>();
}

LatLong geocodeAddress(const Address &a)
{
    intake::GeoServices &g = intake::geo();
    const intake::myLatLong p = g.settings().isBing
        ? g.OpvragenLatLongBing(a.straat + u' ' + a.nummer, a.postcode, a.stad, QStringLiteral("nl"))
        : g.OpvragenLatLong(QStringList{a.straat.trimmed(), a.nummer.trimmed(), a.postcode.trimmed(), a.stad.trimmed()}.join(u' '));
    return {double(p.Latitude), double(p.Longitude)};
}

void setFastEstimate(bool on)
{
    intake::geo().settings().ShortGPS = on;
}

bool routesAsWaypoints() { return intake::geo().settings().isBing; }

bool workingOnline() { return intake::geo().settings().Online; }

} // namespace routegenerator
