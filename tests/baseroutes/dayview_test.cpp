#include "routefixture.h"

#include <baseroutes/dayview/dayview.h>
#include <baseroutes/dayview/frmvisgrp.h>
#include <baseroutes/map/frmRouteTraject.h>
#include <baseroutes/map/routeplan.h>
#include <baseroutes/movements/frmVervoerPerReiziger.h>
#include <baseroutes/weekdays.h>

#include <fleet/services.h>
#include <vehiclecomm/positions/frmMaps.h>
#include <platform/db.h>
#include <platform/ui/formkit.h>
#include <platform/ui/mappage.h>
#include <platform/ui/plannercalendar.h>
#include <platform/ui/plannerview.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimeEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace baseroutes;

namespace {

// A Monday in an even and one in an odd ISO week.
const QDate kEvenMonday(2026, 1, 5);   // week 2
const QDate kOddMonday(2026, 1, 12);   // week 3

DayRoute timed(int vehicle, QTime from, QTime to, const char *name = "R")
{
    DayRoute r;
    r.wag_id = vehicle;
    r.FakeAanvang = QDateTime(kEvenMonday, from);
    r.FakeEinde = QDateTime(kEvenMonday, to);
    r.roo_omschrijving = QString::fromUtf8(name);
    return r;
}

} // namespace

TEST(DayView, RunsInTheWeeksOfItsRule)
{
    EXPECT_TRUE(runsInWeek(0, kEvenMonday));
    EXPECT_FALSE(runsInWeek(0, kOddMonday));
    EXPECT_TRUE(runsInWeek(1, kOddMonday));
    EXPECT_FALSE(runsInWeek(1, kEvenMonday));
    EXPECT_TRUE(runsInWeek(2, kEvenMonday) && runsInWeek(2, kOddMonday));
}

TEST(DayView, FreeTimeLiesBetweenRoutesOfOneVehicleMoreThanFiveMinutesApart)
{
    const QList<FreeTime> free = freeTimes({timed(1, QTime(7, 0), QTime(8, 30), "Eerste"), timed(1, QTime(8, 40), QTime(9, 30))});
    ASSERT_EQ(free.size(), 1);
    EXPECT_EQ(free.at(0).start.time(), QTime(8, 32));
    EXPECT_EQ(free.at(0).end.time(), QTime(8, 38));
    EXPECT_EQ(free.at(0).before.roo_omschrijving, "Eerste");
    EXPECT_EQ(freeTimeBar(free.at(0), 0, 1).layer, 10);

    EXPECT_TRUE(freeTimes({timed(1, QTime(7, 0), QTime(8, 30)), timed(1, QTime(8, 39), QTime(9, 30))}).isEmpty());
    EXPECT_TRUE(freeTimes({timed(1, QTime(7, 0), QTime(8, 30)), timed(1, QTime(8, 0), QTime(9, 30))}).isEmpty());
    EXPECT_TRUE(freeTimes({timed(1, QTime(7, 0), QTime(8, 30)), timed(2, QTime(9, 0), QTime(9, 30))}).isEmpty());
}

