// The debtor screen ("Klanten") at an office's size: an office's year (tests/support/officeyear.h:
// 20,000 active debtors, each with a home and an invoice address, their 200,000 rides and 200,000
// invoices), on the embedded database and on PostgreSQL (when ZORVAN_TEST_PG is set). The screen
// measures on a connection of its own, made after the year was written, as a session starts.
// - OpenScreen: the screen made as its command makes it, its list read and its first debtor
//   shown, painted once at 1280x700, and closed. Goal: 200 ms.
// - FirstOpenScreen: the same, the first time in the process and on its connection, with the
//   memory it adds; run it alone.
// - OpenScreenFloor: the statements of its list and of its first debtor, bare.
// - MakeOffice: the data alone, made before the others measure.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <officeyear.h>

#include <invoicing/debtors/frmDebiteuren.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QSqlQuery>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <benchmark/benchmark.h>

namespace {

const testsupport::OfficeYearSize kSize = bench::tiny() ? testsupport::OfficeYearSize::small() : testsupport::OfficeYearSize();

struct Office {
    bench::BenchDatabase base;
    platform::Db &db;
    platform::PromptRecorder prompts;
    QTemporaryDir dir;
    int company = 0;
    // The workstation's own connection, made after the year was written.
    std::optional<platform::Db> session;

    explicit Office(platform::Engine engine) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        testsupport::fillOfficeYear(db, company, kSize);
        session.emplace(db.clone());
    }

    void sitDown() { bench::sitDownAt(*session, company, dir.path()); }

    ~Office() { shell::session().reset(); }
};

Office &office(platform::Engine engine)
{
    Office &o = bench::kept<Office>(engine, false, engine);
    o.sitDown();
    return o;
}

platform::Engine engineOf(const benchmark::State &state) { return bench::engines().at(int(state.range(0))); }

// Makes the office before the measured benchmarks run, so that an instruction count of one
// benchmark function (callgrind's --toggle-collect) holds its own work alone.
void BM_MakeOffice(benchmark::State &state)
{
    Office &o = office(engineOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(o.company);
}

// The screen made as its command makes it, painted at 1280x700 and closed, `state`'s iterations
// times; the rows of its list.
int openScreens(benchmark::State &state, Office &o)
{
    invoicing::DebtorScreenContext context;
    context.company = o.company;
    context.user = 1;
    context.programFolder = o.dir.path();
    int rows = 0;
    for (auto _ : state) {
        auto *screen = new invoicing::TFDebiteuren(*o.session, context);
        screen->resize(1280, 700);
        benchmark::DoNotOptimize(screen->grab());
        rows = screen->rowCount();
        delete screen;
    }
    return rows;
}

void BM_OpenScreen(benchmark::State &state)
{
    Office &o = office(engineOf(state));
    const int rows = openScreens(state, o);
    state.counters["rows"] = rows;
    if (rows != kSize.debtors)
        state.SkipWithError("the list does not hold every debtor");
}

// The first opening in the process and on its connection, with the memory it adds: run it alone
// (--benchmark_filter='MakeOffice|FirstOpenScreen').
void BM_FirstOpenScreen(benchmark::State &state)
{
    Office &o = office(engineOf(state));
    const double before = bench::residentMb();
    openScreens(state, o);
    state.counters["rss_mb"] = bench::residentMb() - before;
}

void BM_OpenScreenFloor(benchmark::State &state)
{
    Office &o = office(engineOf(state));
    const QVariantMap company{{QStringLiteral(":c"), o.company}};
    for (auto _ : state) {
        QSqlQuery list = o.session->exec(QStringLiteral("select rei_id, rei_zoeknaam, rei_kavri, rei_naam, rei_latitude,"
                                                  " rei_longitude, rei_gps_datum from reizigers where rei_bdr_id = :c"
                                                  " and rei_actief = 1 order by rei_zoeknaam, rei_id"),
                                   company);
        QVariant first;
        while (list.next()) {
            if (!first.isValid())
                first = list.value(0);
            for (int c = 1; c < 7; ++c)
                benchmark::DoNotOptimize(list.value(c));
        }
        QSqlQuery row = o.session->exec(QStringLiteral("select * from reizigers where rei_id = :r and rei_bdr_id = :c"),
                                  {{QStringLiteral(":r"), first}, {QStringLiteral(":c"), o.company}});
        while (row.next())
            benchmark::DoNotOptimize(row.value(0));
    }
}

void engines(benchmark::internal::Benchmark *b)
{
    b->ArgName("engine");
    for (int e = 0; e < int(bench::engines().size()); ++e)
        b->Arg(e);
    b->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(3))->ReportAggregatesOnly(true);
}

BENCHMARK(BM_MakeOffice)->Apply(engines)->Iterations(1);
BENCHMARK(BM_FirstOpenScreen)->Apply(engines)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_OpenScreen)->Apply(engines)->Iterations(bench::iterations(3));
BENCHMARK(BM_OpenScreenFloor)->Apply(engines);

} // namespace
