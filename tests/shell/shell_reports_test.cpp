#include <report/reporttest.h>

#include <shell/reports/reports.h>

#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/render.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Engine;
using platform::PromptRecorder;
using shell::PdfDocument;
using shell::ReportContext;
using shell::TZorvanRapport;

namespace {

// A document layout on the invoice fixture: the dataset's name and parameters are the
// caller's to choose, so one text serves invoices, orders, quotes and the failure cases.
QString documentLayout(const QString &dataset, const QString &where, const QString &params)
{
    return QStringLiteral(R"(<report title="Document">
  <page size="A4" margins="15"/>
  <datasets>
    <dataset name="%1">
      <sql>select opd_factuur, opd_opdracht, opd_klant from fixture_opdrachten where %2 order by opd_id</sql>
      %3
    </dataset>
  </datasets>
  <band kind="detail" height="6" dataset="%1">
    <field column="opd_klant" prefix="Klant: " left="0" top="0" width="80" height="5"/>
    <field column="opd_factuur" prefix="Nr " left="90" top="0" width="40" height="5"/>
  </band>
  <band kind="pagefooter" height="6">
    <sysdata kind="pagenumber" prefix="Pagina " left="150" top="0" width="30" height="5"/>
  </band>
</report>)")
        .arg(dataset, where, params);
}

const QString kInvoiceWhere = QStringLiteral("opd_bdr_id = :Bedrijf and opd_factuur between :Factuurstart and :Factuureinde");

class ShellReportsTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = testsupport::openProgramDatabase(GetParam(), dir.path());
    PromptRecorder boxes;
    ReportContext context;

    void SetUp() override
    {
        reporttest::makeFixture(db);
        context.db = &db;
        context.programFolder = dir.path();
        context.StandaardBedrijf = 1;
        QDir(dir.path()).mkpath(QStringLiteral("PDF/Facturen"));
        QDir(dir.path()).mkpath(QStringLiteral("PDF/Orders"));
        QDir(dir.path()).mkpath(QStringLiteral("bonnen"));
        QDir(dir.path()).mkpath(QStringLiteral("Communicatie/Planning/PDF"));
    }

    QString layout(const QString &name, const QString &text) { return reporttest::writeFile(dir.path(), name, text); }
};

} // namespace

