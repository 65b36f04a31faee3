#include "assignfixture.h"

#include <atomic>

#include <gtest/gtest.h>

using namespace dispatch;

namespace {

class Assignment : public AssignTest {};

TEST_P(Assignment, SingleRideBecomesAssignedWithItsSheetAndTransaction)
{
    const int wag = addVehicle(12);
    const int lsn = addSheet(wag, QStringLiteral("L"));
    const int rit = addRide({{"pla_eigenaar", QStringLiteral("002")}});

    const AssignResult r = assignRide(db(), request(rit, wag, 3));

    ASSERT_EQ(r.status, AssignStatus::Assigned);
    EXPECT_EQ(r.lsn_id, lsn);
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("T"));
    EXPECT_EQ(ride(rit, "pla_wagen").toInt(), wag);
    EXPECT_EQ(ride(rit, "pla_lsn").toInt(), lsn);
    EXPECT_EQ(ride(rit, "pla_com_status").toInt(), -1);
    EXPECT_EQ(ride(rit, "pla_soap_status").toInt(), -1);   // a phone app with sending allowed
    EXPECT_TRUE(ride(rit, "pla_tijdstip_toewijzen").toDateTime().isValid());
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("T"));
    EXPECT_EQ(sheet(lsn, "lsn_rit").toInt(), rit);
    EXPECT_EQ(sheet(lsn, "lsn_taxizone").toInt(), 0);
    EXPECT_EQ(transactions(4, rit), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from koppelingen where kop_pla_id = :r and kop_type = 99"
                                   " and kop_eigenaar = '002' and kop_status = 0"),
                    {{QStringLiteral(":r"), rit}}),
              1);
    // Nothing is sent from inside the assignment.
    EXPECT_EQ(queueRows(), 0);
}

TEST_P(Assignment, OwnRideAndKeptZoneAndNoDataCommunication)
{
    const int wag = addVehicle(12);
    const int lsn = addSheet(wag);
    const int rit = addRide();
    AssignRequest rq = request(rit, wag, 4);
    rq.keepInZone = true;
    rq.sendAllowed = false;

    ASSERT_EQ(assignRide(db(), rq).status, AssignStatus::Assigned);
    EXPECT_EQ(sheet(lsn, "lsn_taxizone").toInt(), 7);
    EXPECT_EQ(ride(rit, "pla_soap_status").toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from koppelingen")), 0);
}

TEST_P(Assignment, RouteWithImmediateCompletionTouchesOnlyWaitingRides)
{
    const int wag = addVehicle(14);
    const int lsn = addSheet(wag, QStringLiteral("p"));
    QList<int> rides;
    for (int van = 1; van <= 3; ++van)
        rides << addRide({{"pla_route", 77}, {"pla_van", van}});
    const int done = addRide({{"pla_route", 77}, {"pla_van", 4}, {"pla_status", QStringLiteral("V")}});
    AssignRequest rq = request(rides.first(), wag);
    rq.route = 77;
    rq.completeAtOnce = true;

    const AssignResult r = assignRide(db(), rq);

    ASSERT_EQ(r.status, AssignStatus::Assigned);
    EXPECT_EQ(r.rides, rides);
    for (int rit : rides) {
        EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("V"));
        EXPECT_EQ(ride(rit, "pla_com_status").toInt(), 1);
        for (int code : {4, 7, 8})
            EXPECT_EQ(transactions(code, rit), 1) << rit << " code " << code;
    }
    EXPECT_EQ(transactions(4, done), 0);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(sheet(lsn, "lsn_rit").toInt(), rides.last());
    EXPECT_EQ(sheet(lsn, "lsn_route").toInt(), 77);
}

