// The standing rides' list and base travellers, the interruptions, the removal from all
// transport, the bulk deletion and the collecting of orders: what they change, what they
// leave alone, and that a refusal or a cancel leaves nothing half done.
#include "rideadmin_support.h"

#include <dispatch/routeops.h>
#include <rideadmin/basetravellers.h>
#include <rideadmin/ridewalks.h>
#include <rideadmin/standingrides.h>

#include <gtest/gtest.h>

using namespace rideadmin;

namespace {

const QDate kDay(2024, 3, 12);

class StandingRidesTest : public test::RideAdminTest {
protected:
    QList<int> ids(const QList<QVariantList> &rows)
    {
        QList<int> out;
        for (const QVariantList &r : rows)
            out << r[columnIndex(standingRideColumns(), "pla_id")].toInt();
        return out;
    }
};

TEST_P(StandingRidesTest, TheListShowsLiveTemplatesAndSearchesNeedASchedule)
{
    const int bare = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_soortrit", "#"}, {"pla_naam_reiziger", "B'ruin"}});
    const int active = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_soortrit", "#"}, {"pla_naam_reiziger", "A'dam"}});
    schedule(active, 1);
    const int deleted = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_soortrit", "#"}, {"pla_status", "D"}});
    schedule(deleted, 0);
    const int other = program.addCompany("Tweede");
    const int foreign = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_soortrit", "#"}, {"pla_bdr_id", other}});
    schedule(foreign, 0);

    StandingRideQuery q{.company = company()};
    EXPECT_EQ(ids(readStandingRides(db(), q)), (QList<int>{active, foreign, bare}));
    q.onlyActiveCompany = true;
    EXPECT_EQ(ids(readStandingRides(db(), q)), (QList<int>{active, bare}));

    // A quote in the search text is searched for, and a template without schedule is never found.
    q.search = StandingSearch::Traveller;
    q.text = "'";
    EXPECT_EQ(ids(readStandingRides(db(), q)), QList<int>{active});
    q.search = StandingSearch::Inactive;
    EXPECT_EQ(ids(readStandingRides(db(), q)), QList<int>{foreign});   // searches ignore the company

    EXPECT_FALSE(standingRideDeleteRefusal(db(), active).isEmpty());
    EXPECT_TRUE(standingRideDeleteRefusal(db(), bare).isEmpty());
}

TEST(StandingRideColours, WeekdayBlocksFollowFlagThenActiveThenPeriod)
{
    const QDate today(2024, 5, 10);
    EXPECT_EQ(weekdayBlock(1, 1, today.addDays(-5), today.addDays(5), today), WeekdayBlock::Lime);
    EXPECT_EQ(weekdayBlock(0, 1, today.addDays(-5), today.addDays(5), today), WeekdayBlock::Yellow);
    EXPECT_EQ(weekdayBlock(1, 0, today.addDays(-5), today.addDays(5), today), WeekdayBlock::Aqua);
    EXPECT_EQ(weekdayBlock(1, 0, today.addDays(-9), today.addDays(-1), today), WeekdayBlock::Red);
    EXPECT_EQ(weekdayBlock(1, 1, today.addDays(-9), today, today), WeekdayBlock::Lime);   // the last day still runs
    EXPECT_EQ(weekdayBlock(0, 0, {}, {}, today), WeekdayBlock::Red);                      // no schedule at all
    EXPECT_FALSE(outsideCityArea("zwolle", "ZWOLLE"));
    EXPECT_TRUE(outsideCityArea("Kampen", "Zwolle"));
    EXPECT_FALSE(outsideCityArea("Kampen", ""));
    EXPECT_EQ(kindIcon(0), 16);
    EXPECT_EQ(kindIcon(4), 17);
}

TEST_P(StandingRidesTest, BaseTravellersAreAddedRemovedCopiedAndPutIntoARoute)
{
    const int payer = traveller("Betaler");
    const int anna = traveller("Anna", {{"rei_betalende", payer}});
    const int bert = traveller("Bert", {{"rei_betalende", payer}});
    for (int t : {anna, bert})
        db().exec("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id) values (:r, 'P')", {{":r", t}});
    traveller("Zonder vervoersvorm", {{"rei_betalende", payer}});
    const int tpl = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_soortrit", "#"}, {"pla_reiziger", payer}});
    const int ntr = schedule(tpl, 1);

    const QList<TravellerChoice> offered = baseTravellerCandidates(db(), company(), payer, "P");
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].rei_id, anna);

    addBaseTraveller(db(), tpl, anna);
    addBaseTraveller(db(), tpl, anna);
    addBaseTraveller(db(), tpl, bert);
    EXPECT_EQ(baseTravellers(db(), tpl).size(), 3);
    removeBaseTraveller(db(), tpl, anna);
    ASSERT_EQ(baseTravellers(db(), tpl).size(), 1);

    // Copying into a template that holds the traveller already adds only the others.
    const int other = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_soortrit", "#"}, {"pla_reiziger", payer}});
    addBaseTraveller(db(), other, anna);
    addBaseTraveller(db(), other, bert);
    EXPECT_EQ(copyBaseTravellers(db(), company(), other, tpl), 1);
    EXPECT_EQ(baseTravellers(db(), tpl).size(), 2);

    // Filling a ride of the schedule: a new member of its route at the traveller's address.
    const int daily = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_ntr", ntr}, {"pla_soortvervoer", "P"}});
    EXPECT_EQ(routeCandidates(db(), ntr, "P").size(), 2);
    EXPECT_TRUE(routeCandidates(db(), 0, "P").isEmpty());
    // The route takes its number from the one route-number counter, the dispatch screen's
    // too; here the counter stands where the ride's own key would have been taken.
    db().exec("update planningroutenummers set prn_laatste = :n", {{":n", daily - 1}});
    const int member = addTravellerToRoute(db(), company(), daily, bert, program.user());
    ASSERT_GT(member, 0);
    const int route = column(daily, "pla_route").toInt();
    EXPECT_EQ(route, daily);
    EXPECT_EQ(column(daily, "pla_van").toInt(), 1);
    EXPECT_EQ(column(member, "pla_route").toInt(), route);
    // Both rides are members, so the route lists them and dissolves them together.
    EXPECT_EQ(db().scalar("select count(*) from planningroutes where pro_id = :r and pro_pla_id in (:a, :b)",
                          {{":r", route}, {":a", daily}, {":b", member}})
                  .toInt(),
              2);
    // A route started on the dispatch screen next gets a number of its own.
    const int single = ride(QDateTime(kDay, QTime(9, 0)));
    const dispatch::routes::RouteChange started = dispatch::routes::startCombination(db(), company(), single);
    ASSERT_TRUE(started.ok);
    EXPECT_GT(started.route, route);
    EXPECT_EQ(column(member, "pla_van").toInt(), 2);
    EXPECT_EQ(column(member, "pla_reiziger").toInt(), bert);
    EXPECT_EQ(column(member, "pla_ophstraat").toString(), "Dorpsstraat");
    EXPECT_EQ(status(member), "W");

    // A ride another workstation assigned meanwhile gets nobody.
    db().exec("update planning set pla_status = 'T' where pla_id = :id", {{":id", daily}});
    EXPECT_EQ(addTravellerToRoute(db(), company(), daily, anna, program.user()), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StandingRidesTest, testsupport::engines(), testsupport::engineName);