class DayViewTest : public RouteTest {
protected:
    // A route on Mondays with its driver from 07:00 to 08:30, until `end`.
    int mondayRoute(const char *name, int vehicle, int rule, const QDate &end, QVariantMap extra = {})
    {
        extra.insert("roo_omschrijving", name);
        extra.insert("roo_wagen", vehicle);
        extra.insert("roo_taakplanner", rule);
        extra.insert("roo_actief", extra.value("roo_actief", 1));
        extra.insert("roo_einde", QDateTime(end, QTime(0, 0)));
        extra.insert("roo_start_chauffeur_ma", QDateTime(end, QTime(7, 0)));
        extra.insert("roo_einde_chauffeur_ma", QDateTime(end, QTime(8, 30)));
        return addRoute(extra);
    }
    QStringList names(const QList<DayRoute> &routes)
    {
        QStringList n;
        for (const DayRoute &r : routes)
            n << r.roo_omschrijving;
        return n;
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, DayViewTest, testsupport::engines(), testsupport::engineName);

TEST_P(DayViewTest, ShowsTheRoutesOfTheWeekAndTheDaysVehicle)
{
    const int bus = addVehicle(12), van = addVehicle(14);
    const QDate later = kOddMonday.addDays(30);
    mondayRoute("Even", bus, 0, later);
    mondayRoute("Oneven", bus, 1, later);
    const int always = mondayRoute("Altijd", bus, 2, later);
    mondayRoute("Laatste dag", bus, 2, kEvenMonday);
    mondayRoute("Dinsdag", bus, 2, later, {{"roo_ma", 0}});
    db().exec("insert into roosterparameters (rop_roo_id, rop_dag, rop_roo_wagen) values (:r, 0, :w)", {{":r", always}, {":w", van}});

    const QList<DayRoute> even = dayRoutes(db(), company(), kEvenMonday, {});
    EXPECT_EQ(names(even), (QStringList{"Even", "Laatste dag", "Altijd"}));
    for (const DayRoute &r : even) {
        if (r.roo_omschrijving == "Altijd") {
            EXPECT_EQ(r.wag_id, van);
        }
    }
    EXPECT_EQ(names(dayRoutes(db(), company(), kOddMonday, {})), (QStringList{"Oneven", "Altijd"}));
    DayViewFilter notRunning;
    notRunning.notRunning = true;
    EXPECT_EQ(names(dayRoutes(db(), company(), kEvenMonday, notRunning)), (QStringList{"Dinsdag"}));
    EXPECT_TRUE(dayRoutes(db(), company() + 1000, kEvenMonday, {}).isEmpty());

    // The deviation's vehicle has a lane of its own; the simulation keeps the route's own vehicle.
    const QList<platform::planner::Resource> lanes = dayVehicles(db(), company(), kEvenMonday, {});
    ASSERT_EQ(lanes.size(), 2);
    EXPECT_EQ(lanes.at(1).id.toInt(), van);
    DayViewFilter simulation;
    simulation.simulation = true;
    EXPECT_EQ(dayVehicles(db(), company(), kEvenMonday, simulation).size(), 1);
    for (const DayRoute &r : dayRoutes(db(), company(), kEvenMonday, simulation))
        EXPECT_EQ(r.wag_id, bus);

    // Colours: the last day yellow, a switched-off route red, a wrongly normed one flashing.
    for (const DayRoute &r : even) {
        const platform::planner::Bar b = routeBar(r, 0, kEvenMonday);
        EXPECT_EQ(b.color, r.roo_omschrijving == "Laatste dag" ? QColor(Qt::yellow) : QColor(0x00, 0xff, 0x00)) << r.roo_omschrijving.toStdString();
        EXPECT_FALSE(b.flashing);
    }
    DayRoute off = even.first();
    off.roo_actief = 0;
    off.FakeEinde = off.FakeAanvang;
    EXPECT_EQ(routeBar(off, 0, kEvenMonday).color, QColor(Qt::red));
    EXPECT_TRUE(routeBar(off, 0, kEvenMonday).flashing);
}

TEST_P(DayViewTest, TheWindowDrawsTheDayAndFindsRoutesByTheirNormRows)
{
    const int bus = addVehicle(12);
    const int route = mondayRoute("Ochtend", bus, 2, kOddMonday.addDays(30));
    const int rei = newTraveller("Jan", "Straat 3");
    const int jan = addTraveller(db(), company(), route, rei, 0).verId;
    db().exec("insert into normering (nor_roo_id, nor_dag, nor_ver_id, nor_rei_id, nor_rei_ophstraat, nor_rei_instap)"
              " values (:r, 0, :v, :p, 'Kerkstraat', 1)",
              {{":r", route}, {":v", jan}, {":p", rei}});
    TFvisgrp view(db(), company());
    view.MinDatum = view.MaxDatum = QDateTime(kEvenMonday, QTime(0, 0));
    view.Openen();
    ASSERT_EQ(view.DBPlanner1->model().bars().size(), 1u);
    EXPECT_EQ(view.DBPlanner1->model().bars().front().id, route);
    view.PlannerCalendar1->setDate(kEvenMonday);
    view.Zoeksleutel->setText("kerk");
    view.SpeedButton1Click();
    ASSERT_EQ(view.DBGrid1->rowCount(), 1);
    EXPECT_EQ(view.DBGrid1->item(0, 0)->text(), "Ochtend");

    TFRouteInhoud stops(db(), company(), route, 0);
    ASSERT_EQ(stops.grid->rowCount(), 1);
    EXPECT_EQ(stops.grid->item(0, 5)->text(), "Kerkstraat");
    EXPECT_FALSE(stops.BewerkRoute->isEnabled());
}

TEST_P(DayViewTest, ADoubleClickOnTheToolBarPutsOverlappingRoutesSideBySideAndBack)
{
    const int bus = addVehicle(12);
    const QDate later = kOddMonday.addDays(30);
    const int early = mondayRoute("Vroeg", bus, 2, later);   // 07:00-08:30
    const int late = mondayRoute("Laat", bus, 2, later);
    db().exec("update roosters set roo_start_chauffeur_ma = :a, roo_einde_chauffeur_ma = :e where roo_id = :r",
              {{":a", QDateTime(later, QTime(8, 0))}, {":e", QDateTime(later, QTime(9, 0))}, {":r", late}});
    for (const bool simulation : {false, true}) {
        SCOPED_TRACE(simulation ? "simulation" : "day view");
        TFvisgrp view(db(), company(), simulation);
        view.MinDatum = view.MaxDatum = QDateTime(kEvenMonday, QTime(0, 0));
        view.show();
        view.TStart.stop();   // keeps the Monday instead of going back to today
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.Openen();
        EXPECT_EQ(view.DBPlanner1->cornerText(), "ma 5 jan / 2026");
        EXPECT_TRUE(view.PlannerCalendar1->todayLine()->isHidden());
        // The calendar marks the notable days of the year it pages to.
        const auto marked = [&](const QDate &d) {
            for (const platform::MarkedDay &m : view.PlannerCalendar1->markedDays())
                if (m.date == d)
                    return m.name;
            return QString();
        };
        EXPECT_EQ(marked(QDate(QDate::currentDate().year(), 12, 25)), "1e Kerstdag");
        view.PlannerCalendar1->calendar()->setCurrentPage(2031, 4);
        EXPECT_EQ(marked(QDate(2031, 4, 13)), "1e Paasdag");
        const platform::planner::PlannerModel &m = view.DBPlanner1->model();
        const auto rect = [&](int id) { return m.barRect(*m.barById(id), view.DBPlanner1->geometry()); };
        EXPECT_EQ(rect(early).top(), rect(late).top());
        EXPECT_EQ(rect(early).height(), rect(late).height());

        const QPoint emptySpot(1, view.RzToolbar1->height() / 2);
        QTest::mouseDClick(view.RzToolbar1, Qt::LeftButton, {}, emptySpot);
        EXPECT_TRUE(view.DBPlanner1->overlap());
        EXPECT_FALSE(rect(early).intersects(rect(late)));
        EXPECT_LT(rect(early).top(), rect(late).top());
        view.Openen();   // a reload keeps the choice
        EXPECT_FALSE(rect(early).intersects(rect(late)));

        QTest::mouseDClick(view.RzToolbar1, Qt::LeftButton, {}, emptySpot);
        EXPECT_FALSE(view.DBPlanner1->overlap());
        EXPECT_EQ(rect(early).top(), rect(late).top());
    }
}

TEST_P(DayViewTest, TheRouteMapStartsAtTheFirstTravellerWithoutAStartAndSkipsStopsAtTheStart)
{
    const int route = addRoute({{"roo_richting", 0}, {"roo_stalling", 3}, {"roo_ntr_einde", 3}, {"roo_omschrijving", "Ochtend"}});
    const int jan = addTraveller(db(), company(), route, newTraveller("Jan", "'s-Gravenweg"), std::nullopt).verId;
    db().exec("update vervoer set ver_ma_pos = 1 where ver_id = :v", {{":v", jan}});
    const auto norm = [&](const char *street, int position) {
        db().exec("insert into normering (nor_roo_id, nor_dag, nor_ver_id, nor_rei_ophstraat, nor_rei_ophnummer, nor_rei_ophpostcode,"
                  " nor_rei_ophstad, nor_rei_instap, nor_oph_latitude, nor_oph_longitude)"
                  " values (:r, 0, :v, :s, '1', '1234 AB', 'Utrecht', :p, 52.1, 5.1)",
                  {{":r", route}, {":v", jan}, {":s", street}, {":p", position}});
    };
    norm("'s-Gravenweg", 1);
    norm("Dorpsstraat", 2);
    norm("Dorpsstraat", 3);

    const RouteMapPlan plan = routeMapPlan(db(), company(), route, 0);
    ASSERT_FALSE(plan.refusal.has_value());
    EXPECT_EQ(plan.caption, "Route ochtend");
    EXPECT_EQ(plan.stops.origin.address, "'s-Gravenweg 1 1234 Utrecht");
    EXPECT_EQ(plan.stops.destination.address, "Schoolweg 0 1 1234 Utrecht");
    ASSERT_EQ(plan.stops.waypoints.size(), 2);
    EXPECT_EQ(plan.stops.waypoints.at(0).address, "Dorpsstraat 1 1234 Utrecht");

    EXPECT_EQ(positionsOverview(db(), company(), route).value("stops").toList().size(), 3);
    EXPECT_TRUE(positionsOverview(db(), company() + 1000, route).value("stops").toList().isEmpty());

    // The routes screen's "Traject tonen" shows the plan's stops beside the map, while online.
    QStringList shown;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto *map = qobject_cast<TFRouteTraject *>(QApplication::activeModalWidget());
        ASSERT_NE(map, nullptr);
        caption = map->windowTitle();
        for (int i = 0; i < map->Traject->count(); ++i)
            shown << map->Traject->item(i)->text();
        map->accept();
    });
    shell::session().Zorvan.Online = true;
    shell::openWindow(shell::WindowIds::RouteKaart, "traject tonen", nullptr, QVariantList{route, 0});
    shell::session().Zorvan.Online = false;
    EXPECT_EQ(caption, "Route ochtend");
    EXPECT_EQ(shown, QStringList({plan.stops.origin.address, plan.stops.waypoints.at(0).address,
                                  plan.stops.waypoints.at(1).address, plan.stops.destination.address}));
}

