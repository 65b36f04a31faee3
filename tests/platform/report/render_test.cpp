#include "reporttest.h"

#include <platform/report/barcode.h>
#include <platform/report/render.h>
#include <platform/report/run.h>

#include <fullfilesystem.h>
#include <programfixture.h>
#include <testsupport.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;
using platform::Db;
using platform::Engine;

namespace {

QString invoiceLayout()
{
    return QStringLiteral(R"(<report title="Factuur">
  <page size="A4" margins="15"/>
  <datasets>
    <dataset name="Opdrachten">
      <sql>select opd_id, opd_factuur, opd_klant, opd_bedrag, opd_datum from fixture_opdrachten
           where opd_bdr_id = :Bedrijf and opd_factuur between :Factuurstart and :Factuureinde order by opd_factuur</sql>
      <param name="Bedrijf" type="integer">1</param>
      <param name="Factuurstart" type="integer">0</param>
      <param name="Factuureinde" type="integer">0</param>
    </dataset>
    <dataset name="Regels" master="Opdrachten">
      <sql>select orr_omschrijving, orr_bedrag from fixture_regels where orr_opd_id = :opd_id order by orr_id</sql>
    </dataset>
  </datasets>
  <band kind="title" height="8">
    <text left="0" top="0" width="100" height="6" size="12">Facturen van vandaag</text>
  </band>
  <group column="opd_factuur">
    <band kind="groupheader" height="10" newpage="true">
      <field column="opd_factuur" prefix="Factuur " left="0" top="0" width="60" height="6" bold="true"/>
      <field column="opd_datum" mask="dd-MM-yyyy" left="100" top="0" width="40" height="6"/>
    </band>
    <band kind="groupfooter" height="8">
      <calc func="sum" dataset="Regels" column="orr_bedrag" mask="#,##0.00" prefix="Totaal regels " left="60" top="1" width="80" height="5"/>
    </band>
  </group>
  <band kind="detail" height="6" dataset="Opdrachten">
    <field column="opd_klant" left="0" top="0" width="80" height="5"/>
  </band>
  <band kind="subdetail" height="5" dataset="Regels">
    <field column="orr_omschrijving" left="10" top="0" width="60" height="5"/>
    <field column="orr_bedrag" mask="0.00" left="100" top="0" width="30" height="5" align="right"/>
  </band>
  <band kind="pagefooter" height="6">
    <sysdata kind="pagenumber" prefix="Pagina " left="150" top="0" width="30" height="5"/>
  </band>
</report>)");
}

} // namespace

class RenderTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());

    QStringList renderToPdf(const QString &layoutText, BeforeOpenDataset before = {})
    {
        ReportRun run(parseLayout(layoutText), db, std::move(before));
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        writePdf(run, path);
        EXPECT_EQ(reporttest::pdfPages(path).size(), run.pageCount());
        return reporttest::pdfPages(path);
    }
};