TEST(PdfNames, FoldersAndNamesOfTheDocuments)
{
    ReportContext c;
    c.programFolder = QStringLiteral("/zorvan");
    c.PDFOrders = QStringLiteral("/data/orders/");
    c.PDFTaxibonnen = QStringLiteral("/data/bonnen");
    struct Case {
        PdfDocument document;
        const char *path;
    };
    const Case cases[] = {
        {PdfDocument::Invoice, "/zorvan/PDF/Facturen/ZRV_INV_12_345.pdf"},
        {PdfDocument::Order, "/data/orders/ZRV_ORD_12_345.pdf"},
        {PdfDocument::Offerte, "/zorvan/PDF/Offertes/ZRV_OFF_12_345.pdf"},
        {PdfDocument::Taxibon, "/data/bonnen/ZRV_BON_12_345.pdf"},
        {PdfDocument::Planning, "/zorvan/Communicatie/Planning/PDF/ZRV_PLA_12_345.pdf"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(shell::pdfPath(c, k.document, 12, 345), QString::fromLatin1(k.path));
    EXPECT_EQ(shell::pdfFileName(PdfDocument::Invoice, 7, 10), QStringLiteral("ZRV_INV_7_10.pdf"));   // no padding
}

TEST_P(ShellReportsTest, InvoicePdfGetsTheCompanyAndTheInvoiceRange)
{
    const QString file = layout(QStringLiteral("factuur.qr3"), documentLayout(QStringLiteral("Opdrachten"), kInvoiceWhere, {}));
    context.fields.rap_type = TZorvanRapport::Facturen;
    context.fields.rap_factuur_vanaf = 100;
    context.fields.rap_factuur_tm = 101;
    ASSERT_TRUE(shell::DoShowInvoiceAsPDF(context, file, 101, 11));
    EXPECT_TRUE(boxes.messages.empty());
    const QStringList pages = reporttest::pdfPages(dir.filePath(QStringLiteral("PDF/Facturen/ZRV_INV_11_101.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Klant: Klant 0")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Klant: Klant 1")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Klant 2")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Ander bedrijf")));   // company 2 has an invoice 100 too
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Pagina 1")));
}

TEST_P(ShellReportsTest, OrdersAndQuotesReadTheOrderRange)
{
    context.fields.rap_order_vanaf = 502;
    context.fields.rap_order_tm = 502;
    context.fields.rap_type = TZorvanRapport::Orders;
    const QString order = layout(QStringLiteral("order.qr3"),
                                 documentLayout(QStringLiteral("Opdrachten"),
                                                QStringLiteral("opd_bdr_id = :Bedrijf and opd_opdracht between :Orderstart and :Ordereinde"), {}));
    ASSERT_TRUE(shell::DoShowOrderAsPDF(context, order, 502, 12));
    EXPECT_TRUE(reporttest::pdfPages(dir.filePath(QStringLiteral("PDF/Orders/ZRV_ORD_12_502.pdf"))).value(0).contains(QStringLiteral("Klant 2")));

    context.fields.rap_type = TZorvanRapport::Offertes;
    const QString quote = layout(QStringLiteral("offerte.qr3"),
                                 documentLayout(QStringLiteral("Opdrachten"),
                                                QStringLiteral("opd_bdr_id = :Bedrijf and opd_opdracht between :Offertestart and :Offerteeinde"), {}));
    context.PDFOffertes = dir.filePath(QStringLiteral("PDF/Orders"));
    ASSERT_TRUE(shell::DoShowOfferteAsPDF(context, quote, 502, 12));
    const QStringList pages = reporttest::pdfPages(dir.filePath(QStringLiteral("PDF/Orders/ZRV_OFF_12_502.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Klant 2")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Klant 3")));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ShellReportsTest, AMissingParameterShowsItsGroupsMessageAndTheReportGoesOn)
{
    // "Bedrijf" is there, "Factuurstart" is not: only the invoice message, and the PDF is still made.
    const QString file = layout(QStringLiteral("half.qr3"),
                                documentLayout(QStringLiteral("Opdrachten"), QStringLiteral("opd_bdr_id = :Bedrijf and opd_factuur &lt;= :Factuureinde"), {}));
    context.fields.rap_type = TZorvanRapport::Facturen;
    context.fields.rap_factuur_tm = 101;
    ASSERT_TRUE(shell::DoShowInvoiceAsPDF(context, file, 1, 1));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, QStringLiteral("Ongeldig rapport, factuurparameter afwezig !"));
    EXPECT_EQ(boxes.messages[0].kind, platform::MessageKind::Error);

    struct Case {
        TZorvanRapport type;
        const char *dataset;
        const char *message;
    };
    const Case cases[] = {
        {TZorvanRapport::Ritstaten, "Ritstaten", "Ongeldig rapport, bedrijfsparameter afwezig !"},
        {TZorvanRapport::Uitvaartorders, "Uitvaartorder", "Ongeldig rapport, parameter UitvaartID afwezig !"},
        {TZorvanRapport::Weekstaten, "Weekstaten", "Ongeldig rapport, weekstaat parameter afwezig !"},
        {TZorvanRapport::Weekfactuur, "Weekstaten", "Ongeldig rapport, weekstaat parameter afwezig !"},
        {TZorvanRapport::Orders, "Opdrachten", "Ongeldig rapport, bedrijfsparameter afwezig !"},
    };
    for (const Case &c : cases) {
        boxes.messages.clear();
        context.fields.rap_type = c.type;
        const QString bare = layout(QStringLiteral("bare.qr3"), documentLayout(QString::fromLatin1(c.dataset), QStringLiteral("1 = 1"), {}));
        EXPECT_TRUE(shell::DoShowPlanningAsPDF(context, bare, 1, 1)) << c.dataset;
        ASSERT_FALSE(boxes.messages.empty()) << c.dataset;
        EXPECT_EQ(boxes.messages[0].text, QString::fromLatin1(c.message));
    }
}

TEST_P(ShellReportsTest, DatasetNamesCompareExactlyAndOtherKindsFillNothing)
{
    // "opdrachten" is not "Opdrachten": its query keeps the layout's values (invoice 104 only).
    const QString params = QStringLiteral("<param name=\"Bedrijf\" type=\"integer\">1</param>"
                                          "<param name=\"Factuurstart\" type=\"integer\">104</param>"
                                          "<param name=\"Factuureinde\" type=\"integer\">104</param>");
    context.fields.rap_type = TZorvanRapport::Facturen;
    context.fields.rap_factuur_vanaf = 100;
    context.fields.rap_factuur_tm = 104;
    for (const TZorvanRapport type : {TZorvanRapport::Facturen, TZorvanRapport::Wagens}) {
        const QString dataset = type == TZorvanRapport::Facturen ? QStringLiteral("opdrachten") : QStringLiteral("Opdrachten");
        context.fields.rap_type = type;
        const QString file = layout(QStringLiteral("klein.qr3"), documentLayout(dataset, kInvoiceWhere, params));
        ASSERT_TRUE(shell::DoShowInvoiceAsPDF(context, file, 1, 1));
        const QString text = reporttest::pdfPages(dir.filePath(QStringLiteral("PDF/Facturen/ZRV_INV_1_1.pdf"))).join(QString());
        EXPECT_TRUE(text.contains(QStringLiteral("Klant 4")));
        EXPECT_FALSE(text.contains(QStringLiteral("Klant 0")));
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ShellReportsTest, VoucherPdfIsNamedAfterCustomerAndVoucherAndReturnsItsPath)
{
    const QString file = layout(QStringLiteral("ZorvanTaxibon.qr3"), QStringLiteral(R"(<report title="Taxibon">
  <page size="A5" margins="10"/>
  <datasets><dataset name="Coupons">
    <sql>select cou_referentie, cou_waarde from fixture_coupons where cou_referentie between :Couponstart and :Couponeinde</sql>
  </dataset></datasets>
  <band kind="detail" height="20" dataset="Coupons">
    <field column="cou_referentie" prefix="Bon " left="0" top="0" width="60" height="6"/>
    <field column="cou_waarde" mask="€ #,##0.00" left="0" top="7" width="60" height="6"/>
    <barcode type="code128" column="cou_referentie" left="70" top="0" width="50" height="15"/>
  </band>
</report>)"));
    context.PDFTaxibonnen = dir.filePath(QStringLiteral("bonnen"));
    context.fields.rap_coupon_start = QStringLiteral("TB-002");
    context.fields.rap_coupon_einde = QStringLiteral("TB-002");
    const QString path = shell::DoShowTaxibonAsPDF(context, file, 345, 12);
    EXPECT_EQ(path, dir.filePath(QStringLiteral("bonnen/ZRV_BON_12_345.pdf")));
    const QString text = reporttest::pdfPages(path).join(QString());
    EXPECT_TRUE(text.contains(QStringLiteral("Bon TB-002")));
    EXPECT_TRUE(text.contains(QStringLiteral("€ 25,00")));
    EXPECT_FALSE(text.contains(QStringLiteral("TB-001")));
    EXPECT_TRUE(boxes.messages.empty());

    const QString bare = layout(QStringLiteral("kaal.qr3"), documentLayout(QStringLiteral("Coupons"), QStringLiteral("1 = 1"), {}));
    EXPECT_FALSE(shell::DoShowTaxibonAsPDF(context, bare, 346, 12).isEmpty());
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Ongeldig Taxibon rapport,Couponstart of Couponeinde parameter afwezig !"));
}

TEST_P(ShellReportsTest, FailuresShowTheirTextAndGiveFalseWithoutAFile)
{
    const QString good = layout(QStringLiteral("factuur.qr3"), documentLayout(QStringLiteral("Opdrachten"), kInvoiceWhere, {}));
    context.fields.rap_type = TZorvanRapport::Facturen;
    context.PDFFacturen = dir.filePath(QStringLiteral("bestaat/niet"));
    EXPECT_FALSE(shell::DoShowInvoiceAsPDF(context, good, 1, 2));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].kind, platform::MessageKind::Information);
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("ZRV_INV_2_1.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bestaat/niet/ZRV_INV_2_1.pdf"))));

    context.PDFTaxibonnen = dir.filePath(QStringLiteral("bestaat/niet"));
    EXPECT_EQ(shell::DoShowTaxibonAsPDF(context, good, 1, 2), QString());

    context.PDFFacturen.clear();
    const QString broken = layout(QStringLiteral("kapot.qr3"), QStringLiteral("<report>\n<band kind=\"detail\"/>\n</report>"));
    boxes.messages.clear();
    EXPECT_FALSE(shell::DoShowInvoiceAsPDF(context, broken, 1, 2));
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("regel 2")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("PDF/Facturen/ZRV_INV_2_1.pdf"))));

    const QString badQuery = layout(QStringLiteral("query.qr3"), documentLayout(QStringLiteral("Opdrachten"), QStringLiteral("geen_kolom = 1"), {}));
    EXPECT_FALSE(shell::DoShowInvoiceAsPDF(context, badQuery, 1, 2));
    EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Fout in dataset \"Opdrachten\"")));

    boxes.messages.clear();
    EXPECT_FALSE(shell::DoShowReport(context, dir.filePath(QStringLiteral("weg.qr3"))));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Er is een fout opgetreden tijdens het afdrukken van het rapport.\n")));
}

