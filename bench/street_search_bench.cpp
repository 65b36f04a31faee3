// The street searches of the address entry on a national street register of 500,000 rows,
// through the functions the entry calls: a postcode with its house number, the street box's
// codes ("=" part of a street and of a place, "+" a street's beginning within a place) and the
// street search dialog (part of a street, of a place, of a postcode, of a municipality). The
// goal is a median under 5 ms on both engines.
#include "benchdatabase.h"
#include "benchsize.h"

#include <app/programschema.h>

#include <intake/address/addressstore.h>
#include <intake/geo/services.h>
#include <webservices/services.h>

#include <platform/schema.h>

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const int kRows = bench::size(500000, 5000);

QString streetName(int i)
{
    static const char *const first[] = {"Dorps", "Kerk", "Molen", "School", "Stations", "Hoog", "Nieuwe", "Oude",
                                        "Linden", "Eiken", "Beuken", "Wilgen", "Rozen", "Tulpen", "Prinses", "Konings"};
    static const char *const last[] = {"straat", "weg", "laan", "plein", "singel", "kade", "dijk", "pad"};
    return QStringLiteral("%1%2 %3").arg(QLatin1String(first[i % 16]), QLatin1String(last[(i / 16) % 8])).arg(i % 997);
}

QString city(int i) { return QStringLiteral("Plaats %1").arg(i % 2500); }

// One register per engine, filled once for all benchmarks.
void fillRegister(platform::Db &db)
{
    platform::applySchema(db, app::programSchema());
    platform::Transaction tx(db);
    // The test server commits without waiting for its log; a vacuum marks pages all-visible
    // only once their rows' commit is written, so the fill's commit waits, as a server set up
    // for an office does.
    if (db.engine() == platform::Engine::PostgreSQL)
        db.execScript(QStringLiteral("set local synchronous_commit = on;"));
    QSqlQuery q = db.prepare(QStringLiteral(
        "insert into straten (str_straatnaam, str_plaatsnaam, str_gemeentenaam, str_wijkcode, str_lettercombinatie,"
        " str_huisnr_van, str_huisnr_tm, str_reeksindicatie, str_zone, str_taxizone)"
        " values (:s, :c, :c, :d, :l, :f, :t, :r, 0, 0)"));
    for (int i = 0; i < kRows; ++i) {
        // Every postcode holds both series of a few streets; 9000 digit groups x 26 x 26 letters.
        const int code = i / 2;
        q.bindValue(QStringLiteral(":s"), streetName(code % 40000));
        q.bindValue(QStringLiteral(":c"), city(code / 100));
        q.bindValue(QStringLiteral(":d"), QString::number(1000 + code / 676 % 9000));
        q.bindValue(QStringLiteral(":l"), QString(QChar('A' + code / 26 % 26)) + QChar('A' + code % 26));
        q.bindValue(QStringLiteral(":f"), i % 2 == 0 ? 2 : 1);
        q.bindValue(QStringLiteral(":t"), i % 2 == 0 ? 98 : 99);
        q.bindValue(QStringLiteral(":r"), i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        db.exec(q);
    }
    tx.commit();
    // The register as an office has it: loaded once and then seldom written, so the server's
    // autovacuum has marked its pages all-visible, which lets a walk of an index read the
    // index alone.
    if (db.engine() == platform::Engine::PostgreSQL)
        db.execScript(QStringLiteral("vacuum analyze straten, stratenwaarden;"));
}

platform::Db &registerDb(platform::Engine engine)
{
    return *bench::kept<bench::FilledDatabase>(engine, false, engine, fillRegister).db;
}

platform::Engine engineOf(const benchmark::State &state) { return bench::engines().at(int(state.range(0))); }

void BM_StreetByPostcode(benchmark::State &state)
{
    platform::Db &db = registerDb(engineOf(state));
    int i = 0;
    for (auto _ : state) {
        const int code = (i++ * 7919) % (kRows / 2);
        const auto hit = intake::streetByPostcode(db, QString::number(1000 + code / 676 % 9000),
                                                  QString(QChar('A' + code / 26 % 26)) + QChar('A' + code % 26), 14);
        if (!hit)
            state.SkipWithError("postcode not found");
        benchmark::DoNotOptimize(hit);
    }
}

// A street's name without its first letters, with the first digit of its number: a few
// hundred streets across the country, as a dispatcher types part of a name.
QString streetPart(int i)
{
    const QString name = streetName(i % 40000);
    return name.mid(3, name.indexOf(QLatin1Char(' ')) - 2) + QString::number(i % 9 + 1);
}

void BM_StreetAndPlaceCode(benchmark::State &state)
{
    platform::Db &db = registerDb(engineOf(state));
    int i = 0;
    for (auto _ : state) {
        const int code = (i++ * 7919) % (kRows / 2);
        // "=enlaan 4 ats 12": part of the street, part of the place.
        intake::PrefixCode p;
        p.kind = intake::PrefixCode::Kind::StreetAndCity;
        p.street = streetName(code % 40000).mid(3, 6);
        p.city = city(code / 100).mid(4);
        const QList<intake::StreetHit> hits = intake::streetsForPrefix(db, p);
        if (hits.isEmpty())
            state.SkipWithError("no street");
        benchmark::DoNotOptimize(hits);
    }
}

void BM_SearchDialog(benchmark::State &state)
{
    platform::Db &db = registerDb(engineOf(state));
    const int method = int(state.range(1));
    int i = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        const int code = (i++ * 104729) % (kRows / 2);
        intake::StreetSearch s;
        s.method = method;
        switch (method) {
        case 0: s.straat = streetPart(code); break;
        case 1: s.straat = streetName(code % 40000).mid(2, 5); s.stad = city(code / 100).mid(3); break;
        case 2: s.cijfers = QString::number(1000 + code / 676 % 9000); s.letters = QString(QChar('A' + code / 26 % 26)); break;
        default: s.straat = streetPart(code); s.gemeente = QStringLiteral("aats"); break;
        }
        const QList<intake::StreetHit> hits = intake::searchStreets(db, s);
        if (hits.isEmpty())
            state.SkipWithError("no street");
        found += hits.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = benchmark::Counter(double(found) / double(std::max(i, 1)));
}

void BM_StreetStartInCity(benchmark::State &state)
{
    platform::Db &db = registerDb(engineOf(state));
    int i = 0;
    for (auto _ : state) {
        const int code = (i++ * 104729) % (kRows / 2);
        intake::PrefixCode p;
        p.kind = intake::PrefixCode::Kind::StreetStart;
        p.street = streetName(code % 40000).left(6);
        p.city = city(code / 100);
        const QList<intake::StreetHit> hits = intake::streetsForPrefix(db, p);
        if (hits.isEmpty())
            state.SkipWithError("no street in the city");
        benchmark::DoNotOptimize(hits);
    }
}

// The dialog's street-only search as a dispatcher types it, from a few hundred to tens of
// thousands of hits: the first screenful (what the dialog reads before it shows the list),
// and the whole list up to the dialog's 5000 (what it read before). The raw floor reads a
// screenful of rows by their keys with a bare statement.
const char *const kStreetOnly[] = {"sstraat 4", "kerkstraat", "straat 4", "straat"};

void BM_StreetOnlyFirstScreen(benchmark::State &state)
{
    platform::Db &db = registerDb(engineOf(state));
    const QString text = QLatin1String(kStreetOnly[state.range(1)]);
    const int rows = int(state.range(2));
    for (auto _ : state) {
        const QList<intake::StreetHit> hits = intake::searchStreets(db, {0, text}, rows);
        if (hits.isEmpty())
            state.SkipWithError("no street");
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = db.scalar(QStringLiteral("select count(*) from straten where lower(str_straatnaam) like :t"),
                                       {{QStringLiteral(":t"), QLatin1Char('%') + text + QLatin1Char('%')}})
                                 .toDouble();
}

void BM_FloorScreenfulByKey(benchmark::State &state)
{
    platform::Db &db = registerDb(engineOf(state));
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select str_id, str_wijkcode, str_lettercombinatie, str_straatnaam, str_plaatsnaam,"
                             " str_gemeentenaam, str_provincienaam, str_huisnr_van, str_huisnr_tm, str_zone, str_taxizone"
                             " from straten where str_id >= :from order by str_id limit :n"));
    int i = 0;
    for (auto _ : state) {
        q.bindValue(QStringLiteral(":from"), (i++ * 7919) % (kRows - intake::kStreetSearchPage));
        q.bindValue(QStringLiteral(":n"), intake::kStreetSearchPage);
        q.exec();
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 11; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        if (n != intake::kStreetSearchPage)
            state.SkipWithError("a screenful was not read");
    }
}

