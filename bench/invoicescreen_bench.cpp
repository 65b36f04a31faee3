// The invoice screen at an office's size: an office's year (tests/support/officeyear.h: 20,000
// debtors, 200,000 rides of which a few hundred wait to be billed, 16,688 invoices a month, 50,000
// journal rows), on the embedded database and on PostgreSQL (when ZORVAN_TEST_PG is set). The
// screens measure on a connection of their own, made after the year was written, as a
// workstation's session starts.
// - OpenMonth: what the screen does when it opens on a month: the list's keys in its order, the
//   first page of rows painted in a list of 1280x420, the current row's whole header and its
//   debtor. Goal: first rows within 200 ms; the memory the open list holds (`rss_mb`) under 30 MB.
// - OpenMonthFloor: the same statements bare, their values read and dropped.
// - ListPaintedFloor: Qt painting the same first page in a bare list of the same size, its texts
//   held by Qt's own item model: the painting's floor, which OpenMonthFloor does not do.
// - WholeMonthEveryColumn: the month read at once with every column through a filter on the
//   month and year of the invoice date, with every debtor's number and every debtor with an
//   invoice address: the statements the list stood on before it read a page at a time.
// - MakeYear: the data alone, made before the others measure.
// - ScrollMonth: every page of the month read, as a user scrolling to the end does.
// - OpenScreen: the screen "Facturen" made as its command makes it (on this month, which the
//   data's last month is, with the rides waiting to be billed told above the list), painted once
//   at 1280x700 and closed. Goal: 200 ms.
// - FirstListPainted, FirstOpenMonth, FirstOpenScreen: the first of each in a process and on its
//   connection, once, with the memory it adds (`rss_mb`, `anon_mb`): a bare list of the same size
//   with plain texts painted (Qt's own first painting of any list: fonts, styles, the backing
//   store), the invoice list opened and painted, the whole screen opened and painted. Each is the
//   first only when it runs first in its process: run them alone, e.g.
//   --benchmark_filter='MakeYear|FirstOpenScreen' against
//   --benchmark_filter='MakeYear|FirstListPainted|FirstOpenScreen'.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <officeyear.h>

#include <invoicing/invoices/frmFactuurverwerking.h>
#include <invoicing/invoices/invoicelistmodel.h>
#include <invoicing/invoices/invoicestore.h>
#include <invoicing/orderheaders.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QFile>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <optional>

#include <benchmark/benchmark.h>

namespace {

// The year ends in this month, which the screen opens on.
const testsupport::OfficeYearSize kSize = bench::tiny() ? testsupport::OfficeYearSize::small() : testsupport::OfficeYearSize();

struct InvoiceYear {
    bench::BenchDatabase base;
    platform::Db &db;
    platform::PromptRecorder prompts;
    QTemporaryDir dir;
    testsupport::OfficeYear year;
    int company = 0;
    int perMonth = 0;
    QDate lastMonth;
    // The workstation's own connection, as a session starts it: made after the year was written,
    // so that its statements and the pages it has read are its own.
    std::optional<platform::Db> session;

    explicit InvoiceYear(platform::Engine engine) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        year = testsupport::fillOfficeYear(db, company, kSize);
        perMonth = year.invoicesPerMonth;
        lastMonth = year.firstMonth.addMonths(kSize.months - 1);
        session.emplace(db.clone());
    }

    void sitDown() { bench::sitDownAt(*session, company, dir.path()); }

    ~InvoiceYear() { shell::session().reset(); }
};

InvoiceYear &data(platform::Engine engine)
{
    InvoiceYear &y = bench::kept<InvoiceYear>(engine, false, engine);
    y.sitDown();
    return y;
}

platform::Engine engineOf(const benchmark::State &state) { return bench::engines().at(int(state.range(0))); }

invoicing::InvoiceListState lastMonth(const InvoiceYear &y)
{
    invoicing::InvoiceListState s;
    s.company = y.company;
    s.month = y.lastMonth.month();
    s.year = y.lastMonth.year();
    return s;
}

// The list as the screen shows it: rows of one height, 1280x420.
void showAsList(QTableView &view, QAbstractItemModel &model)
{
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setModel(&model);
    view.resize(1280, 420);
}

// The process's own memory in use (its heap and anonymous mappings), without the pages of files
// it maps: the embedded database's file is mapped, and the pages a read touches count as
// resident although the system's file cache holds them.
double anonymousMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The memory a benchmark's work adds, from where it was made to each report.
struct MemoryGrowth {
    double resident = bench::residentMb();
    double anonymous = anonymousMb();
    void report(benchmark::State &state) const
    {
        state.counters["rss_mb"] = bench::residentMb() - resident;
        state.counters["anon_mb"] = anonymousMb() - anonymous;
    }
};

