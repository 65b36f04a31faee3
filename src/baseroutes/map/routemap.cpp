#include "routemap.h"

#include <shell/services.h>

#include <QStringList>

namespace baseroutes {

platform::ui::MapPage::Options routeMapOptions()
{
    platform::ui::MapPage::Options o;
    o.zoom = 11;
    const QStringList centre = shell::session().constants().text(QStringLiteral("con_map_center")).split(QLatin1Char(','));
    bool a = false, b = false;
    const double lat = centre.value(0).trimmed().toDouble(&a), lon = centre.value(1).trimmed().toDouble(&b);
    if (a && b)
        o.center = {lat, lon};
    o.tileUrl = shell::session().settings().value(QStringLiteral("kaartTegels")).toString();
    return o;
}

void drawRouteStops(platform::ui::MapPage &page, const RouteStops &stops)
{
    page.clear();
    QList<RouteStop> ordered{stops.origin};
    ordered << stops.waypoints;
    platform::ui::MapLine line;
    int id = 0;
    for (const RouteStop &s : ordered) {
        if (s.lat == 0 && s.lon == 0)
            continue;
        const QString label = QString::number(s.slot);
        page.addMarker({++id, s.lat, s.lon, s.address, s.address, label, QStringLiteral("#2e9c2e")});
        line.points.append({s.lat, s.lon});
    }
    if (line.points.size() > 1)
        page.addLine(line);
    page.fitBounds();
}

} // namespace baseroutes
