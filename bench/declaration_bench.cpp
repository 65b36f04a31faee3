// A month of care rides declared: the declaration's rides read with their debtors, addresses and
// vehicles, the Vektis file built and written, and the declaration's figures stored.
// - BM_DeclareRides: 20,000 rides of 2,000 debtors in one declaration. Goal: under 3 s on
//   PostgreSQL. Also a quarter and four times as many rides and debtors (scale 1, 4 and 16; the
//   goal's month is scale 4): four times the rides may cost at most 4.5 times as much.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <invoicing/declarations/declarationstore.h>

#include <platform/db.h>
#include <platform/exportfile.h>

#include <benchmark/benchmark.h>

#include <QDir>

#include <chrono>

namespace {

// Scale 4 is the month of the goal.
int ridesAt(int scale) { return bench::size(20000, 200) * scale / 4; }
int debtorsAt(int scale) { return bench::size(2000, 20) * scale / 4; }

struct DeclarationData {
    std::unique_ptr<bench::BenchDatabase> base;
    int company = 0;
    int declaration = 0;
};

DeclarationData &declarationData(platform::Engine engine, int scale)
{
    // Kept until the application ends (their connections must not outlive it), then removed
    // with their files.
    DeclarationData &d = bench::kept<DeclarationData>(std::pair{engine, scale}, false);
    if (d.base)
        return d;
    d.base = std::make_unique<bench::BenchDatabase>(engine);
    platform::Db &db = *d.base->db;
    d.company = bench::installProgram(db);
    const QVariant c = d.company;
    const qint64 set = db.insert(QStringLiteral("insert into vektis (vek_bdr_id, vek_uzovi, vek_zorgverlener)"
                                                " values (:c, 3311, '654321') returning vek_id"),
                                 {{QStringLiteral(":c"), c}});
    d.declaration = int(db.insert(
        QStringLiteral("insert into vektisvoorloop (vk1_bdr_id, vk1_vek_id, vk1_begindatum, vk1_einddatum, vk1_dagtekening,"
                       " vk1_factuurnummer) values (:c, :v, :b, :e, :e, 'REF') returning vk1_id"),
        {{QStringLiteral(":c"), c}, {QStringLiteral(":v"), set},
         {QStringLiteral(":b"), QDateTime(QDate(2026, 11, 1), QTime(0, 0))},
         {QStringLiteral(":e"), QDateTime(QDate(2026, 11, 30), QTime(0, 0))}}));
    platform::Transaction tx(db);
    QList<qint64> debtors;
    const int debtorCount = debtorsAt(scale), rides = ridesAt(scale);
    for (int i = 1; i <= debtorCount; ++i) {
        const qint64 address = db.insert(QStringLiteral("insert into adressen (adr_postcode, adr_huisnummer)"
                                                        " values ('1234 AB', :n) returning adr_id"),
                                         {{QStringLiteral(":n"), QString::number(i % 300 + 1)}});
        debtors << db.insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_voorletters, rei_bsn,"
                                            " rei_uzovi, rei_zf_nummer, re_geslacht, rei_gebdatum, rei_primair)"
                                            " values (:c, :k, :n, 'A.', '123456782', 3311, :z, 1, :g, :a) returning rei_id"),
                             {{QStringLiteral(":c"), c}, {QStringLiteral(":k"), i},
                              {QStringLiteral(":n"), QStringLiteral("Reiziger %1").arg(i)},
                              {QStringLiteral(":z"), QString::number(100000 + i)},
                              {QStringLiteral(":g"), QDateTime(QDate(1950, 1, 1 + i % 28), QTime(0, 0))},
                              {QStringLiteral(":a"), address}});
    }
    QSqlQuery ride = db.prepare(QStringLiteral(
        "insert into planning (pla_bdr_id, pla_vektis, pla_reiziger, pla_datum, pla_tijdstip, pla_ophstraat, pla_ophnummer,"
        " pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad, pla_km_sqr,"
        " pla_bedrag_2, pla_btw_perc) values (:c, :v, :r, :d, :t, 'Dorpsstraat', '1', '1234 AB', 'Amsterdam',"
        " 'Ziekenhuisweg', '100', '5678 CD', 'Utrecht', 12.5, 25, 9)"));
    for (int i = 0; i < rides; ++i) {
        const QDateTime at(QDate(2026, 11, 1 + i % 30), QTime(8 + i % 10, 0));
        ride.bindValue(QStringLiteral(":c"), c);
        ride.bindValue(QStringLiteral(":v"), d.declaration);
        ride.bindValue(QStringLiteral(":r"), debtors.at(i % debtorCount));
        ride.bindValue(QStringLiteral(":d"), QDateTime(at.date(), QTime(0, 0)));
        ride.bindValue(QStringLiteral(":t"), at);
        db.exec(ride);
    }
    tx.commit();
    db.execScript(db.engine() == platform::Engine::PostgreSQL
                      ? QStringLiteral("vacuum analyze planning;\nvacuum analyze reizigers;\nvacuum analyze adressen;")
                      : QStringLiteral("analyze;"));
    return d;
}

void BM_DeclareRides(benchmark::State &state)
{
    using namespace invoicing::declarations;
    const int scale = int(state.range(1));
    DeclarationData &d = declarationData(bench::engines().at(int(state.range(0))), scale);
    platform::Db &db = *d.base->db;
    const QString path = QDir(d.base->folder()).filePath(QStringLiteral("declaration.001"));
    double seconds = 0;
    int records = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Declaration declaration = *invoicing::declarations::declaration(db, d.company, d.declaration);
        const QList<DeclaredRide> rides = declaredRides(db, d.company, d.declaration);
        const BuiltFile file = buildVektisFile(declaration, parameterSet(db, d.company, declaration.vk1_vek_id).value_or(ParameterSet{}),
                                               rides, {.vendorCode = QStringLiteral("123456")});
        platform::ExportFile out;
        out.addLines(file.lines);
        if (!file.ok() || !out.write(path).isEmpty())
            state.SkipWithError("the declaration was not written");
        storeWrittenFile(db, d.company, d.declaration, path, file, QDate::currentDate());
        records = int(file.lines.size());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rides"] = ridesAt(scale);
    state.counters["records"] = records;
    state.counters["s_per_run"] = seconds / double(state.iterations());
}
BENCHMARK(BM_DeclareRides)->Apply([](benchmark::internal::Benchmark *b) { bench::engineAndScales(b, 4); })->Iterations(1)->Repetitions(bench::repetitions(5))->Unit(benchmark::kMillisecond);

} // namespace