TEST_P(RenderTest, GroupedListHasEveryRowOnceWithGroupSumsAndPageNumbers)
{
    reporttest::makeList(db, 120, 50);
    const QStringList pages = renderToPdf(reporttest::listLayout());
    ASSERT_GE(pages.size(), 3);
    const QString all = pages.join(QLatin1Char('\n'));
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Pagina %1").arg(i + 1))) << i;
    for (int row = 1; row <= 120; ++row)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Regel %1\\b").arg(row))), 1) << row;
    // 1.25 times the row numbers of each group: 1..50, 51..100, 101..120.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("Totaal groep 1 +1\\.593,75 +regels 50"))));
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("Totaal groep 2 +4\\.718,75 +regels 50"))));
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("Totaal groep 3 +2\\.762,50 +regels 20"))));
    EXPECT_TRUE(all.contains(QStringLiteral("Eindtotaal 9.075,00")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Eindtotaal")));
}

TEST_P(RenderTest, AGrowingTextShowsEveryLineAndPushesWhatFollowsDown)
{
    // An invoice's ride line: the stored text breaks its lines with CR LF.
    ReportRun run(parseLayout(QStringLiteral(
                      R"(<report title="T"><page size="A4" margins="10"/>
  <band kind="title" height="5">
    <text left="0" top="0" width="60" height="5" grow="true">Ophaaladres:&#13;&#10;Dorpsstraat 1&#13;&#10;1781 AB Den Helder&#13;&#10;Bestemming:&#13;&#10;Markt 2&#13;&#10;8011 AA Zwolle</text>
    <text left="70" top="0" width="20" height="5">Naast</text>
  </band>
  <band kind="summary" height="5"><text left="0" top="0" width="40" height="5">Einde</text></band>
</report>)")),
                  db);
    ASSERT_TRUE(run.ensurePage(0));
    const QList<PageItem> &items = run.page(0).items;
    ASSERT_EQ(items.size(), 3);
    const PageItem &ride = items[0];
    EXPECT_EQ(ride.text.count(QLatin1Char('\n')), 5);
    EXPECT_FALSE(ride.text.contains(QLatin1Char('\r')));
    EXPECT_GT(ride.rect.height(), 6 * 3.0);          // six lines of 9 points
    EXPECT_EQ(items[1].rect.height(), 5);            // its neighbour keeps its own box
    EXPECT_GE(items[2].rect.top(), ride.rect.bottom() - 1e-6);
}

TEST_P(RenderTest, ARatioOfSumsIsRoundedOnceAndShowsItsTextForAZeroDivisor)
{
    ReportRun run(parseLayout(QStringLiteral(R"(<report title="Verhouding">
  <datasets><dataset name="R"><sql>select 1 as g, 1.2505 as a, 10 as b union all select 2, 5, 0 order by 1</sql></dataset></datasets>
  <group column="g">
    <band kind="groupfooter" height="6">
      <calc func="ratio" column="a" divisor="b" mask="0.00" zerotext="geen" prefix="groep " left="0" top="0" width="60" height="5"/>
    </band>
  </group>
  <band kind="detail" height="5" dataset="R"/>
  <band kind="summary" height="6">
    <calc func="ratio" column="a" divisor="b" factor="100" mask="0.00" prefix="totaal " left="0" top="0" width="60" height="5"/>
  </band>
</report>)")), db);
    ASSERT_EQ(run.pageCount(), 1);
    QStringList texts;
    for (const PageItem &item : run.page(0).items)
        texts << item.text;
    // 0.12505 rounds to 0,13, not through four decimals (0,1250) to 0,12; the exact half 62.505 % to even.
    EXPECT_EQ(texts, QStringList({"groep 0,13", "groep geen", "totaal 62,50"}));
}

TEST_P(RenderTest, PagesAreLaidOutOnlyAsFarAsAsked)
{
    reporttest::makeList(db, 1000, 100);
    ReportRun run(parseLayout(reporttest::listLayout()), db);
    EXPECT_EQ(run.pagesReady(), 0);
    ASSERT_TRUE(run.ensurePage(0));
    EXPECT_EQ(run.pagesReady(), 1);
    EXPECT_FALSE(run.finished());
    const int count = run.pageCount();
    EXPECT_TRUE(run.finished());
    EXPECT_GT(count, 20);
    EXPECT_FALSE(run.ensurePage(count));
}

TEST_P(RenderTest, AFileWrittenStraightFromTheRunKeepsNoPageInMemory)
{
    reporttest::makeList(db, 120, 50);
    ReportRun streamed(parseLayout(reporttest::listLayout()), db);
    const QString streamedPdf = dir.filePath(QStringLiteral("streamed.pdf"));
    writePdf(streamed, streamedPdf);
    ASSERT_GE(streamed.pagesReady(), 3);
    for (int i = 0; i < streamed.pagesReady(); ++i)
        EXPECT_TRUE(streamed.page(i).items.isEmpty()) << i;

    ReportRun kept(parseLayout(reporttest::listLayout()), db);
    const QString keptPdf = dir.filePath(QStringLiteral("kept.pdf"));
    writePdf(kept, keptPdf, WrittenPages::Keep);
    EXPECT_FALSE(kept.page(0).items.isEmpty());
    EXPECT_EQ(reporttest::pdfPages(streamedPdf), reporttest::pdfPages(keptPdf));
}

TEST_P(RenderTest, CallerFillsParametersByDatasetNameAndDetailsFollowTheirMaster)
{
    reporttest::makeFixture(db);
    QStringList announced;
    bool unknownRefused = false;
    const QStringList pages = renderToPdf(invoiceLayout(), [&](DatasetParameters &p) {
        announced << p.datasetName();
        if (p.datasetName() == u"Opdrachten") {
            EXPECT_TRUE(p.setParameter(QStringLiteral("factuurstart"), 101));   // names compare without case
            EXPECT_TRUE(p.setParameter(QStringLiteral("Factuureinde"), 102));
            unknownRefused = !p.setParameter(QStringLiteral("Onbekend"), 1);
        }
    });
    EXPECT_EQ(announced, (QStringList{QStringLiteral("Opdrachten"), QStringLiteral("Regels")}));
    EXPECT_TRUE(unknownRefused);
    ASSERT_EQ(pages.size(), 2);   // each invoice starts on a new page, the first one below the title
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Facturen van vandaag")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Facturen van vandaag")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Factuur 101")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("02-03-2026")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Klant 1")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Rit 101-2")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Rit 102-1")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Totaal regels 30,75")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Pagina 1")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Factuur 102")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Totaal regels 30,75")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Pagina 2")));
    const QString all = pages.join(QString());
    EXPECT_FALSE(all.contains(QStringLiteral("Klant 0")));
    EXPECT_FALSE(all.contains(QStringLiteral("Ander bedrijf")));
}

