// The rules of planning routes: membership, the head, positions, provisional positions, the
// ride-changed marker, header totals, moves, and the route numbers of two workstations.
#include <intake/services.h>

#include <platform/procedures.h>

#include <programfixture.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class PlanningRouteTest : public testsupport::ProgramTest {
protected:
    int addRide(QVariantMap values = {})
    {
        values.insert("pla_bdr_id", program.company());
        for (const auto &[k, v] : {std::pair{"pla_datum", QVariant(QDateTime(QDate(2025, 3, 10), QTime(0, 0)))},
                                   std::pair{"pla_tijdstip", QVariant(QDateTime(QDate(2025, 3, 10), QTime(10, 0)))},
                                   std::pair{"pla_status", QVariant("W")}, std::pair{"pla_combineren", QVariant(1)}})
            if (!values.contains(k))
                values.insert(k, v);
        return intake::insertRide(db(), values);
    }
    // "route:van/naar"
    QString at(int ride)
    {
        QSqlQuery q = db().exec("select pla_route, pla_van, pla_naar from planning where pla_id = :r", {{":r", ride}});
        return q.next() ? QString("%1:%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt()) : QString();
    }
    int members(int route) { return db().scalar("select count(*) from planningroutes where pro_id = :n", {{":n", route}}).toInt(); }
    int company() { return program.company(); }
};

TEST_P(PlanningRouteTest, AComposedRouteHasItsHeadFirstAndEveryStopOnce)
{
    const int head = addRide(), a = addRide(), b = addRide();
    db().exec("update planning set pla_cloud = 0");
    const intake::RouteWrite w = intake::composeRoute(db(), company(), b, {a, head});
    ASSERT_TRUE(w.ok) << qPrintable(w.refusal);
    // The members follow in the given order, each boarding and alighting before the next; the head alights last.
    EXPECT_EQ(at(b), QString("%1:1/6").arg(w.route));
    EXPECT_EQ(at(a), QString("%1:2/3").arg(w.route));
    EXPECT_EQ(at(head), QString("%1:4/5").arg(w.route));
    EXPECT_EQ(members(w.route), 3);
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_cloud = 2").toInt(), 3);
    EXPECT_TRUE(intake::routeFaults(db(), company(), w.route).isEmpty());

    // A route of the start ride alone.
    const int lone = addRide();
    const intake::RouteWrite single = intake::composeRoute(db(), company(), lone, {});
    EXPECT_EQ(at(lone), QString("%1:1/2").arg(single.route));
}

TEST_P(PlanningRouteTest, ARideThatNoLongerWaitsOrIsInARouteRefusesTheWholeComposition)
{
    const int head = addRide(), taken = addRide({{"pla_status", "T"}}), other = addRide();
    const int foreign = addRide();
    db().exec("update planning set pla_bdr_id = :c where pla_id = :r", {{":c", company() + 100}, {":r", foreign}});
    for (const int bad : {taken, foreign}) {
        const intake::RouteWrite w = intake::composeRoute(db(), company(), head, {other, bad});
        EXPECT_FALSE(w.ok);
        EXPECT_EQ(w.refusal, intake::routeRideChangedText(bad));
        EXPECT_EQ(at(head), "0:0/0");
        EXPECT_EQ(at(other), "0:0/0");
        EXPECT_EQ(db().scalar("select count(*) from planningroutes").toInt(), 0);
    }
}

