#include "proposals.h"

#include "sqlbinds.h"

#include <intake/geo/services.h>
#include <shell/diagnostics/activitylog.h>

#include <platform/db.h>

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace dispatch {

namespace {

QString cachePostcode(const QString &postcode) { return QString(postcode).remove(QLatin1Char(' ')).toUpper().left(10); }

struct Ride {
    RoadAddress pickup, destination;
    bool found = false;
};

Ride readRide(platform::Db &db, int company, int ride)
{
    Ride r;
    QSqlQuery q = db.exec(QStringLiteral("select pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad, pla_besstraat,"
                                         " pla_bestnummer, pla_bestpostcode, pla_beststad from planning"
                                         " where pla_id = :r and pla_bdr_id = :c"),
                          binds({{":r", ride}, {":c", company}}));
    if (!q.next())
        return r;
    r.found = true;
    r.pickup = {roadAddressText(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()),
                q.value(2).toString()};
    r.destination = {roadAddressText(q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                                     q.value(7).toString()),
                     q.value(6).toString()};
    return r;
}

// The depot distance asks for the ride's address without accents.
QString plainLetters(QString text)
{
    for (const auto &[from, to] : {std::pair{u'é', u'e'}, std::pair{u'è', u'e'}, std::pair{u'á', u'a'}, std::pair{u'à', u'a'}})
        text.replace(QChar(from), QChar(to));
    return text;
}

// The vehicles in service of the company with their last ride's destination, as both the
// distance and the points proposal read them.
QList<VehicleProposal> vehiclesInService(platform::Db &db, const ProposalQuery &query, const RoadDistances &distances,
                                         const QString &order)
{
    QList<VehicleProposal> out;
    const Ride ride = readRide(db, query.company, query.ride);
    if (!ride.found)
        return out;
    QString where = QStringLiteral("s.lsn_status = 0 and s.lsn_bdr_id = :c and coalesce(w.wag_lopers, 0) >= :l");
    QVariantMap b = binds({{":c", query.company}, {":l", query.walkers}});
    if (query.wheelchair)
        where += QStringLiteral(" and coalesce(w.wag_rollers, 0) > 0");
    if (query.subCentral > 0) {
        where += QStringLiteral(" and w.wag_subcentrale = :sub");
        b.insert(QStringLiteral(":sub"), query.subCentral);
    }
    if (query.availableOnly)
        where += QStringLiteral(" and s.lsn_actie in ('B', 'L')");
    QSqlQuery q = db.exec(QStringLiteral("select w.wag_kavri, s.lsn_wag_id, s.lsn_actie, d.chf_zoeknaam, d.chf_punten,"
                                         " p.pla_besstraat, p.pla_bestnummer, p.pla_bestpostcode, p.pla_beststad"
                                         " from ritstaten s join wagens w on w.wag_id = s.lsn_wag_id"
                                         " join chauffeurs d on d.chf_id = s.lsn_chf_id"
                                         " left join planning p on p.pla_id = s.lsn_rit where ")
                              + where + QStringLiteral(" order by ") + order,
                          b);
    QList<RoadQuestion> questions;
    while (q.next()) {
        if (q.value(5).toString().trimmed().isEmpty())
            continue;
        VehicleProposal v;
        v.wag_kavri = q.value(0).toInt();
        v.wag_id = q.value(1).toInt();
        v.status = vehicleStateWord(q.value(2).toString());
        v.driver = q.value(3).toString();
        v.points = q.value(4).toInt();
        out << v;
        questions << RoadQuestion{ride.pickup,
                                  {roadAddressText(q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                                                   q.value(8).toString()),
                                   q.value(7).toString()}};
    }
    q.finish();
    const QList<intake::RoadLeg> legs = distances ? distances(questions) : QList<intake::RoadLeg>();
    QList<VehicleProposal> found;
    for (qsizetype i = 0; i < out.size() && i < legs.size(); ++i)
        if (legs[i].km > 0) {
            out[i].km = legs[i].km;
            out[i].minutes = legs[i].minutes;
            found << out[i];
        }
    return found;
}

template<typename T>
void nearestFirst(QList<T> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const T &a, const T &b) { return a.km < b.km; });
}

} // namespace

QString roadAddressText(const QString &street, const QString &number, const QString &postcode, const QString &city)
{
    QStringList parts;
    for (const QString &p : {street.trimmed(), number.trimmed(), postcode.trimmed().left(4), city.trimmed()})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QLatin1Char(' '));
}

