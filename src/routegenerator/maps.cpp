// What the map windows are handed to show a generated route.
#include "maps.h"

#include <routeengine/services.h>

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <map>

namespace routegenerator {

QList<std::pair<int, QString>> mapRoutes(platform::Db &db, int company, int batch)
{
    QList<std::pair<int, QString>> out;
    QSqlQuery q = db.exec(QStringLiteral("select distinct e.iel_routenummer, w.wil_alias from routeelementenimport e"
                                         " inner join wagenelementenimport w on w.wil_nummer = e.iel_wagen"
                                         " and w.wil_gebruiker = e.iel_gebruiker and w.wil_bedrijf = e.iel_bedrijf"
                                         " where e.iel_bedrijf = :c and e.iel_routenummer > 0 and e.iel_gebruiker = :b"
                                         " order by e.iel_routenummer"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString() + QStringLiteral(" - ") + q.value(0).toString()});
    return out;
}

RouteMap routeMap(platform::Db &db, int company, int batch, int route)
{
    QSqlQuery q = db.exec(QStringLiteral("select e.*, g.wag_vertrekstraat, g.wag_vertrekhuisnummer, g.wag_vertrekpostcode,"
                                         " g.wag_vertrekstad from routeelementenimport e left join wagens g on g.wag_id = e.iel_wagen"
                                         " and g.wag_bdr_id = e.iel_bedrijf where e.iel_bedrijf = :c and e.iel_gebruiker = :b"
                                         " and e.iel_routenummer = :r order by e.iel_wagen, e.iel_routenummer, e.iel_pla_instap,"
                                         " e.iel_pla_uitstap"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}, {QStringLiteral(":r"), route}});
    QList<QVariantMap> rows;
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QVariantMap r;
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i).toLower(), q.value(i));
        rows << r;
    }
    if (rows.isEmpty())
        return {};
    const QVariantMap &first = rows.front();
    const auto s = [](const QVariantMap &r, const char *c) { return r.value(QLatin1String(c)).toString(); };
    const QString garage = QStringList{s(first, "wag_vertrekstraat"), s(first, "wag_vertrekhuisnummer"), s(first, "wag_vertrekpostcode"),
                                       s(first, "wag_vertrekstad")}
                               .join(u' ');
    const QString caption = QStringLiteral("Route %1 vertrek vanuit %2").arg(route).arg(garage.toLower());
    if (rows.size() > 5) {
        QVariantList stops;
        const QDate today = QDate::currentDate();
        for (const QVariantMap &r : rows)
            stops << QVariantMap{{QStringLiteral("rei_id"), r.value("iel_id")},
                                 {QStringLiteral("rei_naam"), r.value("iel_naam_reiziger")},
                                 {QStringLiteral("rei_rolstoel"), r.value("iel_roller")},
                                 {QStringLiteral("rei_instap"), r.value("iel_pla_instap")},
                                 {QStringLiteral("rei_uitstap"), r.value("iel_pla_uitstap")},
                                 {QStringLiteral("rei_aankomsttijdB"), QDateTime(today, QTime(0, 0))},
                                 {QStringLiteral("rei_aankomsttijd"), QDateTime(today.addDays(1), QTime(0, 0))},
                                 {QStringLiteral("rei_oph_latitude"), r.value("iel_oph_lat")},
                                 {QStringLiteral("rei_oph_longitude"), r.value("iel_oph_long")},
                                 {QStringLiteral("rei_best_latitude"), r.value("iel_best_lat")},
                                 {QStringLiteral("rei_best_longitude"), r.value("iel_best_long")}};
        return {MapView::Stops, {{QStringLiteral("caption"), caption}, {QStringLiteral("richting"), 0},
                                 {QStringLiteral("geen50"), true}, {QStringLiteral("stops"), stops}}};
    }
    const auto place = [](const QVariantMap &r, bool pickup) {
        return routeengine::coordinateText(r.value(pickup ? "iel_oph_lat" : "iel_best_lat").toDouble()) + u','
            + routeengine::coordinateText(r.value(pickup ? "iel_oph_long" : "iel_best_long").toDouble());
    };
    const QString origin = place(first, true);
    QString end = garage;
    std::map<int, QString> waypoints;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QVariantMap &r = rows.at(k);
        if (r.value("iel_pla_uitstap").toInt() == 2 * rows.size())
            end = place(r, false);
        if (k != 0 && place(r, true) != origin)
            waypoints[r.value("iel_pla_instap").toInt()] = place(r, true);
        if (k + 1 != rows.size() && place(r, false) != origin)
            waypoints[r.value("iel_pla_uitstap").toInt()] = place(r, false);
    }
    QStringList places{origin};
    for (const auto &[position, text] : waypoints)
        if (position >= 1 && position <= 20)
            places << text;
    places << end;
    return {MapView::DrivingRoute, {{QStringLiteral("richting"), 0}, {QStringLiteral("caption"), caption},
                                    {QStringLiteral("places"), places}, {QStringLiteral("alleenTonen"), true}}};
}