TEST_P(RenderTest, WithoutTheCallerTheLayoutsStoredValuesHold)
{
    reporttest::makeFixture(db);
    const QString text = QString(invoiceLayout())
                             .replace(QStringLiteral("\"Factuurstart\" type=\"integer\">0"), QStringLiteral("\"Factuurstart\" type=\"integer\">104"))
                             .replace(QStringLiteral("\"Factuureinde\" type=\"integer\">0"), QStringLiteral("\"Factuureinde\" type=\"integer\">200"));
    const QStringList pages = renderToPdf(text);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Klant 4")));
}

TEST_P(RenderTest, AFailingQueryOrPathLeavesNoFileBehind)
{
    reporttest::makeFixture(db);
    try {
        ReportRun run(parseLayout(QString(invoiceLayout()).replace(QStringLiteral("from fixture_opdrachten"),
                                                                   QStringLiteral("from bestaat_niet"))),
                      db);
        ADD_FAILURE() << "ran";
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Fout in dataset \"Opdrachten\""))) << e.message().toStdString();
    }

    // A fault found while the pages are written: the file never appears, nor any temporary one.
    const QString badColumn = QString(invoiceLayout()).replace(QStringLiteral("column=\"opd_klant\""),
                                                               QStringLiteral("column=\"opd_onbekend\""));
    QDir out(dir.filePath(QStringLiteral("pdf")));
    out.mkpath(QStringLiteral("."));
    {
        ReportRun run(parseLayout(badColumn), db, [](DatasetParameters &p) { p.setParameter(QStringLiteral("Factuureinde"), 999); });
        EXPECT_THROW(writePdf(run, out.filePath(QStringLiteral("a.pdf"))), ReportError);
    }
    EXPECT_TRUE(out.entryList(QDir::Files | QDir::Hidden).isEmpty()) << out.entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();

    ReportRun run(parseLayout(invoiceLayout()), db);
    EXPECT_THROW(writePdf(run, dir.filePath(QStringLiteral("geen/map/a.pdf"))), ReportError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("geen/map/a.pdf"))));
}

