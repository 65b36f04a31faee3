// The work sheet of the planning routes: which rides it lists, a page per route of a day, the
// sheet's texts read back from the PDF, and the PDF the plannings mailed to the staff carry.
#include "dispatchfixture.h"

#include <dispatch/planningroutes/worksheet.h>
#include <report/reporttest.h>
#include <shell/services.h>

#include <platform/report/frmPreview.h>
#include <platform/report/render.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace dispatch::planningroutes;

namespace {

class WorkSheetTest : public DispatchTest {
protected:
    QStringList pages;
    int previews = 0;
    platform::report::PreviewHandler previous;
    const QDate day{2026, 6, 10};

    void SetUp() override
    {
        previous = platform::report::setPreviewHandler([this](platform::report::ReportRun &run, QWidget *) {
            ++previews;
            const QString pdf = QDir(program.folder()).filePath(QStringLiteral("voorbeeld.pdf"));
            platform::report::writePdf(run, pdf);
            pages = readPdf(pdf);
        });
    }
    void TearDown() override { platform::report::setPreviewHandler(previous); }

    // Ligatures ("ff") read back as one character.
    static QStringList readPdf(const QString &path)
    {
        QStringList out;
        for (const QString &page : reporttest::pdfPages(path))
            out << page.normalized(QString::NormalizationForm_KC);
        return out;
    }