TEST_P(PlanningRouteTest, TwoWorkstationsComposingGetDistinctRoutes)
{
    const int a1 = addRide(), a2 = addRide(), b1 = addRide(), b2 = addRide();
    // A route number written by an older program counts as taken.
    db().exec("insert into planningroutes (pro_id, pro_pla_id) values (7, 999999)");
    platform::Db other = db().clone();
    const intake::RouteWrite first = intake::composeRoute(db(), company(), a1, {a2});
    const intake::RouteWrite second = intake::composeRoute(other, company(), b1, {b2});
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_EQ(first.route, 8);
    EXPECT_EQ(second.route, 9);
    // A workstation composing from a stale list cannot take the other's rides.
    const intake::RouteWrite stale = intake::composeRoute(other, company(), a1, {b2});
    EXPECT_FALSE(stale.ok);
    EXPECT_EQ(at(a1), "8:1/4");
    EXPECT_EQ(members(8), 2);
    EXPECT_EQ(members(9), 2);
}

TEST_P(PlanningRouteTest, AddedRidesHoldProvisionalPositionsUntilTheHeadUpdate)
{
    const int head = addRide({{"pla_planning", 12}, {"pla_planning_kavri", 5}, {"pla_planning_chauffeur", 33}});
    const int a = addRide(), searched = addRide(), fromInfo = addRide();
    const int route = intake::composeRoute(db(), company(), head, {a}).route;

    ASSERT_TRUE(intake::addRideToRoute(db(), company(), route, searched, {.renumber = false}).ok);
    EXPECT_EQ(at(searched), QString("%1:888/888").arg(route));
    ASSERT_TRUE(intake::addRideToRoute(db(), company(), route, fromInfo,
                                       {.van = intake::kInfoAddedPosition, .naar = intake::kInfoAddedPosition,
                                        .copyPlanned = true, .renumber = false})
                    .ok);
    EXPECT_EQ(at(fromInfo), QString("%1:999/999").arg(route));
    EXPECT_EQ(db().scalar("select pla_planning_chauffeur from planning where pla_id = :r", {{":r", fromInfo}}).toInt(), 33);
    EXPECT_FALSE(intake::routeFaults(db(), company(), route).isEmpty());

    // The procedure the openers call after the route dialog.
    platform::callProcedure(db(), "PROC_ROUTEKOP_UPDATE", {{"route", route}});
    // The stops keep their order: the added rides after the stops the route had.
    EXPECT_EQ(at(head), QString("%1:1/4").arg(route));
    EXPECT_EQ(at(a), QString("%1:2/3").arg(route));
    EXPECT_EQ(at(searched), QString("%1:5/6").arg(route));
    EXPECT_EQ(at(fromInfo), QString("%1:7/8").arg(route));
    EXPECT_TRUE(intake::routeFaults(db(), company(), route).isEmpty());

    // A ride taken by another workstation meanwhile gets no membership row.
    const int gone = addRide({{"pla_status", "T"}});
    EXPECT_FALSE(intake::addRideToRoute(db(), company(), route, gone).ok);
    EXPECT_EQ(db().scalar("select count(*) from planningroutes where pro_pla_id = :r", {{":r", gone}}).toInt(), 0);
    // A route whose head no longer waits takes no rides.
    db().exec("update planning set pla_status = 'T' where pla_id = :r", {{":r", head}});
    EXPECT_FALSE(intake::addRideToRoute(db(), company(), route, addRide()).ok);
}

TEST_P(PlanningRouteTest, LeavingAndDissolvingClearBothSidesOfTheMembership)
{
    const int head = addRide(), a = addRide(), b = addRide();
    const int route = intake::composeRoute(db(), company(), head, {a, b}).route;
    ASSERT_TRUE(intake::removeRideFromRoute(db(), company(), route, a).ok);
    EXPECT_EQ(at(a), "0:0/0");
    EXPECT_EQ(members(route), 2);
    EXPECT_TRUE(intake::routeFaults(db(), company(), route).isEmpty()) << qPrintable(intake::routeFaults(db(), company(), route).join("; "));
    // Twice is refused: the ride is no longer in the route.
    EXPECT_FALSE(intake::removeRideFromRoute(db(), company(), route, a).ok);

    EXPECT_EQ(intake::dissolveRoute(db(), company(), route).changed, 2);
    EXPECT_EQ(at(head), "0:0/0");
    EXPECT_EQ(at(b), "0:0/0");
    EXPECT_EQ(members(route), 0);
}

