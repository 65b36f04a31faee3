#include "ridemap.h"

#include <platform/db.h>

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace shell {

namespace {

QString withoutQuotes(QString text)
{
    return text.remove(QLatin1Char('\''));
}

const QString kMapColumns = QStringLiteral(
    "select pla_id, pla_naam_reiziger, pla_rolstoel, pla_ophstraat, pla_ophnummer, pla_ophpostcode,"
    " pla_ophstad, pla_oph_land, pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad,"
    " pla_best_land from planning");

MapRide mapRide(const QSqlQuery &q, int number)
{
    MapRide r;
    r.pla_id = q.value(0).toInt();
    r.volgnummer = number;
    r.rei_naam = q.value(1).toString();
    r.rei_rolstoel = q.value(2).toInt();
    r.rei_ophstraat = withoutQuotes(q.value(3).toString());
    r.rei_ophhuisnummer = q.value(4).toString();
    r.rei_ophpostcode = q.value(5).toString();
    r.rei_ophstad = withoutQuotes(q.value(6).toString());
    r.rei_ophland = q.value(7).toString();
    r.rei_beststraat = withoutQuotes(q.value(8).toString());
    r.rei_besthuisnummer = q.value(9).toString();
    r.rei_bestpostcode = q.value(10).toString();
    r.rei_beststad = withoutQuotes(q.value(11).toString());
    r.rei_bestland = q.value(12).toString();
    return r;
}

} // namespace

QList<MapRide> currentRideRequests(platform::Db &db, int company)
{
    const platform::Dialect &d = db.dialect();
    QSqlQuery q = db.exec(
        kMapColumns
            + QStringLiteral(" where pla_status = 'W' and pla_soortrit = 'S' and pla_van <= 1 and pla_bdr_id = :bedrijf"
                             " and pla_datumtijd > %1 and pla_datumtijd < %2 order by pla_datumtijd, pla_id")
                  .arg(d.addDays(d.now(), QStringLiteral("-1")), d.addDays(d.now(), QStringLiteral("1")))
            + d.limit(20),
        {{":bedrijf", company}});
    QList<MapRide> rides;
    while (q.next())
        rides.append(mapRide(q, int(rides.size()) + 1));
    return rides;
}

QList<MapRide> listedRideRequests(platform::Db &db, int company, const QList<int> &rideIds)
{
    QHash<int, MapRide> found;
    constexpr qsizetype kChunk = 500;
    for (qsizetype from = 0; from < rideIds.size(); from += kChunk) {
        QStringList marks;
        QVariantMap binds{{QStringLiteral(":bedrijf"), company}};
        for (qsizetype i = from; i < std::min(from + kChunk, rideIds.size()); ++i) {
            marks.append(QStringLiteral(":r%1").arg(i - from));
            binds.insert(marks.last(), rideIds.at(i));
        }
        QSqlQuery q = db.exec(kMapColumns
                                  + QStringLiteral(" where pla_bdr_id = :bedrijf and pla_id in (%1)")
                                        .arg(marks.join(QLatin1String(", "))),
                              binds);
        while (q.next()) {
            const MapRide r = mapRide(q, 0);
            found.insert(r.pla_id, r);
        }
    }
    QList<MapRide> rides;
    for (const int id : rideIds)
        if (found.contains(id)) {
            rides.append(found.value(id));
            rides.last().volgnummer = int(rides.size());
        }
    return rides;
}

QString mapAddressText(const QString &street, const QString &number, const QString &postcode, const QString &city)
{
    return QStringList{street, number, postcode, city}.join(QLatin1Char(' '));
}

void geocodeRides(QList<MapRide> &rides, const Geocoder &geocode, const std::function<void(int)> &progress)
{
    int done = 0;
    for (MapRide &r : rides) {
        if (geocode) {
            r.oph = geocode(mapAddressText(r.rei_ophstraat, r.rei_ophhuisnummer, r.rei_ophpostcode, r.rei_ophstad));
            r.best = geocode(mapAddressText(r.rei_beststraat, r.rei_besthuisnummer, r.rei_bestpostcode, r.rei_beststad));
        }
        if (progress)
            progress(++done);
    }
}

QVariant rideMapValue(const QList<MapRide> &rides)
{
    QVariantList stops;
    for (const MapRide &r : rides) {
        // An end the geocoder could not place stands where a failed look-up puts it: at 0, 0.
        const std::pair<double, double> oph = r.oph.value_or(std::pair(0.0, 0.0));
        const std::pair<double, double> best = r.best.value_or(std::pair(0.0, 0.0));
        stops.append(QVariantMap{{QStringLiteral("rei_instap"), r.volgnummer},
                                 {QStringLiteral("rei_uitstap"), r.volgnummer},
                                 {QStringLiteral("rei_oph_latitude"), oph.first},
                                 {QStringLiteral("rei_oph_longitude"), oph.second},
                                 {QStringLiteral("rei_best_latitude"), best.first},
                                 {QStringLiteral("rei_best_longitude"), best.second}});
    }
    return QVariantMap{{QStringLiteral("caption"), QStringLiteral("Overzicht posities ritaanvragen")},
                       {QStringLiteral("richting"), 0},
                       {QStringLiteral("geen50"), true},
                       {QStringLiteral("stops"), stops}};
}

} // namespace shell
