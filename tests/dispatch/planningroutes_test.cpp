// The planning-route dialogs of the dispatch screen: composing, searching, the route
// information, reordering and optimising, and the move of a ride between routes.
#include "dispatchfixture.h"

#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>
#include <dispatch/assign/ridechanges.h>
#include <dispatch/planningroutes/agency.h>
#include <dispatch/planningroutes/candidates.h>
#include <dispatch/planningroutes/clientevents.h>
#include <dispatch/planningroutes/frmOnderhoudRoute.h>
#include <dispatch/planningroutes/frmRouteInformatie.h>
#include <dispatch/planningroutes/frmRouteInstappers.h>
#include <dispatch/planningroutes/frmRoutesMaken.h>
#include <dispatch/planningroutes/optimise.h>
#include <dispatch/planningroutes/renorm.h>
#include <dispatch/planningroutes/frmHernormeren.h>
#include <dispatch/planningroutes/stoporder.h>

#include <shell/services.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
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
    // A debtor with his home address and the transport kind G, paid for by `payer`.
    int agencyDebtor(const QString &name, int payer, int wheelchair)
    {
        const int id = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_aanhefnaam, rei_betalende, rei_rolstoel,"
                                       " rei_actief) values (:c, :n, :n, :p, :w, 1) returning rei_id",
                                       {{":c", company()}, {":n", name}, {":p", payer}, {":w", wheelchair}}));
        const int adr = int(db().insert("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_stad, adr_land)"
                                        " values (:r, :s, '1', 'Utrecht', 'NL') returning adr_id",
                                        {{":r", id}, {":s", "Straat " + name}}));
        db().exec("update reizigers set rei_primair = :a where rei_id = :r", {{":a", adr}, {":r", id}});
        db().exec("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_wso_id, vpd_combineren)"
                  " values (:r, 'G', 'B', 1)", {{":r", id}});
        return id;
    }
    int dayCentre()
    {
        return int(db().insert("insert into vasteadressen (vas_bdr_id, vas_opmerking, vas_straat, vas_nummer, vas_stad,"
                               " vas_land, vas_actief) values (:c, 'Dagcentrum', 'Centrumlaan', '9', 'Zeist', 'BE', 1)"
                               " returning vas_id", {{":c", company()}}));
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

// The head ride spans the trip: the approach before the first pickup, the return after the
// last drop-off, and the unloaded legs on the head.
TEST_P(PlanningRoutesTest, ReNormingSetsTheHeadRideToSpanTheTrip)
{
    const QDateTime half8(day.date(), QTime(8, 30));
    const int head = combinable(half8.addSecs(-3600), {{"pla_soortvervoer", "S"}});
    const int m1 = combinable(half8, {{"pla_soortvervoer", "S"}, {"pla_ophstraat", "Eerste"}});
    const int m2 = combinable(half8.addSecs(600), {{"pla_soortvervoer", "S"}, {"pla_besstraat", "School"},
                                                   {"pla_tijdstip_locatie", half8.addSecs(1800)}});
    const int route = intake::composeRoute(db(), company(), head, {m1, m2}).route;
    const planningroutes::Address depot{"Depot", "1", "1000AA", "Utrecht", "NL"}, home{"Thuis", "2", "2000BB", "Zeist", "NL"};
    const planningroutes::AddressLeg leg = [&](const planningroutes::Address &from, const planningroutes::Address &to) {
        if (from.straat == "Depot" && to.straat == "Eerste")
            return planningroutes::LegResult{platform::Decimal::fromCents(1240), 17};
        if (from.straat == "School" && to.straat == "Thuis")
            return planningroutes::LegResult{platform::Decimal::fromCents(810), 11};
        return planningroutes::LegResult{};
    };
    const auto head_ = [&](const QString &columns) {
        QSqlQuery q = db().exec("select " + columns + " from planning where pla_id = :r", {{":r", head}});
        q.next();
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.record().fieldName(i).contains("tijdstip") ? q.value(i).toDateTime().toString("HH:mm")
                                                                : q.value(i).toString());
        return v.join(' ');
    };
    EXPECT_TRUE(planningroutes::renormButtons(db(), company(), route, head).groupModes);
    EXPECT_FALSE(planningroutes::renormButtons(db(), company(), route, head).standard);
    EXPECT_TRUE(planningroutes::renormButtons(db(), company(), 0, combinable(day)).single);

    using planningroutes::RouteMode;
    ASSERT_EQ(planningroutes::applyRouteMode(db(), company(), route, RouteMode::N4, depot, {}, "Piet", leg),
              planningroutes::ModeResult::Done);
    EXPECT_EQ(head_("pla_tijdstip, pla_ophstraat, pla_besstraat, pla_norm_aanrijtijd, pla_naam_reiziger"),
              "08:13 Depot School 17 Piet");
    planningroutes::applyRouteMode(db(), company(), route, RouteMode::N6, depot, home, "Piet", leg);
    EXPECT_EQ(head_("pla_tijdstip, pla_tijdstip_locatie, pla_besstraat, pla_norm_aanrijtijd"), "08:13 09:11 Thuis 28");
    EXPECT_EQ(platform::Decimal::fromVariant(db().scalar("select pla_norm_aanrijkm from planning where pla_id = :r",
                                                         {{":r", head}})).toString(2, ','), "20,50");
    planningroutes::applyRouteMode(db(), company(), route, RouteMode::N7, {}, {}, "Niet", leg);
    EXPECT_EQ(head_("pla_tijdstip, pla_ophstraat, pla_norm_aanrijtijd, pla_naam_reiziger"), "08:30 Eerste 0 Piet");

    // Unloaded kilometres: every ride of the route cleared first, then only the head filled.
    db().exec("update planning set pla_onbeladen_km = 3, pla_tekst = 'x' where pla_route = :n", {{":n", route}});
    ASSERT_TRUE(planningroutes::unloadedRoute(db(), company(), route, depot, home, leg));
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_route = :n and pla_van > 1 and pla_onbeladen_km <> 0",
                          {{":n", route}}).toInt(), 0);
    EXPECT_EQ(platform::Decimal::fromVariant(db().scalar("select pla_onbeladen_km from planning where pla_id = :r",
                                                         {{":r", head}})).toString(2, ','), "20,50");

    // The starting point needs the planned vehicle or driver it names.
    EXPECT_EQ(planningroutes::startingPoint(db(), company(), planningroutes::StartChoice::VehicleBase, 0, 5).refusal,
              "Geen wagen bekend op deze route, normeren kan niet!");
    EXPECT_EQ(planningroutes::startingPoint(db(), company(), planningroutes::StartChoice::DriverHome, 5, 0).refusal,
              "Geen chauffeur bekend op deze route, normeren kan niet!");
    EXPECT_EQ(planningroutes::startingPoint(db(), company(), planningroutes::StartChoice::Company, 0, 0).address->land, "NL");

    // The dialog offers the group modes for this route and logs the mode it ran.
    TFHernormeren dialog(db(), company(), leg, [](int) { return true; });
    dialog.routenummer = route;
    dialog.xritnummer = head;
    dialog.chauffeursnaam = "Kees";
    dialog.prepare();
    EXPECT_FALSE(dialog.A1->isEnabled());
    EXPECT_TRUE(dialog.N[0]->isEnabled());
    EXPECT_FALSE(dialog.N[7]->isEnabled());
    dialog.askPoint = [&](const QString &) { return std::optional(depot); };
    dialog.N[0]->click();
    EXPECT_EQ(head_("pla_tijdstip, pla_naam_reiziger"), "08:13 Kees");
    EXPECT_EQ(db().scalar("select tra_opmerking from transacties where tra_code = 704 and tra_rit = :r", {{":r", head}}).toString(),
              "N1");
}