QString vehicleStateWord(const QString &a)
{
    if (a == QLatin1String("B") || a == QLatin1String("L"))
        return QStringLiteral("Beschikbaar");
    if (a == QLatin1String("M"))
        return QStringLiteral("Verplaatst");
    if (a == QLatin1String("K"))
        return QStringLiteral("Klant ingestapt");
    if (a == QLatin1String("T"))
        return QStringLiteral("Toegewezen");
    if (a == QLatin1String("R"))
        return QStringLiteral("Route");
    if (a == QLatin1String("P"))
        return QStringLiteral("Pauze");
    return a;
}

RoadDistances cachedRoadDistances(platform::Db &db, int company,
                                  std::function<intake::RoadLeg(const QString &from, const QString &to)> ask)
{
    if (!ask)
        ask = [](const QString &from, const QString &to) {
            const intake::myKilometers k = intake::geo().OpvragenAfstand(from, to);
            return intake::RoadLeg{k.Afstand > 0 ? double(k.Afstand) : 0.0, k.Afstand > 0 ? k.Reistijd : 0};
        };
    return [&db, company, ask](const QList<RoadQuestion> &questions) {
        QList<intake::RoadLeg> legs(questions.size());
        // One cache read for every pair that starts at the same postcode (the usual case: one
        // ride against many vehicles); the cache key is the two postcodes.
        QHash<QString, intake::RoadLeg> cache;
        QSet<QString> prefixes;
        for (const RoadQuestion &q : questions)
            if (!cachePostcode(q.from.postcode).isEmpty())
                prefixes.insert(cachePostcode(q.from.postcode));
        for (const QString &prefix : prefixes) {
            QSqlQuery c = db.exec(QStringLiteral("select vki_zoeksleutel, vki_kilometers, vki_minuten from vastekilometers"
                                                 " where vki_bdr_id = :b and vki_postcode_van = :p order by vki_id"),
                                  binds({{":b", company}, {":p", prefix}}));
            while (c.next())
                if (!cache.contains(c.value(0).toString()))
                    cache.insert(c.value(0).toString(), {c.value(1).toDouble(), c.value(2).toInt()});
        }
        for (qsizetype i = 0; i < questions.size(); ++i) {
            const QString from = cachePostcode(questions[i].from.postcode), to = cachePostcode(questions[i].to.postcode);
            const bool keyed = !from.isEmpty() && !to.isEmpty();
            const QString key = from + to;
            if (keyed) {
                if (const auto hit = cache.constFind(key); hit != cache.constEnd() && hit->km > 0) {
                    legs[i] = *hit;
                    continue;
                }
            }
            legs[i] = ask(questions[i].from.text, questions[i].to.text);
            if (keyed && legs[i].km > 0) {
                cache.insert(key, legs[i]);
                db.exec(QStringLiteral("insert into vastekilometers (vki_kilometers, vki_minuten, vki_postcode_van,"
                                       " vki_postcode_naar, vki_bdr_id) values (:km, :min, :van, :naar, :b)"),
                        binds({{":km", std::round(legs[i].km * 100.0) / 100.0}, {":min", legs[i].minutes},
                               {":van", from}, {":naar", to}, {":b", company}}));
            }
        }
        return legs;
    };
}

QList<VehicleProposal> proposeVehicles(platform::Db &db, const ProposalQuery &query, const RoadDistances &distances)
{
    QList<VehicleProposal> list = vehiclesInService(db, query, distances, QStringLiteral("w.wag_kavri"));
    nearestFirst(list);
    return list;
}

QList<VehicleProposal> proposeByPoints(platform::Db &db, const ProposalQuery &query, const RoadDistances &distances)
{
    ProposalQuery free = query;
    free.availableOnly = true;
    free.walkers = 0;
    free.wheelchair = false;
    return vehiclesInService(db, free, distances, QStringLiteral("d.chf_punten, w.wag_kavri"));
}