// Makes the year of invoices before the measured benchmarks run, so that an instruction count
// of one benchmark function (callgrind's --toggle-collect) holds its own work alone.
void BM_MakeYear(benchmark::State &state)
{
    InvoiceYear &y = data(engineOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(y.perMonth);
}

void BM_OpenMonth(benchmark::State &state)
{
    InvoiceYear &y = data(engineOf(state));
    const double before = bench::residentMb();
    invoicing::InvoiceListModel model(*y.session);
    QTableView view;
    showAsList(view, model);
    for (auto _ : state) {
        model.open(lastMonth(y));
        benchmark::DoNotOptimize(view.grab());
        const QVariantMap header = invoicing::readInvoice(*y.session, y.company, model.key(0));
        benchmark::DoNotOptimize(invoicing::invoiceDebtor(*y.session, y.company, header.value(QStringLiteral("opd_reiziger")).toInt()));
    }
    state.counters["rows"] = model.rowCount();
    state.counters["rss_mb"] = bench::residentMb() - before;
    if (model.rowCount() != y.perMonth)
        state.SkipWithError("the month does not hold every invoice");
}

void BM_OpenMonthFloor(benchmark::State &state)
{
    InvoiceYear &y = data(engineOf(state));
    const invoicing::InvoiceListQuery lq = invoicing::invoiceListQuery(y.session->dialect(), lastMonth(y));
    QStringList params;
    for (int i = 0; i < invoicing::InvoiceListModel::kPage; ++i)
        params << QStringLiteral(":k%1").arg(i);
    const QString page = QStringLiteral(
        "select opd_id, opd_factuur_mut, opd_order_mut, opd_factuur, opd_opdracht, opd_factuurdatum, opd_naam, opd_bedrijf,"
        " opd_netto, opd_btw, opd_totaal, opd_reiziger, rei_id, rei_kavri, opd_afdruk, opd_email, opd_digitaal, opd_betreft,"
        " opd_ref_klant from opdrachten left join reizigers on rei_id = opd_reiziger and rei_bdr_id = :company"
        " where opd_id in (%1)").arg(params.join(QStringLiteral(", ")));
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery keys = y.session->exec(QStringLiteral("select opd_id from opdrachten where ") + lq.condition + lq.order, lq.binds);
        QVariantMap binds{{QStringLiteral(":company"), y.company}};
        rows = 0;
        while (keys.next()) {
            if (rows < invoicing::InvoiceListModel::kPage)
                binds.insert(params[rows], keys.value(0));
            ++rows;
        }
        QSqlQuery q = y.session->exec(page, binds);
        int first = 0;
        while (q.next())
            for (int c = 0; c < 19; ++c)
                benchmark::DoNotOptimize(q.value(c));
        first = binds.value(params[0]).toInt();
        QSqlQuery header = y.session->exec(QStringLiteral("select * from opdrachten where opd_id = :id and opd_bdr_id = :company"),
                                     {{QStringLiteral(":id"), first}, {QStringLiteral(":company"), y.company}});
        while (header.next())
            benchmark::DoNotOptimize(header.value(0));
    }
    state.counters["rows"] = rows;
}

void BM_ListPaintedFloor(benchmark::State &state)
{
    InvoiceYear &y = data(engineOf(state));
    invoicing::InvoiceListModel list(*y.session);
    list.open(lastMonth(y));
    QStandardItemModel model(invoicing::InvoiceListModel::kPage, invoicing::InvoiceListModel::ColumnCount);
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            auto *item = new QStandardItem(list.index(r, c).data().toString());
            item->setTextAlignment(Qt::Alignment(list.index(r, c).data(Qt::TextAlignmentRole).toInt()));
            model.setItem(r, c, item);
        }
    for (int c = 0; c < model.columnCount(); ++c)
        model.setHeaderData(c, Qt::Horizontal, list.headerData(c, Qt::Horizontal));
    QTableView view;
    showAsList(view, model);
    for (auto _ : state)
        benchmark::DoNotOptimize(view.grab());
}

