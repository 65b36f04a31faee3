#include "assignfixture.h"

#include <vehiclecomm/services.h>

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

    ASSERT_TRUE(takeRideOutOfRoute(db(), company(), rides.last()));
    EXPECT_EQ(ride(rides.last(), "pla_route").toInt(), 0);
    EXPECT_EQ(ride(rides.last(), "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from planningroutes where pro_id = 91")), 2);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("R"));

    ASSERT_TRUE(undoAssignment(db(), {rides.first(), lsn, wag, 91, company(), false, user()}).undone);
    for (int rit : rides.mid(0, 2))
        EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(queueRows(QStringLiteral("bbo_actie = 2 and bbo_soort = 6")), 2);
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

TEST_P(RideStates, PausesAndServices)
{
    wag = addVehicle(70);
    lsn = addSheet(wag);
    ASSERT_TRUE(startPause(db(), lsn, false));
    ASSERT_TRUE(startPause(db(), lsn, true));
    EXPECT_EQ(count(QStringLiteral("select count(*) from pauzes where pau_lsn_id = :l"), {{":l", lsn}}), 2);
    const int newest = count(QStringLiteral("select max(pau_id) from pauzes where pau_lsn_id = :l"), {{":l", lsn}});
    EXPECT_EQ(sheet(lsn, "lsn_pau_id").toInt(), newest);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("p"));
    EXPECT_FALSE(startPauseOfVehicle(db(), company(), wag));   // already on a pause

    EXPECT_EQ(endAllPauses(db(), company()), 1);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(sheet(lsn, "lsn_pau_id").toInt(), 0);
    EXPECT_TRUE(endPause(db(), lsn));   // no pause: still free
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
    EXPECT_FALSE(endService(db(), freeSheet));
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
