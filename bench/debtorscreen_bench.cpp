// The debtor screen ("Klanten") at an office's size: 20,000 active debtors, each with a home and an
// invoice address, on the embedded database and on PostgreSQL (when ZORVAN_TEST_PG is set).
// - OpenScreen: the screen made as its command makes it, its list read and its first debtor
//   shown, painted once at 1280x700, and closed. Goal: 200 ms.
// - OpenScreenFloor: the statements of its list and of its first debtor, bare.
// - MakeOffice: the data alone, made before the others measure.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <invoicing/debtors/frmDebiteuren.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int kDebtors = bench::size(20000, 200);

struct Office {
    bench::BenchDatabase base;
    platform::Db &db;
    platform::PromptRecorder prompts;
    QTemporaryDir dir;
    int company = 0;

    explicit Office(platform::Engine engine) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        platform::Transaction tx(db);
        const QString numbers = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1)");
        db.exec(numbers.arg(2 * kDebtors - 1) + QStringLiteral(
                    " insert into adressen (adr_id, adr_rei_id, adr_straat, adr_huisnummer, adr_postcode, adr_stad, adr_land,"
                    " adr_telefoon) select i + 1, i / 2 + 1, 'Dorpsstraat', '' || (i % 200), '8011 AA', 'Zwolle', 'NL',"
                    " '038-1234567' from n"));
        db.exec(numbers.arg(kDebtors - 1) + QStringLiteral(
                    " insert into reizigers (rei_id, rei_bdr_id, rei_kavri, rei_naam, rei_voornaam, rei_bedrijfsnaam,"
                    " rei_actief, rei_primair, rei_secundair, rei_vervaldagen, rei_email)"
                    " select i + 1, :c, i + 1, 'Debiteur ' || (i * 7919 % 20011), 'Jan', 'Bedrijf', 1, 2 * i + 1, 2 * i + 2,"
                    " 30, 'klant@example.nl' from n"),
                {{QStringLiteral(":c"), company}});
        tx.commit();
        db.execScript(db.engine() == platform::Engine::PostgreSQL ? QStringLiteral("vacuum analyze;") : QStringLiteral("analyze;"));
    }

    void sitDown() { bench::sitDownAt(db, company, dir.path()); }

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

void BM_OpenScreen(benchmark::State &state)
{
    Office &o = office(engineOf(state));
    invoicing::DebtorScreenContext context;
    context.company = o.company;
    context.user = 1;
    context.programFolder = o.dir.path();
    int rows = 0;
    for (auto _ : state) {
        auto *screen = new invoicing::TFDebiteuren(o.db, context);
        screen->resize(1280, 700);
        benchmark::DoNotOptimize(screen->grab());
        rows = screen->rowCount();
        delete screen;
    }
    state.counters["rows"] = rows;
    if (rows != kDebtors)
        state.SkipWithError("the list does not hold every debtor");
}

void BM_OpenScreenFloor(benchmark::State &state)
{
    Office &o = office(engineOf(state));
    const QVariantMap company{{QStringLiteral(":c"), o.company}};
    for (auto _ : state) {
        QSqlQuery list = o.db.exec(QStringLiteral("select rei_id, rei_zoeknaam, rei_kavri, rei_naam, rei_latitude,"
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
        QSqlQuery row = o.db.exec(QStringLiteral("select * from reizigers where rei_id = :r and rei_bdr_id = :c"),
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
BENCHMARK(BM_OpenScreen)->Apply(engines)->Iterations(bench::iterations(3));
BENCHMARK(BM_OpenScreenFloor)->Apply(engines);

} // namespace
