#include "normgeo.h"

#include <intake/geo/services.h>

namespace baseroutes {

NormGeo programNormGeo()
{
    intake::GeoServices &g = intake::geo();
    NormGeo n;
    n.online = g.settings().Online;
    n.isBing = g.settings().isBing;
    n.latLong = [](const QString &address) {
        const intake::myLatLong p = intake::geo().OpvragenLatLong(address);
        return GeoPoint{double(p.Latitude), double(p.Longitude)};
    };
    n.latLongBing = [](const QString &street, const QString &postcode, const QString &city) {
        const intake::myLatLong p = intake::geo().OpvragenLatLongBing(street, postcode, city, QString());
        return GeoPoint{double(p.Latitude), double(p.Longitude)};
    };
    n.roadDistance = [](const QString &from, const QString &to) {
        intake::GeoServices &geo = intake::geo();
        const intake::myKilometers k = geo.OpvragenAfstand(from, to);
        // The leg is the route's own: the main window's last look-up is cleared again.
        geo.GoogleDistance = 0;
        geo.GoogleSeconds = 0;
        return intake::RoadLeg{k.Afstand, k.Reistijd};
    };
    n.direct = [](const intake::AddressParts &from, const intake::AddressParts &to) {
        intake::ZorvanAfstandVia r;
        r.oph_straat = from.straat;
        r.oph_nummer = from.nummer;
        r.oph_postcode = from.postcode;
        r.oph_stad = from.stad;
        r.oph_land = QStringLiteral("nl");
        r.best_straat = to.straat;
        r.best_nummer = to.nummer;
        r.best_postcode = to.postcode;
        r.best_stad = to.stad;
        r.best_land = QStringLiteral("nl");
        const intake::ZorvanAfstandVia answer = intake::geo().AfstandsberekeningVia(r, false);
        return intake::RoadLeg{answer.Afstand, answer.Minuten};
    };
    // The distance service applies the company's corrections itself, so the engine adds none.
    n.driving = [](double latFrom, double lonFrom, double latTo, double lonTo) -> std::optional<routeengine::DrivingLeg> {
        intake::ZorvanAfstandVia r;
        r.oph_latitude = latFrom;
        r.oph_longitude = lonFrom;
        r.best_latitude = latTo;
        r.best_longitude = lonTo;
        const intake::ZorvanAfstandVia answer = intake::geo().AfstandsberekeningVia(r, true);
        if (answer.Afstand > 0)
            return routeengine::DrivingLeg{answer.Afstand, answer.Minuten};
        return std::nullopt;
    };
    n.aborted = [] { return intake::geo().aborted(); };
    return n;
}

} // namespace baseroutes
