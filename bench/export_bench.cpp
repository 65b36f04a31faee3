// The accounting exports of a month of 50,000 journal rows: each format's whole run (the rows
// selected, the files built and written), not made final, so every repetition writes the same
// files. Goal: under 2 s for each format on PostgreSQL. Each format also runs on a quarter and on
// four times that month (scale 1, 4 and 16; the month is scale 4): four times the rows may cost
// at most 4.5 times as much.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <invoicing/exports/afasexport.h>
#include <invoicing/exports/csvexport.h>
#include <invoicing/exports/exactexport.h>
#include <invoicing/exports/kingexport.h>
#include <invoicing/exports/tripexport.h>

#include <platform/db.h>
#include <platform/money.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


namespace {

// Three journal rows an invoice: receivable, revenue, VAT. Scale 4 is the month of 50,000 rows.
int invoicesAt(int scale) { return bench::size(16667, 100) * scale / 4; }
const QDate kFrom(2026, 3, 1), kTo(2026, 3, 31);

struct JournalData {
    std::unique_ptr<bench::BenchDatabase> base;
    int company = 0;
    QTemporaryDir out;
};

// One company with 1,000 debtors, each with an address, and a month of invoices in the journal.
JournalData &journalData(platform::Engine engine, int scale)
{
    // Kept until the application ends (their connections must not outlive it), then removed
    // with their files.
    JournalData &d = bench::kept<JournalData>(std::pair{engine, scale}, false);
    if (d.base)
        return d;
    d.base = std::make_unique<bench::BenchDatabase>(engine);
    platform::Db &db = *d.base->db;
    d.company = bench::installProgram(db);
    const QVariantMap company{{QStringLiteral(":c"), d.company}};
    db.exec(QStringLiteral("insert into btw (btw_id, btw_omschrijving, btw_perc, btw_actief) values ('L', 'Laag', 9, 1)"));
    db.exec(QStringLiteral("insert into grootboeken (gro_bdr_id, gro_grootboek, gro_omschrijving) values (:c, '8000', 'Omzet')"),
            company);
    platform::Transaction tx(db);
    QList<qint64> debtors;
    for (int i = 1; i <= 1000; ++i) {
        const qint64 rei = db.insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_actief)"
                                                    " values (:c, :k, :n, 1) returning rei_id"),
                                     {{QStringLiteral(":c"), d.company}, {QStringLiteral(":k"), 1000 + i},
                                      {QStringLiteral(":n"), QStringLiteral("Debiteur %1").arg(i)}});
        const qint64 adr = db.insert(QStringLiteral("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_postcode,"
                                                    " adr_stad, adr_land) values (:r, 'Stationsweg', '1', '7411 HJ', 'Deventer',"
                                                    " 'NL') returning adr_id"),
                                     {{QStringLiteral(":r"), rei}});
        db.exec(QStringLiteral("update reizigers set rei_primair = :a, rei_secundair = :a where rei_id = :r"),
                {{QStringLiteral(":a"), adr}, {QStringLiteral(":r"), rei}});
        debtors << rei;
    }
    QSqlQuery row = db.prepare(QStringLiteral(
        "insert into journaalposten (jou_bdr_id, jou_opd_id, jou_factuur, jou_datum_factuur, jou_datum_verval, jou_soort,"
        " jou_bedrag, jou_grootboek, jou_btw_code, jou_debiteur, jou_debiteur_kavri, jou_definitief)"
        " values (:c, :o, :f, :d, :v, :s, :b, :g, :t, :r, :k, 0)"));
    const int invoices = invoicesAt(scale);
    for (int i = 0; i < invoices; ++i) {
        const int index = i % int(debtors.size());
        const qint64 rei = debtors.at(index);
        const QDateTime day(kFrom.addDays(i % 31), QTime(0, 0));
        const int opd = int(db.insert(QStringLiteral(
            "insert into opdrachten (opd_bdr_id, opd_reiziger, opd_ref_klant, opd_factuur_mut, opd_factuur, opd_factuurdatum,"
            " opd_totaal, opd_btw) values (:c, :r, :ref, 0, :f, :d, 109, 9) returning opd_id"),
            {{QStringLiteral(":c"), d.company}, {QStringLiteral(":r"), rei},
             {QStringLiteral(":ref"), QStringLiteral("REF-%1").arg(i)}, {QStringLiteral(":f"), 20260000 + i},
             {QStringLiteral(":d"), day}}));
        const struct {
            const char *kind, *amount, *ledger, *vat;
        } lines[] = {{"K", "109.00", "130000", ""}, {"O", "100.00", "8000", "L"}, {"B", "9.00", "1500L", "L"}};
        for (const auto &l : lines) {
            row.bindValue(QStringLiteral(":c"), d.company);
            row.bindValue(QStringLiteral(":o"), opd);
            row.bindValue(QStringLiteral(":f"), 20260000 + i);
            row.bindValue(QStringLiteral(":d"), day);
            row.bindValue(QStringLiteral(":v"), day.addDays(14));
            row.bindValue(QStringLiteral(":s"), QString::fromLatin1(l.kind));
            row.bindValue(QStringLiteral(":b"), platform::Decimal::parse(QString::fromLatin1(l.amount))->toVariant());
            row.bindValue(QStringLiteral(":g"), QString::fromLatin1(l.ledger));
            row.bindValue(QStringLiteral(":t"), QString::fromLatin1(l.vat));
            row.bindValue(QStringLiteral(":r"), rei);
            row.bindValue(QStringLiteral(":k"), 1001 + index);
            db.exec(row);
        }
    }
    tx.commit();
    if (engine == platform::Engine::PostgreSQL)
        db.execScript(QStringLiteral("vacuum analyze journaalposten;\nvacuum analyze opdrachten;\nvacuum analyze reizigers;"));
    else
        db.execScript(QStringLiteral("analyze;"));
    return d;
}

