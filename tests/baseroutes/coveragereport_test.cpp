// The routes screen's report "Dekkingsbijdrage routes per dag": what an office sees of the figures
// its routes stored for Monday to Friday, opened from the screen's reports menu.
#include "routefixture.h"

#include <baseroutes/routes/frmBasisRoostersScholen.h>
#include <baseroutes/routes/travellers.h>
#include <baseroutes/weekdays.h>

#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

using namespace baseroutes;

namespace {

// The texts of a report's pages, line by line (items at the same height), each line from left
// to right.
QList<QStringList> reportLines(platform::report::ReportRun &run)
{
    QList<QStringList> lines;
    for (int p = 0; p < run.pageCount(); ++p) {
        std::map<int, std::multimap<int, QString>> rows;   // top, then left, in tenths of a millimetre
        for (const platform::report::PageItem &item : run.page(p).items)
            if (item.kind == platform::report::PageItem::Kind::Text && !item.text.isEmpty())
                rows[qRound(item.rect.top() * 10)].emplace(qRound(item.rect.left() * 10), item.text);
        for (const auto &[top, row] : rows) {
            QStringList line;
            for (const auto &[left, text] : row)
                line << text;
            lines << line;
        }
    }
    return lines;
}

} // namespace

class CoverageReportTest : public RouteTest {
protected:
    QPointer<TFBasisRoostersScholen> screen;
    void TearDown() override { delete screen.data(); }

    TFBasisRoostersScholen &openScreen()
    {
        screen = qobject_cast<TFBasisRoostersScholen *>(program.openDocked(QStringLiteral("actBasisroosters")));
        EXPECT_TRUE(screen);
        screen->normGeo = [this] { return geo(); };
        return *screen;
    }

    // The figures a norming stored for one weekday: revenue, driver cost, vehicle cost, coverage.
    void storeFigures(int rooId, int day, const char *revenue, const char *driver, const char *vehicle, const char *coverage)
    {
        db().exec(QStringLiteral("update roosters set %1 = :o, %2 = :c, %3 = :w, %4 = :d where roo_id = :r")
                      .arg(routeColumn("roo_norm_omzet_", day), routeColumn("roo_norm_kost_chf_", day),
                           routeColumn("roo_norm_kost_wgn_", day), routeColumn("roo_norm_dekking_", day)),
                  {{":o", revenue}, {":c", driver}, {":w", vehicle}, {":d", coverage}, {":r", rooId}});
    }

    // The report as the reports menu shows it; nothing when no preview came.
    QList<QStringList> showReport(bool *landscape = nullptr)
    {
        QAction *entry = nullptr;
        for (QAction *a : screen->RapportenMenu->actions())
            if (a->text() == QLatin1String("Dekkingsbijdrage routes per dag"))
                entry = a;
        EXPECT_TRUE(entry);
        EXPECT_EQ(entry ? entry->toolTip() : QString(), QStringLiteral("Dekkingsbijdrage routes per dag"));
        QList<QStringList> lines;
        const auto previous = platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
            lines = reportLines(run);
            if (landscape)
                *landscape = run.layout().page.landscape;
        });
        const auto restore = qScopeGuard([&previous] { platform::report::setPreviewHandler(previous); });
        if (entry)
            entry->trigger();
        EXPECT_TRUE(program.prompts.messages.empty()) << qPrintable(program.prompts.lastText());
        return lines;
    }

    // The names of the routes the report lists: the first text of each line between the column
    // titles and the sums.
    static QStringList listedRoutes(const QList<QStringList> &lines)
    {
        QStringList names;
        for (const QStringList &line : lines)
            if (line.size() == 16 && line.first() != QLatin1String("Route"))
                names << line.first();
        return names;
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, CoverageReportTest, testsupport::engines(), testsupport::engineName);