// A route day of more travellers than a driving route takes shows the stops map instead: the
// boarding and alighting points of every norm row of the route, for the workstation offline too.
TEST_P(DayViewTest, TheRouteMapOfManyTravellersShowsTheirStopsOnTheStopsMap)
{
    const int route = addRoute({{"roo_richting", 0}, {"roo_stalling", 3}, {"roo_ntr_einde", 3}});
    const int travellers = kRouteMapMaxTravellers + 1;
    for (int i = 1; i <= travellers; ++i) {
        const int ver = addTraveller(db(), company(), route, newTraveller(QStringLiteral("Reiziger %1").arg(i), "Dorpsstraat"),
                                     std::nullopt).verId;
        db().exec("update vervoer set ver_ma_pos = :p where ver_id = :v", {{":p", i}, {":v", ver}});
        db().exec("insert into normering (nor_roo_id, nor_dag, nor_ver_id, nor_rei_instap, nor_rei_uitstap, nor_oph_latitude,"
                  " nor_oph_longitude, nor_best_latitude, nor_best_longitude) values (:r, 0, :v, :i, :u, :lat, 5.1, 52.0, 5.2)",
                  {{":r", route}, {":v", ver}, {":i", i}, {":u", travellers + 1 - i}, {":lat", 52.1 + i / 100.0}});
    }
    ASSERT_EQ(travellersOfDay(db(), company(), route, 0, false).rows.size(), travellers);
    QString caption;
    int markers = -1;
    platform::WhenModal shown("vehiclecomm::TFMapkaart", [&](QDialog &dialog) {
        auto &map = static_cast<vehiclecomm::TFMapkaart &>(dialog);
        EXPECT_EQ(&map, FMapkaart.data());
        caption = map.windowTitle();
        QSignalSpy ready(map.Kaart, &platform::ui::MapPage::ready);
        if (!map.Kaart->isReady()) {
            EXPECT_TRUE(ready.wait(30000));
        }
        bool answered = false;
        map.Kaart->evaluate("zv.markerCount()", [&](const QVariant &v) {
            markers = v.toInt();
            answered = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 30000));
    });
    shell::openWindow(shell::WindowIds::RouteKaart, "traject tonen", nullptr, QVariantList{route, 0});
    EXPECT_TRUE(shown.ran());
    EXPECT_FALSE(FMapkaart);
    EXPECT_EQ(caption, "Overzicht in- en uitstap locaties route");
    EXPECT_EQ(markers, 2 * travellers);   // where each boards and where he alights
}