// A PDF that will be mailed or archived: on a full disk or onto a pipe the run fails in Dutch
// and the earlier file stays.
TEST_P(RenderTest, APdfOnAFullDiskOrAPipeFailsAndKeepsTheEarlierFile)
{
    reporttest::makeList(db, 120, 50);
    const QString pipe = testsupport::makePipe(dir.path(), QStringLiteral("pijp.pdf"));
    ReportRun onPipe(parseLayout(reporttest::listLayout()), db);
    try {
        writePdf(onPipe, pipe);
        ADD_FAILURE() << "written onto a pipe";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Het bestand %1 kon niet worden geschreven: het is een pijp (FIFO), geen "
                                              "gewoon bestand.").arg(pipe));
    }

    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    disk.put(QStringLiteral("lijst.pdf"), "%PDF eerder");
    disk.fill();
    ReportRun run(parseLayout(reporttest::listLayout()), db);
    try {
        writePdf(run, disk.path(QStringLiteral("lijst.pdf")));
        ADD_FAILURE() << "written on a full disk";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Het bestand %1 kon niet worden geschreven: er is geen ruimte meer op de "
                                              "schijf.").arg(disk.path(QStringLiteral("lijst.pdf"))));
    }
    QFile earlier(disk.path(QStringLiteral("lijst.pdf")));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "%PDF eerder");
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("lijst.pdf")});
}