class RideWalksTest : public test::RideAdminTest {};

TEST_P(RideWalksTest, InterruptionsUpdateOrDeleteTheTravellersWaitingRidesOfThePeriod)
{
    const int rei = traveller("Reiziger");
    const int single = ride(QDateTime(kDay, QTime(23, 30)), {{"pla_reiziger", rei}});
    const int head = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_reiziger", rei}, {"pla_van", 1}, {"pla_route", 9}});
    const int member = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_reiziger", rei}, {"pla_van", 2}, {"pla_route", 9}});
    const int nextDay = ride(QDateTime(kDay.addDays(1), QTime(0, 0)), {{"pla_reiziger", rei}});
    const int assigned = ride(QDateTime(kDay, QTime(9, 0)), {{"pla_reiziger", rei}, {"pla_status", "T"}});
    const int closed = ride(QDateTime(kDay, QTime(9, 0)), {{"pla_reiziger", rei}, {"pla_mut", 0}});
    const int other = program.addCompany("Tweede");
    const int foreign = ride(QDateTime(kDay, QTime(9, 0)), {{"pla_reiziger", rei}, {"pla_bdr_id", other}});

    Interruption i = newInterruption(rei, company(), kDay);
    i.ond_einde = kDay;   // one day
    i.ond_reden = "Ziek 'n week";
    saveInterruption(db(), i, company());
    ASSERT_EQ(interruptions(db(), rei, company()).size(), 1);
    EXPECT_TRUE(interruptions(db(), rei, other).isEmpty());

    EXPECT_EQ(updateInterruptedRides(db(), company(), i).count, 3);
    EXPECT_EQ(column(head, "pla_opmerking").toString(), "Ziek 'n week");
    EXPECT_NE(column(nextDay, "pla_opmerking").toString(), "Ziek 'n week");

    // A cancel part-way leaves every ride as it was.
    WalkResult r = deleteInterruptedRides(db(), company(), program.user(), i, [](int, int) { return false; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(status(single), "W");

    r = deleteInterruptedRides(db(), company(), program.user(), i);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(status(single), "D");
    EXPECT_EQ(column(single, "pla_mut").toInt(), 0);
    EXPECT_EQ(status(member), "D");
    EXPECT_EQ(transactions(member), QStringList{"3:Ziek 'n week"});
    for (int untouched : {head, nextDay, assigned, closed, foreign})
        EXPECT_NE(status(untouched), "D") << untouched;

    // The store checks, also before the rides are touched.
    i.ond_reden = "#";
    EXPECT_TRUE(interruptionRefusal(i).isEmpty());
    i.ond_reden.clear();
    EXPECT_EQ(interruptionRefusal(i), "Voer een geldige reden in voor de onderbreking");
    i.ond_reden = "x";
    i.ond_start = kDay.addDays(2);
    EXPECT_EQ(deleteInterruptedRides(db(), company(), program.user(), i).refusal,
              "Controleer de periode van de onderbreking");
}

TEST_P(RideWalksTest, BulkDeletionTakesSingleRidesAndWholeRoutesAndRefusesAStaleList)
{
    const int single = ride(QDateTime(kDay, QTime(7, 0)), {{"pla_opmerking", "training"}});
    const int head = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_van", 1}, {"pla_route", 77}});
    const int member = ride(QDateTime(kDay, QTime(8, 10)), {{"pla_van", 2}, {"pla_route", 77}});
    ride(QDateTime(kDay, QTime(9, 0)), {{"pla_status", "T"}});
    ride(QDateTime(kDay.addDays(1), QTime(0, 0)));
    db().exec("insert into taakplanner (taa_rit) values (:id)", {{":id", single}});

    QList<BulkCandidate> rows = bulkCandidates(db(), company(), kDay, {});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].pla_id, single);
    EXPECT_EQ(rows[1].pla_id, head);
    EXPECT_EQ(bulkCandidates(db(), company(), kDay, "TRAIN").size(), 1);
    EXPECT_EQ(bulkCandidates(db(), company(), kDay, "o'neil").size(), 0);

    for (BulkCandidate &c : rows)
        c.pla_actief = true;
    // Another workstation assigned the single ride: nothing goes.
    db().exec("update planning set pla_status = 'T' where pla_id = :id", {{":id", single}});
    WalkResult r = deleteTickedRides(db(), company(), program.user(), rows, "Klant heeft afgebeld");
    EXPECT_FALSE(r.refusal.isEmpty());
    EXPECT_EQ(status(head), "W");

    db().exec("update planning set pla_status = 'W' where pla_id = :id", {{":id", single}});
    r = deleteTickedRides(db(), company(), program.user(), rows, "Klant heeft afgebeld");
    EXPECT_TRUE(r.ok());
    for (int id : {single, head, member})
        EXPECT_EQ(status(id), "D");
    EXPECT_EQ(column(single, "pla_cloud").toInt(), 3);
    EXPECT_EQ(transactions(single), QStringList{"3:Klant heeft afgebeld"});
    EXPECT_EQ(transactions(member), QStringList{"3:KLANT HEEFT AFGEBELD"});
    EXPECT_EQ(db().scalar("select count(*) from taakplanner where taa_rit = :id", {{":id", single}}).toInt(), 0);

    // A route of which one ride is assigned meanwhile is not deleted in part.
    const int busyHead = ride(QDateTime(kDay, QTime(10, 0)), {{"pla_van", 1}, {"pla_route", 88}});
    const int busyMember = ride(QDateTime(kDay, QTime(10, 5)), {{"pla_van", 2}, {"pla_route", 88}, {"pla_status", "T"}});
    rows = bulkCandidates(db(), company(), kDay, {});
    ASSERT_EQ(rows.size(), 1);
    rows[0].pla_actief = true;
    EXPECT_FALSE(deleteTickedRides(db(), company(), program.user(), rows, "x").refusal.isEmpty());
    EXPECT_EQ(status(busyHead), "W");
    EXPECT_EQ(status(busyMember), "T");
}