TEST_P(DayViewTest, TheRouteMapRefusesAStartOrEndThatIsNotFilledIn)
{
    struct Case {
        int stalling, einde;
        const char *refusal;
    };
    const Case cases[] = {{4, 3, "U koos vast eindpunt andere route maar deze is niet ingevuld"},
                          {5, 3, "U koos vast startpunt andere route maar deze is niet ingevuld"},
                          {6, 3, "U koos een woning of dagbesteding maar deze is niet ingevuld"},
                          {7, 3, "U koos vast adres als startpunt maar deze is niet ingevuld"},
                          {3, 4, "U koos vast adres als eindpunt maar deze is niet ingevuld"}};
    for (const Case &c : cases) {
        // Whatever the direction: from the location the start is not used, yet still checked.
        const int route = addRoute({{"roo_richting", 1}, {"roo_stalling", c.stalling}, {"roo_ntr_einde", c.einde}});
        EXPECT_EQ(routeMapPlan(db(), company(), route, 0).refusal.value_or(QString()), QString::fromUtf8(c.refusal));
    }
}

TEST_P(DayViewTest, ATravellersMovementsAreCopiedToTheWorkdaysAndTheOtherDirection)
{
    const int rei = newTraveller("Jan", "Straat 3");
    const int adr = db().scalar("select rei_primair from reizigers where rei_id = :r", {{":r", rei}}).toInt();
    const int vpd = db().scalar("select vpd_id from vervoersvormenperdebiteur where vpd_rei_id = :r", {{":r", rei}}).toInt();
    db().exec("insert into vervoersvormen (vor_id, vor_omschrijving) values ('S', 'Groepsvervoer')");
    const int vas = int(db().insert("insert into vasteadressen (vas_bdr_id, vas_opmerking) values (:c, 'School') returning vas_id",
                                    {{":c", company()}}));
    TFVervoerPerReiziger dialog(db(), company());
    dialog.Debiteur = rei;
    dialog.Openen();
    dialog.insertClick();
    dialog.Vervoersvorm->setValue(vpd);
    dialog.Huisadres->setValue(adr);
    dialog.Locatie->setValue(vas);
    dialog.Tijdstip->setTime(QTime(8, 15));
    dialog.Dag->button(3)->setChecked(true);   // Wednesday
    ASSERT_TRUE(dialog.postClick());
    ASSERT_EQ(dialog.ADOVervoer.size(), 1);
    EXPECT_EQ(dialog.ADOVervoer.at(0).FakeOphaaladres(), "Standaard adres");
    EXPECT_EQ(db().scalar("select vpr_tijdstip from vervoerperreiziger").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(8, 15)));

    program.prompts.answers = {platform::Button::Yes};
    dialog.copyWorkdaysClick();
    EXPECT_EQ(program.prompts.lastText(), kCopyToWorkdaysQuestion);
    EXPECT_EQ(dialog.ADOVervoer.size(), 5);
    program.prompts.answers = {platform::Button::Yes};
    dialog.copyDirectionClick();
    EXPECT_EQ(count("select count(*) from vervoerperreiziger where vpr_type = 1 and vpr_dag = 1"), 1);
    program.prompts.answers = {platform::Button::No};
    dialog.deleteClick();
    EXPECT_EQ(count("select count(*) from vervoerperreiziger"), 6);

    EXPECT_TRUE(travellerMovements(db(), company() + 1000, rei).isEmpty());
    EXPECT_FALSE(deleteMovement(db(), company() + 1000, dialog.ADOVervoer.at(0).vpr_id));
}

