// The planning-route dialogs of the dispatch screen: composing, searching, the route
// information, reordering and optimising, and the move of a ride between routes.
#include "dispatchfixture.h"

#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>
#include <dispatch/assign/ridechanges.h>
#include <dispatch/planningroutes/candidates.h>
#include <dispatch/planningroutes/frmOnderhoudRoute.h>
#include <dispatch/planningroutes/frmRouteInformatie.h>
#include <dispatch/planningroutes/frmRoutesMaken.h>
#include <dispatch/planningroutes/optimise.h>
#include <dispatch/planningroutes/stoporder.h>

#include <shell/services.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace dispatch;

namespace {

class PlanningRoutesTest : public DispatchTest {
protected:
    void TearDown() override
    {
        if (FRittenscherm)
            delete FRittenscherm.data();
    }
    QString at(int ride)
    {
        QSqlQuery q = db().exec("select pla_route, pla_van, pla_naar from planning where pla_id = :r", {{":r", ride}});
        return q.next() ? QString("%1:%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt()) : QString();
    }
    int combinable(const QDateTime &moment, const QVariantMap &extra = {})
    {
        QVariantMap values{{"pla_combineren", 1}, {"pla_status", "W"}, {"pla_soortrit", "S"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values.insert(it.key(), it.value());
        return addRide(moment, values);
    }
    TFRittenscherm *openScreen()
    {
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        shell::commandRegistry().find("actRittenscherm")->open(context);
        FRittenscherm->resize(1200, 700);
        return FRittenscherm.data();
    }
    void makeCurrent(TFRittenscherm *s, int id)
    {
        for (int row = 0; row < s->rides->rowCount(); ++row)
            if (s->rides->row(row).integer("pla_id") == id)
                return s->dbAgenda->setCurrentIndex(s->rides->index(row, 0));
        ADD_FAILURE() << "ride " << id << " not listed";
    }
    // Runs `drive` on the first modal dialog of type T that shows while `open` runs.
    template <typename T>
    bool whileOpen(const std::function<void()> &open, const std::function<void(T *)> &drive)
    {
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget()); d && !seen) {
                seen = true;
                drive(d);
                if (d->isVisible())
                    d->reject();
            }
        });
        poll.start(10);
        open();
        return seen;
    }
    QDateTime day = QDateTime(QDate::currentDate(), QTime(9, 0));
};

// Composed on the dispatch screen, reordered in the maintenance dialog: the route keeps its rules.
TEST_P(PlanningRoutesTest, ARouteComposedOnTheScreenIsReorderedAndKeepsItsRules)
{
    const int a = combinable(day, {{"pla_naam_reiziger", "Een"}, {"pla_ophpostcode", "3000"}});
    const int b = combinable(day.addSecs(600), {{"pla_naam_reiziger", "Twee"}, {"pla_ophpostcode", "1000"}});
    const int c = combinable(day.addSecs(1200), {{"pla_naam_reiziger", "Drie"}, {"pla_ophpostcode", "2000"}});
    combinable(day.addDays(1));                                  // another day
    addRide(day, {{"pla_status", "W"}, {"pla_combineren", 0}});  // may not be combined
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    program.prompts.messages.clear();
    const bool shown = whileOpen<TFRoutesMaken>([&] { s->action("Combineren")->trigger(); }, [&](TFRoutesMaken *d) {
        d->DateTimePicker1->setDate(day.date());
        d->filters.sorteer->setCurrentIndex(1);                 // by pickup postcode: b, c, a
        d->BtnZoomIn->click();
        ASSERT_EQ(d->DBGrid1->rowCount(), 3);
        EXPECT_EQ(d->DBGrid1->item(0, 8)->text(), "Twee");
        // Without a start ride nothing is combined.
        d->BtnOK->click();
        d->BtnFinish->click();
        EXPECT_EQ(program.prompts.lastText(), planningroutes::kNoStartRideText);
        d->DBGrid1->setCurrentCell(2, 0);
        d->BtnFinish1->click();                                  // "a" starts the route
        d->BtnFinish->click();
    });
    ASSERT_TRUE(shown);
    const int route = db().scalar("select pla_route from planning where pla_id = :r", {{":r", a}}).toInt();
    ASSERT_GT(route, 0);
    EXPECT_EQ(at(a), QString("%1:1/6").arg(route));
    EXPECT_EQ(at(b), QString("%1:2/3").arg(route));
    EXPECT_EQ(at(c), QString("%1:4/5").arg(route));
    EXPECT_EQ(program.host.popups.last().second, "Route werd aangemaakt en in de agenda geplaatst");

    // The boarding of "c" (position 4) before that of "b" (position 2): b would board after alighting at 3.
    TFOnderhoudRoute dialog(db(), company(), route);
    ASSERT_EQ(dialog.rows.size(), 6);
    EXPECT_EQ(dialog.rows[0].pla_actie, "INSTAP");
    dialog.moveRow(3, 1);
    EXPECT_EQ(dialog.AlertPaneel->text(), planningroutes::kNotBoardedYetText);
    dialog.moveRow(1, 2);
    EXPECT_EQ(dialog.AlertPaneel->text(), planningroutes::kSameKindOnlyText);
    // The alightings of b (3) and c (5): c would alight at 3 before boarding at 4.
    dialog.moveRow(2, 4);
    EXPECT_EQ(dialog.AlertPaneel->text(), planningroutes::kNotBoardedYetText);
    // The alightings of a (6) and c (5) swap: c now alights last.
    dialog.AlertPaneel->clear();
    dialog.moveRow(4, 5);
    EXPECT_TRUE(dialog.AlertPaneel->text().isEmpty());
    program.prompts.answers.push_back(platform::Button::Yes);
    dialog.BtnOK->click();
    EXPECT_EQ(at(a), QString("%1:1/5").arg(route));
    EXPECT_EQ(at(c), QString("%1:4/6").arg(route));
    EXPECT_TRUE(intake::routeFaults(db(), company(), route).isEmpty());
}