TEST_P(PlanningRoutesTest, ClientEventsOfMarkedRidesOfTheCompanyAreQueued)
{
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('a', 'ABC', 'Opdrachtgever')");
    const int sheet = openService(addVehicle(12), addDriver(3, "Jan"));
    const QDateTime boarded(day.date(), QTime(9, 5)), free(day.date(), QTime(9, 40));
    const auto done = [&](const QString &status, const QDateTime &at, const QVariantMap &extra = {}) {
        QVariantMap v{{"pla_status", status}, {"pla_eigenaar", "ABC"}, {"pla_lsn", sheet},
                      {"pla_tijdstip_bestemmen", boarded}, {"pla_tijdstip_vrijmelden", free}};
        v.insert(extra);
        return addRide(at, v);
    };
    const int driven = done("V", day), noShow = done("L", day.addSecs(60));
    done("V", day.addDays(-15));                                   // before the period
    done("W", day);                                                // not completed
    done("V", day, {{"pla_eigenaar", "XYZ"}});                     // another party
    const int other = program.addCompany("Ander");
    addRide(day, {{"pla_status", "V"}, {"pla_eigenaar", "ABC"}, {"pla_lsn", sheet}}, other);
    QList<planningroutes::ClientRide> rides = planningroutes::clientRides(
        db(), company(), "ABC", QDate::currentDate().addDays(-14), QDate::currentDate(), planningroutes::SheetState::Open);
    ASSERT_EQ(rides.size(), 2);
    EXPECT_EQ(rides[0].roo_pla_id, driven);
    EXPECT_TRUE(planningroutes::clientRides(db(), company(), "ABC", QDate::currentDate().addDays(-14), QDate::currentDate(),
                                            planningroutes::SheetState::Closed)
                    .isEmpty());

    // Nothing marked, nothing queued; boarding times: the no-show is type 7 at its boarding time.
    EXPECT_EQ(planningroutes::sendClientEvents(db(), rides, planningroutes::EventKind::Boarding), 0);
    for (auto &r : rides)
        r.roo_actief = true;
    EXPECT_EQ(planningroutes::sendClientEvents(db(), rides, planningroutes::EventKind::Boarding), 2);
    const QDateTime now(day.date(), QTime(12, 0));
    planningroutes::sendClientEvents(db(), rides, planningroutes::EventKind::Administration, now);
    // A no-show never alighted: no event for it.
    EXPECT_EQ(planningroutes::sendClientEvents(db(), rides, planningroutes::EventKind::Alighting), 1);
    QSqlQuery q = db().exec("select kop_pla_id, kop_type, kop_datumtijd, kop_eigenaar, kop_status from koppelingen order by kop_id");
    QStringList events;
    while (q.next())
        events << QString("%1 %2 %3 %4 %5").arg(q.value(0).toInt() == driven ? "driven" : q.value(0).toInt() == noShow ? "noshow" : "?")
                      .arg(q.value(1).toInt()).arg(q.value(2).toDateTime().toString("HH:mm")).arg(q.value(3).toString())
                      .arg(q.value(4).toInt());
    EXPECT_EQ(events, (QStringList{"driven 3 09:05 ABC 0", "noshow 7 09:05 ABC 0", "driven 0 12:00 ABC 0",
                                   "noshow 0 12:00 ABC 0", "driven 4 09:40 ABC 0"}));
}

