// What the map windows are handed to show a generated route.
#include "maps.h"

#include <routeengine/services.h>

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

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

} // namespace routegenerator
