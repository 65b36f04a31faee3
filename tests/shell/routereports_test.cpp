// The group-transport prints: the drivers' and escorts' rides of a period, and the weekly
// norm times of the active base routes, for the active company.
#include <report/reporttest.h>
#include <shell/reports/frmRouteReports.h>
#include <intake/services.h>
#include <shell/services.h>

#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/render.h>
#include <programfixture.h>

#include <QDir>
#include <QSpinBox>
#include <QTest>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class RouteReportsTest : public testsupport::ProgramTest {
protected:
    shell::ReportContext context;
    QString text;
    int previews = 0;
    platform::report::PreviewHandler previous;
    const QDate day{2026, 6, 10};

    void SetUp() override
    {
        context.db = &db();
        context.programFolder = program.folder();
        context.StandaardBedrijf = program.company();
        previous = platform::report::setPreviewHandler([this](platform::report::ReportRun &run, QWidget *) {
            ++previews;
            const QString pdf = QDir(program.folder()).filePath(QStringLiteral("rapport.pdf"));
            platform::report::writePdf(run, pdf);
            // Ligatures ("ff") read back as one character.
            text = reporttest::pdfPages(pdf).join(QLatin1Char('\n')).normalized(QString::NormalizationForm_KC);
        });
    }
    void TearDown() override { platform::report::setPreviewHandler(previous); }

    int driver(int company, int number, const QString &name, double hours = 0)
    {
        return int(db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam,"
                                              " chf_aantal_uren_week, chf_actief) values (:c, :k, :n, :n, :h, 1)"
                                              " returning chf_id"),
                               {{":c", company}, {":k", number}, {":n", name}, {":h", hours}}));
    }
    int vehicle(int company, int number, const QString &name)
    {
        return int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_zoeker, wag_actief)"
                                              " values (:c, :k, :n, 1) returning wag_id"),
                               {{":c", company}, {":k", number}, {":n", name}}));
    }
};

// The four prints of the menu show the work sheet of the planning routes with their state, the
// period and the range; the escort's with the escort's staff ids.
TEST_P(RouteReportsTest, TheMenuPrintsShowTheWorkSheetOfTheirStateAndRange)
{
    driver(program.company(), 5, QStringLiteral("Jansen"));
    const int escort = driver(program.company(), 20, QStringLiteral("Begeleider Bep"));
    vehicle(program.company(), 10, QStringLiteral("Bus 10"));
    for (const auto &[status, name, escortId] : {std::tuple{"W", "Reiziger Wacht", 0}, std::tuple{"V", "Reiziger Gereden", 0},
                                                 std::tuple{"L", "Reiziger Loos", 0}, std::tuple{"W", "Reiziger Begeleid", escort}})
        intake::insertRide(db(), {{"pla_bdr_id", program.company()}, {"pla_status", status}, {"pla_soortrit", "S"},
                                  {"pla_datum", QDateTime(day, QTime(0, 0))}, {"pla_tijdstip", QDateTime(day, QTime(8, 0))},
                                  {"pla_naam_reiziger", name}, {"pla_planning_chauffeur", 5}, {"pla_planning_kavri", 10},
                                  {"pla_begeleider", escortId}});
    const struct {
        shell::RoutePrint which;
        int from, to;
        const char *title, *listed, *left;
    } prints[] = {{shell::RoutePrint::DriverPlanning, 1, 8, "Overzicht planning chauffeur", "Reiziger Wacht", "Reiziger Gereden"},
                  {shell::RoutePrint::DriverHistory, 1, 8, "Overzicht planning chauffeur", "Reiziger Gereden", "Reiziger Wacht"},
                  {shell::RoutePrint::DriverNoShows, 1, 8, "Overzicht planning chauffeur", "Reiziger Loos", "Reiziger Gereden"},
                  {shell::RoutePrint::EscortPlanning, escort, escort, "PLANNING BEGELEIDER", "Reiziger Begeleid", "Reiziger Wacht"}};
    for (const auto &p : prints) {
        ASSERT_TRUE(shell::showRoutePrint(nullptr, p.which, day, day, p.from, p.to));
        EXPECT_TRUE(text.contains(QLatin1String(p.title))) << p.title;
        EXPECT_TRUE(text.contains(QLatin1String(p.listed))) << p.listed;
        EXPECT_FALSE(text.contains(QLatin1String(p.left))) << p.left;
    }
    EXPECT_EQ(previews, 4);
    for (const char *name : {"Planningchauffeuropenstaanderoutesritten1", "Historiechauffeurafgewerkteroutesritten1",
                             "Historiechauffeurlozeroutesritten1", "Planningbegeleideropenstaanderoutesritten1"})
        EXPECT_TRUE(shell::commandRegistry().find(QLatin1String(name))) << name;
}