TEST_P(ShellReportsTest, PreviewAndPrintGoThroughTheSameRunWithParameters)
{
    const QString file = layout(QStringLiteral("factuur.qr3"), documentLayout(QStringLiteral("Opdrachten"), kInvoiceWhere, {}));
    context.fields.rap_type = TZorvanRapport::Facturen;
    context.fields.rap_factuur_vanaf = 103;
    context.fields.rap_factuur_tm = 103;
    int previews = 0;
    const auto previousPreview = platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
        ++previews;
        EXPECT_EQ(run.pageCount(), 1);
    });
    const QString printed = dir.filePath(QStringLiteral("printer.pdf"));
    const auto previousPrint = platform::report::setPrintHandler([&](platform::report::ReportRun &run) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return platform::report::printReport(run, printer);
    });
    EXPECT_TRUE(shell::DoShowInvoice(context, QStringLiteral("  ") + file + QStringLiteral(" ")));   // name trimmed
    context.fields.rap_type = TZorvanRapport::Uitvaartorders;   // other kind: layout values (none) stay
    EXPECT_TRUE(shell::DoShowRouwRapport(context, file));
    EXPECT_EQ(previews, 2);
    context.fields.rap_type = TZorvanRapport::Facturen;
    EXPECT_TRUE(shell::DoPrintInvoice(context, file));
    EXPECT_TRUE(reporttest::pdfPages(printed).value(0).contains(QStringLiteral("Klant 3")));
    platform::report::setPreviewHandler(previousPreview);
    platform::report::setPrintHandler(previousPrint);
}

