// The dispatch screen's ride list with a busy day in it: 10,000 rides in the period and 200
// vehicles in service, on the embedded database and on PostgreSQL (when ZORVAN_TEST_PG is set).
// Each run builds the statement, reads the rows and puts them into the grid's model, as one
// refresh does; the vehicle list likewise.
#include "benchdatabase.h"
#include "programdatabase.h"

#include <app/programschema.h>
#include <dispatch/listmodel.h>
#include <dispatch/ridelist.h>
#include <intake/services.h>
#include <shell/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <QDateTime>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct BusyDay {
    bench::BenchDatabase base;
    platform::Db &db;
    int company = 0;

    explicit BusyDay(platform::Engine engine) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        const QDateTime now = QDateTime::currentDateTime();
        platform::Transaction tx(db);
        QList<int> vehicles;
        for (int v = 0; v < 200; ++v) {
            const int wag = int(db.insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving)"
                                                         " values (:c, :k, 'Taxi') returning wag_id"),
                                          {{QStringLiteral(":c"), company}, {QStringLiteral(":k"), v + 1}}));
            const int chf = int(db.insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam)"
                                                         " values (:c, :k, :n, :n) returning chf_id"),
                                          {{QStringLiteral(":c"), company}, {QStringLiteral(":k"), v + 1},
                                           {QStringLiteral(":n"), QStringLiteral("Chauffeur %1").arg(v)}}));
            vehicles << wag;
            tripsheets::insertSheet(db, {{"lsn_bdr_id", company}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                         {"lsn_status", 0}, {"lsn_actie", "B"}, {"lsn_aanvang", now.addSecs(-3600)},
                                         {"lsn_einde", now.addSecs(8 * 3600)}});
        }
        // Waiting rides from last week to tomorrow, a fifth of them running or done.
        static const char *states[] = {"W", "W", "W", "W", "T", "K", "V", "L"};
        for (int i = 0; i < 10000; ++i) {
            const QDateTime moment = now.addSecs(-7 * 86400 + qint64(i) * 8 * 86400 / 10000);
            const QString status = QLatin1String(states[i % 8]);
            intake::insertRide(db, {{"pla_bdr_id", company}, {"pla_datum", QDateTime(moment.date(), QTime(0, 0))},
                                    {"pla_tijdstip", moment}, {"pla_status", status}, {"pla_spoed", i % 50 == 0 ? 1 : 0},
                                    {"pla_naam_reiziger", QStringLiteral("Reiziger %1").arg(i)},
                                    {"pla_ophstraat", QStringLiteral("Damrak")}, {"pla_ophstad", QStringLiteral("Amsterdam")},
                                    {"pla_wagen", status == QLatin1String("W") ? 0 : vehicles.at(i % 200)},
                                    {"pla_planning_chauffeur", i % 7 == 0 ? (i % 200) + 1 : 0}});
        }
        tx.commit();
        if (db.engine() == platform::Engine::PostgreSQL)
            db.execScript(QStringLiteral("analyze;"));
    }
};

// The fields of the screen's standard ride grid, which the list reads besides those its
// colours, icons and commands need.
const QStringList kGridFields{
    "pla_com_status", "pla_status", "pla_hulpstukken", "pla_soortrit", "pla_rolstoel", "pla_route", "pla_rc",
    "pla_planning", "pla_nooitplannen", "pla_planning_kavri", "pla_tijdstip_aanrijden", "pla_tijdstip_toewijzer",
    "pla_soortvervoer", "pla_filter", "pla_soortwagen", "pla_lopers", "pla_rollers", "pla_datum", "pla_tijdstip",
    "pla_ophstad", "pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_beststad", "pla_besstraat",
    "pla_bestnummer", "pla_bestnummertoe", "pla_opmerking", "pla_naam_reiziger", "pla_onbeladen_km", "pla_beladen_km",
    "pla_bedrag_onder", "pla_id", "pla_combineren", "pla_tijdstip_locatie", "pla_extern", "pla_bestpostcode",
    "pla_ophpostcode", "pla_temp", "pla_bedrag", "pla_telefoon", "pla_vlucht", "pla_tijdstip_toewijzen",
    "pla_tijdstip_bestemmen", "pla_tijdstip_vrijmelden", "pla_soap_status"};

