// Invoices made final in one run, and the invoice as PDF.
// - BM_FinaliseInvoices: 5,000 open invoices with 20,000 lines made final one after the other,
//   each in its own transaction (number, state, system log, journal), as a series run does.
//   Goal: under 10 s on PostgreSQL. Also a sixteenth and a quarter of them (scale 1, 4 and 16;
//   the goal's 5,000 are scale 16): four times the invoices may cost at most 4.5 times as much.
// - BM_InvoicePdf: the shipped invoice layout written to PDF for one invoice of 20 lines, per
//   page, and 19 invoices of a page each in one run (BM_InvoiceSeriesPdf) to set beside the
//   report layer's own BM_GroupedListToPdf (report_bench).
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <invoicing/invoices/finalise.h>

#include <platform/db.h>
#include <platform/report/render.h>
#include <platform/report/run.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Scale 16 is the goal's 5,000 invoices.
int invoicesAt(int scale) { return bench::size(5000, 50) * scale / 16; }
constexpr int kLinesEach = 4;

struct InvoiceData {
    std::unique_ptr<bench::BenchDatabase> base;
    int company = 0;
    QList<int> invoices;
};

// One company with a chart of accounts, 500 debtors and their open invoices of four lines
// each, the amounts as the line writer stores them.
InvoiceData &invoiceData(platform::Engine engine, int scale = 16)
{
    // Kept until the application ends (their connections must not outlive it), then removed
    // with their files.
    InvoiceData &d = bench::kept<InvoiceData>(std::pair{engine, scale}, false);
    if (d.base)
        return d;
    d.base = std::make_unique<bench::BenchDatabase>(engine);
    platform::Db &db = *d.base->db;
    d.company = bench::installProgram(db);
    const QVariantMap company{{QStringLiteral(":c"), d.company}};
    db.exec(QStringLiteral("insert into btw (btw_id, btw_omschrijving, btw_perc, btw_actief) values ('L', 'Laag', 9, 1)"));
    const qint64 revenue = db.insert(QStringLiteral("insert into grootboeken (gro_bdr_id, gro_grootboek, gro_omschrijving)"
                                                    " values (:c, '800100', 'Omzet') returning gro_id"),
                                     company);
    const qint64 vat = db.insert(QStringLiteral("insert into grootboeken (gro_bdr_id, gro_grootboek, gro_omschrijving)"
                                                " values (:c, '151100', 'BTW laag') returning gro_id"),
                                 company);
    db.exec(QStringLiteral("insert into btwgrootboeken (bgr_bdr_id, bgr_btw_id, bgr_gro_id) values (:c, 'L', :g)"),
            {{QStringLiteral(":c"), d.company}, {QStringLiteral(":g"), vat}});
    const qint64 debtorsAccount = db.insert(QStringLiteral("insert into grootboeken (gro_bdr_id, gro_grootboek, gro_omschrijving)"
                                                           " values (:c, '130000', 'Debiteuren') returning gro_id"),
                                            company);
    db.exec(QStringLiteral("update constanten set con_grootboek_deb = :g where con_bdr_id = :c"),
            {{QStringLiteral(":c"), d.company}, {QStringLiteral(":g"), debtorsAccount}});
    const qint64 article = db.insert(QStringLiteral("insert into artikelen (art_bdr_id, art_nummer, art_omschrijving, art_btw_id,"
                                                    " art_gro_id) values (:c, 'RIT', 'Rit', 'L', :g) returning art_id"),
                                     {{QStringLiteral(":c"), d.company}, {QStringLiteral(":g"), revenue}});
    platform::Transaction tx(db);
    QList<qint64> debtors;
    for (int i = 1; i <= 500; ++i)
        debtors << db.insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_vervaldagen)"
                                            " values (:c, :k, :n, 30) returning rei_id"),
                             {{QStringLiteral(":c"), d.company}, {QStringLiteral(":k"), i},
                              {QStringLiteral(":n"), QStringLiteral("Debiteur %1").arg(i)}});
    const QDateTime day(QDate(2026, 3, 1), QTime(0, 0));
    QSqlQuery line = db.prepare(QStringLiteral(
        "insert into opdrachtregels (reg_opd_id, reg_bdr_id, reg_reiziger, reg_datum, reg_code, reg_aantal, reg_eenheidsprijs,"
        " reg_btw_id, reg_btw_perc, reg_netto, reg_btw, reg_totaal) values (:o, :c, :r, :d, :a, 1, 25, 'L', 9, 25, 2.25, 27.25)"));
    const int invoices = invoicesAt(scale);
    for (int i = 0; i < invoices; ++i) {
        const qint64 rei = debtors.at(i % debtors.size());
        const int opd = int(db.insert(QStringLiteral(
            "insert into opdrachten (opd_bdr_id, opd_reiziger, opd_factuurdatum, opd_datum, opd_order_mut, opd_factuur_mut,"
            " opd_netto, opd_btw, opd_totaal) values (:c, :r, :d, :d, 0, 1, 100, 9, 109) returning opd_id"),
            {{QStringLiteral(":c"), d.company}, {QStringLiteral(":r"), rei}, {QStringLiteral(":d"), day}}));
        d.invoices << opd;
        for (int l = 0; l < kLinesEach; ++l) {
            line.bindValue(QStringLiteral(":o"), opd);
            line.bindValue(QStringLiteral(":c"), d.company);
            line.bindValue(QStringLiteral(":r"), rei);
            line.bindValue(QStringLiteral(":d"), day);
            line.bindValue(QStringLiteral(":a"), article);
            db.exec(line);
        }
    }
    tx.commit();
    db.execScript(db.engine() == platform::Engine::PostgreSQL
                      ? QStringLiteral("vacuum analyze opdrachten;\nvacuum analyze opdrachtregels;")
                      : QStringLiteral("analyze;"));
    return d;
}

