#include <platform/report/format.h>
#include <platform/report/layout.h>

#include <gtest/gtest.h>

#include <QDateTime>

using namespace platform::report;

namespace {

QString wrap(const QString &body)
{
    return QStringLiteral("<report title=\"t\">\n<datasets><dataset name=\"D\"><sql>select 1 as a</sql></dataset></datasets>\n") +
           body + QStringLiteral("\n</report>\n");
}

struct BadLayout {
    const char *name;
    QString text;
    const char *expected;   // part of the message
};

} // namespace

TEST(Layout, ParsesPageBandsGroupsAndDatasets)
{
    const Layout l = parseLayout(QStringLiteral(R"(<report title="Facturen">
  <page size="A5" orientation="landscape" margins="8" left="12"/>
  <datasets>
    <dataset name="Opdrachten"><sql>select * from x where a = :Bedrijf and b between :Start and :Einde</sql>
      <param name="Bedrijf" type="integer">3</param>
    </dataset>
    <dataset name="Regels" master="Opdrachten"><sql>select * from y where id = :opd_id</sql></dataset>
  </datasets>
  <group column="opd_factuur"><band kind="groupheader" height="5" newpage="true"/></group>
  <band kind="detail" height="5" dataset="Opdrachten"><field column="opd_id" left="1" top="0" width="10" height="4"/></band>
  <band kind="subdetail" height="4" dataset="Regels"/>
</report>)"), QStringLiteral("f.qr3"));
    EXPECT_EQ(l.title, QStringLiteral("Facturen"));
    EXPECT_EQ(l.page.sizeMm, QSizeF(210, 148));
    EXPECT_EQ(l.page.left, 12);
    EXPECT_EQ(l.page.top, 8);
    ASSERT_EQ(l.datasets.size(), 2);
    const Dataset &d = l.datasets[0];
    ASSERT_EQ(d.parameters.size(), 3);   // the declared one, then the statement's others
    EXPECT_EQ(d.parameters[0].value, QVariant(qlonglong(3)));
    EXPECT_EQ(d.parameters[1].name, QStringLiteral("Start"));
    EXPECT_EQ(l.mainDataset(), QStringLiteral("Opdrachten"));
    ASSERT_EQ(l.groups.size(), 1);
    EXPECT_TRUE(l.groups[0].hasHeader);
    EXPECT_TRUE(l.groups[0].header.newPage);
    EXPECT_FALSE(l.groups[0].hasFooter);

    const Layout ratio = parseLayout(wrap(QStringLiteral(
        "<band kind=\"detail\" height=\"5\" dataset=\"D\"/>"
        "<band kind=\"summary\" height=\"5\"><calc func=\"ratio\" column=\"a\" divisor=\"b\" factor=\"100\""
        " zerotext=\"Geen budget\" width=\"5\"/></band>")));
    const Element &e = ratio.band(BandKind::Summary)->elements.at(0);
    EXPECT_EQ(e.func, CalcFunc::Ratio);
    EXPECT_EQ(e.divisor, QStringLiteral("b"));
    EXPECT_EQ(e.factor, platform::Decimal::fromInt(100));
    EXPECT_EQ(e.zeroText, QStringLiteral("Geen budget"));
}

TEST(Layout, RefusesFaultyLayoutsAndSaysWhere)
{
    const BadLayout cases[] = {
        {"broken_xml", QStringLiteral("<report>\n<page size=\"A4\">\n</report>"), "regel 3"},
        {"wrong_root", QStringLiteral("<rapport/>"), "<report>"},
        {"unknown_element", wrap(QStringLiteral("<band kind=\"detail\" height=\"5\" dataset=\"D\">\n<tekst/></band>")), "regel 4"},
        {"band_without_height", wrap(QStringLiteral("<band kind=\"summary\"/>")), "hoogte"},
        {"unknown_band", wrap(QStringLiteral("<band kind=\"footer\" height=\"3\"/>")), "bandsoort"},
        {"unknown_page", QStringLiteral("<report><page size=\"A9\"/></report>"), "papierformaat"},
        {"margins_fill_page", QStringLiteral("<report><page size=\"Label54x25\" margins=\"13\"/></report>"), "marges"},
        {"field_unknown_dataset",
         wrap(QStringLiteral("<band kind=\"summary\" height=\"5\"><field dataset=\"X\" column=\"a\" width=\"5\" height=\"5\"/></band>")),
         "onbekende dataset"},
        {"field_without_column", wrap(QStringLiteral("<band kind=\"detail\" height=\"5\" dataset=\"D\"><field width=\"5\"/></band>")),
         "kolom"},
        {"unknown_master", QStringLiteral("<report><datasets><dataset name=\"A\" master=\"B\"><sql>select 1</sql></dataset></datasets></report>"),
         "master"},
        {"band_higher_than_page", wrap(QStringLiteral("<band kind=\"title\" height=\"290\"/>")), "hoger"},
        {"bad_number", wrap(QStringLiteral("<band kind=\"title\" height=\"vijf\"/>")), "geen geldig getal"},
        {"bad_barcode", wrap(QStringLiteral("<band kind=\"title\" height=\"5\"><barcode type=\"upc\" value=\"1\" width=\"5\" height=\"5\"/></band>")),
         "barcodesoort"},
        {"ratio_without_divisor",
         wrap(QStringLiteral("<band kind=\"summary\" height=\"5\"><calc func=\"ratio\" column=\"a\" width=\"5\"/></band>")),
         "deler"},
        {"ratio_factor_not_a_number",
         wrap(QStringLiteral("<band kind=\"summary\" height=\"5\"><calc func=\"ratio\" column=\"a\" divisor=\"a\" factor=\"honderd\" width=\"5\"/></band>")),
         "honderd"},
        {"twice_the_same_band", wrap(QStringLiteral("<band kind=\"title\" height=\"5\"/><band kind=\"title\" height=\"5\"/>")), "twee keer"},
    };
    for (const BadLayout &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseLayout(c.text, QStringLiteral("x.qr3"));
            ADD_FAILURE() << "parsed";
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.expected))) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QLatin1String("Rapport x.qr3 is ongeldig"))) << e.message().toStdString();
        }
    }
}

TEST(Layout, StatementParametersSkipQuotesCastsAndComments)
{
    EXPECT_EQ(statementParameters(QStringLiteral("select ':niet', x::text, a -- :ook_niet\n from t where a = :A and b = :b and c = :a")),
              (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
}

TEST(Format, MasksFollowDutchConventions)
{
    struct Case {
        QVariant value;
        const char *mask;
        const char *expected;
    };
    const Case cases[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {-1234567.125, "#,##0.00", "-1.234.567,13"},
        {0.0, "#,##0.00", "0,00"},
        {0.004, "0.00", "0,00"},
        {12.5, "€ #,##0.00", "€ 12,50"},
        {12.0, "0.##", "12"},
        {12.345, "0.0#", "12,35"},
        {7, "000", "007"},
        {QStringLiteral("42.1"), "0.00", "42,10"},   // SQLite may hand decimals back as text
        {QDate(2026, 3, 31), "dd-MM-yyyy", "31-03-2026"},
        {QStringLiteral("2026-03-31T23:30:00.000"), "dd-MM-yyyy HH:mm", "31-03-2026 23:30"},
        {QDateTime(QDate(2026, 3, 1), QTime(9, 5)), "", "01-03-2026 09:05"},
        {2.5, "", "2,5"},
        {QStringLiteral("tekst"), "#,##0.00", "tekst"},
        {QVariant(), "0.00", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected)) << c.mask;
}
