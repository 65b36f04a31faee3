// Base routes: norming 200 route days through the route engine (40 routes of eight travellers
// on five weekdays; positions, road and driving legs from stubs in memory), goal under 2 s on
// SQLite and at most 3x the same writes made with bare statements (BM_NormWritesFloor); and writing a month of rides from 100 base routes of eight travellers (about 20,000
// rides with their route membership, priced), goal under 5 s on PostgreSQL. Both run on the
// embedded database and on PostgreSQL when ZORVAN_TEST_PG is set.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <baseroutes/services.h>

#include <platform/db.h>
#include <platform/procedures.h>
#include <platform/tablestore.h>

#include <QHash>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTravellers = 8;
const int kNormRoutes = bench::size(40, 2), kMonthRoutes = bench::size(100, 3);

// Positions from a table filled as addresses come by; driving legs along the straight line at
// 40 km/h; every road leg 6 km in 10 minutes.
baseroutes::NormGeo memoryGeo()
{
    auto positions = std::make_shared<QHash<QString, baseroutes::GeoPoint>>();
    baseroutes::NormGeo g;
    const auto locate = [positions](const QString &address) {
        if (address.trimmed().isEmpty())
            return baseroutes::GeoPoint{};
        auto it = positions->constFind(address);
        if (it == positions->cend())
            it = positions->insert(address, {52.0 + (qHash(address) % 1000) * 1e-4, 5.0 + (qHash(address) / 1000 % 1000) * 1e-4});
        return *it;
    };
    g.latLong = locate;
    g.latLongBing = [locate](const QString &street, const QString &postcode, const QString &city) {
        return locate(street + postcode + city);
    };
    g.roadDistance = [](const QString &, const QString &) { return intake::RoadLeg{6, 10}; };
    g.direct = [](const intake::AddressParts &, const intake::AddressParts &) { return intake::RoadLeg{5, 8}; };
    g.driving = [](double a, double b, double c, double d) -> std::optional<routeengine::DrivingLeg> {
        const double km = double(routeengine::distance(a, b, c, d, 1));
        return routeengine::DrivingLeg{km, int(km * 1.5)};
    };
    g.aborted = [] { return false; };
    return g;
}

// `routes` routes of the company running Monday to Friday from `start` up to `until`, each with
// eight travellers who have the group transport form; their ids.
QList<int> addRoutes(platform::Db &db, int company, int routes, const QDate &start, const QDate &until)
{
    db.exec(QStringLiteral("insert into btw (btw_id, btw_perc) values ('L', 9)"));
    const int tariff = int(db.insert(QStringLiteral("insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort,"
                                                    " bta_bedrag, bta_btw_id) values (:c, 'Per reiziger', 1, 12, 'L') returning bta_id"),
                                     {{QStringLiteral(":c"), company}}));
    const int client = int(db.insert(QStringLiteral("insert into opdrachtgevers (opd_naam, opd_bdr_id) values ('Gemeente', :c)"
                                                    " returning opd_id"),
                                     {{QStringLiteral(":c"), company}}));
    QList<int> ids;
    platform::Transaction tx(db);
    for (int r = 0; r < routes; ++r) {
        const int school = int(db.insert(QStringLiteral("insert into locaties (sch_naam, sch_opd_id, sch_adres, sch_huisnummer,"
                                                        " sch_postcode, sch_stad) values (:n, :o, :a, '1', '8011 AA', 'Zwolle')"
                                                        " returning sch_id"),
                                         {{QStringLiteral(":n"), QStringLiteral("School %1").arg(r)},
                                          {QStringLiteral(":o"), client},
                                          {QStringLiteral(":a"), QStringLiteral("Schoolstraat %1").arg(r)}}));
        QVariantMap route = baseroutes::newRouteValues(company, QDateTime(start, QTime(7, 0)));
        route.insert(QStringLiteral("roo_omschrijving"), QStringLiteral("Route %1").arg(r));
        route.insert(QStringLiteral("roo_sch_id"), school);
        route.insert(QStringLiteral("roo_tarief"), tariff);
        route.insert(QStringLiteral("roo_tarief_bedrijf"), tariff);
        route.insert(QStringLiteral("roo_start"), QDateTime(start, QTime(0, 0)));
        route.insert(QStringLiteral("roo_verwerkingsdatum"), QDateTime(until, QTime(0, 0)));
        route.insert(QStringLiteral("roo_einde"), QDateTime(until.addYears(1), QTime(0, 0)));
        for (int d = 0; d < 7; ++d)
            route.insert(baseroutes::routeTime(d), QDateTime(start, QTime(8, 30)));
        const int rooId = baseroutes::saveRoute(db, company, route).rooId;
        for (int t = 0; t < kTravellers; ++t) {
            const int rei = int(db.insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_opteltijd)"
                                                         " values (:c, :n, 1) returning rei_id"),
                                          {{QStringLiteral(":c"), company}, {QStringLiteral(":n"), QStringLiteral("Reiziger %1-%2").arg(r).arg(t)}}));
            const int adr = int(db.insert(QStringLiteral("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_postcode,"
                                                         " adr_stad) values (:r, :s, :h, '8012 BB', 'Zwolle') returning adr_id"),
                                          {{QStringLiteral(":r"), rei}, {QStringLiteral(":s"), QStringLiteral("Laan %1").arg(r)},
                                           {QStringLiteral(":h"), QString::number(t + 1)}}));
            db.exec(QStringLiteral("update reizigers set rei_primair = :a where rei_id = :r"),
                    {{QStringLiteral(":a"), adr}, {QStringLiteral(":r"), rei}});
            db.exec(QStringLiteral("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_actief) values (:r, 'S', 1)"),
                    {{QStringLiteral(":r"), rei}});
            baseroutes::addTraveller(db, company, rooId, rei, std::nullopt);
        }
        ids << rooId;
    }
    tx.commit();
    return ids;
}

