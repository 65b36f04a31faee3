#include "assignfixture.h"

#include <rideadmin/ridehistory.h>
#include <tripsheets/sheetactions.h>
#include <vehiclecomm/services.h>

#include <barrier>
#include <functional>

#include <gtest/gtest.h>

using namespace dispatch;

namespace {

class RideStates : public AssignTest {
protected:
    int wag = 0, lsn = 0;
    // A vehicle in service with an assigned ride (of route `route`, 0 for a single ride).
    RideRef assigned(int route = 0, int datId = 2, const QString &owner = QStringLiteral("000"))
    {
        wag = addVehicle(40 + route, datId);
        lsn = addSheet(wag);
        const int rit = addRide({{"pla_route", route}, {"pla_van", route ? 1 : 0}, {"pla_eigenaar", owner}});
        AssignRequest rq = request(rit, wag, datId);
        rq.route = route;
        EXPECT_EQ(assignRide(db(), rq).status, AssignStatus::Assigned);
        return {rit, lsn, wag, route, company()};
    }
};

TEST_P(RideStates, BoardAndCompleteASingleRide)
{
    const RideRef r = assigned(0, 2, QStringLiteral("002"));
    ASSERT_TRUE(boardRide(db(), user(), r));
    EXPECT_EQ(ride(r.ride, "pla_status").toString(), QStringLiteral("K"));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("K"));
    EXPECT_EQ(transactions(7, r.ride), 1);
    EXPECT_EQ(ride(r.ride, "pla_retour_rbs").toInt(), 1);

    ASSERT_TRUE(completeRide(db(), user(), r));
    EXPECT_EQ(ride(r.ride, "pla_status").toString(), QStringLiteral("V"));
    EXPECT_EQ(ride(r.ride, "pla_com_status").toInt(), 1);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(transactions(8, r.ride), 1);

    // Already completed: nothing more is written and the caller hears so.
    EXPECT_FALSE(completeRide(db(), user(), r));
    EXPECT_FALSE(boardRide(db(), user(), r));
    EXPECT_EQ(transactions(8, r.ride), 1);
    EXPECT_EQ(transactions(7, r.ride), 1);
}

TEST_P(RideStates, RideOfARouteLeavesTheVehicleOnItsRoute)
{
    const RideRef r = assigned(55);
    ASSERT_TRUE(completeRide(db(), user(), r));
    EXPECT_EQ(ride(r.ride, "pla_status").toString(), QStringLiteral("V"));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("R"));
    EXPECT_EQ(transactions(8, r.ride), 1);
}

// "Klant stapt in (ophaaladres)": the customer boards, the status goes back to every outside
// owner; the vehicle goes on board with a single ride and stays on its route with a route ride.
// Nothing is logged, and a ride no longer assigned is left alone.
TEST_P(RideStates, CustomerBoardsAtThePickup)
{
    const RideRef single = assigned();
    ASSERT_TRUE(boardAtPickup(db(), single));
    EXPECT_EQ(ride(single.ride, "pla_status").toString(), QStringLiteral("K"));
    EXPECT_EQ(ride(single.ride, "pla_retour_rbs").toInt(), 1);
    EXPECT_FALSE(ride(single.ride, "pla_tijdstip_bestemmen").isNull());
    EXPECT_EQ(sheet(single.lsn, "lsn_actie").toString(), QStringLiteral("K"));
    EXPECT_EQ(transactions(7, single.ride), 0);
    EXPECT_FALSE(boardAtPickup(db(), single));

    const RideRef onRoute = assigned(12);
    ASSERT_TRUE(boardAtPickup(db(), onRoute));
    EXPECT_EQ(ride(onRoute.ride, "pla_status").toString(), QStringLiteral("K"));
    EXPECT_EQ(sheet(onRoute.lsn, "lsn_actie").toString(), QStringLiteral("R"));
}