TEST_P(PlanningRouteTest, AMovedRideRenumbersBothRoutesAndTheHeaderTotals)
{
    const int header = addRide({{"pla_is_koprit", 1}, {"pla_lopers", 0}, {"pla_planning", 4}, {"pla_planning_chauffeur", 8}});
    const int x = addRide({{"pla_lopers", 2}, {"pla_rollers", 1}});
    const int h2 = addRide(), y = addRide({{"pla_lopers", 3}}), z = addRide();
    const int to = intake::composeRoute(db(), company(), header, {x}).route;
    const int from = intake::composeRoute(db(), company(), h2, {y, z}).route;

    ASSERT_TRUE(intake::moveRideToRoute(db(), company(), y, from, to).ok);
    EXPECT_EQ(at(y), QString("%1:4/5").arg(to));
    EXPECT_EQ(at(z), QString("%1:2/3").arg(from));
    EXPECT_EQ(at(h2), QString("%1:1/4").arg(from));
    // The header row's end stays the route's end.
    EXPECT_EQ(at(header), QString("%1:1/6").arg(to));
    EXPECT_EQ(db().scalar("select pla_planning_chauffeur from planning where pla_id = :r", {{":r", y}}).toInt(), 8);
    EXPECT_EQ(db().scalar("select pla_lopers from planning where pla_id = :r", {{":r", header}}).toInt(), 5);
    EXPECT_EQ(db().scalar("select pla_rollers from planning where pla_id = :r", {{":r", header}}).toInt(), 1);
    EXPECT_EQ(db().scalar("select pro_id from planningroutes where pro_pla_id = :r", {{":r", y}}).toInt(), to);
    for (const int route : {from, to})
        EXPECT_TRUE(intake::routeFaults(db(), company(), route).isEmpty());
    // The head of a route is not moved away from it.
    EXPECT_FALSE(intake::moveRideToRoute(db(), company(), h2, from, to).ok);
}

struct PositionCase {
    const char *name;
    QList<intake::StopPositions> positions;
    int faults;
};

class PositionRules : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionRules, BreakingARuleIsNamed)
{
    EXPECT_EQ(intake::positionFaults(GetParam().positions, 1).size(), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(Rules, PositionRules,
                         testing::Values(PositionCase{"sound", {{1, 1, 4}, {2, 2, 3}}, 0},
                                         PositionCase{"alights_before_boarding", {{1, 1, 4}, {2, 3, 2}}, 1},
                                         PositionCase{"gap", {{1, 1, 5}, {2, 2, 3}}, 1},
                                         PositionCase{"twice", {{1, 1, 3}, {2, 2, 3}}, 1},
                                         PositionCase{"head_not_first", {{1, 2, 4}, {2, 1, 3}}, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(PlanningRouteTest, NewPositionsAreWrittenOnlyWhenTheyKeepTheRules)
{
    const int head = addRide(), a = addRide();
    const int route = intake::composeRoute(db(), company(), head, {a}).route;
    const intake::RouteWrite bad = intake::setRoutePositions(db(), company(), route, {{head, 1, 4}, {a, 3, 2}});
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(at(a), QString("%1:2/3").arg(route));
    // A ride that left the route meanwhile.
    EXPECT_FALSE(intake::setRoutePositions(db(), company(), route, {{head, 1, 2}}).ok);
    db().exec("update planning set pla_cloud = 0");
    ASSERT_TRUE(intake::setRoutePositions(db(), company(), route, {{head, 1, 3}, {a, 2, 4}}).ok);
    EXPECT_EQ(at(a), QString("%1:2/4").arg(route));
    EXPECT_EQ(db().scalar("select max(pla_cloud) from planning").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanningRouteTest, testsupport::engines(), testsupport::engineName);

} // namespace