std::optional<WaypointRoute> routeWaypoints(platform::Db &db, int company, int batch, int route, const Geocoder &geocode)
{
    QSqlQuery q = db.exec(QStringLiteral("select w.wil_straat, w.wil_huisnummer, w.wil_stad, w.wil_latitude, w.wil_longitude,"
                                         " e.iel_pla_instap, e.iel_ophstraat, e.iel_ophnummer, e.iel_ophstad, e.iel_oph_lat,"
                                         " e.iel_oph_long, e.iel_pla_uitstap, e.iel_beststraat, e.iel_bestnummer, e.iel_beststad,"
                                         " e.iel_best_lat, e.iel_best_long from routeelementenimport e"
                                         " inner join wagenelementenimport w on w.wil_nummer = e.iel_wagen"
                                         " and w.wil_gebruiker = e.iel_gebruiker and w.wil_bedrijf = e.iel_bedrijf"
                                         " where e.iel_routenummer = :r and e.iel_bedrijf = :c and e.iel_gebruiker = :b"
                                         " order by e.iel_wagen, e.iel_routenummer, e.iel_pla_instap, e.iel_pla_uitstap, e.iel_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}, {QStringLiteral(":r"), route}});
    WaypointRoute r;
    // The columns from `street` on: street, number, city, latitude, longitude.
    const auto waypoint = [&q, &geocode](int number, int street) {
        Waypoint w{number, q.value(street).toString() + u' ' + q.value(street + 1).toString() + u' ' + q.value(street + 2).toString(),
                   q.value(street + 3).toDouble(), q.value(street + 4).toDouble()};
        if (w.lat == 0 && w.lon == 0 && geocode) {
            const LatLong found = geocode({q.value(street).toString(), q.value(street + 1).toString(), {}, {}, q.value(street + 2).toString()});
            if (found.lat > 0) {
                w.lat = found.lat;
                w.lon = found.lon;
            }
        }
        return w;
    };
    while (q.next()) {
        if (r.waypoints.isEmpty()) {
            r.waypoints.append(waypoint(0, 0));
            r.centerLat = r.waypoints.front().lat;
            r.centerLon = r.waypoints.front().lon;
        }
        r.waypoints.append(waypoint(q.value(5).toInt(), 6));
        r.waypoints.append(waypoint(q.value(11).toInt(), 12));
    }
    if (r.waypoints.isEmpty())
        return std::nullopt;
    return r;
}

QString waypointText(const WaypointRoute &route)
{
    QStringList parts;
    for (const Waypoint &w : route.waypoints)
        parts << QStringLiteral("wp.%1=%2").arg(w.number).arg(w.address);
    return parts.join(u'&');
}

namespace {

bool placed(const Waypoint &w) { return w.lat != 0 || w.lon != 0; }

QList<Waypoint> inVisitingOrder(QList<Waypoint> waypoints)
{
    std::stable_sort(waypoints.begin(), waypoints.end(), [](const Waypoint &a, const Waypoint &b) { return a.number < b.number; });
    return waypoints;
}

} // namespace

QList<Waypoint> placedWaypoints(const WaypointRoute &route)
{
    QList<Waypoint> out;
    for (const Waypoint &w : inVisitingOrder(route.waypoints))
        if (placed(w))
            out << w;
    return out;
}

QStringList waypointNames(const WaypointRoute &route)
{
    QStringList out;
    for (const Waypoint &w : inVisitingOrder(route.waypoints))
        out << QStringLiteral("wp.%1 %2").arg(w.number).arg(w.address) + (placed(w) ? QString() : QStringLiteral(" (niet gevonden)"));
    return out;
}

} // namespace routegenerator