platform::Engine engineOf(const benchmark::State &state) { return bench::engines().at(int(state.range(0))); }

template <typename Run>
void measure(benchmark::State &state, Run run)
{
    JournalData &d = journalData(engineOf(state), int(state.range(1)));
    const QString dir = d.out.path() + QLatin1Char('/');
    int rows = 0;
    for (auto _ : state) {
        const auto [error, written] = run(*d.base->db, d.company, dir);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        rows = written;
    }
    state.counters["rows"] = rows;
}

const QDateTime kMoment(QDate(2026, 4, 1), QTime(9, 0));

void BM_Exact(benchmark::State &state)
{
    measure(state, [](platform::Db &db, int company, const QString &dir) {
        const auto r = invoicing::exports::runExact(db, company, kFrom, kTo, {}, dir + QStringLiteral("debitr.csv"),
                                                    dir + QStringLiteral("fmuta.csv"), invoicing::exports::ExistingFile::Overwrite,
                                                    false, kMoment);
        return std::pair(r.error, int(r.files.written.size()));
    });
}

void BM_Bdo(benchmark::State &state)
{
    measure(state, [](platform::Db &db, int company, const QString &dir) {
        invoicing::exports::ExactOptions options;
        options.variant = invoicing::exports::ExactVariant::Bdo;
        const auto r = invoicing::exports::runExact(db, company, kFrom, kTo, options, dir + QStringLiteral("bdodeb.csv"),
                                                    dir + QStringLiteral("bdo.csv"), invoicing::exports::ExistingFile::Overwrite,
                                                    false, kMoment);
        return std::pair(r.error, int(r.files.written.size()));
    });
}

void BM_Csv(benchmark::State &state)
{
    measure(state, [](platform::Db &db, int company, const QString &dir) {
        const auto r = invoicing::exports::runCsv(db, company, kFrom, kTo, {}, dir + QStringLiteral("journaal.csv"), false, kMoment);
        return std::pair(r.error, int(r.file.written.size()));
    });
}

void BM_Afas(benchmark::State &state)
{
    measure(state, [](platform::Db &db, int company, const QString &dir) {
        const auto r = invoicing::exports::runAfas(db, company, kFrom, kTo, dir + QStringLiteral("afas.txt"),
                                                   dir + QStringLiteral("afasdeb.txt"), false, kMoment, QLatin1Char(','));
        return std::pair(r.error, int(r.files.written.size()));
    });
}

void BM_King(benchmark::State &state)
{
    measure(state, [](platform::Db &db, int company, const QString &dir) {
        const auto r = invoicing::exports::runKing(db, company, kFrom, kTo, {}, dir + QStringLiteral("king.txt"),
                                                   dir + QStringLiteral("kingdeb.txt"), false, kMoment);
        return std::pair(r.error, int(r.files.written.size()));
    });
}

void BM_Trip(benchmark::State &state)
{
    measure(state, [](platform::Db &db, int company, const QString &dir) {
        const auto r = invoicing::exports::runTrip(db, company, kFrom, kTo, dir + QStringLiteral("trip.txt"),
                                                   dir + QStringLiteral("tripdeb.txt"), dir + QStringLiteral("tripfac.txt"),
                                                   false, kMoment);
        return std::pair(r.error, int(r.files.written.size()));
    });
}

// Engine and scale; the tiny run writes the month's scale only.
void engineArgs(benchmark::internal::Benchmark *b)
{
    bench::engineAndScales(b, 4);
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Exact)->Apply(engineArgs);
BENCHMARK(BM_Bdo)->Apply(engineArgs);
BENCHMARK(BM_Csv)->Apply(engineArgs);
BENCHMARK(BM_Afas)->Apply(engineArgs);
BENCHMARK(BM_King)->Apply(engineArgs);
BENCHMARK(BM_Trip)->Apply(engineArgs);

} // namespace