    int driver(int companyId, int number, const QString &name)
    {
        return int(db().insert("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_actief,"
                               " chf_pasnummer_tx_nr) values (:c, :k, :n, :n, 1, :p) returning chf_id",
                               {{":c", companyId}, {":k", number}, {":n", name}, {":p", QString("PAS-%1").arg(number)}}));
    }
    void vehicle(int companyId, int number, const QString &name)
    {
        db().insert("insert into wagens (wag_bdr_id, wag_kavri, wag_zoeker, wag_actief, wag_vertrekstraat,"
                    " wag_vertrekhuisnummer, wag_vertrekstad) values (:c, :k, :n, 1, 'Remiseweg', '4', 'Ede')"
                    " returning wag_id",
                    {{":c", companyId}, {":k", number}, {":n", name}});
    }
    int ride(int companyId, const QString &status, const QDateTime &at, int driverNumber, const QString &traveller,
             const QVariantMap &extra = {})
    {
        QVariantMap values{{"pla_status", status}, {"pla_soortrit", "S"}, {"pla_naam_reiziger", traveller},
                           {"pla_planning_chauffeur", driverNumber}, {"pla_planning_kavri", 10},
                           {"pla_ophstraat", "Schoolweg"}, {"pla_ophnummer", "1"}, {"pla_ophpostcode", "1234 AB"},
                           {"pla_ophstad", "Ede"}, {"pla_besstraat", "Dorpsstraat"}, {"pla_bestnummer", "8"},
                           {"pla_bestpostcode", "6711 XX"}, {"pla_beststad", "Ede"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values.insert(it.key(), it.value());
        return addRide(at, values, companyId);
    }
    bool preview(const WorkSheetRequest &r)
    {
        return shell::openWindow(shell::WindowIds::PlanningRoutesPerChauffeur, QStringLiteral("overzicht planning routes"),
                                 nullptr, workSheetValue(r))
            .toBool();
    }
    // The page that holds `text`, -1 when none does.
    int pageOf(const QString &text) const
    {
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].contains(text))
                return i;
        return -1;
    }
};

TEST_P(WorkSheetTest, APagePerRouteOfADayWithTheSheetsTextsAndAClosingPage)
{
    driver(company(), 5, "Jansen");
    driver(company(), 9, "Buiten");
    vehicle(company(), 10, "Bus 10");
    const int other = program.addCompany("Ander");
    driver(other, 5, "Vreemd");
    vehicle(other, 10, "Bus Ander");
    db().exec("insert into locaties (sch_naam, sch_adres, sch_huisnummer, sch_postcode, sch_stad, sch_actief, sch_xmltag)"
              " values ('De Regenboog', 'Schoolweg', '1', '1234 AB', 'Ede', 1, :c)",
              {{":c", company()}});

    ride(company(), "W", QDateTime(day, QTime(8, 0)), 5, "Kop Route",
         {{"pla_route", 7}, {"pla_van", 1}, {"pla_naar", 4}, {"pla_is_koprit", 1}, {"pla_opmerking", "Ochtendroute"}});
    ride(company(), "W", QDateTime(day, QTime(8, 10)), 5, "Reiziger Tweede",
         {{"pla_route", 7}, {"pla_van", 3}, {"pla_naar", 5}, {"pla_tekst", "Bellen bij aankomst"}, {"pla_opmerking", "Ochtendroute"}});
    ride(company(), "W", QDateTime(day, QTime(8, 5)), 5, "Reiziger Eerste",
         {{"pla_route", 7}, {"pla_van", 2}, {"pla_naar", 6}, {"pla_rolstoel", 1}, {"pla_soortvervoer", "G"}, {"pla_filter", "K"}});
    ride(company(), "W", QDateTime(day, QTime(13, 0)), 5, "Reiziger Middag");
    ride(company(), "W", QDateTime(day.addDays(1), QTime(23, 59)), 5, "Reiziger Laat");
    ride(company(), "W", QDateTime(day.addDays(1), QTime(23, 59, 30)), 5, "Reiziger Na de periode");
    ride(company(), "W", QDateTime(day, QTime(9, 0)), 0, "Reiziger Zonder chauffeur");
    ride(company(), "W", QDateTime(day, QTime(9, 0)), 9, "Reiziger Buiten reeks");
    ride(company(), "W", QDateTime(day, QTime(9, 0)), 5, "Reiziger Materiaal", {{"pla_soortrit", "M"}});
    ride(company(), "V", QDateTime(day, QTime(10, 0)), 5, "Reiziger Gereden");
    ride(company(), "L", QDateTime(day, QTime(11, 0)), 5, "Reiziger Loos");
    ride(other, "W", QDateTime(day, QTime(8, 0)), 5, "Reiziger Ander bedrijf");

    ASSERT_TRUE(preview({.status = "W", .from = day, .to = day.addDays(1), .rangeFrom = 1, .rangeTo = 8}));
    // Day one: its loose rides, then route 7; day two: its loose rides; then the closing page.
    ASSERT_EQ(pages.size(), 4) << qPrintable(pages.join("\n=====\n"));
    EXPECT_EQ(pageOf("Reiziger Middag"), 0);
    EXPECT_EQ(pageOf("GRP-NUMMER: 7"), 1);
    EXPECT_EQ(pageOf("Reiziger Laat"), 2);
    EXPECT_EQ(pageOf("Extra ritten (geef aan op welke route de ritten betrekking hebben gehad onder GRP-NUMMER):"), 3);

    const QString loose = pages[0];
    for (const char *t : {"Overzicht planning chauffeur", "Jansen", "Losse ritten", "Los werk", "Bus 10", "PAS-5",
                          "10-06-26 13:00", "Remiseweg 4 Ede", "Afgetankt JA / NEE", "Verlichting JA / NEE", "KM stand",
                          "Start", "Werkelijk", "Passagier", "Adres van", "Adres naar", "Einde", "KM-stand",
                          "Niet gereden", "KM beginstand route:", "KM eindstand route:", "Opmerkingen:",
                          "Kavri Zorvan Business Suite", "Afgedrukt op:", "Taxi Centrale"})
        EXPECT_TRUE(loose.simplified().contains(QLatin1String(t))) << t << "\n" << qPrintable(loose);

    // The route's sheet: its description, the rides by boarding position, the header row marked.
    const QString route = pages[1].simplified();
    for (const char *t : {"GRP-NUMMER: 7", "Ochtendroute", "10-06-26 08:00", "* ROUTE", "(ROLSTOEL)", "G/K", "De Regenboog",
                          "Schoolweg 1", "Ede 1234 AB", "Dorpsstraat 8", "Extra instructie:", "Bellen bij aankomst",
                          "[ ] vandaag niet", "[ ] uit route halen"})
        EXPECT_TRUE(route.contains(QLatin1String(t))) << t << "\n" << qPrintable(pages[1]);
    EXPECT_LT(route.indexOf("Kop Route"), route.indexOf("Reiziger Eerste"));
    EXPECT_LT(route.indexOf("Reiziger Eerste"), route.indexOf("Reiziger Tweede"));
    EXPECT_EQ(route.count("RIT"), 2) << "the two rides of travellers";

    const QString closing = pages[3].simplified();
    for (const char *t : {"Klant / passagier:", "Opdrachtgever:", "Begintijd:", "Eindtijd:", "PIN:",
                          "S C H A D E M E L D I N G", "Door mij naar waarheid ingevuld, datum en handtekening.",
                          "handtekening:", "Voorbehouden administratie:", "datum verwerking:"})
        EXPECT_TRUE(closing.contains(QLatin1String(t))) << t << "\n" << qPrintable(pages[3]);

    const QString all = pages.join(u'\n');
    for (const char *absent : {"Reiziger Na de periode", "Reiziger Zonder chauffeur", "Reiziger Buiten reeks",
                               "Reiziger Materiaal", "Reiziger Gereden", "Reiziger Loos", "Reiziger Ander bedrijf", "Vreemd"})
        EXPECT_FALSE(all.contains(QLatin1String(absent))) << absent;

    // The histories: the driven and the no-show rides.
    ASSERT_TRUE(preview({.status = "L", .from = day, .to = day.addDays(1), .rangeFrom = 1, .rangeTo = 8}));
    EXPECT_TRUE(pages.join(u'\n').contains("Reiziger Loos"));
    EXPECT_FALSE(pages.join(u'\n').contains("Kop Route"));
    ASSERT_TRUE(preview({.status = "V", .from = day, .to = day.addDays(1), .rangeFrom = 1, .rangeTo = 8}));
    EXPECT_TRUE(pages.join(u'\n').contains("Reiziger Gereden"));
    EXPECT_EQ(previews, 3);
}

// A route whose rides fall on two days is two sheets; so are the loose rides of two drivers.
TEST_P(WorkSheetTest, ADayOrADriverChangingStartsANewSheet)
{
    driver(company(), 5, "Jansen");
    driver(company(), 6, "Pietersen");
    vehicle(company(), 10, "Bus 10");
    ride(company(), "W", QDateTime(day, QTime(22, 0)), 5, "Avond", {{"pla_route", 3}, {"pla_van", 1}, {"pla_naar", 2}});
    ride(company(), "W", QDateTime(day.addDays(1), QTime(0, 30)), 5, "Nacht", {{"pla_route", 3}, {"pla_van", 3}, {"pla_naar", 4}});
    ride(company(), "W", QDateTime(day, QTime(9, 0)), 5, "Los Jansen");
    ride(company(), "W", QDateTime(day, QTime(8, 0)), 6, "Los Pietersen");

    ASSERT_TRUE(preview({.status = "W", .from = day, .to = day.addDays(1), .rangeFrom = 5, .rangeTo = 6}));
    ASSERT_EQ(pages.size(), 5) << qPrintable(pages.join("\n=====\n"));
    EXPECT_EQ(pageOf("Los Jansen"), 0);
    EXPECT_TRUE(pages[0].contains("Jansen"));
    EXPECT_EQ(pageOf("Los Pietersen"), 1);
    EXPECT_FALSE(pages[1].contains("Los Jansen"));
    EXPECT_EQ(pageOf("Avond"), 2);
    EXPECT_EQ(pageOf("Nacht"), 3);
    EXPECT_TRUE(pages[3].contains("GRP-NUMMER: 3"));
}

TEST_P(WorkSheetTest, TheEscortsSheetFollowsTheEscortsStaffId)
{
    driver(company(), 5, "Jansen");
    const int escort = driver(company(), 20, "Begeleider Bep");
    vehicle(company(), 10, "Bus 10");
    ride(company(), "W", QDateTime(day, QTime(8, 0)), 5, "Reiziger Begeleid", {{"pla_route", 3}, {"pla_begeleider", escort}});
    ride(company(), "W", QDateTime(day, QTime(9, 0)), 5, "Reiziger Alleen", {{"pla_route", 3}});

    ASSERT_TRUE(preview({.escort = true, .status = "W", .from = day, .to = day, .rangeFrom = escort, .rangeTo = escort}));
    const QString all = pages.join(u'\n');
    EXPECT_TRUE(all.contains("PLANNING BEGELEIDER")) << qPrintable(all);
    EXPECT_TRUE(all.contains("Begeleider Bep"));
    EXPECT_TRUE(all.contains("Reiziger Begeleid"));
    EXPECT_FALSE(all.contains("Reiziger Alleen"));
}

// An empty selection still prints the closing page; as a PDF for a driver nothing is written.
TEST_P(WorkSheetTest, AnEmptySelectionPrintsTheClosingPageButWritesNoPdf)
{
    driver(company(), 5, "Jansen");
    vehicle(company(), 10, "Bus 10");
    ASSERT_TRUE(preview({.status = "W", .from = day, .to = day, .rangeFrom = 5, .rangeTo = 5}));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("S C H A D E M E L D I N G"));

    const QString pdf = QDir(program.folder()).filePath("Planning_5.pdf");
    const WorkSheetRequest request{.status = "W", .from = day, .to = day, .rangeFrom = 5, .rangeTo = 5};
    const auto write = [&] {
        return shell::openWindow(shell::WindowIds::PlanningRoutesPerChauffeur, QStringLiteral("overzicht planning routes"),
                                 nullptr, workSheetValue(request, pdf))
            .toBool();
    };
    EXPECT_FALSE(write());
    EXPECT_FALSE(QFile::exists(pdf));
    ride(company(), "W", QDateTime(day, QTime(8, 0)), 5, "Reiziger Post");
    EXPECT_TRUE(write());
    const QStringList written = readPdf(pdf);
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(written[0].contains("Reiziger Post"));
    EXPECT_EQ(previews, 1) << "the PDF is written without a preview";
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkSheetTest, testsupport::engines(), testsupport::engineName);

} // namespace