QList<DepotProposal> proposeDepots(platform::Db &db, const ProposalQuery &query, bool toPickup,
                                   const RoadDistances &distances)
{
    QList<DepotProposal> out;
    const Ride ride = readRide(db, query.company, query.ride);
    if (!ride.found)
        return out;
    RoadAddress rideAddress = toPickup ? ride.pickup : ride.destination;
    rideAddress.text = plainLetters(rideAddress.text);
    QSqlQuery q = db.exec(QStringLiteral("select wag_kavri, wag_id, wag_vertrekstraat, wag_vertrekhuisnummer,"
                                         " wag_vertrekpostcode, wag_vertrekstad, wag_kost_per_km, wag_lopers, wag_rollers"
                                         " from wagens where wag_actief = 1 and wag_bdr_id = :c"
                                         " and coalesce(wag_vertrekstad, '') <> '' and coalesce(wag_lopers, 0) >= :l")
                              + (query.wheelchair ? QStringLiteral(" and coalesce(wag_rollers, 0) > 0") : QString())
                              + QStringLiteral(" order by wag_kavri"),
                          binds({{":c", query.company}, {":l", query.walkers}}));
    QList<RoadQuestion> questions;
    QList<double> costs;
    while (q.next()) {
        DepotProposal d;
        d.wag_kavri = q.value(0).toInt();
        d.wag_id = q.value(1).toInt();
        d.city = q.value(5).toString();
        d.walkers = q.value(7).toInt();
        d.wheelchairs = q.value(8).toInt();
        const RoadAddress depot{roadAddressText(q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                                                q.value(5).toString()),
                                q.value(4).toString()};
        questions << (toPickup ? RoadQuestion{depot, rideAddress} : RoadQuestion{rideAddress, depot});
        costs << q.value(6).toDouble();
        out << d;
    }
    q.finish();
    const QList<intake::RoadLeg> legs = distances ? distances(questions) : QList<intake::RoadLeg>();
    QList<DepotProposal> found;
    for (qsizetype i = 0; i < out.size() && i < legs.size(); ++i)
        if (legs[i].km > 0) {
            out[i].km = legs[i].km;
            out[i].minutes = legs[i].minutes;
            out[i].cost = std::round(costs[i] * legs[i].km * 100.0) / 100.0;
            found << out[i];
        }
    nearestFirst(found);
    return found;
}

Passengers passengersOf(platform::Db &db, int company, int ride, int route)
{
    Passengers p;
    QSqlQuery q = route > 0
                      ? db.exec(QStringLiteral("select coalesce(sum(pla_lopers), 0), coalesce(max(pla_rolstoel), 0) from planning"
                                               " where pla_route = :k and coalesce(pla_is_koprit, 0) = 0 and pla_bdr_id = :c"),
                                binds({{":k", route}, {":c", company}}))
                      : db.exec(QStringLiteral("select coalesce(pla_lopers, 0), coalesce(pla_rolstoel, 0) from planning"
                                               " where pla_id = :k and pla_bdr_id = :c"),
                                binds({{":k", ride}, {":c", company}}));
    if (q.next()) {
        p.walkers = q.value(0).toInt();
        p.wheelchair = q.value(1).toInt() == 1;
    }
    return p;
}

bool planDepotVehicle(platform::Db &db, int company, int user, int ride, int route, int kavri, int wagId, bool app)
{
    const QString set = app ? QStringLiteral("pla_mirelta_status = 0, pla_klant_email = 0, pla_subcentrale = 0,"
                                             " pla_planning_chauffeur = 0")
                            : QStringLiteral("pla_cloud = 2, pla_auto_wagen = 0, pla_nooitplannen = 1");
    const QString where = route > 0 ? QStringLiteral("pla_route = :k") : QStringLiteral("pla_id = :k");
    platform::Transaction tx(db);
    const int changed = db.exec(QStringLiteral("update planning set %1, pla_planning_kavri = :n, pla_planning = :i"
                                               " where %2 and pla_bdr_id = :c and pla_status = 'W'")
                                    .arg(set, where),
                                binds({{":n", kavri}, {":i", wagId}, {":k", route > 0 ? route : ride}, {":c", company}}))
                            .numRowsAffected();
    if (changed == 0)
        return false;
    if (route <= 0)
        shell::LogTransactie(db, user, 0, ride, 0, 0, 201, QStringLiteral("W: %1").arg(kavri));
    tx.commit();
    return true;
}