TEST_P(PlanningRoutesTest, AnAgencysTravellersJoinTheRouteBetweenHomeAndTheFixedAddress)
{
    const int agency = agencyDebtor("Zorginstelling", 0, 0);
    const int anna = agencyDebtor("Anna", agency, 0), bert = agencyDebtor("Bert", agency, 1);
    agencyDebtor("Cees", agency, 0);
    agencyDebtor("Ander", agency + 1000, 0);
    const int vas = dayCentre();
    // An ordinary ride heads the route, not a header row.
    const int head = combinable(day, {{"pla_lopers", 1}});
    const int before = combinable(day.addSecs(60), {{"pla_lopers", 2}});
    const int route = intake::composeRoute(db(), company(), head, {before}).route;

    QList<planningroutes::AgencyTraveller> travellers = planningroutes::agencyTravellers(db(), company(), agency, "G");
    ASSERT_EQ(travellers.size(), 3);
    EXPECT_EQ(travellers[1].FakeRolstoel(), "Ja");
    for (auto &t : travellers)
        t.roo_actief = true;
    const std::optional<planningroutes::FixedAddress> fixed = planningroutes::agencyFixedAddress(db(), company(), vas);
    ASSERT_TRUE(fixed);
    const planningroutes::AgencyRides written = planningroutes::writeAgencyRides(db(), company(), route, travellers, "G", *fixed,
                                                                                 false, day.addSecs(3600));
    ASSERT_TRUE(written.ok) << qPrintable(written.refusal);
    ASSERT_EQ(written.rides.size(), 3);
    // Provisional positions 2/3, 4/5 and 6/7, whatever the route held; the route keeps its own.
    EXPECT_EQ(QStringList({at(written.rides[0]), at(written.rides[1]), at(written.rides[2])}),
              QStringList({QString("%1:2/3").arg(route), QString("%1:4/5").arg(route), QString("%1:6/7").arg(route)}));
    EXPECT_EQ(at(before), QString("%1:2/3").arg(route));
    EXPECT_EQ(at(head), QString("%1:1/4").arg(route));
    QSqlQuery q = db().exec("select pla_reiziger, pla_ophstraat, pla_oph_land, pla_oph_syn, pla_besstraat, pla_lopers, pla_rollers,"
                            " pla_soortwagen, pla_status from planning where pla_id = :r", {{":r", written.rides[1]}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), bert);
    EXPECT_EQ(QStringList({q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()}),
              (QStringList{"Centrumlaan", "BE", "Dagcentrum", "Straat Bert"}));
    EXPECT_EQ(QString("%1/%2 %3 %4").arg(q.value(5).toInt()).arg(q.value(6).toInt()).arg(q.value(7).toString(), q.value(8).toString()),
              "0/1 R W");
    Q_UNUSED(anna);
    q.finish();
    // The head carries the walkers and wheelchairs of all the route's other rides.
    EXPECT_EQ(db().scalar("select pla_lopers from planning where pla_id = :r", {{":r", head}}).toInt(), 4);
    EXPECT_EQ(db().scalar("select pla_rollers from planning where pla_id = :r", {{":r", head}}).toInt(), 1);
    EXPECT_EQ(db().scalar("select count(*) from planningroutes where pro_id = :n", {{":n", route}}).toInt(), 5);
    // Without a route nothing is written.
    EXPECT_FALSE(planningroutes::writeAgencyRides(db(), company(), 0, travellers, "G", *fixed, true, day).ok);
}