TEST_P(RouteReportsTest, NormTimesAddTheDriversMinutesOfTheRunningDays)
{
    const int jansen = driver(program.company(), 5, QStringLiteral("Jansen"), 10);
    const int bus = vehicle(program.company(), 10, QStringLiteral("Bus 10"));
    const auto route = [&](int company, const QString &name, int driverId, int active, int mondayFlag) {
        db().exec(QStringLiteral("insert into roosters (roo_xmltag, roo_omschrijving, roo_chauffeur, roo_wagen, roo_actief,"
                                 " roo_ma, roo_di, roo_start_chauffeur_ma, roo_einde_chauffeur_ma,"
                                 " roo_start_chauffeur_di, roo_einde_chauffeur_di)"
                                 " values (:c, :n, :d, :w, :a, :ma, 1, :s1, :e1, :s2, :e2)"),
                  {{":c", company}, {":n", name}, {":d", driverId}, {":w", bus}, {":a", active}, {":ma", mondayFlag},
                   {":s1", QDateTime(QDate(1899, 12, 30), QTime(7, 0))},
                   {":e1", QDateTime(QDate(1899, 12, 30), QTime(8, 30))},
                   {":s2", QDateTime(QDate(1899, 12, 30), QTime(15, 0))},
                   {":e2", QDateTime(QDate(1899, 12, 30), QTime(16, 0))}});
    };
    route(program.company(), QStringLiteral("Ochtendroute school"), jansen, 1, 1);     // 90 + 60 minutes
    route(program.company(), QStringLiteral("Middagroute zorg"), jansen, 1, 0);        // Monday off: 0 + 60
    route(program.company(), QStringLiteral("Oude route"), jansen, 0, 1);              // inactive
    route(program.addCompany(QStringLiteral("Ander")), QStringLiteral("Vreemde route"), jansen, 1, 1);

    ASSERT_TRUE(shell::showNormReport(context, shell::NormReport::PerDriver));
    EXPECT_TRUE(text.contains(QStringLiteral("Groepsvervoer - richttijden per chauffeur / per week"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("01:30")));
    EXPECT_TRUE(text.contains(QStringLiteral("Middagroute zorg")));
    EXPECT_FALSE(text.contains(QStringLiteral("Oude route")));
    EXPECT_FALSE(text.contains(QStringLiteral("Vreemde route")));
    EXPECT_TRUE(text.contains(QStringLiteral("02:00"))) << "Tuesday's total";
    EXPECT_TRUE(text.contains(QStringLiteral("3,50"))) << "the weekly total in hours";
    EXPECT_TRUE(text.contains(QStringLiteral("-6,50"))) << "against 10 contract hours";
    EXPECT_TRUE(text.contains(QStringLiteral("1,75"))) << "the average per route";
    EXPECT_TRUE(text.contains(QStringLiteral("Samenvatting richttijden chauffeurs:")));

    // The filter is a plain text: a quote in it neither breaks nor widens the selection.
    ASSERT_TRUE(shell::showNormReport(context, shell::NormReport::PerDriver, QStringLiteral("school")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ochtendroute school")));
    EXPECT_FALSE(text.contains(QStringLiteral("Middagroute zorg")));
    ASSERT_TRUE(shell::showNormReport(context, shell::NormReport::PerDriver, QStringLiteral("x' or '1'='1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ochtendroute school")));

    ASSERT_TRUE(shell::showNormReport(context, shell::NormReport::PerVehicle));
    EXPECT_TRUE(text.contains(QStringLiteral("Groepsvervoer - normering per wagen / per week")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bus 10")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ochtendroute school")));
    EXPECT_EQ(previews, 4);
}

// The staff screen's guide times: one driver's number, or the drivers of one sub-central.
TEST_P(RouteReportsTest, DriverNormTimesForARangeOrASubcentral)
{
    const int north = int(db().insert(QStringLiteral("insert into subcentrales (sub_bdr_id, sub_omschrijving)"
                                                     " values (:c, 'Noord') returning sub_id"),
                                      {{":c", program.company()}}));
    const int jansen = driver(program.company(), 5, QStringLiteral("Jansen"));
    const int pieters = driver(program.company(), 6, QStringLiteral("Pieters"));
    db().exec(QStringLiteral("update chauffeurs set chf_subcentrale = :s where chf_id = :d"), {{":s", north}, {":d", pieters}});
    for (const auto &[who, name] : {std::pair{jansen, "Route Jansen"}, std::pair{pieters, "Route Pieters"}})
        db().exec(QStringLiteral("insert into roosters (roo_xmltag, roo_omschrijving, roo_chauffeur, roo_actief)"
                                 " values (:c, :n, :d, 1)"),
                  {{":c", program.company()}, {":n", QString::fromLatin1(name)}, {":d", who}});
    ASSERT_TRUE(shell::showDriverNormReport(context, {5, 5, 0, {}, {}}));
    EXPECT_TRUE(text.contains(QStringLiteral("Route Jansen")));
    EXPECT_FALSE(text.contains(QStringLiteral("Route Pieters")));
    ASSERT_TRUE(shell::showDriverNormReport(
        context, {1, 99999999, north, QStringLiteral("Groepsvervoer - normering per chauffeur / per week - Noord"), {}}));
    EXPECT_TRUE(text.contains(QStringLiteral("Route Pieters")));
    EXPECT_FALSE(text.contains(QStringLiteral("Route Jansen")));
    EXPECT_TRUE(text.contains(QStringLiteral("Groepsvervoer - normering per chauffeur / per week - Noord")));
    // A typed "_" or "%" is itself, never a wildcard.
    ASSERT_TRUE(shell::showDriverNormReport(context, {1, 99999999, 0, {}, QStringLiteral("Jans_n")}));
    EXPECT_FALSE(text.contains(QStringLiteral("Route Jansen")));
    ASSERT_TRUE(shell::showDriverNormReport(context, {1, 99999999, 0, {}, QStringLiteral("Route J")}));
    EXPECT_TRUE(text.contains(QStringLiteral("Route Jansen")));
}

TEST_P(RouteReportsTest, SelectionSearchesADriverOfTheCompanyAndRefusesAnEndBelowTheStart)
{
    const int bep = driver(program.company(), 20, QStringLiteral("Begeleider Bep"));
    driver(program.addCompany(QStringLiteral("Ander")), 21, QStringLiteral("Vreemde Begeleider"));
    shell::TFSelectieChauffeursLeeg dialog;
    program.prompts.itemAnswers = {QStringLiteral("20 - Begeleider Bep")};
    dialog.ZoekenClick();
    ASSERT_FALSE(program.prompts.items.empty());
    EXPECT_EQ(program.prompts.items.back().items.size(), 1) << "only the active company's drivers";
    EXPECT_EQ(dialog.ReeksStart->value(), 20);
    EXPECT_EQ(dialog.ReeksEinde->value(), 20);
    EXPECT_EQ(dialog.rk1, bep);
    EXPECT_EQ(dialog.rk2, bep);

    dialog.ReeksStart->setValue(10);
    dialog.ReeksEinde->setValue(5);
    dialog.DoorgaanClick();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Fout: eindwaarde is lager dan de startwaarde"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.ReeksEinde->setValue(10);
    dialog.DoorgaanClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Engines, RouteReportsTest, testsupport::engines(), testsupport::engineName);

} // namespace