// Route free (a double click on a vehicle on its route): every assigned ride of the sheet on
// board and then completed with those already on board, the vehicle free; waiting and finished
// rides stay as they are, and a vehicle that left its route meanwhile is not touched.
TEST_P(RideStates, RouteFreeCompletesTheSheetsRidesAndFreesTheVehicle)
{
    const RideRef head = assigned(21);
    ASSERT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("R"));
    const int assignedToo = addRide({{"pla_status", QStringLiteral("T")}, {"pla_lsn", lsn}, {"pla_route", 21}});
    const int onBoard = addRide({{"pla_status", QStringLiteral("K")}, {"pla_lsn", lsn}, {"pla_route", 21}});
    const int done = addRide({{"pla_status", QStringLiteral("L")}, {"pla_lsn", lsn}, {"pla_route", 21}});
    const int elsewhere = addRide({{"pla_status", QStringLiteral("T")}, {"pla_lsn", lsn + 1000}});
    ASSERT_TRUE(freeRoute(db(), lsn));
    for (const int r : {head.ride, assignedToo, onBoard}) {
        EXPECT_EQ(ride(r, "pla_status").toString(), QStringLiteral("V")) << r;
        EXPECT_EQ(ride(r, "pla_retour_rbs").toInt(), 1) << r;
        EXPECT_FALSE(ride(r, "pla_tijdstip_vrijmelden").isNull()) << r;
    }
    EXPECT_EQ(ride(done, "pla_status").toString(), QStringLiteral("L"));
    EXPECT_EQ(ride(elsewhere, "pla_status").toString(), QStringLiteral("T"));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));

    // A second worker's stale list: the vehicle is no longer on a route.
    const int later = addRide({{"pla_status", QStringLiteral("T")}, {"pla_lsn", lsn}});
    EXPECT_FALSE(freeRoute(db(), lsn));
    EXPECT_EQ(ride(later, "pla_status").toString(), QStringLiteral("T"));
}

TEST_P(RideStates, NoShowNeedsAReasonAndKeepsARouteVehicleOnItsRoute)
{
    const RideRef single = assigned();
    EXPECT_FALSE(noShowRide(db(), user(), single, QString(), false));
    EXPECT_EQ(ride(single.ride, "pla_status").toString(), QStringLiteral("T"));

    ASSERT_TRUE(noShowRide(db(), user(), single, QStringLiteral("Klant's deur bleef dicht"), false));
    EXPECT_EQ(ride(single.ride, "pla_status").toString(), QStringLiteral("L"));
    EXPECT_EQ(ride(single.ride, "pla_com_status").toInt(), 2);
    EXPECT_EQ(sheet(single.lsn, "lsn_actie").toString(), QStringLiteral("L"));
    EXPECT_EQ(db().scalar(QStringLiteral("select tra_opmerking from transacties where tra_code = 6 and tra_rit = :r"),
                          {{":r", single.ride}})
                  .toString(),
              QStringLiteral("Klants deur bleef dicht"));
    EXPECT_FALSE(noShowRide(db(), user(), single, QStringLiteral("nogmaals"), false));

    const RideRef onRoute = assigned(8, 2, QStringLiteral("004"));
    ASSERT_TRUE(noShowRide(db(), user(), onRoute, QStringLiteral("Klant werd niet gevonden"), true));
    EXPECT_EQ(sheet(onRoute.lsn, "lsn_actie").toString(), QStringLiteral("R"));
    EXPECT_EQ(ride(onRoute.ride, "pla_retour_rbs").toInt(), 1);
}

TEST_P(RideStates, ForcedFreeCompletesEveryUnfinishedRideOfTheSheet)
{
    const RideRef r = assigned();
    const int other = addRide({{"pla_status", QStringLiteral("T")}, {"pla_lsn", lsn}});
    ASSERT_TRUE(forceVehicleFree(db(), user(), r, 0));
    EXPECT_EQ(ride(r.ride, "pla_status").toString(), QStringLiteral("V"));
    EXPECT_EQ(ride(other, "pla_status").toString(), QStringLiteral("V"));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(transactions(27, r.ride), 1);
}