TEST_P(RideWalksTest, RemovalFromAllTransportFollowsItsFlags)
{
    const int rei = traveller("Vertrokken");
    const int open = ride(QDateTime(kDay, QTime(7, 0)), {{"pla_reiziger", rei}});
    const int head = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_van", 1}, {"pla_route", 5}});
    const int inRoute = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_reiziger", rei}, {"pla_van", 2}, {"pla_route", 5}});
    const int mate = ride(QDateTime(kDay, QTime(8, 5)), {{"pla_van", 3}, {"pla_route", 5}});
    const int tpl = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_soortrit", "#"}, {"pla_reiziger", rei}});
    const int ntr = schedule(tpl, 1);

    RemovalFlags only;
    only.openRides = only.standingRides = only.groupRoutes = only.renorm = only.groupRoutesOff = false;
    removeFromAllTransport(db(), company(), program.user(), rei, only);
    EXPECT_EQ(status(head), "D");
    EXPECT_EQ(column(mate, "pla_route").toInt(), 0);
    EXPECT_EQ(status(mate), "W");
    EXPECT_EQ(status(open), "W");
    EXPECT_EQ(db().scalar("select ntr_actief from noteerritten where ntr_id = :id", {{":id", ntr}}).toInt(), 1);

    RemovalFlags withoutBaseRoutes;
    withoutBaseRoutes.groupRoutes = withoutBaseRoutes.renorm = withoutBaseRoutes.groupRoutesOff = false;
    removeFromAllTransport(db(), company(), program.user(), rei, withoutBaseRoutes);
    EXPECT_EQ(status(open), "D");
    EXPECT_EQ(status(inRoute), "D");
    EXPECT_EQ(status(mate), "W");
    EXPECT_EQ(db().scalar("select ntr_actief from noteerritten where ntr_id = :id", {{":id", ntr}}).toInt(), 0);

    // The base routes' own part of the removal runs with the rest.
    EXPECT_NO_THROW(removeFromAllTransport(db(), company(), program.user(), rei, RemovalFlags{}));
}

