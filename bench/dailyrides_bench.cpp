// The daily rides of 2,000 standing rides (Monday to Friday at their own times) for the 14 days
// of the default horizon: 20,000 rides, by the producer the database side runs, on the embedded
// database and on PostgreSQL (when ZORVAN_TEST_PG is set). The goal is under 5 s on PostgreSQL.
// The raw floor has the database copy the templates into as many rides itself.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <intake/services.h>
#include <rideadmin/services.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <benchmark/benchmark.h>

namespace {

const int kStandingRides = bench::size(2000, 20);
constexpr int kHorizonDays = 14;
// A Monday, so the horizon holds two working weeks.
const QDate kMonday(2030, 1, 7);

void addStandingRides(platform::Db &db, int company)
{
    platform::Transaction tx(db);
    for (int i = 0; i < kStandingRides; ++i) {
        const QTime time(6 + i % 12, (i * 7) % 60);
        const int templ = intake::insertRide(db, {{QStringLiteral("pla_bdr_id"), company},
                                                  {QStringLiteral("pla_soortrit"), QStringLiteral("#")},
                                                  {QStringLiteral("pla_status"), QStringLiteral("W")},
                                                  {QStringLiteral("pla_reiziger"), 1000 + i},
                                                  {QStringLiteral("pla_naam_reiziger"), QStringLiteral("Reiziger %1").arg(i)},
                                                  {QStringLiteral("pla_ophstraat"), QStringLiteral("Straat %1").arg(i % 300)},
                                                  {QStringLiteral("pla_ophstad"), QStringLiteral("Zwolle")},
                                                  {QStringLiteral("pla_besstraat"), QStringLiteral("Laan %1").arg(i % 200)},
                                                  {QStringLiteral("pla_beststad"), QStringLiteral("Kampen")},
                                                  {QStringLiteral("pla_datum"), QDateTime(kMonday, QTime(0, 0))},
                                                  {QStringLiteral("pla_tijdstip"), QDateTime(kMonday, time)},
                                                  {QStringLiteral("pla_bedrag"), 15.5}});
        rideadmin::Schedule s;
        s.ntr_pla_id = templ;
        for (int d = 0; d < 7; ++d) {
            s.dagen[d] = d < 5 ? 1 : 0;
            s.tijden[d] = time;
        }
        s.ntr_vanaf = kMonday;
        s.ntr_tot = kMonday.addDays(90);
        s.ntr_laatste = kMonday.addDays(-1);
        s.ntr_actief = 1;
        s.ntr_xmltag = company;
        rideadmin::saveSchedule(db, s);
    }
    tx.commit();
}

void BM_DailyRidesOfTwoThousandStandingRides(benchmark::State &state)
{
    const platform::Engine engine = bench::engines().value(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchDatabase base(engine);
        platform::Db &db = *base.db;
        const int company = bench::installProgram(db);
        addStandingRides(db, company);
        state.ResumeTiming();
        const platform::JobReport report =
            rideadmin::makeDailyRides(db, company, QDateTime(kMonday, QTime(5, 0)), kHorizonDays);
        state.PauseTiming();
        if (report.made != kStandingRides * 10 || !report.refused.isEmpty())
            state.SkipWithError(qPrintable(QStringLiteral("%1 ritten gemaakt, %2 geweigerd")
                                               .arg(report.made)
                                               .arg(report.refused.size())));
        state.ResumeTiming();
    }
}

// The raw floor: the database itself writes the same number of rides, ten copies of every
// template in one transaction, without the producer's claims, pricing or values from outside.
void BM_RawFloor(benchmark::State &state)
{
    const platform::Engine engine = bench::engines().value(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchDatabase base(engine);
        platform::Db &db = *base.db;
        const int company = bench::installProgram(db);
        addStandingRides(db, company);
        const platform::RowWriter writer(db, QStringLiteral("planning"), QStringLiteral("pla_id"));
        QStringList columns;
        for (const QString &c : writer.columns())
            if (writer.isWritable(c) && c != QLatin1String("pla_id"))
                columns << c;
        const QString list = columns.join(QLatin1String(", "));
        const QVariant last = db.scalar(QStringLiteral("select max(pla_id) from planning"));
        state.ResumeTiming();
        platform::Transaction tx(db);
        for (int day = 0; day < 10; ++day)
            db.exec(QStringLiteral("insert into planning (%1) select %1 from planning where pla_bdr_id = :c"
                                   " and pla_soortrit = '#' and pla_id <= :last order by pla_id")
                        .arg(list),
                    {{QStringLiteral(":c"), company}, {QStringLiteral(":last"), last}});
        tx.commit();
        state.PauseTiming();
        const int made = db.scalar(QStringLiteral("select count(*) from planning where pla_id > :last"),
                                   {{QStringLiteral(":last"), last}}).toInt();
        if (made != kStandingRides * 10)
            state.SkipWithError(qPrintable(QStringLiteral("%1 ritten").arg(made)));
        state.ResumeTiming();
    }
}

BENCHMARK(BM_RawFloor)
    ->DenseRange(0, int(bench::engines().size()) - 1, 1)
    ->ArgNames({"engine"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_DailyRidesOfTwoThousandStandingRides)
    ->DenseRange(0, int(bench::engines().size()) - 1, 1)
    ->ArgNames({"engine"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

} // namespace
