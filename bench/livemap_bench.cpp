// The GPS screen's refresh with 500 vehicles in service and the zone screen's with 50 zones,
// on the embedded database and on PostgreSQL (when ZORVAN_TEST_PG is set). Each run reads the
// rows and puts them into the screen's model (and the live map's pins), as one timer tick does.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <vehiclecomm/positions/gpslist.h>
#include <vehiclecomm/positions/livemap.h>
#include <vehiclecomm/positions/zonequeue.h>

#include <platform/db.h>

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct Fleet {
    bench::BenchDatabase base;
    platform::Db &db;
    int company = 0;

    explicit Fleet(platform::Engine engine) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        const QDateTime now = QDateTime::currentDateTime();
        static const char *states[] = {"B", "T", "K", "R", "P", "L", "M", "p"};
        platform::Transaction tx(db);
        for (int v = 0; v < 500; ++v) {
            const int wag = int(db.insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_gps, wag_statuscode,"
                                                         " wag_latitude, wag_longitude, wag_kenteken, wag_gps_datum)"
                                                         " values (:c, :k, 1, 1, 'TT1', :lat, :lon, :p, :d) returning wag_id"),
                                          {{QStringLiteral(":c"), company}, {QStringLiteral(":k"), v + 1},
                                           {QStringLiteral(":lat"), 51.0 + v * 0.001}, {QStringLiteral(":lon"), 5.0 + v * 0.001},
                                           {QStringLiteral(":p"), QStringLiteral("XX-%1").arg(v)}, {QStringLiteral(":d"), now}}));
            db.exec(QStringLiteral("insert into ritstaten (lsn_bdr_id, lsn_wag_id, lsn_chf_id, lsn_status, lsn_actie, lsn_taxizone,"
                                   " lsn_taxizone_tijd) values (:c, :w, :w, 0, :a, :z, :t)"),
                    {{QStringLiteral(":c"), company}, {QStringLiteral(":w"), wag}, {QStringLiteral(":a"), QLatin1String(states[v % 8])},
                     {QStringLiteral(":z"), v % 50 + 1}, {QStringLiteral(":t"), now.addSecs(-v)}});
        }
        tx.commit();
        if (db.engine() == platform::Engine::PostgreSQL)
            db.execScript(QStringLiteral("analyze;"));
    }
};

Fleet &fleet(platform::Engine engine)
{
    return bench::kept<Fleet>(engine, false, engine);
}

void liveMap(benchmark::State &state, platform::Engine engine)
{
    Fleet &f = fleet(engine);
    vehiclecomm::GpsListModel model;
    vehiclecomm::GpsFilter filter;
    for (auto _ : state) {
        model.setVehicles(vehiclecomm::readGpsVehicles(f.db, f.company, filter));
        const auto pins = vehiclecomm::liveMapMarkers(model.vehicles(), true);
        benchmark::DoNotOptimize(pins.size());
    }
    if (model.rowCount() != 500)
        state.SkipWithError("not every vehicle was listed");
}

void zoneQueue(benchmark::State &state, platform::Engine engine)
{
    Fleet &f = fleet(engine);
    vehiclecomm::ZoneQueueModel model;
    vehiclecomm::ZoneOptions all;
    all.fill(true);
    for (auto _ : state) {
        model.setQueue(vehiclecomm::readZoneQueue(f.db, f.company, all), {});
        benchmark::DoNotOptimize(model.rowCount());
    }
    if (model.columnCount() != 50)
        state.SkipWithError("not every zone was listed");
}

const int registered = [] {
    for (platform::Engine e : bench::engines()) {
        const std::string name = platform::engineName(e);
        benchmark::RegisterBenchmark(("LiveMap/500_vehicles/" + name).c_str(), liveMap, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("ZoneQueue/50_zones/" + name).c_str(), zoneQueue, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
    }
    return 0;
}();

} // namespace