// Freed after a relocation: the relocation ride completed, the vehicle free, codes 8 and 26;
// without a ride only 26; a vehicle no longer relocating is left alone and nothing is logged.
TEST_P(RideStates, FreeAfterRelocation)
{
    wag = addVehicle(80);
    lsn = addSheet(wag, QStringLiteral("M"));
    const int move = addRide({{"pla_status", QStringLiteral("M")}, {"pla_lsn", lsn}, {"pla_wagen", wag}});
    db().exec(QStringLiteral("update ritstaten set lsn_rit = :r where lsn_id = :l"), {{":r", move}, {":l", lsn}});
    const RideRef r{move, lsn, wag, 0, company()};
    ASSERT_TRUE(freeAfterRelocation(db(), user(), r));
    EXPECT_EQ(ride(move, "pla_status").toString(), QStringLiteral("V"));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(transactions(8, move), 1);
    EXPECT_EQ(transactions(26, move), 1);
    EXPECT_FALSE(freeAfterRelocation(db(), user(), r));
    EXPECT_EQ(transactions(26, move), 1);

    const int empty = addSheet(addVehicle(81), QStringLiteral("M"));
    ASSERT_TRUE(freeAfterRelocation(db(), user(), {0, empty, 0, 0, company()}));
    EXPECT_EQ(sheet(empty, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from transacties where tra_ritstaat = :l and tra_code = 26"), {{":l", empty}}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from transacties where tra_ritstaat = :l and tra_code = 8"), {{":l", empty}}), 0);
}

// Choosing or removing a planned driver leaves the planned vehicle as it was.
TEST_P(RideStates, PlanningADriverLeavesThePlannedVehicle)
{
    const int rit = addRide({{"pla_planning", 5}, {"pla_planning_kavri", 12}});
    ASSERT_TRUE(planDriverOnRide(db(), company(), user(), rit, 0, 33));
    EXPECT_EQ(ride(rit, "pla_planning_chauffeur").toInt(), 33);
    EXPECT_EQ(ride(rit, "pla_nooitplannen").toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select tra_opmerking from transacties where tra_code = 201 and tra_rit = :r"),
                          {{":r", rit}}).toString(),
              QStringLiteral("C: 33"));
    ASSERT_TRUE(planDriverOnRide(db(), company(), user(), rit, 0, 0));
    EXPECT_EQ(ride(rit, "pla_planning_chauffeur").toInt(), 0);
    EXPECT_EQ(ride(rit, "pla_nooitplannen").toInt(), 0);
    EXPECT_EQ(ride(rit, "pla_planning").toInt(), 5);
    EXPECT_EQ(ride(rit, "pla_planning_kavri").toInt(), 12);
    EXPECT_EQ(transactions(201, rit), 2);

    const int head = addRide({{"pla_route", 7}, {"pla_van", 1}, {"pla_planning", 5}});
    const int member = addRide({{"pla_route", 7}, {"pla_van", 2}});
    ASSERT_TRUE(planDriverOnRide(db(), company(), user(), member, 7, 44));
    EXPECT_EQ(ride(head, "pla_planning_chauffeur").toInt(), 44);
    EXPECT_EQ(ride(head, "pla_planning").toInt(), 5);
    EXPECT_EQ(transactions(201, member) + transactions(201, head), 0);
}