TEST_P(PlanningRoutesTest, TheSearchOffersWaitingRoutesNearTheRideAndAddsIt)
{
    const int head = combinable(day.addSecs(3600), {{"pla_planning", 7}});
    const int member = combinable(day.addSecs(3700));
    const int route = intake::composeRoute(db(), company(), head, {member}).route;
    const int early = combinable(day.addSecs(-2 * 3600)), lateHead = combinable(day.addSecs(9 * 3600));
    intake::composeRoute(db(), company(), early, {});
    intake::composeRoute(db(), company(), lateHead, {});
    const int otherCar = combinable(day.addSecs(3 * 3600), {{"pla_planning", 8}});
    intake::composeRoute(db(), company(), otherCar, {});
    const int ride = combinable(day);

    EXPECT_EQ(planningroutes::routeHeadsNear(db(), company(), day, 0, std::nullopt, planningroutes::SortBy::Moment).size(), 2);
    const QList<planningroutes::Candidate> mine =
        planningroutes::routeHeadsNear(db(), company(), day, 7, std::nullopt, planningroutes::SortBy::Moment);
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine[0].pla_id, head);

    QVariant joined;
    const bool shown = whileOpen<TFRoutesOpzoeken>(
        [&] {
            joined = shell::openWindow(shell::WindowIds::RoutesOpzoeken, "rit toevoegen aan route", nullptr,
                                       QVariantMap{{"ritnummer", ride}, {"wagen", 7}, {"datum", day}});
        },
        [&](TFRoutesOpzoeken *d) {
            EXPECT_TRUE(d->EnkelPlanningWagen->isChecked());
            ASSERT_EQ(d->DBGrid1->rowCount(), 1);
            program.prompts.answers.push_back(platform::Button::Yes);
            d->BtnPost->click();
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(joined.toInt(), route);
    EXPECT_EQ(at(ride), QString("%1:5/6").arg(route));
    EXPECT_TRUE(intake::routeFaults(db(), company(), route).isEmpty());
}

TEST_P(PlanningRoutesTest, TheRouteInformationAddsAndTakesOutRides)
{
    const int head = combinable(day, {{"pla_planning", 3}, {"pla_planning_chauffeur", 44}});
    const int member = combinable(day.addSecs(60));
    const int route = intake::composeRoute(db(), company(), head, {member}).route;
    const int extra = combinable(day.addSecs(120));
    TFRouteInformatie dialog(db(), company(), route);
    dialog.MaxDatum = day;
    ASSERT_EQ(dialog.rows.size(), 2);
    dialog.grid->setCurrentCell(0, 0);
    EXPECT_FALSE(dialog.but_verwijderen->isEnabled());          // the head
    EXPECT_EQ(dialog.grid->item(0, 7)->text(), "Koprit");
    dialog.grid->setCurrentCell(1, 0);
    EXPECT_TRUE(dialog.but_verwijderen->isEnabled());

    bool picked = whileOpen<TFOverzichtRitten>([&] { dialog.Button2->click(); }, [&](TFOverzichtRitten *p) {
        ASSERT_EQ(p->grid->rowCount(), 1);
        p->Button2->click();
    });
    ASSERT_TRUE(picked);
    EXPECT_EQ(at(extra), QString("%1:999/999").arg(route));
    EXPECT_EQ(db().scalar("select pla_planning_chauffeur from planning where pla_id = :r", {{":r", extra}}).toInt(), 44);
    EXPECT_TRUE(dialog.gewijzigd);

    dialog.grid->setCurrentCell(1, 0);
    program.prompts.answers.push_back(platform::Button::Yes);
    dialog.but_verwijderen->click();
    EXPECT_EQ(at(member), "0:0/0");
    // The openers' head update gives final positions.
    intake::updateRouteHead(db(), company(), route);
    EXPECT_TRUE(intake::routeFaults(db(), company(), route).isEmpty());
}

TEST_P(PlanningRoutesTest, TheScreensMoveBetweenRoutesNumbersBothRoutes)
{
    const int h1 = combinable(day), a = combinable(day.addSecs(60)), b = combinable(day.addSecs(120));
    const int h2 = combinable(day.addSecs(600));
    const int from = intake::composeRoute(db(), company(), h1, {a, b}).route;
    const int to = intake::composeRoute(db(), company(), h2, {}).route;
    ASSERT_TRUE(moveToRoute(db(), company(), a, from, to));
    EXPECT_EQ(at(h1), QString("%1:1/4").arg(from));
    EXPECT_EQ(at(b), QString("%1:2/3").arg(from));
    EXPECT_EQ(at(a), QString("%1:3/4").arg(to));
    for (const int route : {from, to})
        EXPECT_TRUE(intake::routeFaults(db(), company(), route).isEmpty());
    // A stale list: the ride is no longer in the first route.
    EXPECT_FALSE(moveToRoute(db(), company(), a, from, to));
}

TEST_P(PlanningRoutesTest, OfflineTheOptimisationSaysSoAndWritesNothing)
{
    const int head = combinable(day), a = combinable(day.addSecs(60));
    const int route = intake::composeRoute(db(), company(), head, {a}).route;
    shell::session().Zorvan.Online = false;
    EXPECT_FALSE(shell::openWindow(shell::WindowIds::OptimaliserenVanRoute, "optimaliseren", nullptr, route).toBool());
    EXPECT_EQ(program.host.popups.last(), qMakePair(QString("Route optimalisering"), planningroutes::kOfflineText));
    EXPECT_EQ(at(a), QString("%1:2/3").arg(route));

    // Online, the engine's order and the positions found are written.
    const auto geocode = [](const routes::RouteRide &r, bool pickup) -> std::optional<std::pair<double, double>> {
        const double shift = r.pla_id % 7 * 0.01;
        return std::pair{52.0 + shift + (pickup ? 0 : 0.1), 5.0};
    };
    const planningroutes::OptimiseOutcome out = planningroutes::optimisePlanningRoute(db(), company(), route, true, geocode);
    ASSERT_TRUE(out.ok) << qPrintable(out.message);
    EXPECT_TRUE(intake::routeFaults(db(), company(), route).isEmpty());
    EXPECT_GT(db().scalar("select min(pla_oph_latitude) from planning where pla_route = :n", {{":n", route}}).toDouble(), 51.9);
    // An address that cannot be found writes nothing.
    const planningroutes::OptimiseOutcome lost = planningroutes::optimisePlanningRoute(
        db(), company(), route, true, [](const routes::RouteRide &, bool) { return std::optional<std::pair<double, double>>(); });
    EXPECT_FALSE(lost.ok);
    shell::session().Zorvan.Online = true;
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanningRoutesTest, testsupport::engines(), testsupport::engineName);

} // namespace
