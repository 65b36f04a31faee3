// The report engine: a grouped list with sums written to PDF (time per page), and the
// time until a preview shows its first page, for short and very long lists.
#include "benchsize.h"

#include <platform/db.h>
#include <platform/report/frmPreview.h>
#include <platform/report/render.h>
#include <platform/report/run.h>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const char *const kLayout = R"(<report title="Lijst">
  <page size="A4" margins="15"/>
  <datasets>
    <dataset name="Lijst">
      <sql>select lst_id, lst_groep, lst_naam, lst_bedrag from lijst order by lst_groep, lst_id</sql>
    </dataset>
  </datasets>
  <band kind="pageheader" height="10">
    <text left="0" top="0" width="100" height="6" size="12" bold="true">Lijst</text>
    <sysdata kind="date" left="140" top="0" width="40" height="5" align="right"/>
    <line x1="0" y1="8" x2="180" y2="8"/>
  </band>
  <group name="Groep" column="lst_groep">
    <band kind="groupheader" height="7">
      <field column="lst_groep" prefix="Groep " left="0" top="1" width="60" height="5" bold="true"/>
    </band>
    <band kind="groupfooter" height="7">
      <field column="lst_groep" prefix="Totaal groep " left="0" top="1" width="60" height="5"/>
      <calc func="sum" column="lst_bedrag" mask="#,##0.00" left="100" top="1" width="40" height="5" align="right"/>
      <calc func="count" prefix="regels " left="145" top="1" width="35" height="5"/>
    </band>
  </group>
  <band kind="detail" height="5" dataset="Lijst">
    <field column="lst_id" left="0" top="0" width="12" height="5" align="right"/>
    <field column="lst_naam" left="15" top="0" width="60" height="5"/>
    <field column="lst_bedrag" mask="#,##0.00" left="100" top="0" width="40" height="5" align="right"/>
  </band>
  <band kind="summary" height="8">
    <calc func="sum" column="lst_bedrag" mask="#,##0.00" prefix="Eindtotaal " left="60" top="1" width="80" height="5" align="right"/>
  </band>
  <band kind="pagefooter" height="7">
    <sysdata kind="pagenumber" prefix="Pagina " left="150" top="1" width="30" height="5" align="right"/>
  </band>
</report>)";

struct Fixture {
    QTemporaryDir dir;
    platform::Db db;
    platform::report::Layout layout = platform::report::parseLayout(QString::fromUtf8(kLayout));

    explicit Fixture(int rows) : db(open(dir))
    {
        db.execScript(QStringLiteral("create table lijst (lst_id integer primary key, lst_groep integer,"
                                     " lst_naam varchar(40), lst_bedrag ${MONEY});"));
        platform::Transaction tx(db);
        QSqlQuery q = db.prepare(QStringLiteral("insert into lijst values (:id, :g, :n, :b)"));
        for (int i = 1; i <= rows; ++i) {
            q.bindValue(QStringLiteral(":id"), i);
            q.bindValue(QStringLiteral(":g"), (i - 1) / 40 + 1);
            q.bindValue(QStringLiteral(":n"), QStringLiteral("Regel nummer %1").arg(i));
            q.bindValue(QStringLiteral(":b"), 1.25 * i);
            db.exec(q);
        }
        tx.commit();
    }

    static platform::Db open(const QTemporaryDir &dir)
    {
        platform::DbSettings s;
        s.file = dir.filePath(QStringLiteral("bench.sqlite"));
        return platform::Db::open(s);
    }
};

// 1,000 rows in groups of 40 with group and grand sums, written to a PDF file.
void BM_GroupedListToPdf(benchmark::State &state)
{
    Fixture f(1000);
    const QString path = f.dir.filePath(QStringLiteral("lijst.pdf"));
    int pages = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        platform::report::ReportRun run(f.layout, f.db);
        platform::report::writePdf(run, path);
        pages = run.pageCount();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = seconds * 1000 / (double(pages) * double(state.iterations()));
}
BENCHMARK(BM_GroupedListToPdf)->Unit(benchmark::kMillisecond);

// The part of the report to PDF before any drawing: the query, the grouping and sums, and
// laying the items out on their pages.
void BM_GroupedListLayout(benchmark::State &state)
{
    Fixture f(1000);
    int pages = 0;
    for (auto _ : state) {
        platform::report::ReportRun run(f.layout, f.db);
        for (pages = 0; run.ensurePage(pages); ++pages)
            run.releasePagesBefore(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GroupedListLayout)->Unit(benchmark::kMillisecond);

// The floor under the report to PDF: the same pages' texts and lines, laid out once
// beforehand, drawn with plain QPainter calls into a PDF file. `ownFonts` draws every text in
// its element's font and alignment, as the report does (a bold title and group lines, sums
// aligned right); without it every text is drawn left-aligned in one regular font, which
// leaves the bold font out of the file.
void plainPainterToPdf(benchmark::State &state, bool ownFonts)
{
    Fixture f(1000);
    QList<platform::report::Page> pages;
    platform::report::ReportRun run(f.layout, f.db);
    for (int i = 0; run.ensurePage(i); ++i)
        pages.append(run.page(i));
    const QString path = f.dir.filePath(QStringLiteral("plain.pdf"));
    const double mm = 600 / 25.4;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(600);
        QPainter painter(&writer);
        QFont regular(QStringLiteral("DejaVu Sans"));
        regular.setPixelSize(int(10 * 600 / 72));
        QFont bold = regular;
        bold.setBold(true);
        painter.setFont(regular);
        bool inBold = false;
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            for (const platform::report::PageItem &item : pages.at(i).items) {
                if (item.kind == platform::report::PageItem::Kind::Text) {
                    int flags = Qt::AlignLeft | Qt::AlignTop;
                    if (ownFonts) {
                        const platform::report::Element &e = *item.element;
                        if (e.font.bold != inBold) {
                            painter.setFont(e.font.bold ? bold : regular);
                            inBold = e.font.bold;
                        }
                        if (e.align != platform::report::Align::Left)
                            flags = (e.align == platform::report::Align::Right ? Qt::AlignRight : Qt::AlignHCenter) |
                                    Qt::AlignTop;
                    }
                    painter.drawText(QRectF(item.rect.topLeft() * mm, item.rect.size() * mm), flags, item.text);
                } else if (item.kind == platform::report::PageItem::Kind::Line) {
                    painter.drawLine(QLineF(item.line.p1() * mm, item.line.p2() * mm));
                }
            }
        }
        painter.end();
    }
    state.counters["pages"] = double(pages.size());
}

void BM_PlainPainterToPdf(benchmark::State &state) { plainPainterToPdf(state, true); }
BENCHMARK(BM_PlainPainterToPdf)->Unit(benchmark::kMillisecond);

void BM_PlainPainterOneFontToPdf(benchmark::State &state) { plainPainterToPdf(state, false); }
BENCHMARK(BM_PlainPainterOneFontToPdf)->Unit(benchmark::kMillisecond);

// From the layout to the first page drawn on screen, as the preview does it.
void BM_PreviewFirstPage(benchmark::State &state)
{
    Fixture f(int(state.range(0)));
    for (auto _ : state) {
        platform::report::ReportRun run(f.layout, f.db);
        platform::report::ReportPreview preview(run);
        benchmark::DoNotOptimize(preview.pageImage().constBits());
    }
}
BENCHMARK(BM_PreviewFirstPage)->Arg(1000)->Arg(bench::size(100000, 2000))->Unit(benchmark::kMillisecond);

} // namespace