BusyDay &day(platform::Engine engine)
{
    static std::map<platform::Engine, std::unique_ptr<BusyDay>> days;
    auto &d = days[engine];
    if (!d)
        d = std::make_unique<BusyDay>(engine);
    return *d;
}

void rideList(benchmark::State &state, platform::Engine engine, int view, int rows)
{
    BusyDay &d = day(engine);
    const QStringList columns = d.db.columns(QStringLiteral("planning"));
    dispatch::ListModel model;
    for (auto _ : state) {
        dispatch::RideListState s;
        s.view = view;
        s.orderBy = dispatch::viewDefaultOrder(view);
        s.period = dispatch::Period::Hours24;
        s.rows = rows;
        s.company = d.company;
        s.shownFields = kGridFields;
        model.setRows(dispatch::readRows(d.db, dispatch::buildRideList(s, d.db.dialect(), columns)));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void vehicleList(benchmark::State &state, platform::Engine engine)
{
    BusyDay &d = day(engine);
    dispatch::ListModel model;
    for (auto _ : state) {
        dispatch::VehicleListState s;
        s.company = d.company;
        model.setRows(dispatch::readRows(d.db, dispatch::buildVehicleList(s)));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// One ride changed on another workstation, then the screen's refresh: the change counters,
// the ride list of 999 rows and the vehicle list, each read as far as it changed.
void refreshAfterOneChange(benchmark::State &state, platform::Engine engine)
{
    BusyDay &d = day(engine);
    const QStringList columns = d.db.columns(QStringLiteral("planning"));
    dispatch::ListModel rides, vehicles;
    dispatch::RideListState s;
    s.view = 0;
    s.orderBy = dispatch::viewDefaultOrder(0);
    s.period = dispatch::Period::Hours24;
    s.rows = 999;
    s.company = d.company;
    s.shownFields = kGridFields;
    const dispatch::BuiltQuery q = dispatch::buildRideList(s, d.db.dialect(), columns);
    dispatch::VehicleListState v;
    v.company = d.company;
    rides.setRows(dispatch::readRows(d.db, q));
    vehicles.setRows(dispatch::readRows(d.db, dispatch::buildVehicleList(v)));
    QHash<QString, qint64> seen = dispatch::changeCounts(d.db);
    const int changed = rides.row(rides.rowCount() / 2).integer(QStringLiteral("pla_id"));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.db.exec(QStringLiteral("update planning set pla_naam_reiziger = :n where pla_id = :id"),
                  {{QStringLiteral(":n"), QStringLiteral("Gewijzigd %1").arg(++round)}, {QStringLiteral(":id"), changed}});
        state.ResumeTiming();
        const QHash<QString, qint64> counts = dispatch::changeCounts(d.db);
        if (counts.value(QStringLiteral("kleuren")) != seen.value(QStringLiteral("kleuren")))
            state.SkipWithError("the colours counted a change");
        seen = counts;
        rides.updateRows(dispatch::refreshRows(d.db, q, rides.rows()));
        vehicles.updateRows(dispatch::refreshRows(d.db, dispatch::buildVehicleList(v), vehicles.rows()));
        benchmark::DoNotOptimize(rides.rowCount());
    }
    if (rides.row(rides.rowCount() / 2).text(QStringLiteral("pla_naam_reiziger")) != QStringLiteral("Gewijzigd %1").arg(round))
        state.SkipWithError("the changed ride was not read again");
}

const int registered = [] {
    for (platform::Engine e : bench::engines()) {
        const std::string name = platform::engineName(e);
        benchmark::RegisterBenchmark(("RideList/open_rides_100/" + name).c_str(), rideList, e, 0, 100)
            ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("RideList/open_rides_999/" + name).c_str(), rideList, e, 0, 999)
            ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("RideList/running_rides_100/" + name).c_str(), rideList, e, 3, 100)
            ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("RideList/history_100/" + name).c_str(), rideList, e, 4, 100)
            ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("VehicleList/200_in_service/" + name).c_str(), vehicleList, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Refresh/one_ride_changed_999/" + name).c_str(), refreshAfterOneChange, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    }
    return 0;
}();

} // namespace
