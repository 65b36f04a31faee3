#include "optimise.h"

#include <intake/services.h>

#include <platform/db.h>

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace dispatch::planningroutes {

namespace {

QString field(QString text)
{
    return text.replace(u';', u' ');
}

} // namespace

OptimiseOutcome optimisePlanningRoute(platform::Db &db, int company, int route, bool online, const routes::Geocoder &geocode,
                                      const QDateTime &now)
{
    if (!online)
        return {.message = kOfflineText};
    if (route <= 0)
        return {.message = QStringLiteral("Optimaliseren van de route niet mogelijk: de rit hoort bij geen route")};
    const QList<routes::RouteRide> rides = routes::routeRides(db, company, route);
    QHash<int, bool> header;
    QSqlQuery h = db.exec(QStringLiteral("select pla_id, pla_is_koprit from planning where pla_route = :n and pla_bdr_id = :c"),
                          {{QStringLiteral(":n"), route}, {QStringLiteral(":c"), company}});
    while (h.next())
        header.insert(h.value(0).toInt(), h.value(1).toInt() == 1);
    h.finish();
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QStringList lines;
    int head = 0;
    for (const routes::RouteRide &r : rides) {
        const auto from = geocode(r, true);
        const auto to = from ? geocode(r, false) : std::nullopt;
        if (!from || !to)
            return {.message = QStringLiteral("Optimaliseren van de route niet mogelijk: een adres van rit %1 werd niet gevonden")
                                   .arg(r.pla_id)};
        QString key = QString::number(r.pla_id);
        if (header.value(r.pla_id)) {
            key = QStringLiteral("0");
            head = r.pla_id;
        }
        lines << QStringList{key, field(r.ophstraat), routeengine::numberText(from->first), routeengine::numberText(from->second),
                             QStringLiteral("0"), stamp, field(r.besstraat), routeengine::numberText(to->first),
                             routeengine::numberText(to->second), QStringLiteral("0"), stamp, QStringLiteral("1"),
                             QString::number(r.lopers), QString::number(r.rollers)}
                     .join(u';');
    }
    OptimiseOutcome out;
    out.request = lines.join(u'\n');
    if (lines.isEmpty())
        return {.message = QStringLiteral("Optimaliseren van de route niet mogelijk: de route heeft geen ritten")};
    routeengine::TRoute engine(lines);
    engine.OptimaliseerRoute();
    out.result = engine.GenerateVanNaar();

    struct Written {
        intake::StopPositions at;
        QString lat1, lon1, lat2, lon2;
    };
    QList<Written> written;
    for (const routeengine::ResultLine &line : routeengine::readResultLines(out.result)) {
        if (line.fields.size() < 10)
            continue;
        const int id = line.name == QLatin1String("0") ? head : line.name.toInt();
        if (id <= 0)
            continue;
        written.append({{id, line.fields[0].toInt(), line.fields[6].toInt()}, line.fields[2], line.fields[3], line.fields[8],
                        line.fields[9]});
    }
    QList<intake::StopPositions> positions;
    for (const Written &w : written)
        positions << w.at;
    // The engine's order is written only when it keeps the route's rules.
    if (positions.size() != rides.size() || !intake::positionFaults(positions, head ? head : positions.value(0).pla_id).isEmpty()
        || (head == 0 && std::none_of(positions.begin(), positions.end(), [](const auto &p) { return p.pla_van == 1; }))) {
        out.message = QStringLiteral("Optimaliseren van de route niet mogelijk: de berekende volgorde is onvolledig");
        return out;
    }
    platform::Transaction tx(db);
    for (const Written &w : written) {
        QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_van = :v, pla_naar = :a,"
                                             " pla_oph_latitude = :la1, pla_oph_longitude = :lo1, pla_best_latitude = :la2,"
                                             " pla_best_longitude = :lo2 where pla_id = :r and pla_route = :n and pla_bdr_id = :c"
                                             " and pla_status = 'W'"),
                              {{QStringLiteral(":v"), w.at.pla_van}, {QStringLiteral(":a"), w.at.pla_naar},
                               {QStringLiteral(":la1"), w.lat1.toDouble()}, {QStringLiteral(":lo1"), w.lon1.toDouble()},
                               {QStringLiteral(":la2"), w.lat2.toDouble()}, {QStringLiteral(":lo2"), w.lon2.toDouble()},
                               {QStringLiteral(":r"), w.at.pla_id}, {QStringLiteral(":n"), route}, {QStringLiteral(":c"), company}});
        if (q.numRowsAffected() != 1) {
            out.message = intake::routeRideChangedText(w.at.pla_id);
            return out;
        }
    }
    tx.commit();
    out.ok = true;
    out.message = kOptimisedText;
    return out;
}

} // namespace dispatch::planningroutes