platform::Engine engineOf(const benchmark::State &state) { return bench::engines().at(int(state.range(0))); }

void BM_FinaliseInvoices(benchmark::State &state)
{
    const int scale = int(state.range(1));
    InvoiceData &d = invoiceData(engineOf(state), scale);
    platform::Db &db = *d.base->db;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.execScript(QStringLiteral("update opdrachten set opd_factuur = 0, opd_factuur_mut = 1;\n"
                                     "delete from journaalposten;\ndelete from berichten;\n"
                                     "update constanten set con_factuurnummer = 0;"));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int opd : d.invoices) {
            const invoicing::FinaliseResult r =
                invoicing::finaliseInvoice(db, {d.company, opd, 1, QDate(2026, 3, 1), false, {}, false});
            if (r.outcome != invoicing::FinaliseResult::Outcome::Final)
                state.SkipWithError("an invoice was not made final");
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["invoices"] = invoicesAt(scale);
    state.counters["lines"] = invoicesAt(scale) * kLinesEach;
    state.counters["journal_rows"] = db.scalar(QStringLiteral("select count(*) from journaalposten")).toInt();
    state.counters["s_per_run"] = seconds / double(state.iterations());
}
BENCHMARK(BM_FinaliseInvoices)->Apply([](benchmark::internal::Benchmark *b) { bench::engineAndScales(b, 16); })->Iterations(1)->Repetitions(bench::repetitions(3))->Unit(benchmark::kMillisecond);

// The shipped invoice layout for the invoices numbered `from` to `to`, written to a PDF file per
// iteration; the pages and the time per page as counters.
void invoicesToPdf(benchmark::State &state, InvoiceData &d, int from, int to)
{
    platform::Db &db = *d.base->db;
    const platform::report::Layout layout =
        platform::report::loadLayout(QStringLiteral(ZORVAN_INVOICE_REPORTS "/ZorvanFactuurVoorbeeld.qr3"));
    const QString path = QDir(d.base->folder()).filePath(QStringLiteral("invoices.pdf"));
    int pages = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        platform::report::ReportRun run(layout, db, [&](platform::report::DatasetParameters &p) {
            p.setParameter(QStringLiteral("Bedrijf"), d.company);
            p.setParameter(QStringLiteral("Factuurstart"), from);
            p.setParameter(QStringLiteral("Factuureinde"), to);
        });
        platform::report::writePdf(run, path);
        pages = run.pageCount();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    QFile::remove(path);
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = seconds * 1000 / (double(pages) * double(state.iterations()));
}

// One invoice of 20 lines through the shipped layout to a PDF file.
void BM_InvoicePdf(benchmark::State &state)
{
    InvoiceData &d = invoiceData(platform::Engine::SQLite);
    platform::Db &db = *d.base->db;
    const int opd = d.invoices.first();
    db.exec(QStringLiteral("update opdrachten set opd_factuur = 1, opd_factuur_mut = 0 where opd_id = :o"),
            {{QStringLiteral(":o"), opd}});
    // The benchmark function runs more than once: the invoice gets its further lines once.
    static bool filled = false;
    for (int l = kLinesEach; l < 20 && !filled; ++l)
        db.exec(QStringLiteral("insert into opdrachtregels (reg_opd_id, reg_bdr_id, reg_aantal, reg_eenheidsprijs, reg_netto,"
                               " reg_tekst) values (:o, :c, 1, 25, 25, 'Rit van Zwolle naar Deventer')"),
                {{QStringLiteral(":o"), opd}, {QStringLiteral(":c"), d.company}});
    filled = true;
    invoicesToPdf(state, d, 1, 1);
}
BENCHMARK(BM_InvoicePdf)->Unit(benchmark::kMillisecond);

// Nineteen invoices of four lines in one run of the layout, a page each: the time per page to set
// beside the report layer's grouped list.
void BM_InvoiceSeriesPdf(benchmark::State &state)
{
    InvoiceData &d = invoiceData(platform::Engine::SQLite);
    platform::Db &db = *d.base->db;
    for (int i = 1; i < 20; ++i)
        db.exec(QStringLiteral("update opdrachten set opd_factuur = :n, opd_factuur_mut = 0 where opd_id = :o"),
                {{QStringLiteral(":n"), i + 1}, {QStringLiteral(":o"), d.invoices.at(i)}});
    invoicesToPdf(state, d, 2, 20);
}
BENCHMARK(BM_InvoiceSeriesPdf)->Unit(benchmark::kMillisecond);

} // namespace