TEST_P(ShellReportsTest, TheShippedOverviewShowsEveryBandKind)
{
    const QString shared = QStringLiteral("/opt/x/zrv_rei_Adressen.qr3");
    db.exec(QStringLiteral("insert into rapportenbeheer (rap_omschrijving, rap_locatie, rap_bdr_id, rap_soort) values"
                           " ('Adressen', :p, 1, 1), ('Omzet', '/opt/x/omzet.qr3', 1, 8), ('Adressen B', :p, 2, 1)"),
            {{":p", shared}});
    QFile file(QStringLiteral(ZORVAN_STANDARD_REPORTS "/zrv_ovr_Overzicht_rapporten.qr3"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    platform::report::ReportRun run(platform::report::parseLayout(QString::fromUtf8(file.readAll())), db);
    const QString path = dir.filePath(QStringLiteral("overzicht.pdf"));
    platform::report::writePdf(run, path);
    const QStringList pages = reporttest::pdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    const QString &p = pages[0];
    for (const char *expected : {"Overzicht rapporten", "Rapportlayouts per bedrijf", "Bedrijf 1", "Bedrijf 2", "Soort 8",
                                 "Adressen", "Omzet", "ook geregistreerd bij bedrijf 2", "ook geregistreerd bij bedrijf 1",
                                 "Aantal in soort: 1", "Rapporten van bedrijf: 2", "Rapporten van bedrijf: 1",
                                 "Totaal aantal rapporten: 3", "Pagina 1"})
        EXPECT_TRUE(p.contains(QLatin1String(expected))) << expected;
}

INSTANTIATE_TEST_SUITE_P(Engines, ShellReportsTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
