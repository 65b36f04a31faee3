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
    void ride(int company, const QString &status, const QDateTime &at, int driverNumber, int vehicleNumber,
              const QString &traveller, int route = 0, int escort = 0)
    {
        db().exec(QStringLiteral("insert into planning (pla_bdr_id, pla_status, pla_soortrit, pla_datum, pla_tijdstip,"
                                 " pla_naam_reiziger, pla_planning_chauffeur, pla_planning_kavri, pla_route,"
                                 " pla_begeleider, pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad,"
                                 " pla_km_sqr, pla_minuten)"
                                 " values (:c, :s, 'S', :d, :t, :n, :chf, :wag, :r, :b, 'Schoolweg', '1', '1234 AB',"
                                 " 'Ede', 12.5, 20)"),
                  {{":c", company}, {":s", status}, {":d", QDateTime(at.date(), QTime(0, 0))},
                   {":t", QDateTime(QDate(1899, 12, 30), at.time())}, {":n", traveller}, {":chf", driverNumber},
                   {":wag", vehicleNumber}, {":r", route}, {":b", escort}});
    }
};

TEST_P(RouteReportsTest, DriverPrintsListTheCompanysRidesOfTheStatusRangeAndPeriod)
{
    driver(program.company(), 5, QStringLiteral("Jansen"));
    driver(program.company(), 9, QStringLiteral("Buiten"));
    vehicle(program.company(), 10, QStringLiteral("Bus 10"));
    const int other = program.addCompany(QStringLiteral("Ander"));
    driver(other, 5, QStringLiteral("Vreemd"));
    vehicle(other, 10, QStringLiteral("Bus Ander"));
    db().exec(QStringLiteral("insert into locaties (sch_naam, sch_adres, sch_huisnummer, sch_postcode, sch_stad,"
                             " sch_actief, sch_xmltag) values ('De Regenboog', 'Schoolweg', '1', '1234 AB', 'Ede', 1, :c)"),
              {{":c", program.company()}});

    ride(program.company(), "W", QDateTime(day, QTime(8, 0)), 5, 10, "Reiziger Route", 7);
    ride(program.company(), "W", QDateTime(day.addDays(1), QTime(23, 59)), 5, 10, "Reiziger Laat");
    ride(program.company(), "W", QDateTime(day.addDays(2), QTime(0, 0)), 5, 10, "Reiziger Buiten periode");
    ride(program.company(), "W", QDateTime(day, QTime(9, 0)), 0, 10, "Reiziger Zonder chauffeur");
    ride(program.company(), "W", QDateTime(day, QTime(9, 0)), 9, 10, "Reiziger Buiten reeks");
    ride(program.company(), "V", QDateTime(day, QTime(10, 0)), 5, 10, "Reiziger Gereden");
    ride(program.company(), "L", QDateTime(day, QTime(11, 0)), 5, 10, "Reiziger Loos");
    ride(other, "W", QDateTime(day, QTime(8, 0)), 5, 10, "Reiziger Ander bedrijf");

    ASSERT_TRUE(shell::showRoutePrint(context, shell::RoutePrint::DriverPlanning, day, day.addDays(1), 1, 8));
    EXPECT_TRUE(text.contains(QStringLiteral("Overzicht planning chauffeur"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Taxi Centrale"))) << "the active company's header";
    EXPECT_TRUE(text.contains(QStringLiteral("Route 7")));
    EXPECT_TRUE(text.contains(QStringLiteral("Losse ritten")));
    EXPECT_TRUE(text.contains(QStringLiteral("De Regenboog"))) << "the location at the pickup address";
    EXPECT_EQ(text.count(QStringLiteral("Reiziger Route")), 1) << "once, not once per company with driver 5";
    EXPECT_TRUE(text.contains(QStringLiteral("Reiziger Laat"))) << "the last day runs to 23:59";
    EXPECT_TRUE(text.contains(QStringLiteral("Aantal ritten: 2")));
    for (const char *absent : {"Reiziger Buiten periode", "Reiziger Zonder chauffeur", "Reiziger Buiten reeks",
                               "Reiziger Gereden", "Reiziger Loos", "Reiziger Ander bedrijf"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;

    ASSERT_TRUE(shell::showRoutePrint(context, shell::RoutePrint::DriverNoShows, day, day.addDays(1), 1, 8));
    EXPECT_TRUE(text.contains(QStringLiteral("Reiziger Loos")));
    EXPECT_FALSE(text.contains(QStringLiteral("Reiziger Route")));
    ASSERT_TRUE(shell::showRoutePrint(context, shell::RoutePrint::DriverHistory, day, day.addDays(1), 1, 8));
    EXPECT_TRUE(text.contains(QStringLiteral("Reiziger Gereden")));
}

// A planning route composed and reordered prints, from the dispatch screen's window, its rides
// in the order of their stops.
TEST_P(RouteReportsTest, APlanningRoutePrintsItsRidesInStopOrder)
{
    driver(program.company(), 5, QStringLiteral("Jansen"));
    vehicle(program.company(), 10, QStringLiteral("Bus 10"));
    const QDate today = QDate::currentDate();
    for (const auto &[name, minute] : {std::pair{"Eerste", 0}, std::pair{"Tweede", 10}, std::pair{"Derde", 20}})
        ride(program.company(), "W", QDateTime(today, QTime(8, minute)), 5, 10, QString::fromLatin1(name));
    const auto id = [&](const char *name) {
        return db().scalar(QStringLiteral("select pla_id from planning where pla_naam_reiziger = :n"), {{":n", name}}).toInt();
    };
    db().exec(QStringLiteral("update planning set pla_combineren = 1"));
    const int first = id("Eerste"), second = id("Tweede"), third = id("Derde");
    const intake::RouteWrite composed = intake::composeRoute(db(), program.company(), first, {second, third});
    ASSERT_TRUE(composed.ok) << qPrintable(composed.refusal);
    ASSERT_TRUE(intake::setRoutePositions(db(), program.company(), composed.route, {{first, 1, 6}, {third, 2, 3}, {second, 4, 5}}).ok);

    ASSERT_TRUE(shell::openWindow(shell::WindowIds::PlanningRoutesPerChauffeur, QStringLiteral("overzicht planning routes"),
                                  nullptr, QVariantList{5, 5, QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(0, 0))})
                    .toBool());
    EXPECT_TRUE(text.contains(QStringLiteral("Route %1").arg(composed.route))) << qPrintable(text);
    EXPECT_LT(text.indexOf(QStringLiteral("Eerste")), text.indexOf(QStringLiteral("Derde")));
    EXPECT_LT(text.indexOf(QStringLiteral("Derde")), text.indexOf(QStringLiteral("Tweede")));
}

TEST_P(RouteReportsTest, EscortPrintFollowsTheEscortsInternalId)
{
    driver(program.company(), 5, QStringLiteral("Jansen"));
    const int escort = driver(program.company(), 20, QStringLiteral("Begeleider Bep"));
    vehicle(program.company(), 10, QStringLiteral("Bus 10"));
    ride(program.company(), "W", QDateTime(day, QTime(8, 0)), 5, 10, "Reiziger Begeleid", 3, escort);
    ride(program.company(), "W", QDateTime(day, QTime(9, 0)), 5, 10, "Reiziger Alleen", 3, 0);

    ASSERT_TRUE(shell::showRoutePrint(context, shell::RoutePrint::EscortPlanning, day, day, escort, escort));
    EXPECT_TRUE(text.contains(QStringLiteral("PLANNING BEGELEIDER"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Reiziger Begeleid")));
    EXPECT_FALSE(text.contains(QStringLiteral("Reiziger Alleen")));

    // Without a search in the dialog the range is 0 to 0: no rides.
    ASSERT_TRUE(shell::showRoutePrint(context, shell::RoutePrint::EscortPlanning, day, day, 0, 0));
    EXPECT_FALSE(text.contains(QStringLiteral("Reiziger Begeleid")));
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