void BM_WholeMonthEveryColumn(benchmark::State &state)
{
    InvoiceYear &y = data(engineOf(state));
    const platform::Dialect &d = y.session->dialect();
    const invoicing::InvoiceListState s = lastMonth(y);
    const QString sql = QStringLiteral("select * from opdrachten where opd_bdr_id = :company and %1 = :month and %2 = :year"
                                       " order by opd_factuur_mut desc, opd_factuur desc, opd_id desc")
                            .arg(d.datePart(platform::Dialect::Part::Month, QStringLiteral("opd_factuurdatum")),
                                 d.datePart(platform::Dialect::Part::Year, QStringLiteral("opd_factuurdatum")));
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q = y.session->exec(sql, {{QStringLiteral(":company"), y.company}, {QStringLiteral(":month"), s.month},
                                      {QStringLiteral(":year"), s.year}});
        QList<QVariantMap> all;
        while (q.next()) {
            QVariantMap row;
            const QSqlRecord record = q.record();
            for (int c = 0; c < record.count(); ++c)
                row.insert(record.fieldName(c).toLower(), q.value(c));
            all << row;
        }
        rows = int(all.size());
        benchmark::DoNotOptimize(invoicing::debtorNumbers(*y.session, y.company));
        benchmark::DoNotOptimize(invoicing::debtorsWithInvoiceAddress(*y.session, y.company));
    }
    state.counters["rows"] = rows;
}

void BM_ScrollMonth(benchmark::State &state)
{
    InvoiceYear &y = data(engineOf(state));
    invoicing::InvoiceListModel model(*y.session);
    for (auto _ : state) {
        model.open(lastMonth(y));
        for (int r = 0; r < model.rowCount(); r += invoicing::InvoiceListModel::kPage)
            benchmark::DoNotOptimize(model.row(r));
        if (model.row(model.rowCount() - 1).opd_id == 0)
            state.SkipWithError("the last row was not read");
    }
}

void BM_OpenScreen(benchmark::State &state)
{
    InvoiceYear &y = data(engineOf(state));
    int rows = 0;
    for (auto _ : state) {
        auto *screen = new invoicing::TFFactuurverwerking(*y.session, y.company);
        screen->resize(1280, 700);
        benchmark::DoNotOptimize(screen->grab());
        rows = screen->rowCount();
        delete screen;
    }
    state.counters["rows"] = rows;
    if (rows != y.perMonth)
        state.SkipWithError("the screen does not list every invoice of the month");
}

// Qt's first painting of any list: a list of the invoice list's size and columns holding plain
// texts, painted once. The floor of the first openings below.
void BM_FirstListPainted(benchmark::State &state)
{
    data(engineOf(state));
    const MemoryGrowth growth;
    QStandardItemModel model(invoicing::InvoiceListModel::kPage, invoicing::InvoiceListModel::ColumnCount);
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("Tekst %1").arg(r * 100 + c)));
    QTableView view;
    showAsList(view, model);
    for (auto _ : state)
        benchmark::DoNotOptimize(view.grab());
    growth.report(state);
}

void BM_FirstOpenMonth(benchmark::State &state)
{
    InvoiceYear &y = data(engineOf(state));
    const MemoryGrowth growth;
    invoicing::InvoiceListModel model(*y.session);
    QTableView view;
    showAsList(view, model);
    for (auto _ : state) {
        model.open(lastMonth(y));
        benchmark::DoNotOptimize(view.grab());
    }
    growth.report(state);
}

void BM_FirstOpenScreen(benchmark::State &state)
{
    InvoiceYear &y = data(engineOf(state));
    const MemoryGrowth growth;
    for (auto _ : state) {
        auto *screen = new invoicing::TFFactuurverwerking(*y.session, y.company);
        screen->resize(1280, 700);
        benchmark::DoNotOptimize(screen->grab());
        growth.report(state);
        delete screen;
    }
}

void engines(benchmark::internal::Benchmark *b)
{
    b->ArgName("engine");
    for (int e = 0; e < int(bench::engines().size()); ++e)
        b->Arg(e);
    b->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(3))->ReportAggregatesOnly(true);
}

BENCHMARK(BM_MakeYear)->Apply(engines)->Iterations(1);
BENCHMARK(BM_FirstListPainted)->Apply(engines)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_FirstOpenMonth)->Apply(engines)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_FirstOpenScreen)->Apply(engines)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_OpenMonth)->Apply(engines);
BENCHMARK(BM_OpenScreen)->Apply(engines)->Iterations(bench::iterations(3));
BENCHMARK(BM_OpenMonthFloor)->Apply(engines);
BENCHMARK(BM_ListPaintedFloor)->Apply(engines);
BENCHMARK(BM_WholeMonthEveryColumn)->Apply(engines)->Iterations(bench::iterations(2));
BENCHMARK(BM_ScrollMonth)->Apply(engines)->Iterations(bench::iterations(2));

} // namespace
