// The vehicle proposal of one ride with 200 vehicles in service, each after a ride to its own
// postcode, with every distance already in the cache: one run reads the vehicles, reads the
// cache and ranks them (goal: under 50 ms). On the embedded database and on PostgreSQL (when
// ZORVAN_TEST_PG is set).
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <app/programschema.h>
#include <dispatch/assign/proposals.h>
#include <intake/services.h>
#include <shell/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct Fleet {
    bench::BenchDatabase base;
    platform::Db &db;
    int company = 0;
    int ride = 0;

    explicit Fleet(platform::Engine engine) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        const QDateTime now = QDateTime::currentDateTime();
        platform::Transaction tx(db);
        ride = intake::insertRide(db, {{"pla_bdr_id", company}, {"pla_status", "W"}, {"pla_tijdstip", now},
                                       {"pla_ophstraat", "Damrak"}, {"pla_ophnummer", "1"}, {"pla_ophpostcode", "1012LG"},
                                       {"pla_ophstad", "Amsterdam"}});
        for (int v = 0; v < 200; ++v) {
            const QString postcode = QStringLiteral("%1AB").arg(1000 + v * 7);
            const int wag = int(db.insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving)"
                                                         " values (:c, :k, 'Taxi') returning wag_id"),
                                          {{QStringLiteral(":c"), company}, {QStringLiteral(":k"), v + 1}}));
            const int chf = int(db.insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam)"
                                                         " values (:c, :k, :n, :n) returning chf_id"),
                                          {{QStringLiteral(":c"), company}, {QStringLiteral(":k"), v + 1},
                                           {QStringLiteral(":n"), QStringLiteral("Chauffeur %1").arg(v)}}));
            const int last = intake::insertRide(db, {{"pla_bdr_id", company}, {"pla_status", "V"}, {"pla_tijdstip", now},
                                                     {"pla_besstraat", "Straat"}, {"pla_bestnummer", QString::number(v)},
                                                     {"pla_bestpostcode", postcode}, {"pla_beststad", "Stad"}});
            const int lsn = tripsheets::insertSheet(db, {{"lsn_bdr_id", company}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                                         {"lsn_status", 0}, {"lsn_actie", "B"},
                                                         {"lsn_aanvang", now.addSecs(-3600)}});
            db.exec(QStringLiteral("update ritstaten set lsn_rit = :r where lsn_id = :l"),
                    {{QStringLiteral(":r"), last}, {QStringLiteral(":l"), lsn}});
            db.exec(QStringLiteral("insert into vastekilometers (vki_kilometers, vki_minuten, vki_postcode_van,"
                                   " vki_postcode_naar, vki_bdr_id) values (:k, :m, '1012LG', :p, :c)"),
                    {{QStringLiteral(":k"), 1.5 + (v * 37) % 200}, {QStringLiteral(":m"), 5 + v % 60},
                     {QStringLiteral(":p"), postcode}, {QStringLiteral(":c"), company}});
        }
        // Other companies' cache rows from the same pickup, as a shared database holds them.
        for (int i = 0; i < 2000; ++i)
            db.exec(QStringLiteral("insert into vastekilometers (vki_kilometers, vki_minuten, vki_postcode_van,"
                                   " vki_postcode_naar, vki_bdr_id) values (3, 4, :f, :p, :c)"),
                    {{QStringLiteral(":f"), i % 2 ? QStringLiteral("1012LG") : QStringLiteral("%1XY").arg(2000 + i)},
                     {QStringLiteral(":p"), QStringLiteral("%1ZZ").arg(5000 + i)}, {QStringLiteral(":c"), company + 1 + i % 3}});
        tx.commit();
        if (db.engine() == platform::Engine::PostgreSQL)
            db.execScript(QStringLiteral("analyze;"));
    }
};

Fleet &fleetOf(platform::Engine engine)
{
    return bench::kept<Fleet>(engine, false, engine);
}

void rankWarm(benchmark::State &state, platform::Engine engine)
{
    Fleet &f = fleetOf(engine);
    int asked = 0;
    const dispatch::RoadDistances distances =
        dispatch::cachedRoadDistances(f.db, f.company, [&asked](const QString &, const QString &) {
            ++asked;
            return intake::RoadLeg{};
        });
    dispatch::ProposalQuery q;
    q.company = f.company;
    q.ride = f.ride;
    for (auto _ : state) {
        const QList<dispatch::VehicleProposal> list = dispatch::proposeVehicles(f.db, q, distances);
        if (list.size() != 200 || asked != 0)
            state.SkipWithError("the cache did not answer every vehicle");
        benchmark::DoNotOptimize(list.size());
    }
}

const int registered = [] {
    for (platform::Engine e : bench::engines())
        benchmark::RegisterBenchmark((std::string("Proposals/rank_200_vehicles_warm_cache/") + platform::engineName(e)).c_str(),
                                     rankWarm, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
    return 0;
}();

} // namespace