TEST_P(RenderTest, LabelsCarryBarcodesAndImagesFromTheDatabase)
{
    db.execScript(QStringLiteral("create table fixture_logo (id integer, code varchar(20), logo ${BLOB});"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    db.exec(QStringLiteral("insert into fixture_logo values (1, 'ZRV-000123', :logo)"), {{":logo", png}});
    // The stamp is a file beside the layout.
    QFile fixture(QStringLiteral(ZORVAN_REPORT_FIXTURES "/etiket.qr3"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString layoutPath = reporttest::writeFile(dir.path(), QStringLiteral("etiket.qr3"), QString::fromUtf8(fixture.readAll()));
    QImage stamp(30, 30, QImage::Format_RGB32);
    stamp.fill(Qt::blue);
    stamp.save(dir.filePath(QStringLiteral("stempel.png")));
    ReportRun run(loadLayout(layoutPath), db);
    ASSERT_EQ(run.pageCount(), 1);
    bool barcode = false, image = false, fileImage = false;
    for (const PageItem &item : run.page(0).items) {
        if (item.kind == PageItem::Kind::Barcode) {
            barcode = item.barcode && item.barcode->bars.size() > 10 && item.text == u"ZRV-000123";
        }
        if (item.kind == PageItem::Kind::Image) {
            image = image || item.image.size() == QSize(40, 20);
            fileImage = fileImage || item.image.size() == QSize(30, 30);
        }
    }
    EXPECT_TRUE(barcode);
    EXPECT_TRUE(image);
    EXPECT_TRUE(fileImage);
    const QString path = dir.filePath(QStringLiteral("etiket.pdf"));
    writePdf(run, path);
    const QSizeF points = reporttest::pdfPageSize(path);
    EXPECT_NEAR(points.width(), 89 / 25.4 * 72, 0.5);
    EXPECT_NEAR(points.height(), 36 / 25.4 * 72, 0.5);
    const QString text = reporttest::pdfPages(path).value(0);
    EXPECT_TRUE(text.contains(QStringLiteral("ZRV-000123")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kavri Taxi")));   // a dataset without master or band: its first row
}

TEST_P(RenderTest, PrinterGetsTheSamePagesAsThePdf)
{
    reporttest::makeList(db, 80, 30);
    ReportRun run(parseLayout(reporttest::listLayout()), db);
    const QString pdf = dir.filePath(QStringLiteral("direct.pdf"));
    writePdf(run, pdf, WrittenPages::Keep);   // as the preview writes it, before printing the same run
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(printReport(run, printer));
    EXPECT_EQ(reporttest::pdfPages(printer.outputFileName()), reporttest::pdfPages(pdf));
    EXPECT_EQ(reporttest::pdfPageSize(printer.outputFileName()), reporttest::pdfPageSize(pdf));
}

INSTANTIATE_TEST_SUITE_P(Engines, RenderTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

namespace {
QString oneDatasetLayout(const QString &sql)
{
    return QStringLiteral(R"(<report title="Lijst">
  <page size="A4" margins="15"/>
  <datasets>
    <dataset name="Lijst"><sql>%1</sql></dataset>
  </datasets>
  <band kind="detail" height="6" dataset="Lijst">
    <field column="bdr_bedrijfsnaam" left="0" top="0" width="80" height="5"/>
  </band>
</report>)")
        .arg(sql.toHtmlEscaped());
}
} // namespace

class ReportOnProgramTest : public testsupport::ProgramTest {};

TEST_P(ReportOnProgramTest, ALayoutsQueriesOnlyRead)
{
    const QVariantMap company{{":b", program.company()}};
    const QString name = db().scalar("select bdr_bedrijfsnaam from bedrijven where bdr_id = :b", company).toString();
    const int users = db().scalar("select count(*) from portaal").toInt();
    for (const char *sql : {"update bedrijven set bdr_bedrijfsnaam = 'weg' returning bdr_bedrijfsnaam",
                            "delete from portaal returning por_naam as bdr_bedrijfsnaam",
                            "update bedrijven set bdr_bedrijfsnaam = 'weg'"}) {
        EXPECT_THROW(ReportRun(parseLayout(oneDatasetLayout(QString::fromLatin1(sql))), db()), ReportError) << sql;
    }
    EXPECT_EQ(db().scalar("select bdr_bedrijfsnaam from bedrijven where bdr_id = :b", company).toString(), name);
    EXPECT_EQ(db().scalar("select count(*) from portaal").toInt(), users);

    // Reading goes on as before, and the program writes on the same connection afterwards, also
    // inside a transaction of its own that a report ran in.
    platform::Transaction tx(db());
    ReportRun run(parseLayout(oneDatasetLayout("select bdr_bedrijfsnaam from bedrijven order by bdr_id")), db());
    EXPECT_EQ(run.pageCount(), 1);
    db().exec("update bedrijven set bdr_telefoon = '0101234567' where bdr_id = :b", company);
    tx.commit();
    EXPECT_EQ(db().scalar("select bdr_telefoon from bedrijven where bdr_id = :b", company).toString(), "0101234567");
}
INSTANTIATE_TEST_SUITE_P(Engines, ReportOnProgramTest, testsupport::engines(), testsupport::engineName);

// A fixed caption that does not fit its box is cut off on paper ("Totaal geweigerc"): every
// caption of every layout the program ships fits on its line at the font it is drawn with.
TEST(ShippedLayouts, EveryCaptionFitsItsBox)
{
    QStringList tooWide;
    int layouts = 0;
    QDirIterator files(QStringLiteral(ZORVAN_SOURCE_TREE), {QStringLiteral("*.qr3")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const Layout layout = loadLayout(path);
        ++layouts;
        QList<const Band *> bands;
        for (const Band &b : layout.bands)
            bands << &b;
        for (const Group &g : layout.groups)
            bands << &g.header << &g.footer;
        for (const Band *b : bands)
            for (const Element &e : b->elements) {
                if (e.kind != ElementKind::Text || e.wrap || e.text.isEmpty())
                    continue;
                const double needed = textWidthMm(e, layout.font, e.text);
                if (needed > e.width + 0.2)
                    tooWide << QStringLiteral("%1: \"%2\" needs %3 mm, has %4")
                                   .arg(QFileInfo(path).fileName(), e.text)
                                   .arg(needed, 0, 'f', 1)
                                   .arg(e.width);
            }
    }
    EXPECT_GT(layouts, 20);
    EXPECT_TRUE(tooWide.isEmpty()) << tooWide.join(QLatin1Char('\n')).toStdString();
}