// A resent ride is on one sheet only: the vehicle that had it is free again, and a stale
// forced free of that vehicle later cannot complete the ride the new vehicle drives.
TEST_P(RideStates, ResendToAnotherVehicleMovesTheRideOffTheOldSheet)
{
    const RideRef r = assigned();
    const int busy = addVehicle(90);
    const int busySheet = addSheet(busy);
    int own = addRide();
    ASSERT_EQ(assignRide(db(), request(own, busy)).status, AssignStatus::Assigned);
    ASSERT_TRUE(resendRide(db(), {r.ride, busy, 2, company(), QStringLiteral("000"), false}));
    EXPECT_EQ(ride(r.ride, "pla_lsn").toInt(), busySheet);
    EXPECT_EQ(ride(r.ride, "pla_wagen").toInt(), busy);
    EXPECT_EQ(sheet(r.lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(sheet(busySheet, "lsn_rit").toInt(), own);

    EXPECT_FALSE(forceVehicleFree(db(), user(), r, 0));
    EXPECT_EQ(ride(r.ride, "pla_status").toString(), QStringLiteral("T"));
    EXPECT_EQ(transactions(27, r.ride), 0);

    // The busy vehicle goes on with the ride it was sent once its own is done.
    ASSERT_TRUE(completeRide(db(), user(), {own, busySheet, busy, 0, company()}));
    EXPECT_EQ(sheet(busySheet, "lsn_actie").toString(), QStringLiteral("T"));
    EXPECT_EQ(sheet(busySheet, "lsn_rit").toInt(), r.ride);
    const int next = addRide();
    ASSERT_EQ(assignRide(db(), request(next, wag)).status, AssignStatus::Assigned);
    ASSERT_TRUE(resendRide(db(), {next, busy, 2, company(), QStringLiteral("000"), false}));
    EXPECT_EQ(sheet(busySheet, "lsn_rit").toInt(), r.ride);
    own = next;

    // A free vehicle that is sent the ride is busy with it; the busy one keeps its own ride.
    const int free = addVehicle(91);
    const int freeSheet = addSheet(free);
    ASSERT_TRUE(resendRide(db(), {r.ride, free, 2, company(), QStringLiteral("000"), false}));
    EXPECT_EQ(sheet(freeSheet, "lsn_actie").toString(), QStringLiteral("T"));
    EXPECT_EQ(sheet(freeSheet, "lsn_rit").toInt(), r.ride);
    EXPECT_EQ(sheet(busySheet, "lsn_actie").toString(), QStringLiteral("T"));
    EXPECT_EQ(sheet(busySheet, "lsn_rit").toInt(), own);
}

// A ride with the customer on board is taken back to waiting too.
TEST_P(RideStates, UndoTakesABoardedRideBack)
{
    const RideRef r = assigned();
    ASSERT_TRUE(boardRide(db(), user(), r));
    ASSERT_TRUE(undoAssignment(db(), {r.ride, r.lsn, r.vehicle, 0, company(), false, user()}).undone);
    EXPECT_EQ(ride(r.ride, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(sheet(r.lsn, "lsn_actie").toString(), QStringLiteral("B"));
}

struct UndoCase {
    const char *name;
    int datId;
    QString where;   // the queue row the vehicle gets
};

TEST_P(RideStates, UndoPutsTheRideBackAndTellsTheVehicle)
{
    const QList<UndoCase> cases = {
        {"board_computer_removes_the_ride", 2, QStringLiteral("bbo_soort = 2 and bbo_actie = 2 and bbo_pla_id = :r")},
        {"app_gets_a_text", 3, QStringLiteral("bbo_soort = 3 and bbo_actie = 99 and bbo_pla_id = 0"
                                              " and bbo_pakket = 'Er werden eerder ontvangen ritopdrachten verwijderd.'")},
        {"no_data_communication", 1, QStringLiteral("1 = 0")},
    };
    for (const UndoCase &c : cases) {
        SCOPED_TRACE(c.name);
        const RideRef r = assigned(0, c.datId);
        const UndoRequest rq{r.ride, r.lsn, r.vehicle, 0, company(), false, user()};
        const UndoResult done = undoAssignment(db(), rq);
        ASSERT_TRUE(done.undone);
        EXPECT_EQ(ride(r.ride, "pla_status").toString(), QStringLiteral("W"));
        EXPECT_EQ(ride(r.ride, "pla_wagen").toInt(), 0);
        EXPECT_EQ(ride(r.ride, "pla_lsn").toInt(), 0);
        EXPECT_EQ(sheet(r.lsn, "lsn_actie").toString(), QStringLiteral("B"));
        EXPECT_EQ(transactions(5, r.ride), 1);
        EXPECT_EQ(queueRows(c.where, {{":r", r.ride}}), c.datId == 1 ? 0 : 1);

        // A second undo finds nothing assigned: failure, nothing written.
        EXPECT_FALSE(undoAssignment(db(), rq).undone);
        EXPECT_EQ(transactions(5, r.ride), 1);
    }
}

TEST_P(RideStates, UndoOfARouteAndTakingOneRideOut)
{
    wag = addVehicle(60, 6);
    lsn = addSheet(wag);
    QList<int> rides;
    for (int van = 1; van <= 3; ++van)
        rides << addRide({{"pla_route", 91}, {"pla_van", van}});
    for (int rit : rides)
        db().exec(QStringLiteral("insert into planningroutes (pro_id, pro_pla_id) values (91, :r)"), {{":r", rit}});
    AssignRequest rq = request(rides.first(), wag, 6);
    rq.route = 91;
    ASSERT_EQ(assignRide(db(), rq).status, AssignStatus::Assigned);

    // Taken out, the ride leaves its vehicle too: logged, withdrawn from the terminal, and no
    // longer counted on the sheet; the vehicle drives the rest of its route.
    ASSERT_TRUE(takeRideOutOfRoute(db(), company(), user(), rides.last()).undone);
    EXPECT_EQ(ride(rides.last(), "pla_route").toInt(), 0);
    EXPECT_EQ(ride(rides.last(), "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(ride(rides.last(), "pla_wagen").toInt(), 0);
    EXPECT_EQ(ride(rides.last(), "pla_lsn").toInt(), 0);
    EXPECT_EQ(transactions(5, rides.last()), 1);
    EXPECT_EQ(queueRows(QStringLiteral("bbo_actie = 2 and bbo_soort = 6 and bbo_pla_id = :r"), {{":r", rides.last()}}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from planningroutes where pro_id = 91")), 2);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("R"));
    EXPECT_FALSE(takeRideOutOfRoute(db(), company(), user(), rides.last()).undone);

    // A ride of the route already on board goes back too.
    db().exec(QStringLiteral("update planning set pla_status = 'K' where pla_id = :r"), {{":r", rides.at(1)}});
    ASSERT_TRUE(undoAssignment(db(), {rides.first(), lsn, wag, 91, company(), false, user()}).undone);
    for (int rit : rides.mid(0, 2))
        EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(queueRows(QStringLiteral("bbo_actie = 2 and bbo_soort = 6")), 3);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
}

TEST_P(RideStates, ResendQueuesANewOrderForTheKindsThatTakeOne)
{
    struct Case { int datId; bool menu; bool row; };
    const QList<Case> cases = {{12, false, true}, {19, false, false}, {19, true, true}, {2, true, false}, {7, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.datId * 10 + c.menu);
        const RideRef r = assigned(0, c.datId, QStringLiteral("002"));
        ASSERT_TRUE(resendRide(db(), {r.ride, r.vehicle, c.datId, company(), QStringLiteral("002"), c.menu}));
        EXPECT_EQ(queueRows(QStringLiteral("bbo_pla_id = :r and bbo_actie = 1"), {{":r", r.ride}}), c.row ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from koppelingen where kop_pla_id = :r"), {{":r", r.ride}}),
                  c.menu ? 2 : 1);   // the assignment's event, and the resend's from the vehicle menu
    }
    // A waiting ride is not resent.
    const int waiting = addRide();
    EXPECT_FALSE(resendRide(db(), {waiting, wag, 12, company(), QStringLiteral("000"), false}));
    EXPECT_EQ(queueRows(QStringLiteral("bbo_pla_id = :r"), {{":r", waiting}}), 0);
}

// Pauses and the end of a service only for a vehicle without a ride; a second pause is refused.
TEST_P(RideStates, PausesAndServicesOfFreeVehiclesOnly)
{
    wag = addVehicle(70);
    lsn = addSheet(wag);
    ASSERT_TRUE(tripsheets::startBreak(db(), company(), lsn, true));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("p"));
    EXPECT_FALSE(tripsheets::startBreak(db(), company(), lsn, false));
    EXPECT_FALSE(startPauseOfVehicle(db(), company(), wag));   // already on a pause
    EXPECT_EQ(count(QStringLiteral("select count(*) from pauzes where pau_lsn_id = :l"), {{":l", lsn}}), 1);

    EXPECT_EQ(endAllPauses(db(), company()), 1);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(sheet(lsn, "lsn_pau_id").toInt(), 0);
    EXPECT_FALSE(tripsheets::stopBreak(db(), company(), lsn));   // not on a pause: nothing to end
    EXPECT_TRUE(startPauseOfVehicle(db(), company(), wag));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("P"));

    const int freeWag = addVehicle(71);
    const int freeSheet = addSheet(freeWag, QStringLiteral("L"));
    const int busyWag = addVehicle(72);
    const int busySheet = addSheet(busyWag, QStringLiteral("T"));
    EXPECT_EQ(endFreeServices(db(), company()), 1);
    EXPECT_EQ(sheet(freeSheet, "lsn_status").toInt(), 1);
    EXPECT_EQ(sheet(freeSheet, "lsn_actie").toString(), QStringLiteral("E"));
    EXPECT_EQ(sheet(busySheet, "lsn_status").toInt(), 0);
    EXPECT_EQ(sheet(lsn, "lsn_status").toInt(), 0);
    EXPECT_FALSE(tripsheets::endService(db(), company(), freeSheet));
    for (const char *state : {"T", "K", "R", "I", "P", "p"}) {
        SCOPED_TRACE(state);
        const int held = addSheet(addVehicle(73), QString::fromLatin1(state));
        EXPECT_FALSE(tripsheets::endService(db(), company(), held));
        EXPECT_FALSE(tripsheets::startBreak(db(), company(), held));
        EXPECT_EQ(sheet(held, "lsn_status").toInt(), 0);
        EXPECT_EQ(sheet(held, "lsn_actie").toString(), QString::fromLatin1(state));
    }
}

TEST_P(RideStates, AutomaticSettingsOfARide)
{
    const int rit = addRide({{"pla_wagenplanner", 1}, {"pla_route", 4}});
    const int mate = addRide({{"pla_route", 4}});
    ASSERT_TRUE(toggleVehiclePlanner(db(), company(), rit));
    EXPECT_EQ(ride(rit, "pla_wagenplanner").toInt(), 0);
    ASSERT_TRUE(toggleVehiclePlanner(db(), company(), rit));
    EXPECT_EQ(ride(rit, "pla_wagenplanner").toInt(), 1);
    ASSERT_TRUE(setCentralistDone(db(), company(), rit, 4, true));
    EXPECT_EQ(ride(mate, "pla_alarm_verwerkt").toInt(), 1);
    const QDateTime pickup(QDate(2026, 3, 2), QTime(14, 0));
    EXPECT_EQ(automaticPreset(pickup, 30), QDateTime(QDate(2026, 3, 2), QTime(13, 30)));
}

namespace consistency {

// Two workstations, each on its own connection, run one step each at the same moment, round
// after round; `check` looks at what the two left behind.
template<typename Prepare, typename First, typename Second, typename Check>
void raceRounds(const platform::DbSettings &settings, int rounds, Prepare prepare, First first, Second second,
                Check check)
{
    for (int round = 0; round < rounds; ++round) {
        auto state = prepare();
        std::barrier start(2);
        testsupport::onThreadsAtOnce(2, [&](int w) {
            platform::Db own = platform::Db::open(settings);
            start.arrive_and_wait();
            if (w == 0)
                first(own, state);
            else
                second(own, state);
        });
        check(state, round);
    }
}

} // namespace consistency

// Every command that takes a ride off its vehicle frees the vehicle's service in the same
// step: the sheet no longer points at the ride, so assigning the ride again puts it on one
// sheet only.
TEST_P(RideStates, ARideTakenOffItsVehicleFreesTheService)
{
    const struct {
        const char *name;
        std::function<bool(platform::Db &, const RideRef &, int other)> takeOff;
    } commands[] = {
        {"back_to_the_agenda",
         [this](platform::Db &d, const RideRef &r, int) { return backToAgenda(d, company(), user(), r.ride, "T"); }},
        {"history_back_to_the_agenda",
         [this](platform::Db &d, const RideRef &r, int) { return rideadmin::putBackInAgenda(d, company(), user(), r.ride); }},
        {"resent_to_another_vehicle",
         [this](platform::Db &d, const RideRef &r, int other) {
             return resendRide(d, {r.ride, other, 2, company(), QStringLiteral("000"), false});
         }},
        {"undone", [this](platform::Db &d, const RideRef &r, int) {
             return undoAssignment(d, {r.ride, r.lsn, r.vehicle, 0, company(), false, user()}).undone;
         }},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.name);
        const RideRef r = assigned();
        const int other = addVehicle(70);
        const int otherSheet = addSheet(other);
        ASSERT_TRUE(c.takeOff(db(), r, other));
        EXPECT_EQ(sheet(r.lsn, "lsn_actie").toString(), QStringLiteral("B"));
        EXPECT_EQ(sheet(r.lsn, "lsn_rit").toInt(), 0);
        if (ride(r.ride, "pla_status").toString() == QLatin1String("W")) {
            ASSERT_EQ(assignRide(db(), request(r.ride, other)).status, AssignStatus::Assigned);
        }
        EXPECT_EQ(count(QStringLiteral("select count(*) from ritstaten where lsn_status = 0 and lsn_rit = :r"),
                        {{":r", r.ride}}),
                  1);
        EXPECT_EQ(sheet(otherSheet, "lsn_rit").toInt(), r.ride);
        db().exec(QStringLiteral("update ritstaten set lsn_status = 1 where lsn_id in (:a, :b)"),
                  {{":a", r.lsn}, {":b", otherSheet}});
    }
}

// A vehicle that was sent a further ride goes on with it; one that moved on to another ride
// is left alone.
TEST_P(RideStates, AServiceGoesOnWithItsNextRideOrIsLeftAloneWhenItMovedOn)
{
    const RideRef r = assigned();
    const int queued = addRide();
    const int elsewhere = addVehicle(71);
    addSheet(elsewhere);
    ASSERT_EQ(assignRide(db(), request(queued, elsewhere)).status, AssignStatus::Assigned);
    ASSERT_TRUE(resendRide(db(), {queued, r.vehicle, 2, company(), QStringLiteral("000"), false}));
    ASSERT_EQ(sheet(r.lsn, "lsn_rit").toInt(), r.ride);

    // The queued ride leaves: the vehicle keeps the ride it drives.
    ASSERT_TRUE(backToAgenda(db(), company(), user(), queued, "T"));
    EXPECT_EQ(sheet(r.lsn, "lsn_actie").toString(), QStringLiteral("T"));
    EXPECT_EQ(sheet(r.lsn, "lsn_rit").toInt(), r.ride);

    // The ride it drives leaves: it goes on with the one it was sent.
    ASSERT_EQ(assignRide(db(), request(queued, elsewhere)).status, AssignStatus::Assigned);
    ASSERT_TRUE(resendRide(db(), {queued, r.vehicle, 2, company(), QStringLiteral("000"), false}));
    ASSERT_TRUE(backToAgenda(db(), company(), user(), r.ride, "T"));
    EXPECT_EQ(sheet(r.lsn, "lsn_actie").toString(), QStringLiteral("T"));
    EXPECT_EQ(sheet(r.lsn, "lsn_rit").toInt(), queued);
}

// A ride sent to a busy vehicle at the moment the ride that vehicle drives is put back to
// waiting is never lost: the vehicle ends up busy with the ride it was sent.
TEST_P(RideStates, ARideSentWhileTheVehicleIsFreedIsNeverLost)
{
    struct Round {
        RideRef driven;
        int sent = 0;
    };
    consistency::raceRounds(
        db().settings(), 60,
        [&] {
            Round r{assigned(), addRide()};
            const int other = addVehicle(72);
            addSheet(other);
            EXPECT_EQ(assignRide(db(), request(r.sent, other)).status, AssignStatus::Assigned);
            return r;
        },
        [&](platform::Db &d, Round &r) { EXPECT_TRUE(backToAgenda(d, company(), user(), r.driven.ride, "T")); },
        [&](platform::Db &d, Round &r) {
            EXPECT_TRUE(resendRide(d, {r.sent, r.driven.vehicle, 2, company(), QStringLiteral("000"), false}));
        },
        [&](Round &r, int round) {
            EXPECT_EQ(sheet(r.driven.lsn, "lsn_actie").toString(), QStringLiteral("T")) << "round " << round;
            EXPECT_EQ(sheet(r.driven.lsn, "lsn_rit").toInt(), r.sent) << "round " << round;
            db().exec(QStringLiteral("update ritstaten set lsn_status = 1 where lsn_status = 0"));
        });
}

// The office ends a service by force while a dispatcher assigns a ride to its vehicle: the
// ride is never left assigned to an ended service. Either the assignment finds the service
// ended, or the forced end puts the ride back to waiting and says so.
TEST_P(RideStates, AForcedEndMeetingAnAssignmentLeavesNoRideOnAnEndedService)
{
    struct Round {
        int vehicle = 0, sheet = 0, ride = 0;
        AssignStatus assigned = AssignStatus::RideTaken;
        QList<int> backToWaiting;
    };
    consistency::raceRounds(
        db().settings(), 120,
        [&] {
            Round r;
            r.vehicle = addVehicle(73);
            r.sheet = addSheet(r.vehicle);
            r.ride = addRide();
            return r;
        },
        [&](platform::Db &d, Round &r) { r.assigned = assignRide(d, request(r.ride, r.vehicle)).status; },
        [&](platform::Db &d, Round &r) { r.backToWaiting = tripsheets::forceEndService({d, company(), user()}, r.sheet); },
        [&](Round &r, int round) {
            EXPECT_EQ(sheet(r.sheet, "lsn_status").toInt(), 1) << "round " << round;
            EXPECT_EQ(ride(r.ride, "pla_status").toString(), QStringLiteral("W")) << "round " << round;
            EXPECT_EQ(ride(r.ride, "pla_lsn").toInt(), 0) << "round " << round;
            const bool assignedFirst = r.assigned == AssignStatus::Assigned;
            EXPECT_EQ(r.backToWaiting, assignedFirst ? QList<int>{r.ride} : QList<int>{}) << "round " << round;
            if (assignedFirst) {
                EXPECT_EQ(tripsheets::ridesBackToWaiting(r.backToWaiting),
                          QStringLiteral("Rit %1 was aan deze wagen toegewezen en staat weer wachtend in het rittenscherm.")
                              .arg(r.ride));
            }
        });
}

INSTANTIATE_TEST_SUITE_P(Engines, RideStates, testsupport::engines(), testsupport::engineName);

TEST(CommandQueue, KindsAndActivityCodes)
{
    EXPECT_EQ(vehiclecomm::assignmentQueueKind(3), 4);
    EXPECT_EQ(vehiclecomm::assignmentQueueKind(8), 0);
    EXPECT_TRUE(vehiclecomm::removesRideOnUndo(22, false));
    EXPECT_FALSE(vehiclecomm::removesRideOnUndo(22, true));
    const auto wash = vehiclecomm::activityCommand(1, 6, 2, 6, {}, {});
    ASSERT_TRUE(wash.has_value());
    EXPECT_EQ(wash->bbo_activitycode, 8);
    EXPECT_EQ(wash->bbo_comment, QStringLiteral("Autowassen"));
    EXPECT_EQ(vehiclecomm::activityCommand(1, 6, 2, 8, {}, {})->bbo_activitycode, 11);
    EXPECT_FALSE(vehiclecomm::activityCommand(1, 6, 2, -1, {}, {}).has_value());
}

TEST(CommandQueue, TerminalMenuRows)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
    QMap<QString, vehiclecomm::TerminalCommand> byName;
    for (const vehiclecomm::TerminalCommand &c : vehiclecomm::terminalCommands())
        byName.insert(c.submenu + QStringLiteral("/") + c.item, c);
    const auto pause = vehiclecomm::terminalCommandRow(byName.value(QStringLiteral("Cabman CS/Pauzeaanvraag starten")), 3, 8, now);
    EXPECT_EQ(pause.bbo_soort, 7);
    EXPECT_EQ(pause.bbo_actie, 10);
    EXPECT_EQ(pause.bbo_secorcode, 3);
    EXPECT_EQ(pause.bbo_endtime, now.addSecs(15 * 60));
    const auto accept = vehiclecomm::terminalCommandRow(byName.value(QStringLiteral("Cabman CS/Pauze accepteren")), 3, 8, now);
    EXPECT_EQ(accept.bbo_actie, 10);
    EXPECT_FALSE(accept.bbo_secorcode.has_value());
    EXPECT_EQ(byName.value(QStringLiteral("QIM/Reset QIM terminal")).kind, 6);
    EXPECT_EQ(byName.value(QStringLiteral("QIM/Reset QIM terminal")).action, 3);
    EXPECT_EQ(byName.value(QStringLiteral("GoBOX/Vraag kilometerstand")).action, 23);
    EXPECT_EQ(byName.size(), 14);
}

} // namespace