TEST_P(RideWalksTest, CollectingMovesTheFinalUninvoicedOrdersIntoTheFirst)
{
    const auto order = [&](int rei, int orderMut, int invoiceMut) {
        const int id = int(db().insert("insert into opdrachten (opd_bdr_id, opd_reiziger, opd_order_mut, opd_factuur_mut)"
                                       " values (:c, :r, :o, :f) returning opd_id",
                                       {{":c", company()}, {":r", rei}, {":o", orderMut}, {":f", invoiceMut}}));
        db().exec("insert into opdrachtregels (reg_opd_id, reg_rit) values (:o, 1)", {{":o", id}});
        return id;
    };
    const auto lines = [&](int opd) {
        return db().scalar("select count(*) from opdrachtregels where reg_opd_id = :o", {{":o", opd}}).toInt();
    };
    const int marked = traveller("Verzamel", {{"rei_verzamelen", 1}, {"rei_kavri", 10}});
    const int notMarked = traveller("Los", {{"rei_verzamelen", 0}, {"rei_kavri", 11}});
    const int first = order(marked, 0, 1), second = order(marked, 0, 1), draft = order(marked, 1, 1),
              invoiced = order(marked, 0, 0);
    const int alone1 = order(notMarked, 0, 1);
    order(notMarked, 0, 1);

    WalkResult r = collectOrders(db(), company(), 0, 9999999);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(lines(first), 2);
    EXPECT_EQ(db().scalar("select count(*) from opdrachten where opd_id = :o", {{":o", second}}).toInt(), 0);
    EXPECT_EQ(lines(draft), 1);
    EXPECT_EQ(lines(invoiced), 1);
    EXPECT_EQ(lines(alone1), 1);
    EXPECT_EQ(collectOrders(db(), company(), 11, 20).count, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, RideWalksTest, testsupport::engines(), testsupport::engineName);

} // namespace