QList<QVariantList> driverDayRides(platform::Db &db, int company, int driverNumber, const QDate &day)
{
    QList<QVariantList> out;
    QSqlQuery q = db.exec(QStringLiteral("select pla_status, pla_soortvervoer, pla_filter, pla_soortwagen, pla_lopers,"
                                         " pla_rollers, pla_datum, pla_tijdstip, pla_opmerking, pla_ophstraat, pla_ophnummer,"
                                         " pla_ophnummertoe, pla_beststad, pla_ophstad, pla_besstraat, pla_bestnummer,"
                                         " pla_bestnummertoe, pla_naam_reiziger, pla_planning_kavri from planning"
                                         " where pla_status in ('W', 'T', 'K') and coalesce(pla_van, 0) <= 1"
                                         " and pla_soortrit = 'S' and pla_planning_chauffeur = :d and pla_bdr_id = :c"
                                         " and pla_datumtijd >= :from and pla_datumtijd < :to order by pla_datumtijd"),
                          binds({{":d", driverNumber}, {":c", company}, {":from", QDateTime(day, QTime(0, 0))},
                                 {":to", QDateTime(day.addDays(1), QTime(0, 0))}}));
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < kDayListColumns.size(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

int driverAbsence(platform::Db &db, int driverId, const QDate &day)
{
    int found = 0;
    for (int code : {2, 1, 3})
        if (db.scalar(QStringLiteral("select sig_id from signaalonderbrekingen where sig_type = 0 and sig_sleutel = :d"
                                     " and sig_code = :code and sig_aanvang < :to and sig_einde >= :from"),
                      binds({{":d", driverId}, {":code", code}, {":from", QDateTime(day, QTime(0, 0))},
                             {":to", QDateTime(day.addDays(1), QTime(0, 0))}}))
                .isValid())
            found = code;
    return found;
}

int nearestVehicleByGps(platform::Db &db, int company, double latitude, double longitude)
{
    if (latitude <= 0 || longitude <= 0)
        return 0;
    // Squared degrees, the longitude scaled for these latitudes: it grows with the distance,
    // which is all the ranking needs.
    const QVariant kavri = db.scalar(
        QStringLiteral("select w.wag_kavri from wagens w join ritstaten s on s.lsn_wag_id = w.wag_id and s.lsn_status = 0"
                       " where w.wag_latitude > 0 and w.wag_longitude > 0 and w.wag_actief = 1 and w.wag_bdr_id = :c"
                       " group by w.wag_kavri order by min((w.wag_latitude - :lat) * (w.wag_latitude - :lat)"
                       " + 0.4 * (w.wag_longitude - :lng) * (w.wag_longitude - :lng)), w.wag_kavri")
            + db.dialect().limit(1),
        binds({{":c", company}, {":lat", latitude}, {":lng", longitude}}));
    return kavri.toInt();
}

QList<DriverProposal> proposeDrivers(platform::Db &db, int company, int subCentral, const RoadAddress &from,
                                     const RoadDistances &distances)
{
    QList<DriverProposal> out;
    QVariantMap b = binds({{":c", company}});
    QString where = QStringLiteral("chf_functie = 0 and chf_actief = 1 and chf_bdr_id = :c and coalesce(chf_straat, '') <> ''");
    if (subCentral > 0) {
        where += QStringLiteral(" and chf_subcentrale = :sub");
        b.insert(QStringLiteral(":sub"), subCentral);
    }
    QSqlQuery q = db.exec(QStringLiteral("select chf_kavri, chf_id, chf_straat, chf_postcode, chf_stad, chf_zoeknaam,"
                                         " chf_werktelefoon, chf_mobiel from chauffeurs where ")
                              + where + QStringLiteral(" order by chf_naam"),
                          b);
    QList<RoadQuestion> questions;
    while (q.next()) {
        DriverProposal d;
        d.chf_kavri = q.value(0).toInt();
        d.chf_id = q.value(1).toInt();
        d.home = roadAddressText(q.value(2).toString(), QString(), q.value(3).toString(), q.value(4).toString());
        d.name = q.value(5).toString();
        d.phone = q.value(6).toString().trimmed().isEmpty() ? q.value(7).toString() : q.value(6).toString();
        questions << RoadQuestion{from, {d.home, q.value(3).toString()}};
        out << d;
    }
    q.finish();
    const QList<intake::RoadLeg> legs = distances ? distances(questions) : QList<intake::RoadLeg>();
    QList<DriverProposal> found;
    for (qsizetype i = 0; i < out.size() && i < legs.size(); ++i)
        if (legs[i].km > 0) {
            out[i].km = legs[i].km;
            out[i].minutes = legs[i].minutes;
            found << out[i];
        }
    nearestFirst(found);
    return found;
}

} // namespace dispatch
