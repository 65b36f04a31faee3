#pragma once

#include <baseroutes/services.h>

#include <QHash>

// Geo services for the norming without a network: positions follow from the street name's
// number ("Straat 3" lies at 52.03, 5.0), a driving leg takes a minute per km, a road leg
// between address texts is what `legs` holds for "from > to" (nothing: no leg), and a direct
// distance is 4.5 km in 9 minutes. `lookups` counts the road legs asked.
inline baseroutes::NormGeo stubNormGeo(const QHash<QString, intake::RoadLeg> *legs = nullptr, int *lookups = nullptr)
{
    baseroutes::NormGeo g;
    g.online = true;
    const auto position = [](const QString &text) {
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int n = words.size() > 1 ? words.at(1).toInt() : 0;
        return baseroutes::GeoPoint{52.0 + n * 0.01, 5.0};
    };
    g.latLong = [=](const QString &text) { return text.trimmed().isEmpty() ? baseroutes::GeoPoint{} : position(text); };
    g.latLongBing = [=](const QString &street, const QString &, const QString &) { return position(street); };
    g.roadDistance = [legs, lookups](const QString &from, const QString &to) {
        if (lookups)
            ++*lookups;
        return legs ? legs->value(from + QStringLiteral(" > ") + to, intake::RoadLeg{0, 0}) : intake::RoadLeg{0, 0};
    };
    g.direct = [](const intake::AddressParts &, const intake::AddressParts &) { return intake::RoadLeg{4.5, 9}; };
    g.driving = [](double a, double b, double c, double d) -> std::optional<routeengine::DrivingLeg> {
        const double km = double(routeengine::distance(a, b, c, d, 1));
        return routeengine::DrivingLeg{km, int(km + 0.5)};
    };
    g.aborted = [] { return false; };
    return g;
}
