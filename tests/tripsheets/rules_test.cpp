#include <tripsheets/tripsheet.h>

#include <gtest/gtest.h>

using namespace tripsheets;

namespace {

QDateTime at(const char *text) { return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

RideOnSheet ride(const char *status, int rc, double km, double empty, double bedrag)
{
    RideOnSheet r;
    r.pla_status = QLatin1String(status);
    r.pla_rc = rc;
    r.pla_km_sqr = km;
    r.pla_onbeladen_km = empty;
    r.pla_bedrag = bedrag;
    return r;
}

} // namespace

// A sheet computed by hand: two cash rides (12.5 km + 2 empty for 25.40; 8 km for 17.10),
// one ride on account (30 km + 4 empty for 61.00), a no-show on account (6 km driven empty,
// 3 empty approach, charged 10.00), a deleted ride and one still under way; breaks of 30
// and 45 minutes and one still running.
TEST(SheetTotals, FollowAHandComputedSheet)
{
    RideOnSheet onAccount = ride("V", 1, 30, 4, 61.00);
    onAccount.pla_bedrag_1 = 58.00;
    onAccount.pla_bedrag_2 = 40.00;
    onAccount.pla_bedrag_opd = 55.00;
    onAccount.pla_bedrag_onder = 45.00;
    const QList<RideOnSheet> rides = {ride("V", 0, 12.5, 2, 25.40), ride("V", 0, 8, 0, 17.10), onAccount,
                                      ride("L", 1, 6, 3, 10.00),   ride("D", 0, 50, 5, 99.00), ride("K", 0, 7, 1, 15.00)};
    const QList<BreakSpan> breaks = {{at("2024-03-01 10:00:00"), at("2024-03-01 10:30:00")},
                                     {at("2024-03-01 13:15:00"), at("2024-03-01 14:00:59")},
                                     {at("2024-03-01 16:00:00"), {}}};
    const SheetTotals t = sheetTotals(rides, breaks);
    EXPECT_EQ(t.lsn_ritten, 3);
    EXPECT_EQ(t.lsn_loos, 1);
    EXPECT_EQ(t.lsn_ok, 4);
    EXPECT_EQ(t.lsn_nok, 1);
    EXPECT_DOUBLE_EQ(t.lsn_km_loos, 2 + 4 + 3 + 6);            // approaches, and the no-show's own distance
    EXPECT_DOUBLE_EQ(t.lsn_kilometers, 12.5 + 2 + 8 + 30 + 4 + 6 + 3);
    EXPECT_DOUBLE_EQ(t.lsn_bedrag_contant, 42.50);
    EXPECT_DOUBLE_EQ(t.lsn_bedrag_rc, 71.00);
    EXPECT_DOUBLE_EQ(t.lsn_bedrag_1, 58.00);
    EXPECT_DOUBLE_EQ(t.lsn_bedrag_2, 40.00);
    EXPECT_DOUBLE_EQ(t.lsn_bedrag_opd, 55.00);
    EXPECT_DOUBLE_EQ(t.lsn_bedrag_onder, 45.00);
    EXPECT_EQ(t.lsn_pauze, 30 + 45);
}

TEST(SheetTotals, AnEmptySheetIsZeroAndAMissingDistanceCountsNothing)
{
    const SheetTotals empty = sheetTotals({}, {});
    EXPECT_EQ(empty.lsn_ritten + empty.lsn_loos + empty.lsn_pauze + empty.lsn_ok + empty.lsn_nok, 0);
    EXPECT_DOUBLE_EQ(empty.lsn_kilometers + empty.lsn_bedrag_contant + empty.lsn_bedrag_rc, 0);
    // -1 km marks a ride whose distance was not found.
    EXPECT_DOUBLE_EQ(sheetTotals({ride("V", 0, -1, 0, 10)}, {}).lsn_kilometers, 0);
}

struct RestCase {
    const char *name;
    const char *previousEnd;
    bool violation;
};
const RestCase kRestCases[] = {
    {"ended_659_minutes_before", "2024-03-01 22:01:00", true},
    {"ended_660_minutes_before", "2024-03-01 22:00:00", false},
    {"ended_660_minutes_and_seconds_before", "2024-03-01 22:00:59", false},
    {"ended_a_day_before", "2024-02-29 08:00:00", false},
    {"ends_after_the_new_start", "2024-03-02 12:00:00", true},
};
class RestCheck : public testing::TestWithParam<RestCase> {};
TEST_P(RestCheck, NeedsElevenHoursBetweenServices)
{
    const QDateTime start = at("2024-03-02 09:00:00");
    const std::optional<QDateTime> found = restViolation({at(GetParam().previousEnd)}, start);
    EXPECT_EQ(found.has_value(), GetParam().violation);
}
INSTANTIATE_TEST_SUITE_P(Rules, RestCheck, testing::ValuesIn(kRestCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RestCheck, NamesTheLatestOffendingEnd)
{
    const std::optional<QDateTime> found =
        restViolation({at("2024-03-01 23:00:00"), at("2024-03-02 01:30:00"), at("2024-02-20 10:00:00")},
                      at("2024-03-02 09:00:00"));
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, at("2024-03-02 01:30:00"));
}

struct ContractCase {
    const char *name;
    double contract;
    const char *end;     // the new service starts 2024-03-10 08:00
    double monthHours;
    bool warned;
};
const ContractCase kContractCases[] = {
    {"no_contract_hours_never_warned", 0, "2024-03-10 20:00:00", 500, false},
    {"exactly_at_the_contract", 100, "2024-03-10 16:00:00", 92, false},
    {"one_hour_over", 100, "2024-03-10 17:00:00", 92, true},
    // 8h59m counts as 8 whole hours.
    {"part_hours_are_cut", 100, "2024-03-10 16:59:00", 92, false},
    {"month_hours_with_fractions", 100, "2024-03-10 16:00:00", 92.5, true},
};
class ContractHours : public testing::TestWithParam<ContractCase> {};
TEST_P(ContractHours, WarnWhenTheMonthGoesOverTheContract)
{
    const ContractCase &c = GetParam();
    EXPECT_EQ(exceedsContractHours(c.contract, at("2024-03-10 08:00:00"), at(c.end), c.monthHours), c.warned);
}
INSTANTIATE_TEST_SUITE_P(Rules, ContractHours, testing::ValuesIn(kContractCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ContractHours, MonthHoursAreTheSheetsLessTheirBreaks)
{
    EXPECT_DOUBLE_EQ(workedHours({{at("2024-03-01 08:00:00"), at("2024-03-01 16:30:00"), 30},
                                  {at("2024-03-02 22:00:00"), at("2024-03-03 06:00:00"), 90}}),
                     8.0 + 6.5);
}

struct StatusCase {
    const char *name;
    const char *actie;
    bool assigned, onBoard, completed;
    qint64 minutes;
};
// Now is 12:00; the service started 08:00, assigned 11:00, on board 11:20, completed 11:50.
const StatusCase kStatusCases[] = {
    {"free_after_a_completed_ride", "B", true, true, true, 10},
    {"free_new_service_counts_from_its_start", "B", false, false, false, 240},
    {"free_with_a_ride_on_board_but_not_completed", "B", true, true, false, 0},
    {"assigned", "T", true, false, false, 60},
    {"route_without_stamp", "R", false, false, false, 0},
    {"customer_on_board", "K", true, true, false, 40},
    {"no_show", "L", true, false, true, 10},
    {"on_break", "P", true, true, true, 0},
    {"empty_state", "", true, true, true, 0},
};
class StatusMinutes : public testing::TestWithParam<StatusCase> {};
TEST_P(StatusMinutes, CountFromTheMomentTheStateNames)
{
    const StatusCase &c = GetParam();
    ServiceMoments m;
    m.lsn_actie = QLatin1String(c.actie);
    m.lsn_aanvang = at("2024-03-01 08:00:00");
    if (c.assigned)
        m.pla_tijdstip_toewijzen = at("2024-03-01 11:00:00");
    if (c.onBoard)
        m.pla_tijdstip_bestemmen = at("2024-03-01 11:20:00");
    if (c.completed)
        m.pla_tijdstip_vrijmelden = at("2024-03-01 11:50:00");
    EXPECT_EQ(statusMinutes(m, at("2024-03-01 12:00:00")), c.minutes);
}
INSTANTIATE_TEST_SUITE_P(Rules, StatusMinutes, testing::ValuesIn(kStatusCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ServiceActions, EndAndBreakOnlyWhenFreeStopOnlyOnBreak)
{
    for (const char *a : {"B", "L", "M"}) {
        EXPECT_TRUE(canEndOrPause(QLatin1String(a))) << a;
        EXPECT_FALSE(canStopBreak(QLatin1String(a))) << a;
    }
    for (const char *a : {"", "T", "R", "K", "P", "p", "E", "b"})
        EXPECT_FALSE(canEndOrPause(QLatin1String(a))) << a;
    EXPECT_TRUE(canStopBreak(QStringLiteral("P")));
    EXPECT_TRUE(canStopBreak(QStringLiteral("p")));
}

TEST(SheetDescription, IsTheStartDayOrAVektisCrediting)
{
    EXPECT_EQ(sheetDescription(at("2024-03-09 22:30:00")), QStringLiteral("240309"));
    EXPECT_EQ(sheetDescription(at("2024-03-09 22:30:00"), true), QStringLiteral("Vektis CR 240309"));
}
