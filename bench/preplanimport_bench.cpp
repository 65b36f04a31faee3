// Importing the pre-planning of 4 weeks for 150 vehicles from a worksheet: one row per vehicle
// and week with a begin and end time on every weekday (4,200 blocks), each vehicle given by its
// fleet number and each driver by his staff number. On the embedded database and on PostgreSQL
// (when ZORVAN_TEST_PG is set); the goal is under 3 s on PostgreSQL.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <fleet/preplanning/preplanimport.h>

#include <platform/db.h>
#include <platform/workbook.h>

#include <benchmark/benchmark.h>

namespace {

const int kVehicles = bench::size(150, 5);
constexpr int kWeeks = 4;

platform::Worksheet worksheet()
{
    platform::Worksheet s;
    s.name = QStringLiteral("Blad1");
    s.columns = {"vpw_wag_id", "jaar_week", "vpw_wag_kavri", "vpw_chf_kavri", "vpw_omschrijving", "vpw_pauze_minuten"};
    for (const char *day : {"ma", "di", "wo", "do", "vr", "za", "zo"})
        s.columns << QLatin1String(day) + QStringLiteral("_begin") << QLatin1String(day) + QStringLiteral("_eind");
    for (int w = 0; w < kWeeks; ++w)
        for (int v = 0; v < kVehicles; ++v) {
            QStringList row{QString(), QStringLiteral("2026-%1").arg(10 + w), QString::number(100 + v),
                            QString::number(500 + v), QStringLiteral("Dienst %1").arg(v), QStringLiteral("30")};
            for (int d = 0; d < 7; ++d)
                row << QStringLiteral("%1:00").arg(6 + v % 8, 2, 10, QLatin1Char('0')) << QStringLiteral("22:30");
            s.rows << row;
        }
    return s;
}

void BM_ImportFourWeeksOf150Vehicles(benchmark::State &state)
{
    const platform::Engine engine = bench::engines().value(int(state.range(0)));
    const platform::Worksheet sheet = worksheet();
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchDatabase base(engine);
        platform::Db &db = *base.db;
        const int company = bench::installProgram(db);
        {
            platform::Transaction tx(db);
            for (int v = 0; v < kVehicles; ++v) {
                db.insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_zoeker) values (:c, :k, 1, :z)"
                                         " returning wag_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":k"), 100 + v},
                           {QStringLiteral(":z"), QStringLiteral("Wagen %1").arg(v)}});
                db.insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_actief, chf_naam, chf_zoeknaam)"
                                         " values (:c, :k, 1, :n, :n) returning chf_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":k"), 500 + v},
                           {QStringLiteral(":n"), QStringLiteral("Chauffeur %1").arg(v)}});
            }
            tx.commit();
        }
        state.ResumeTiming();
        const fleet::preplan::ImportResult result = fleet::preplan::importSheet(db, company, sheet, QDate(2026, 3, 1));
        state.PauseTiming();
        if (result.refusal || result.stored != kVehicles * kWeeks * 7)
            state.SkipWithError(qPrintable(result.refusal.value_or(QStringLiteral("not every block was stored"))));
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ImportFourWeeksOf150Vehicles)
    ->DenseRange(0, int(bench::engines().size()) - 1, 1)
    ->ArgNames({"engine"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

} // namespace