QDate nextMonday()
{
    const QDate today = QDate::currentDate();
    return today.addDays(8 - today.dayOfWeek());
}

void BM_NormTwoHundredRouteDays(benchmark::State &state)
{
    const platform::Engine engine = bench::engines().value(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchDatabase base(engine);
        platform::Db &db = *base.db;
        const int company = bench::installProgram(db);
        const QList<int> routes = addRoutes(db, company, kNormRoutes, nextMonday(), nextMonday().addDays(13));
        const baseroutes::NormGeo geo = memoryGeo();
        state.ResumeTiming();
        for (const int r : routes)
            baseroutes::normRouteWeek(db, company, r, geo);
        state.PauseTiming();
        if (db.scalar(QStringLiteral("select count(*) from normering")).toInt() != kNormRoutes * 5 * kTravellers)
            state.SkipWithError("not every route day was normed");
        state.ResumeTiming();
    }
}

// The floor of norming: the writes of those 200 route days made again with bare prepared
// statements, a transaction per route day as the norming takes: the log row, the route's day
// figures, the day's norm rows removed and written again, each traveller's day columns. Every
// column the norming sets is set again, with the value it stored.
void BM_NormWritesFloor(benchmark::State &state)
{
    const platform::Engine engine = bench::engines().value(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchDatabase base(engine);
        platform::Db &db = *base.db;
        const int company = bench::installProgram(db);
        const QList<int> routes = addRoutes(db, company, kNormRoutes, nextMonday(), nextMonday().addDays(13));
        const baseroutes::NormGeo geo = memoryGeo();
        for (const int r : routes)
            baseroutes::normRouteWeek(db, company, r, geo);
        const platform::RecordSet norms =
            platform::readRecords(db, QStringLiteral("select * from normering order by nor_roo_id, nor_dag, nor_id"));
        QSqlDatabase handle = db.handle();
        QStringList columns = db.columns(QStringLiteral("normering"));
        columns.removeAll(QStringLiteral("nor_id"));
        QStringList marks;
        for (const QString &c : columns)
            marks << QLatin1Char(':') + c;
        QSqlQuery log(handle), remove(handle), insert(handle);
        log.prepare(QStringLiteral("insert into transacties (tra_gebruiker, tra_ritstaat, tra_rit, tra_wagen, tra_chauffeur,"
                                   " tra_code, tra_opmerking) values (0, 0, :r, 0, 0, 602, :o)"));
        remove.prepare(QStringLiteral("delete from normering where nor_roo_id = :r and nor_dag = :d"));
        insert.prepare(QStringLiteral("insert into normering (%1) values (%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        // Per weekday the route's and the traveller's columns the norming sets, and their stored values.
        QList<QSqlQuery> routeDay, traveller;
        QList<QStringList> routeColumns, travellerColumns;
        QHash<QPair<int, int>, QVariantList> routeValues, travellerValues;
        for (int d = 0; d < 5; ++d) {
            QStringList rc;
            for (const char *prefix : {"roo_norm_km_", "roo_norm_minuten_", "roo_norm_aanaf_km_", "roo_norm_aanaf_minuten_",
                                       "roo_norm_afrij_km_", "roo_norm_afrij_minuten_", "roo_start_chauffeur_",
                                       "roo_einde_chauffeur_", "roo_norm_direct_km_", "roo_norm_direct_min_", "roo_norm_omzet_",
                                       "roo_norm_kost_chf_", "roo_norm_kost_wgn_", "roo_norm_dekking_"})
                rc << baseroutes::routeColumn(prefix, d);
            rc << baseroutes::routeApproach(d);
            QStringList tc;
            for (const char *suffix : {"_tijd", "_pos", "_pos_uit", "_km", "_min"})
                tc << baseroutes::travellerColumn(d, suffix);
            tc << QStringLiteral("ver_norm_direct_km_") + baseroutes::dayCode(d) << QStringLiteral("ver_norm_direct_min_") + baseroutes::dayCode(d);
            QStringList rs{QStringLiteral("roo_wijziging = 1")}, ts;
            for (int i = 0; i < rc.size(); ++i)
                rs << QStringLiteral("%1 = :v%2").arg(rc.at(i)).arg(i);
            for (int i = 0; i < tc.size(); ++i)
                ts << QStringLiteral("%1 = :v%2").arg(tc.at(i)).arg(i);
            QSqlQuery r(handle), t(handle);
            r.prepare(QStringLiteral("update roosters set %1 where roo_id = :r and roo_xmltag = :c").arg(rs.join(QLatin1String(", "))));
            t.prepare(QStringLiteral("update vervoer set %1 where ver_id = :id and ver_roo_id = :r").arg(ts.join(QLatin1String(", "))));
            routeDay << r;
            traveller << t;
            routeColumns << rc;
            travellerColumns << tc;
            QSqlQuery q = db.exec(QStringLiteral("select roo_id, %1 from roosters").arg(rc.join(QLatin1String(", "))));
            while (q.next()) {
                QVariantList v;
                for (int i = 0; i < rc.size(); ++i)
                    v << q.value(i + 1);
                routeValues.insert({q.value(0).toInt(), d}, v);
            }
            q = db.exec(QStringLiteral("select ver_id, %1 from vervoer").arg(tc.join(QLatin1String(", "))));
            while (q.next()) {
                QVariantList v;
                for (int i = 0; i < tc.size(); ++i)
                    v << q.value(i + 1);
                travellerValues.insert({q.value(0).toInt(), d}, v);
            }
        }
        state.ResumeTiming();
        const auto field = [&](int row, const QString &name) { return norms.value(row, name); };
        int at = 0;
        while (at < norms.rows.size()) {
            const int rooId = field(at, QStringLiteral("nor_roo_id")).toInt();
            const int day = field(at, QStringLiteral("nor_dag")).toInt();
            platform::Transaction tx(db);
            log.bindValue(QStringLiteral(":r"), rooId);
            log.bindValue(QStringLiteral(":o"), baseroutes::dayName(day));
            log.exec();
            const QVariantList &rv = routeValues.value({rooId, day});
            for (int i = 0; i < rv.size(); ++i)
                routeDay[day].bindValue(QStringLiteral(":v%1").arg(i), rv.at(i));
            routeDay[day].bindValue(QStringLiteral(":r"), rooId);
            routeDay[day].bindValue(QStringLiteral(":c"), company);
            routeDay[day].exec();
            remove.bindValue(QStringLiteral(":r"), rooId);
            remove.bindValue(QStringLiteral(":d"), day);
            remove.exec();
            for (; at < norms.rows.size() && field(at, QStringLiteral("nor_roo_id")).toInt() == rooId
                   && field(at, QStringLiteral("nor_dag")).toInt() == day;
                 ++at) {
                const int verId = field(at, QStringLiteral("nor_ver_id")).toInt();
                const QVariantList &tv = travellerValues.value({verId, day});
                for (int i = 0; i < tv.size(); ++i)
                    traveller[day].bindValue(QStringLiteral(":v%1").arg(i), tv.at(i));
                traveller[day].bindValue(QStringLiteral(":id"), verId);
                traveller[day].bindValue(QStringLiteral(":r"), rooId);
                if (!traveller[day].exec() || traveller[day].numRowsAffected() != 1)
                    state.SkipWithError("a traveller's day was not written");
                for (const QString &c : columns)
                    insert.bindValue(QLatin1Char(':') + c, field(at, c));
                if (!insert.exec())
                    state.SkipWithError("a norm row was not written");
            }
            tx.commit();
        }
        state.PauseTiming();
        if (db.scalar(QStringLiteral("select count(*) from normering")).toInt() != kNormRoutes * 5 * kTravellers)
            state.SkipWithError("not every norm row was written again");
        state.ResumeTiming();
    }
}

void BM_WriteAMonthOfRides(benchmark::State &state)
{
    const platform::Engine engine = bench::engines().value(int(state.range(0)));
    baseroutes::registerProcedures();
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchDatabase base(engine);
        platform::Db &db = *base.db;
        const int company = bench::installProgram(db);
        const QDate start = nextMonday();
        const QList<int> routes = addRoutes(db, company, kMonthRoutes, start, start.addMonths(1).addDays(-1));
        const baseroutes::NormGeo geo = memoryGeo();
        for (const int r : routes)
            baseroutes::normRouteWeek(db, company, r, geo);
        state.ResumeTiming();
        for (const int r : routes)
            platform::callProcedure(db, QStringLiteral("PROC_ROUTENORMERING"), {{QStringLiteral("roo_id"), r}});
        state.PauseTiming();
        const int rides = db.scalar(QStringLiteral("select count(*) from planning")).toInt();
        state.counters[QStringLiteral("rides").toStdString()] = rides;
        if (rides < kMonthRoutes * 20 * (kTravellers + 1))
            state.SkipWithError("a month of rides was not written");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_NormTwoHundredRouteDays)
    ->DenseRange(0, int(bench::engines().size()) - 1, 1)
    ->ArgName("engine")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_NormWritesFloor)
    ->DenseRange(0, int(bench::engines().size()) - 1, 1)
    ->ArgName("engine")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_WriteAMonthOfRides)
    ->DenseRange(0, int(bench::engines().size()) - 1, 1)
    ->ArgName("engine")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

} // namespace
