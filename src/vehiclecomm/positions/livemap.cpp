#include "livemap.h"

#include <shell/services.h>

#include <QLayout>

namespace vehiclecomm {

QList<platform::ui::MapMarker> liveMapMarkers(const QList<GpsVehicle> &vehicles, bool statusWithRoute)
{
    QList<platform::ui::MapMarker> markers;
    markers.reserve(vehicles.size());
    for (const GpsVehicle &v : vehicles) {
        if (v.wag_gps != 1)
            continue;
        const QString status = statusWithRoute ? v.wag_statuscode + QStringLiteral(" - ") + v.Richting : v.wag_statuscode;
        // Plain text: the page escapes it, so a quote in a plate cannot break the map.
        const QString info = QStringLiteral("Kavri Zorvan\nWagennummer: %1\nKenteken: %2\nTijdstip: %3\nLatitude: %4\n"
                                            "Longitude: %5\nStatus: %6")
                                 .arg(v.wag_kavri)
                                 .arg(v.wag_kenteken, v.wag_gps_datum.toString(QStringLiteral("dd-MM-yyyy HH:mm")))
                                 .arg(v.wag_latitude, 0, 'f', 5)
                                 .arg(v.wag_longitude, 0, 'f', 5)
                                 .arg(status);
        markers.append({v.wag_id, v.wag_latitude, v.wag_longitude, info, info, QString::number(v.wag_kavri),
                        QLatin1Char('#') + mapColour(v.lsn_actie)});
    }
    return markers;
}

std::optional<platform::ui::MapPoint> parsePoint(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool a = false, b = false;
    const double lat = parts[0].trimmed().toDouble(&a), lon = parts[1].trimmed().toDouble(&b);
    if (!a || !b)
        return std::nullopt;
    return platform::ui::MapPoint{lat, lon};
}

platform::ui::MapPage::Options mapOptions(const QString &center, int zoom, bool clustering)
{
    platform::ui::MapPage::Options o;
    o.clustering = clustering;
    o.zoom = zoom;
    if (const auto p = parsePoint(center))
        o.center = *p;
    o.tileUrl = shell::session().settings().value(QStringLiteral("kaartTegels")).toString();
    return o;
}

platform::ui::MapPage *renewMapPage(platform::ui::MapPage *page, const platform::ui::MapPage::Options &options)
{
    QWidget *holder = page->parentWidget();
    auto *fresh = new platform::ui::MapPage(options, holder);
    if (holder && holder->layout())
        delete holder->layout()->replaceWidget(page, fresh);
    page->deleteLater();
    return fresh;
}

QList<platform::ui::MapMarker> stopMarkers(const QList<MapStop> &stops, bool geen50)
{
    QList<platform::ui::MapMarker> markers;
    int order = 0;
    for (const MapStop &s : stops) {
        const QString on = s.instap == 0 ? QStringLiteral("-2") : QString::number(s.instap);
        const QString off = s.uitstap == 0 ? QStringLiteral("-3") : QString::number(geen50 ? s.uitstap : s.uitstap + 50);
        markers.append({++order, s.ophLat, s.ophLon, on, on, on, QStringLiteral("#2e9c2e")});
        markers.append({++order, s.bestLat, s.bestLon, off, off, off, QStringLiteral("#2e9c2e")});
    }
    return markers;
}

std::optional<platform::ui::MapPoint> stopsCenter(const QList<MapStop> &stops, int richting)
{
    if (stops.isEmpty() || (richting != 0 && richting != 1))
        return std::nullopt;
    const MapStop &s = stops.first();
    return richting == 0 ? platform::ui::MapPoint{s.ophLat, s.ophLon} : platform::ui::MapPoint{s.bestLat, s.bestLon};
}

} // namespace vehiclecomm