void streetOnly(benchmark::internal::Benchmark *b)
{
    for (int e = 0; e < bench::engines().size(); ++e)
        for (int t = 0; t < int(std::size(kStreetOnly)); ++t)
            for (int rows : {intake::kStreetSearchPage, 5000})
                b->Args({e, t, rows});
    b->ArgNames({"engine", "text", "rows"});
    b->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->MinTime(bench::minTime(0.2));
}

void engines(benchmark::internal::Benchmark *b)
{
    for (int e = 0; e < bench::engines().size(); ++e)
        b->Arg(e);
    b->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->MinTime(bench::minTime(0.2));
}

BENCHMARK(BM_StreetByPostcode)->Apply(engines);
BENCHMARK(BM_StreetAndPlaceCode)->Apply(engines);
BENCHMARK(BM_StreetStartInCity)->Apply(engines);

// The dialog's four methods: street; street and place; postcode; street and municipality.
void dialogMethods(benchmark::internal::Benchmark *b)
{
    for (int e = 0; e < bench::engines().size(); ++e)
        for (int m = 0; m < 4; ++m)
            b->Args({e, m});
    b->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->MinTime(bench::minTime(0.2));
}
BENCHMARK(BM_SearchDialog)->Apply(dialogMethods);
BENCHMARK(BM_FloorScreenfulByKey)->Apply(engines);
BENCHMARK(BM_StreetOnlyFirstScreen)->Apply(streetOnly);

} // namespace