TEST_P(DayViewTest, TheExportMergesARouteIntoTheBlockOfItsVehicleAndDriverThatHoldsItsStart)
{
    const int bus = addVehicle(12, 0, 0, 4);
    const int piet = addDriver(7, "PIET");
    const QDate later = kOddMonday.addDays(30);
    const auto route = [&](const char *name, QTime from, QTime to, int active) {
        const int id = mondayRoute(name, bus, 2, later, {{"roo_chauffeur", piet}, {"roo_actief", active}, {"roo_tarief_bedrijf", 3}});
        db().exec("update roosters set roo_start_chauffeur_ma = :a, roo_einde_chauffeur_ma = :e where roo_id = :r",
                  {{":a", QDateTime(later, from)}, {":e", QDateTime(later, to)}, {":r", id}});
        return id;
    };
    const int inside = route("Binnen", QTime(7, 30), QTime(9, 0), 1);
    const int outside = route("Buiten", QTime(13, 0), QTime(14, 0), 1);
    route("Uit", QTime(15, 0), QTime(16, 0), 0);
    const auto block = [&](QTime from, QTime to, int driver) {
        return int(db().insert("insert into voorplanningwagens (vpw_wag_id, vpw_chauffeur, vpw_aanvang, vpw_einde, vpw_toelichting,"
                               " vpw_omschrijving, vpw_kleur) values (:w, :d, :a, :e, 'Dienst', 'Vroeg', 255) returning vpw_id",
                               {{":w", bus}, {":d", driver}, {":a", QDateTime(kEvenMonday, from)}, {":e", QDateTime(kEvenMonday, to)}}));
    };
    const int early = block(QTime(7, 0), QTime(8, 0), piet);
    block(QTime(7, 15), QTime(8, 0), piet);   // a later block holding the start too
    block(QTime(12, 0), QTime(15, 0), 0);     // another driver

    TFvisgrp view(db(), company());
    view.chkActief->setChecked(false);
    view.MinDatum = view.MaxDatum = QDateTime(kEvenMonday, QTime(0, 0));
    program.prompts.answers = {platform::Button::No};
    view.BtnExportClick();
    EXPECT_EQ(count("select count(*) from voorplanningwagens"), 3);
    program.prompts.answers = {platform::Button::Yes};
    view.BtnExportClick();
    EXPECT_EQ(program.prompts.messages.front().text, "Exporteren naar dagplanning wagens?");

    QSqlQuery q = db().exec("select vpw_id, vpw_aanvang, vpw_einde, vpw_toelichting, vpw_omschrijving, vpw_groepsvervoer, vpw_kleur,"
                            " vpw_afbeelding, vpw_tarief, vpw_subcentrale, vpw_weeknummer from voorplanningwagens"
                            " where vpw_groepsvervoer <> 0 order by vpw_aanvang");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), early);
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(kEvenMonday, QTime(7, 0)));
    EXPECT_EQ(q.value(2).toDateTime(), QDateTime(kEvenMonday, QTime(9, 0)));
    EXPECT_EQ(q.value(3).toString(), "Dienst\r\nBinnen");
    EXPECT_EQ(q.value(4).toString(), "Vroeg");
    EXPECT_EQ(q.value(5).toInt(), inside);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(kEvenMonday, QTime(13, 0)));
    EXPECT_EQ(q.value(2).toDateTime(), QDateTime(kEvenMonday, QTime(14, 0)));
    EXPECT_EQ(q.value(3).toString(), "PIET\r\nBuiten");
    EXPECT_EQ(q.value(4).toString(), "PIET");
    EXPECT_EQ(q.value(5).toInt(), outside);
    EXPECT_EQ(q.value(6).toInt(), 8388736);
    EXPECT_EQ(q.value(7).toInt(), 1);
    EXPECT_EQ(q.value(8).toInt(), 3);
    EXPECT_EQ(q.value(9).toInt(), 4);
    EXPECT_EQ(q.value(10).toInt(), kEvenMonday.weekNumber());
    EXPECT_FALSE(q.next());   // the switched-off route is not exported
    EXPECT_EQ(count("select count(*) from voorplanningwagens"), 4);

    // Another company's session does not write into this company's vehicles.
    fleet::GroupTransportRun run;
    run.wagId = bus;
    run.start = run.end = QDateTime(kEvenMonday, QTime(20, 0));
    EXPECT_EQ(fleet::mergeGroupTransportRun(db(), company() + 1000, run), 0);
    EXPECT_EQ(count("select count(*) from voorplanningwagens"), 4);
}