// Route Oost is normed on the screen for Monday (a fixed price of 106.00 with 6 % VAT, a driver of
// 60.00 and a vehicle of 30.00 an hour over the 14 minutes from the first pickup to the school);
// Route West holds the figures of earlier normings, Saturday's among them. Each route's line shows
// Monday to Friday: revenue, vehicle plus driver cost, coverage; the last line their sums.
TEST_P(CoverageReportTest, EachListedRouteShowsItsStoredWeekdaysAndTheSumsFollow)
{
    defaultLocation = addLocation("School", "Schoolweg 9");
    db().exec("insert into btw (btw_id, btw_perc) values ('L', '6')");
    const int tariff = addTariff(2, "0", "106", "0", "L");
    const int oost = addRoute({{"roo_omschrijving", "Route Oost"}, {"roo_tarief", tariff}, {"roo_wagen", addVehicle(4, 30, 0)},
                               {"roo_chauffeur", addDriver(7, "Kees", 60)}});
    addTraveller(db(), company(), oost, newTraveller("Jan", "Straat 3"), std::nullopt);
    addTraveller(db(), company(), oost, newTraveller("Piet", "Straat 5"), std::nullopt);
    const int west = addRoute({{"roo_omschrijving", "Route West"}});
    const char *const figures[5][4] = {{"250.5", "40", "60", "150.5"}, {"251", "41", "61", "149"}, {"0", "0", "0", "0"},
                                     {"253.25", "43", "63.75", "146.5"}, {"254", "44", "64", "146"}};
    for (int d = 0; d < 5; ++d)
        storeFigures(west, d, figures[d][0], figures[d][1], figures[d][2], figures[d][3]);
    storeFigures(west, 5, "999", "999", "999", "999");   // Saturday is not in the report
    // Another company's route is never listed.
    const int other = program.addCompany(QStringLiteral("Buren"));
    const int foreign = int(db().insert("insert into roosters (roo_omschrijving, roo_xmltag, roo_norm_omzet_ma) values"
                                        " ('Route Buren', :c, 77) returning roo_id",
                                        {{":c", other}}));
    ASSERT_GT(foreign, 0);

    TFBasisRoostersScholen &s = openScreen();
    ASSERT_TRUE(s.locateKey(oost));
    s.RadioGroup1Click(0);
    ASSERT_TRUE(s.BtnOptmaliserenClick()) << qPrintable(program.prompts.lastText());
    // What the screen shows as stored for Monday is what the report prints.
    EXPECT_EQ(QStringList({s.xfakeOmzetDB->text(), s.xfakeCHFDB->text(), s.xfakeWGNDB->text(), s.xfakeDekkingDB->text()}),
              QStringList({"100.00", "14.00", "7.00", "79.00"}));
    program.prompts.messages.clear();

    bool landscape = false;
    const QList<QStringList> lines = showReport(&landscape);
    EXPECT_TRUE(landscape);
    const QStringList days{"Ma", "Di", "Wo", "Do", "Vr"};
    const QList<QStringList> expected = {
        {"Dekkingsbijdrage per route"},
        {"Omzet", "Wagen / chauffeur kosten", "Dekkingsbijdrage"},
        QStringList{"Route"} + days + days + days,
        {"Route Oost", "100,00", "0,00", "0,00", "0,00", "0,00", "21,00", "0,00", "0,00", "0,00", "0,00",
         "79,00", "0,00", "0,00", "0,00", "0,00"},
        {"Route West", "250,50", "251,00", "0,00", "253,25", "254,00", "100,00", "102,00", "0,00", "106,75", "108,00",
         "150,50", "149,00", "0,00", "146,50", "146,00"},
        {"350,50", "251,00", "0,00", "253,25", "254,00", "121,00", "102,00", "0,00", "106,75", "108,00",
         "229,50", "149,00", "0,00", "146,50", "146,00"},
    };
    const auto text = [](const QStringList &line) { return line.join(QLatin1String(" | ")).toStdString(); };
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(text(lines.at(i)), text(expected.at(i)));
    const QStringList footer = lines.last();
    ASSERT_EQ(footer.size(), 2) << qPrintable(footer.join('|'));
    EXPECT_EQ(footer.at(0), "Kavri Zorvan Business Suite");
    EXPECT_TRUE(footer.at(1).startsWith("Afgedrukt op: " + QDate::currentDate().toString("dd-MM-yyyy"))) << qPrintable(footer.at(1));
}

// The report lists the routes the list shows: its kind of routes, its search and its sub-central
// filter, in the list's order.
TEST_P(CoverageReportTest, TheReportListsWhatTheRouteListShows)
{
    const int sub = int(db().insert("insert into subcentrales (sub_bdr_id, sub_omschrijving, sub_actief) values (:c, 'Noord', 1)"
                                    " returning sub_id",
                                    {{":c", company()}}));
    const int northBus = addVehicle(12, 0, 0, sub);
    addRoute({{"roo_omschrijving", "Beek"}, {"roo_actief", 1}, {"roo_wagen", northBus}});
    addRoute({{"roo_omschrijving", "Akker"}});
    addRoute({{"roo_omschrijving", "Dreef 'O'"}, {"roo_actief", 1}});
    addRoute({{"roo_omschrijving", "Akker"}, {"roo_actief", 1}});

    TFBasisRoostersScholen &s = openScreen();
    const auto listed = [&] {
        QStringList names;
        for (int r = 0; r < s.rowCount(); ++r)
            names << s.model()->value(r, QStringLiteral("roo_omschrijving")).toString();
        return names;
    };
    const struct {
        const char *name;
        std::function<void()> choose;
        QStringList expected;
    } cases[] = {
        {"every route", [] {}, {"Akker", "Akker", "Beek", "Dreef 'O'"}},
        {"active routes", [&] { s.FilterRoutes->button(1)->click(); }, {"Akker", "Beek", "Dreef 'O'"}},
        {"inactive routes", [&] { s.FilterRoutes->button(2)->click(); }, {"Akker"}},
        {"a search by name",
         [&] {
             s.FilterRoutes->button(0)->click();
             program.prompts.textAnswers = {QStringLiteral("REEF")};
             s.Zoekenopwildcard1Click();
         },
         {"Dreef 'O'"}},
        {"the sub-central of the vehicle",
         [&] {
             s.Filtersuitschekelen1Click();
             s.Subcentrale->setValue(sub);
             s.FilterOpSub->setChecked(true);
             s.refreshKeeping();
         },
         {"Beek"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.choose();
        ASSERT_EQ(listed().join('|').toStdString(), c.expected.join('|').toStdString());
        EXPECT_EQ(listedRoutes(showReport()).join('|').toStdString(), c.expected.join('|').toStdString());
    }
}
