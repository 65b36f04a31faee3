// The debtor search dialog over a company with 100,000 debtors, through the list the dialog
// shows: opening the standard list with its first page, moving to the first name that begins
// with a typed text, and the wildcard search on a part of a name or company name. The goal is
// under 20 ms on both engines. Each on a table cleaned by the server after it was filled
// (rewritten:0), and on one whose rows were all written again since (rewritten:1).
#include "benchdatabase.h"
#include "benchsize.h"

#include <app/programschema.h>
#include <invoicing/debtors/debtorsearchmodel.h>

#include <platform/schema.h>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const int kDebtors = bench::size(100000, 5000);
constexpr int kCompany = 1;

QString nameOf(int i)
{
    static const char *const names[] = {"Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "Mulder", "Bos",
                                        "Vos", "Peters", "Hendriks", "Dekker", "Brouwer", "van Dijk", "Janssen", "Kok"};
    return QStringLiteral("%1 %2").arg(QLatin1String(names[i % 16])).arg(i * 7919 % kDebtors);
}

// One company of debtors per engine, each with a home address; every tenth inactive.
void fillDebtors(platform::Db &db)
{
    platform::applySchema(db, app::programSchema());
    platform::Transaction tx(db);
    QSqlQuery debtor = db.prepare(QStringLiteral(
        "insert into reizigers (rei_id, rei_bdr_id, rei_kavri, rei_naam, rei_bedrijfsnaam, rei_actief, rei_primair,"
        " rei_bsn) values (:id, :c, :id, :n, :b, :a, :id, '123456782')"));
    QSqlQuery address = db.prepare(QStringLiteral(
        "insert into adressen (adr_id, adr_rei_id, adr_straat, adr_huisnummer, adr_stad, adr_telefoon)"
        " values (:id, :id, 'Dorpsstraat', :h, 'Zwolle', '038-1234567')"));
    for (int i = 1; i <= kDebtors; ++i) {
        debtor.bindValue(QStringLiteral(":id"), i);
        debtor.bindValue(QStringLiteral(":c"), kCompany);
        debtor.bindValue(QStringLiteral(":n"), nameOf(i));
        debtor.bindValue(QStringLiteral(":b"), QStringLiteral("Bedrijf %1").arg(i % 5000));
        debtor.bindValue(QStringLiteral(":a"), i % 10 == 0 ? 0 : 1);
        db.exec(debtor);
        address.bindValue(QStringLiteral(":id"), i);
        address.bindValue(QStringLiteral(":h"), QString::number(i % 200));
        db.exec(address);
    }
    tx.commit();
    if (db.engine() == platform::Engine::PostgreSQL)
        db.execScript(QStringLiteral("vacuum analyze reizigers;\nvacuum analyze adressen;"));
    else
        db.execScript(QStringLiteral("analyze;"));
}

// The same debtors, every row written again after the server's cleaning: as a table is between
// two of its runs, its pages not marked all-visible, so that reading the name index alone is no
// use on PostgreSQL and every entry read costs a visit to its row.
void fillRewrittenDebtors(platform::Db &db)
{
    fillDebtors(db);
    db.exec(QStringLiteral("update reizigers set rei_bsn = rei_bsn"));
}

platform::Db &debtorDb(platform::Engine engine, bool rewritten)
{
    return *bench::kept<bench::FilledDatabase>(std::pair{engine, rewritten}, false, engine,
                                              rewritten ? fillRewrittenDebtors : fillDebtors)
                .db;
}

platform::Db &debtorDb(const benchmark::State &state)
{
    return debtorDb(bench::engines().at(int(state.range(0))), state.range(1) == 1);
}

void BM_OpenStandardList(benchmark::State &state)
{
    platform::Db &db = debtorDb(state);
    invoicing::DebtorSearchModel model(db, kCompany);
    for (auto _ : state) {
        model.openStandard();
        benchmark::DoNotOptimize(model.row(0));
    }
    state.counters["rows"] = model.rowCount();
}

void BM_LocateTypedName(benchmark::State &state)
{
    platform::Db &db = debtorDb(state);
    invoicing::DebtorSearchModel model(db, kCompany);
    model.openStandard();
    int i = 0;
    for (auto _ : state) {
        // Every tenth debtor is inactive, so not in the standard list.
        int k = i++ * 31 + 1;
        if (k % 10 == 0)
            ++k;
        const QString typed = nameOf(k).left(9);
        const int at = model.locate(typed);
        if (at < 0)
            state.SkipWithError("name not found");
        benchmark::DoNotOptimize(model.row(at));
    }
}

void BM_WildcardSearch(benchmark::State &state)
{
    platform::Db &db = debtorDb(state);
    invoicing::DebtorSearchModel model(db, kCompany);
    int i = 0;
    for (auto _ : state) {
        model.openWildcard(QStringLiteral("drijf %1").arg(1000 + i++ % 4000));
        if (model.rowCount() == 0)
            state.SkipWithError("nothing found");
        benchmark::DoNotOptimize(model.row(0));
    }
}

void engineArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"engine", "rewritten"});
    for (int e = 0; e < int(bench::engines().size()); ++e)
        for (int rewritten : {0, 1})
            b->Args({e, rewritten});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OpenStandardList)->Apply(engineArgs);
BENCHMARK(BM_LocateTypedName)->Apply(engineArgs);
BENCHMARK(BM_WildcardSearch)->Apply(engineArgs);

} // namespace
