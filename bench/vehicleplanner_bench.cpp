// The vehicle planner over a month: 60,000 waiting rides of 200 vehicles loaded into the
// planner's model, beside the raw floor, a bare statement that reads the same rides' columns
// once; on the embedded database and on PostgreSQL (when ZORVAN_TEST_PG is set).
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <planningviews/plannerdata.h>

#include <platform/db.h>
#include <platform/planner/plannermodel.h>

#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

const int kRides = bench::size(60000, 2000);
const QDate kFirst(2026, 3, 1), kLast(2026, 3, 31);

struct Month {
    bench::BenchDatabase base;
    platform::Db &db;
    int company = 0;

    explicit Month(platform::Engine engine) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        platform::Transaction tx(db);
        const QVariantMap c{{QStringLiteral(":c"), company}};
        const QString numbers = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1)");
        db.exec(numbers.arg(199) + QStringLiteral(" insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving, wag_rollers,"
                                                  " wag_lopers) select :c, i + 1, 'Taxi', i % 3, 4 from n"), c);
        const int wag0 = db.scalar(QStringLiteral("select min(wag_id) from wagens where wag_bdr_id = :c"), c).toInt();
        // 2,000 rides a day from 06:00 on, one vehicle in ten's rides a route of a head and its
        // members; one ride in 23 not planned on a vehicle.
        const bool pg = db.engine() == platform::Engine::PostgreSQL;
        const QString moment = pg ? QStringLiteral("cast(:first as timestamp) + (i / 2000) * interval '1 day'"
                                                   " + (360 + i % 2000 / 2) * interval '1 minute'")
                                  : QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', :first, (i / 2000) || ' days',"
                                                   " (360 + i % 2000 / 2) || ' minutes')");
        const QString day = pg ? QStringLiteral("date_trunc('day', m)") : QStringLiteral("strftime('%Y-%m-%dT00:00:00.000', m)");
        db.exec(numbers.arg(kRides - 1) + QStringLiteral(
                    ", r(i, m) as (select i, %1 from n)"
                    " insert into planning (pla_bdr_id, pla_datum, pla_tijdstip, pla_tijdstip_locatie, pla_status, pla_soortrit,"
                    " pla_van, pla_route, pla_planning, pla_planning_kavri, pla_lopers, pla_rollers, pla_alarm_soort,"
                    " pla_opmerking, pla_naam_reiziger, pla_ophstraat, pla_ophnummer, pla_ophstad, pla_besstraat, pla_bestnummer,"
                    " pla_beststad, pla_bedrag)"
                    " select :c, %2, m, m, 'W', 'S', case when i % 200 < 20 then i % 2 + 1 else 0 end,"
                    " case when i % 200 < 20 then 1 + i / 200 else 0 end, case when i % 23 = 22 then 0 else :w + i % 200 end,"
                    " i % 200 + 1, 1 + i % 3, i % 2, i % 9, 'Dialyse', 'Reiziger ' || i, 'Damrak', '1', 'Amsterdam',"
                    " 'Neude', '11', 'Utrecht', 24.5 from r")
                    .arg(moment, day),
                {{QStringLiteral(":c"), company}, {QStringLiteral(":w"), wag0},
                 {QStringLiteral(":first"), QDateTime(kFirst, QTime(0, 0))}});
        tx.commit();
        if (pg)
            db.execScript(QStringLiteral("analyze;"));
    }
};

Month &month(platform::Engine engine) { return bench::kept<Month>(engine, false, engine); }

// The raw floor: the month's waiting rides planned on a vehicle, every column the planner's
// ride holds, read once with a bare statement; the number of rows. Not inlined, so that an
// instruction count can be taken of it alone (valgrind --toggle-collect).
[[gnu::noinline]] qint64 readMonthRaw(QSqlQuery &q, int company, bool pg)
{
    const QDateTime from(kFirst, QTime(0, 0)), to(kLast, QTime(23, 59, 59));
    q.bindValue(QStringLiteral(":c"), company);
    q.bindValue(QStringLiteral(":from"), pg ? QVariant(from) : QVariant(from.toString(Qt::ISODateWithMs)));
    q.bindValue(QStringLiteral(":to"), pg ? QVariant(to) : QVariant(to.toString(Qt::ISODateWithMs)));
    return bench::readEveryValue(q);
}

void rawRead(benchmark::State &state, platform::Engine engine)
{
    Month &m = month(engine);
    QSqlQuery q(m.db.handle());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select pla_id, pla_bdr_id, pla_status, pla_soortrit, pla_van, pla_route, pla_ntr, pla_vervoer, pla_planning,"
        " pla_planning_kavri, pla_planning_chauffeur, pla_lsn, pla_reiziger, pla_lopers, pla_rollers, pla_rolstoel,"
        " pla_combineren, pla_alarm_soort, pla_spoed, pla_extern_ritnummer, pla_soortvervoer, pla_soortwagen,"
        " pla_filter, pla_opmerking, pla_naam_reiziger, pla_ophstraat, pla_ophnummer, pla_ophnummertoe,"
        " pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode,"
        " pla_beststad, pla_datum, pla_tijdstip, pla_datumtijd, pla_tijdstip_locatie, pla_tijdstip_bestemmen,"
        " pla_tijdstip_vrijmelden, pla_bedrag from planning where pla_bdr_id = :c and pla_datumtijd >= :from"
        " and pla_datumtijd <= :to and pla_status = 'W' and pla_planning > 0 order by pla_datumtijd, pla_van, pla_id"));
    for (auto _ : state)
        if (readMonthRaw(q, m.company, engine == platform::Engine::PostgreSQL) < kRides * 9 / 10)
            state.SkipWithError("the month's rides were not read");
}

void loadPlanner(benchmark::State &state, platform::Engine engine)
{
    Month &m = month(engine);
    platform::planner::PlannerModel model;
    for (auto _ : state) {
        planningviews::loadVehiclePlanner(m.db, m.company, {kFirst, kLast}, std::nullopt, model);
        benchmark::DoNotOptimize(model.bars().size());
    }
    if (model.resources().size() != 200)
        state.SkipWithError("the planner does not show 200 vehicles");
}

const int registered = [] {
    for (platform::Engine e : bench::engines()) {
        const std::string name = platform::engineName(e);
        benchmark::RegisterBenchmark(("VehiclePlanner/floor_raw_read_month/" + name).c_str(), rawRead, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Iterations(1);
        benchmark::RegisterBenchmark(("VehiclePlanner/load_month_60000_rides/" + name).c_str(), loadPlanner, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Iterations(1);
    }
    return 0;
}();

} // namespace