TEST_P(Assignment, RefusalsWriteNothing)
{
    const int first = addVehicle(1);
    const int firstSheet = addSheet(first);
    const int second = addVehicle(2);
    const int secondSheet = addSheet(second);
    const int busy = addVehicle(3);
    const int busySheet = addSheet(busy, QStringLiteral("K"));
    const int rit = addRide();
    ASSERT_EQ(assignRide(db(), request(rit, first)).status, AssignStatus::Assigned);

    // The ride was taken: a second workstation's assignment of it changes nothing.
    const AssignResult again = assignRide(db(), request(rit, second));
    EXPECT_EQ(again.status, AssignStatus::RideTaken);
    EXPECT_EQ(again.message, QString::fromLatin1(kRideTaken));
    EXPECT_EQ(ride(rit, "pla_wagen").toInt(), first);
    EXPECT_EQ(sheet(secondSheet, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(transactions(4, rit), 1);

    // A vehicle that is busy meanwhile: the ride stays waiting.
    const int other = addRide();
    EXPECT_EQ(assignRide(db(), request(other, busy)).status, AssignStatus::VehicleNotFree);
    EXPECT_EQ(ride(other, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(ride(other, "pla_wagen").toInt(), 0);
    EXPECT_EQ(sheet(busySheet, "lsn_actie").toString(), QStringLiteral("K"));
    EXPECT_EQ(sheet(firstSheet, "lsn_rit").toInt(), rit);
    EXPECT_EQ(transactions(4, other), 0);
}

TEST_P(Assignment, VehicleWithoutOpenSheetKeepsTheRideWaiting)
{
    const int wag = addVehicle(9);
    const int rit = addRide();
    const AssignResult r = assignRide(db(), request(rit, wag));
    EXPECT_EQ(r.status, AssignStatus::NoSheet);
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(ride(rit, "pla_wagen").toInt(), wag);
    EXPECT_EQ(transactions(4, rit), 0);
}

TEST_P(Assignment, ListsFreeVehiclesButNotPausedOnes)
{
    const int paused = addVehicle(1);
    addSheet(paused, QStringLiteral("P"));
    const int available = addVehicle(2);
    addSheet(available, QStringLiteral("p"));
    const int relocating = addVehicle(3);
    addSheet(relocating, QStringLiteral("M"));
    const int driving = addVehicle(4);
    addSheet(driving, QStringLiteral("T"));
    addVehicle(5);   // not in service

    QList<int> listed;
    for (const AssignVehicle &v : assignableVehicles(db(), company()))
        listed << v.wag_kavri;
    EXPECT_EQ(listed, (QList<int>{2, 3}));
    EXPECT_EQ(assignableVehicles(db(), company()).first().xWagen, QStringLiteral("2 - MERCEDES - AB-12-CD"));
    QList<int> busy;
    for (const AssignVehicle &v : busyVehicles(db(), company()))
        busy << v.wag_kavri;
    EXPECT_EQ(busy, (QList<int>{4}));
}

// Two workstations press "send" for the same ride at the same moment, each with its own
// vehicle: exactly one assignment may stand, every time.
TEST_P(Assignment, TwoWorkstationsRacingForOneRideAssignItOnce)
{
    const int a = addVehicle(21);
    const int aSheet = addSheet(a);
    const int b = addVehicle(22);
    const int bSheet = addSheet(b);
    const platform::DbSettings settings = db().settings();
    constexpr int kRounds = 25;

    for (int round = 0; round < kRounds; ++round) {
        db().exec(QStringLiteral("update ritstaten set lsn_actie = 'B', lsn_rit = 0 where lsn_id in (:a, :b)"),
                  {{QStringLiteral(":a"), aSheet}, {QStringLiteral(":b"), bSheet}});
        const int rit = addRide();
        std::atomic<int> ready{0};
        AssignStatus outcome[2];
        testsupport::onThreadsAtOnce(2, [&](int slot) {
            platform::Db own = platform::Db::open(settings);
            ++ready;
            while (ready.load() < 2) {
            }
            // No retry: the loser waits for the winner's lock and then reads the taken ride.
            outcome[slot] = assignRide(own, request(rit, slot == 0 ? a : b)).status;
        });

        const int winners = (outcome[0] == AssignStatus::Assigned) + (outcome[1] == AssignStatus::Assigned);
        ASSERT_EQ(winners, 1) << "round " << round;
        const int loserSlot = outcome[0] == AssignStatus::Assigned ? 1 : 0;
        EXPECT_EQ(outcome[loserSlot], AssignStatus::RideTaken);
        const int winner = loserSlot == 1 ? a : b;
        const int loserSheet = loserSlot == 1 ? bSheet : aSheet;
        EXPECT_EQ(ride(rit, "pla_wagen").toInt(), winner);
        EXPECT_EQ(sheet(loserSheet, "lsn_actie").toString(), QStringLiteral("B"));
        EXPECT_EQ(transactions(4, rit), 1);
    }
}

// A workstation that holds the ride longer than the other may wait: the second one is told
// in the words of a lost race and writes nothing, on both engines.
TEST_P(Assignment, ALockTimeOutReadsAsTheRideTakenRefusal)
{
    const int wag = addVehicle(23);
    const int lsn = addSheet(wag);
    const int rit = addRide();
    platform::Db other = db().clone();
    platform::Transaction holding(other);
    other.exec(QStringLiteral("update planning set pla_opmerking = 'bezig' where pla_id = :id"),
               {{QStringLiteral(":id"), rit}});

    platform::Db own = db().clone();
    own.execScript(own.engine() == platform::Engine::SQLite ? QStringLiteral("pragma busy_timeout = 100;")
                                                            : QStringLiteral("set lock_timeout = 100;"));
    const AssignResult r = assignRide(own, request(rit, wag));
    EXPECT_EQ(r.status, AssignStatus::RideTaken);
    EXPECT_EQ(r.message, QString::fromLatin1(kRideTaken));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(transactions(4, rit), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Assignment, testsupport::engines(), testsupport::engineName);

struct LeadCase {
    const char *name;
    qint64 minutesAhead;
    const char *expected;   // nullptr: no warning
};
const LeadCase kLeadCases[] = {
    {"just_over_half_an_hour", 31, "Toewijzing meer dan 31 minuten voor de ophaaltijd, doorgaan?"},
    {"half_an_hour", 30, nullptr},
    {"tomorrow_same_time", 1440, "Toewijzing meer dan 1440 minuten voor de ophaaltijd, doorgaan?"},
    {"in_the_past", -5, nullptr},
};
class LeadTime : public testing::TestWithParam<LeadCase> {};
TEST_P(LeadTime, WarnsBeyondThirtyMinutes)
{
    const LeadCase &c = GetParam();
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0, 20));
    const QDateTime pickup = QDateTime(now.date(), QTime(10, 0)).addSecs(c.minutesAhead * 60 + 59);
    const std::optional<QString> w =
        leadTimeWarning(QDateTime(pickup.date(), QTime(0, 0)), QDateTime(QDate(1899, 12, 30), pickup.time()), now);
    if (c.expected)
        EXPECT_EQ(w.value_or(QString()), QString::fromUtf8(c.expected));
    else
        EXPECT_FALSE(w.has_value());
}
INSTANTIATE_TEST_SUITE_P(Assign, LeadTime, testing::ValuesIn(kLeadCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AssignRules, PointsTruncateEachProductAndDutyCountsFromTheRideEnd)
{
    EXPECT_EQ(ridePoints(12.7, 25.50, 1, 2), 63);
    EXPECT_EQ(ridePoints(12.7, 25.50, 0, 0), 0);
    const QDateTime pickup(QDate(2026, 3, 2), QTime(14, 0));
    EXPECT_FALSE(dutyExceeded(pickup.addSecs(30 * 60), pickup, 30));
    EXPECT_TRUE(dutyExceeded(pickup.addSecs(29 * 60), pickup, 30));
}

} // namespace
