#include "routenorm.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace dispatch::routes {

namespace {

// The engine counts wall-clock minutes; no daylight-saving hour may enter a route.
QDateTime wallClock(const QDateTime &t)
{
    return QDateTime(t.date(), t.time(), Qt::UTC);
}

QDateTime localTime(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return QDateTime(t.date(), t.time());
}

QString field(const QString &text)
{
    QString t = text;
    return t.replace(u';', u' ');
}

double number(const QString &text)
{
    return text.toDouble();
}

} // namespace

QList<RouteRide> routeRides(platform::Db &db, int company, int route)
{
    QList<RouteRide> out;
    QSqlQuery q = db.exec(QStringLiteral(
                              "select pla_id, pla_van, pla_naar, pla_is_materiaal, pla_datumtijd, pla_ophstraat, pla_ophnummer,"
                              " pla_ophpostcode, pla_ophstad, pla_oph_land, pla_besstraat, pla_bestnummer, pla_bestpostcode,"
                              " pla_beststad, pla_best_land, pla_rolstoel, pla_lopers, pla_rollers, rei_opteltijd"
                              " from planning left join reizigers on rei_id = pla_reiziger"
                              " where pla_route = :n and pla_route <> 0 and pla_bdr_id = :c order by pla_van, pla_naar, pla_id"),
                          {{":n", route}, {":c", company}});
    while (q.next()) {
        RouteRide r;
        r.pla_id = q.value(0).toInt();
        r.pla_van = q.value(1).toInt();
        r.pla_naar = q.value(2).toInt();
        r.materiaal = q.value(3).toInt() == 1;
        r.pla_datumtijd = q.value(4).toDateTime();
        r.ophstraat = q.value(5).toString();
        r.ophnummer = q.value(6).toString();
        r.ophpostcode = q.value(7).toString();
        r.ophstad = q.value(8).toString();
        r.ophland = q.value(9).toString();
        r.besstraat = q.value(10).toString();
        r.bestnummer = q.value(11).toString();
        r.bestpostcode = q.value(12).toString();
        r.beststad = q.value(13).toString();
        r.bestland = q.value(14).toString();
        r.rolstoel = q.value(15).toInt() == 1;
        r.lopers = q.value(16).toInt();
        r.rollers = q.value(17).toInt();
        r.opteltijd = q.value(18).toInt();
        out << r;
    }
    return out;
}

QStringList stopLines(const QList<RouteRide> &rides, const Geocoder &geocode, const QDateTime &now, int &head,
                      QDateTime &reference, bool &stopped)
{
    QStringList lines;
    stopped = false;
    bool nextGivesTime = false;
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (const RouteRide &r : rides) {
        QString key;
        if (r.materiaal) {
            key = QStringLiteral("0");
            head = r.pla_id;
            nextGivesTime = true;
        } else {
            key = QString::number(r.pla_id);
            if (nextGivesTime) {
                reference = r.pla_datumtijd;
                nextGivesTime = false;
            }
        }
        const auto from = geocode(r, true);
        const auto to = from ? geocode(r, false) : std::nullopt;
        if (!from || !to) {
            stopped = true;
            return {};
        }
        const int minutes = r.opteltijd != 0 ? r.opteltijd : (r.rolstoel ? 3 : 1);
        lines << key + u'='
                     + QStringList{QString::number(r.pla_van), field(r.ophstraat), routeengine::numberText(from->first),
                                   routeengine::numberText(from->second), QStringLiteral("0"), stamp,
                                   QString::number(r.pla_naar), field(r.besstraat), routeengine::numberText(to->first),
                                   routeengine::numberText(to->second), QStringLiteral("0"), stamp,
                                   QString::number(minutes), QString::number(r.lopers), QString::number(r.rollers)}
                           .join(u';');
    }
    return lines;
}

NormOutcome normRoute(platform::Db &db, int company, int route, int currentRide, const Geocoder &geocode,
                      const routeengine::DrivingLookup &lookup, const QDateTime &now)
{
    const QString wrongPositions = QStringLiteral("In- en uitstap posities route zijn foutief");
    const QList<RouteRide> rides = routeRides(db, company, route);
    QDateTime reference;
    for (const RouteRide &r : rides)
        if (r.pla_id == currentRide)
            reference = r.pla_datumtijd;
    if (!reference.isValid() && !rides.isEmpty())
        reference = rides.first().pla_datumtijd;
    int head = 0;
    bool stopped = false;
    const QStringList lines = stopLines(rides, geocode, now, head, reference, stopped);
    if (stopped)
        return {.problem = QStringLiteral("Normering afgebroken: een adres van de route kon niet worden bepaald")};
    if (lines.isEmpty())
        return {.problem = wrongPositions};

    QString result;
    int unknown = 0;
    const QString request = lines.join(u'\n');
    try {
        routeengine::TNormering norm(lines, {.lookup = lookup});
        result = norm.GenerateNormering(3, wallClock(reference), 0);
        unknown = norm.onbekende_trajecten;
    } catch (const routeengine::RouteError &e) {
        return {.problem = wrongPositions + QStringLiteral(" (") + e.text() + u')', .request = request};
    }

    platform::Transaction tx(db);
    int written = 0;
    for (const routeengine::ResultLine &l : routeengine::readResultLines(result)) {
        const QStringList &f = l.fields;
        if (f.size() < 17)
            return {.problem = wrongPositions, .request = request, .result = result};
        const int id = l.name == QLatin1String("0") ? head : l.name.toInt();
        const QDateTime pickup = localTime(f[6]);
        // Only rides still in this route take the new values; a route changed meanwhile keeps its own.
        QSqlQuery q = db.exec(QStringLiteral(
                                  "update planning set pla_cloud = 2, pla_van = :van, pla_naar = :naar,"
                                  " pla_oph_latitude = :olat, pla_oph_longitude = :olon, pla_best_latitude = :blat,"
                                  " pla_best_longitude = :blon, pla_datum = :datum, pla_tijdstip = :tijd,"
                                  " pla_tijdstip_locatie = :locatie, pla_km_sqr = :km, pla_minuten = :min,"
                                  " pla_norm_segmentkm = :skm, pla_norm_segmenttijd = :smin,"
                                  " pla_norm_aanrijkm = :akm, pla_norm_aanrijtijd = :amin"
                                  " where pla_id = :id and pla_route = :n and pla_bdr_id = :c"),
                              {{":van", f[0].toInt()}, {":naar", f[8].toInt()}, {":olat", number(f[2])},
                               {":olon", number(f[3])}, {":blat", number(f[10])}, {":blon", number(f[11])},
                               {":datum", QDateTime(pickup.date(), QTime(0, 0))}, {":tijd", pickup},
                               {":locatie", localTime(f[16])}, {":km", number(f[14])}, {":min", f[15].toInt()},
                               {":skm", number(f[12])}, {":smin", f[13].toInt()}, {":akm", number(f[4])},
                               {":amin", f[5].toInt()}, {":id", id}, {":n", route}, {":c", company}});
        if (q.numRowsAffected() != 1)
            return {.problem = QStringLiteral("De route is intussen door een andere werkplek gewijzigd; er is niets genormeerd."),
                    .request = request, .result = result};
        ++written;
    }
    tx.commit();
    return {.ok = true, .unknownLegs = unknown, .written = written, .request = request, .result = result};
}

} // namespace dispatch::routes