// The route dialog's "Reizigers toevoegen aan bestaande route": the paying agency and the fixed
// address chosen in their search windows, the agency's travellers of the transport kind listed,
// and the marked ones written into the route after Yes.
TEST_P(PlanningRoutesTest, TheAgencyWindowWritesTheMarkedTravellersIntoTheRoute)
{
    const int agency = agencyDebtor("Zorginstelling", 0, 0);
    agencyDebtor("Anna", agency, 0);
    agencyDebtor("Bert", agency, 1);
    const int vas = dayCentre();
    db().exec("delete from vervoersvormen where vor_id = 'G'");
    db().exec("insert into vervoersvormen (vor_id, vor_omschrijving) values ('G', 'Groepsvervoer')");
    shell::commandRegistry().addWindow({.id = shell::WindowIds::ZoekenDebiteur, .open = [agency](QWidget *, const QVariant &) {
        return QVariant(QVariantMap{{"rei_id", agency}, {"rei_zoeknaam", "Zorginstelling"}});
    }});
    shell::commandRegistry().addWindow({.id = shell::WindowIds::ZoekVastAdres, .open = [vas](QWidget *, const QVariant &) {
        return QVariant(vas);
    }});
    const int head = combinable(day);
    const int before = combinable(day.addSecs(60));
    const int route = intake::composeRoute(db(), company(), head, {before}).route;

    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFRouteInstappers *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->BtnZoomInClick();
        EXPECT_EQ(program.prompts.lastText(), "Selecteer een betalende instantie en probeer opnieuw");
        dialog->DBLookupComboBox1->setCurrentIndex(dialog->DBLookupComboBox1->findData("G"));
        dialog->Instantieknop->click();
        EXPECT_EQ(dialog->Instantieknop->text(), "Zorginstelling");
        dialog->VastAdresKnop->click();
        EXPECT_EQ(dialog->VastAdresKnop->text(), "Dagcentrum");
        dialog->BtnZoomInClick();
        for (int r = 0; r < dialog->grid->rowCount(); ++r)
            listed << dialog->grid->item(r, 2)->text();
        dialog->BtnOK->click();
        program.prompts.answers = {platform::Button::Yes};
        dialog->BtnFinishClick();
    });
    EXPECT_TRUE(shell::openWindow(shell::WindowIds::RouteInstappers, "reizigers toevoegen aan bestaande route", nullptr, route)
                    .toBool());
    EXPECT_EQ(listed.size(), 2);
    // "Naar het adres", as the window starts: from home to the day centre.
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_route = :r and pla_besstraat = 'Centrumlaan'"
                          " and pla_ophstraat like 'Straat %'",
                          {{":r", route}})
                  .toInt(),
              2);
    EXPECT_TRUE(program.host.popups.contains({"Rittenscherm", "Route werd aangemaakt in centrale agenda"}));
}

// Where the driver drives from to the route is chosen in its own window: a choice the route
// cannot serve is refused there and the window stays; a fixed address comes from its search.
TEST_P(PlanningRoutesTest, TheStartingPointIsChosenInItsOwnWindow)
{
    const int vas = dayCentre();
    shell::commandRegistry().addWindow({.id = shell::WindowIds::ZoekVastAdres, .open = [vas](QWidget *, const QVariant &) {
        return QVariant(vas);
    }});
    TFHernormeren renorm(db(), company(), {}, [](int) { return true; });
    QString caption;
    QTimer::singleShot(0, [&] {
        auto *choice = qobject_cast<TFSelecteerVertrekplaats *>(QApplication::activeModalWidget());
        ASSERT_NE(choice, nullptr);
        caption = choice->windowTitle();
        choice->DeLocatie[1]->setChecked(true);   // the vehicle's base, and the route has no vehicle
        choice->SpeedButton1->click();
        EXPECT_EQ(program.prompts.lastText(), "Geen wagen bekend op deze route, normeren kan niet!");
        EXPECT_TRUE(choice->isVisible());
        choice->DeLocatie[3]->setChecked(true);
        choice->SpeedButton1->click();
    });
    const std::optional<planningroutes::Address> chosen = renorm.askPoint("Vertrekplaats voor aanrijden");
    EXPECT_EQ(caption, "Vertrekplaats voor aanrijden");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QStringList({chosen->straat, chosen->nummer, chosen->stad, chosen->land}),
              QStringList({"Centrumlaan", "9", "Zeist", "BE"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanningRoutesTest, testsupport::engines(), testsupport::engineName);

} // namespace
