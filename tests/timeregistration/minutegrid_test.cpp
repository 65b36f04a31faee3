#include <timeregistration/minutegrid.h>

#include <gtest/gtest.h>

using namespace timeregistration;

namespace {

QDateTime at(const char *text) { return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm")); }

GridRide ride(const char *from, const char *to, double amount = 10, int van = 0, int lopers = 1)
{
    GridRide r;
    r.pla_status = QStringLiteral("V");
    r.planned = at(from);
    r.arrival = to ? at(to) : QDateTime();
    r.boarded = r.planned;
    r.released = r.arrival;
    r.pla_van = van;
    r.pla_lopers = lopers;
    r.pla_bedrag = platform::Decimal::fromDouble(amount);
    return r;
}

// A service from 08:00 to 16:30 with a break from 12:00 to 12:30.
GridInput dayService()
{
    GridInput in;
    in.lsn_aanvang = at("2026-03-03 08:00");
    in.lsn_einde = at("2026-03-03 16:30");
    in.breaks = {{at("2026-03-03 12:00"), at("2026-03-03 12:30")}};
    return in;
}

struct GridCase {
    const char *name;
    QList<GridRide> rides;
    int W, P, B, R, X, Y, M;
    int code;
    double revenue;
};

class MinuteGridCases : public testing::TestWithParam<GridCase> {};

TEST_P(MinuteGridCases, ClassifiesEveryMinute)
{
    const GridCase &c = GetParam();
    GridInput in = dayService();
    in.rides = c.rides;
    const MinuteAnalysis a = analyseMinutes(in, AnalysisKind::Theoretical);
    EXPECT_EQ(a.serviceMinutes, 510);
    EXPECT_EQ(a.W, c.W);
    EXPECT_EQ(a.P, c.P);
    EXPECT_EQ(a.B, c.B);
    EXPECT_EQ(a.R, c.R);
    EXPECT_EQ(a.X, c.X);
    EXPECT_EQ(a.Y, c.Y);
    EXPECT_EQ(a.M, c.M);
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(a.revenue, platform::Decimal::fromDouble(c.revenue));
}

GridRide material()
{
    GridRide r = ride("2026-03-03 09:00", "2026-03-03 09:05", 0, 0, 0);
    r.pla_is_materiaal = 1;
    return r;
}

const GridCase kGridCases[] = {
    // The break is part of the service minutes: W counts what remains idle.
    {"no_rides", {}, 480, 30, 0, 0, 0, 0, 0, AnalysedOk, 0},
    {"ride_across_the_break", {ride("2026-03-03 11:50", "2026-03-03 12:10")}, 470, 20, 10, 0, 0, 10, 0,
     RidesWithinBreak, 10},
    {"ride_past_the_end", {ride("2026-03-03 16:20", "2026-03-03 16:40")}, 470, 30, 10, 0, 10, 0, 0,
     RidesOutsideWork, 10},
    {"ride_without_time_span", {ride("2026-03-03 10:00", "2026-03-03 10:00"), ride("2026-03-03 10:00", nullptr)},
     480, 30, 0, 0, 0, 0, 0, AnalysedOk, 0},
    {"route_head_stays_unloaded", {ride("2026-03-03 09:00", "2026-03-03 09:30", 0, 1)}, 450, 30, 0, 30, 0, 0, 0,
     AnalysedOk, 0},
    {"later_member_loads_the_head_minutes",
     {ride("2026-03-03 09:00", "2026-03-03 09:30", 0, 1), ride("2026-03-03 09:10", "2026-03-03 09:20", 5)}, 450, 30,
     10, 20, 0, 0, 0, AnalysedOk, 5},
    {"material_ride", {material()}, 475, 30, 0, 0, 0, 0, 5, AnalysedOk, 0},
    // Outside and within-break rides both: the within-break code is the later rule and wins.
    {"both_faults", {ride("2026-03-03 07:50", "2026-03-03 08:00"), ride("2026-03-03 12:10", "2026-03-03 12:20")},
     480, 20, 0, 0, 10, 10, 0, RidesWithinBreak, 20},
};
INSTANTIATE_TEST_SUITE_P(Grid, MinuteGridCases, testing::ValuesIn(kGridCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(MinuteGrid, OnlyFinishedNoShowAndMaterialRidesCount)
{
    GridInput in = dayService();
    GridRide waiting = ride("2026-03-03 09:00", "2026-03-03 09:30");
    waiting.pla_status = QStringLiteral("W");
    in.rides = {waiting};
    EXPECT_EQ(analyseMinutes(in, AnalysisKind::Theoretical).B, 0);
}

TEST(MinuteGrid, RealityUsesBoardingAndReleaseTimes)
{
    GridInput in = dayService();
    GridRide r = ride("2026-03-03 09:00", "2026-03-03 09:30");
    r.boarded = at("2026-03-03 09:10");
    r.released = at("2026-03-03 09:15");
    in.rides = {r};
    EXPECT_EQ(analyseMinutes(in, AnalysisKind::Theoretical).B, 30);
    EXPECT_EQ(analyseMinutes(in, AnalysisKind::Reality).B, 5);
}

TEST(MinuteGrid, RevenuePerHourAndPerLoadedHour)
{
    GridInput in = dayService();
    in.rides = {ride("2026-03-03 09:00", "2026-03-03 09:30", 48)};
    const MinuteAnalysis a = analyseMinutes(in, AnalysisKind::Theoretical);
    EXPECT_EQ(a.performance(), 480);
    EXPECT_EQ(a.revenuePerLoadedHour, platform::Decimal::fromInt(96));
    EXPECT_EQ(a.revenuePerHour, platform::Decimal::fromInt(6));
}

TEST(MinuteGrid, ServiceOverMidnightCountsItsMinutesButSharesTheCells)
{
    GridInput in;
    in.lsn_aanvang = at("2026-03-03 20:00");
    in.lsn_einde = at("2026-03-04 22:00");   // 26 hours
    const MinuteAnalysis a = analyseMinutes(in, AnalysisKind::Theoretical);
    EXPECT_EQ(a.serviceMinutes, 26 * 60);
    EXPECT_EQ(a.W, 1440);
    EXPECT_EQ(clockText(a.serviceMinutes), QStringLiteral("02:00"));
    EXPECT_EQ(a.cell(21, 30), 'W');
}

TEST(MinuteGrid, AnalysisTexts)
{
    EXPECT_EQ(analysisText(0), QStringLiteral("Geen analyse"));
    EXPECT_EQ(analysisText(3), QStringLiteral("Ritten binnen pauze"));
    EXPECT_EQ(analysisText(9), QStringLiteral("Onbekende analyse"));
}
