// Transport movements: collecting a month of a paying agency's completed rides from closed trip
// sheets (20,000 rides on 1,000 sheets, of 200 travellers) into the user's list, goal under 3 s
// on PostgreSQL. The raw floor reads the same rides' keys. Runs on the embedded database and on
// PostgreSQL when ZORVAN_TEST_PG is set.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <intake/ridestore.h>
#include <routegenerator/services.h>

#include <platform/db.h>

#include <benchmark/benchmark.h>

namespace {

const int kRides = bench::size(20000, 200);
const int kSheets = bench::size(1000, 10);
constexpr int kTravellers = 200;
const QDate kFirst(2026, 3, 1);

struct Month {
    int company = 0;
    routegenerator::RideSelection selection;
};

Month fillMonth(platform::Db &db)
{
    Month m;
    m.company = bench::installProgram(db);
    db.exec(QStringLiteral("delete from vervoersvormen where vor_id = 'Q'"));
    db.exec(QStringLiteral("insert into vervoersvormen (vor_id, vor_omschrijving) values ('Q', 'Taxi')"));
    platform::Transaction tx(db);
    const QVariantMap company{{QStringLiteral(":c"), m.company}};
    const int agency = int(db.insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_kavri) values (:c, 'Gemeente', 500)"
                                                    " returning rei_id"),
                                     company));
    QList<int> travellers;
    for (int t = 0; t < kTravellers; ++t)
        travellers << int(db.insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_kavri, rei_betalende)"
                                                   " values (:c, :n, :k, :a) returning rei_id"),
                                    {{QStringLiteral(":c"), m.company}, {QStringLiteral(":n"), QStringLiteral("Reiziger %1").arg(t)},
                                     {QStringLiteral(":k"), 1000 + t}, {QStringLiteral(":a"), agency}}));
    QList<QVariantMap> rides;
    rides.reserve(kRides);
    for (int s = 0; s < kSheets; ++s) {
        const QDate day = kFirst.addDays(s % 31);
        const int sheet = int(db.insert(QStringLiteral("insert into ritstaten (lsn_bdr_id, lsn_status, lsn_aanvang, lsn_wag_id, lsn_chf_id)"
                                                       " values (:c, 2, :a, :w, :w) returning lsn_id"),
                                        {{QStringLiteral(":c"), m.company},
                                         {QStringLiteral(":a"), QDateTime(day, QTime(6, 0))},
                                         {QStringLiteral(":w"), s}}));
        for (int r = 0; r < kRides / kSheets; ++r)
            rides << QVariantMap{{QStringLiteral("pla_bdr_id"), m.company},
                                 {QStringLiteral("pla_lsn"), sheet},
                                 {QStringLiteral("pla_status"), QStringLiteral("V")},
                                 {QStringLiteral("pla_soortvervoer"), QStringLiteral("Q")},
                                 {QStringLiteral("pla_reiziger"), travellers.at((s * 20 + r) % kTravellers)},
                                 {QStringLiteral("pla_datum"), QDateTime(day, QTime(0, 0))},
                                 {QStringLiteral("pla_tijdstip"), QDateTime(day, QTime(7 + r / 2, (r % 2) * 30))},
                                 {QStringLiteral("pla_ophstraat"), QStringLiteral("Dorpsstraat")},
                                 {QStringLiteral("pla_ophnummer"), QString::number(r)},
                                 {QStringLiteral("pla_ophpostcode"), QStringLiteral("1234 AB")},
                                 {QStringLiteral("pla_ophstad"), QStringLiteral("Utrecht")},
                                 {QStringLiteral("pla_besstraat"), QStringLiteral("Schoolweg")},
                                 {QStringLiteral("pla_bestpostcode"), QStringLiteral("5678 CD")},
                                 {QStringLiteral("pla_beststad"), QStringLiteral("Zeist")}};
    }
    intake::insertRides(db, rides);
    tx.commit();
    // A month of rides in a live database has its statistics, as autovacuum keeps them.
    db.execScript(QStringLiteral("analyze;"));
    m.selection = {routegenerator::DataKind::ClosedSheets, {QStringLiteral("Q")}, QDateTime(kFirst, QTime(0, 0)),
                   QDateTime(kFirst.addMonths(1).addDays(-1), QTime(23, 59)), QStringLiteral("500"), agency, true};
    return m;
}

void BM_CollectAMonth(benchmark::State &state)
{
    const platform::Engine engine = bench::engines().value(int(state.range(0)));
    bench::BenchDatabase base(engine);
    platform::Db &db = *base.db;
    const Month month = fillMonth(db);
    const routegenerator::ListOwner owner{month.company, 1};
    for (auto _ : state) {
        state.PauseTiming();
        routegenerator::clearMovements(db, owner);
        state.ResumeTiming();
        const int added = routegenerator::collectMovements(db, owner, month.selection);
        if (added != kRides)
            state.SkipWithError("not every ride became a movement");
    }
}

void BM_RawFloor(benchmark::State &state)
{
    const platform::Engine engine = bench::engines().value(int(state.range(0)));
    bench::BenchDatabase base(engine);
    platform::Db &db = *base.db;
    const Month month = fillMonth(db);
    for (auto _ : state) {
        QSqlQuery q = db.read(QStringLiteral("select pla_id from ritstaten inner join planning on pla_lsn = lsn_id"
                                             " where lsn_bdr_id = :c and lsn_status = 2"),
                              {{QStringLiteral(":c"), month.company}});
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

BENCHMARK(BM_CollectAMonth)
    ->DenseRange(0, int(bench::engines().size()) - 1, 1)
    ->ArgName("engine")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_RawFloor)
    ->DenseRange(0, int(bench::engines().size()) - 1, 1)
    ->ArgName("engine")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

} // namespace
