#include <intake/pricing.h>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

using intake::PriceResult;
using intake::PricingInputs;
using intake::RideRow;
using intake::TariffRow;

namespace {

constexpr double kStanding = 77.77;   // the amount a ride carries before pricing

// bedrag 2.10, extra 5.00, km_grens 20, wachttarief 30 an hour; principal 1.50 + 3.00
// up to 25 km; sub-contractor 1.20 + 2.00.
TariffRow tariffOfKind(int kind, double kmGrens = 20)
{
    TariffRow t;
    t.bta_id = 11;
    t.bta_soort = kind;
    t.bta_bedrag = 2.10;
    t.bta_extra = 5.00;
    t.bta_km_grens = kmGrens;
    t.bta_wachttarief = 30;
    t.bta_bedrag_opdracht = 1.50;
    t.bta_extra_opdracht = 3.00;
    t.bta_km_grens_opdracht = 25;
    t.bta_bedrag_onder = 1.20;
    t.bta_extra_onder = 2.00;
    t.bta_marge = 12.5;
    t.btw_perc = 9;
    return t;
}

RideRow rideOfKm(double km)
{
    RideRow r;
    r.pla_tarief_bedrijf = 11;
    r.pla_km_sqr = km;
    r.pla_minuten = 45;
    r.pla_lopers = 2;
    r.pla_rollers = 1;
    r.pla_beladen_minuten = 50;
    r.pla_beladen_km = 12.5;
    r.pla_onbeladen_minuten = 20;
    r.pla_onbeladen_km = 8;
    r.pla_basepoint_minuten = 90;
    r.pla_norm_aanrijtijd = 10;
    r.pla_norm_aanrijkm = 3;
    r.pla_tussenstops = 2;
    r.pla_bedrag = kStanding;
    r.pla_bedrag_opd = 1.11;
    r.pla_bedrag_onder = 2.22;
    r.pla_belbus = 4;
    return r;
}

struct KindCase {
    const char *name;
    int kind;
    double km;
    double expected;
    double kmGrens = 20;
    std::optional<double> band = std::nullopt;
    std::optional<double> position = std::nullopt;
    bool newRow = false;
    double bedrag4 = 0;
    double kmAfter = -1;        // -1: the ride's own kilometres
    bool roadLegs = false;      // approach 7.5 km, return 4.25 km
};

const KindCase kKindCases[] = {
    {"kind0_first_two_km_in_extra", 0, 2.0, 5.00},
    {"kind0_twelve_km", 0, 12.0, 26.00},
    {"kind0_just_over_two", 0, 2.5, 6.05},
    {"kind1_per_traveller", 1, 10, 11.30},
    {"kind2_route", 2, 10, 7.10},
    {"kind3_travel_time", 3, 10, 6.575},
    {"kind4_fixed", 4, 10, 7.10},
    {"kind5_walkers_and_wheelchairs", 5, 10, 9.20},
    {"kind6_saved_ride_keeps_amount", 6, 10, kStanding},
    {"kind6_new_ride_zero", 6, 10, 0, 20, std::nullopt, std::nullopt, true},
    {"kind7_typed_amount", 7, 10, kStanding},
    {"kind8_no_distance", 8, 0, 5.00},
    {"kind8_at_the_limit", 8, 20.0, 5.00},
    {"kind8_just_over", 8, 20.5, 6.05},
    {"kind9_no_distance", 9, 0, 5.00},
    {"kind9_per_km", 9, 10, 26.00},
    {"kind10_at_the_limit", 10, 20.0, 5.00},
    {"kind10_over_the_limit_no_extra", 10, 30.0, 63.00},
    {"kind11_no_distance_unchanged", 11, 0, kStanding},
    {"kind11_raised_to_the_limit", 11, 3, 15.50, 5, std::nullopt, std::nullopt, false, 0, 5},
    {"kind11_over_the_limit", 11, 25, 57.50},
    {"kind12_call_bus", 12, 10, 6.575},
    {"kind13_loaded", 13, 10, 64.25},
    {"kind14_unloaded", 14, 10, 40.70},
    {"kind15_region", 15, 10, 7.10},
    {"kind16_under_the_limit", 16, 15, 5.00, 20, std::nullopt, std::nullopt, false, 25.50},
    {"kind16_over_the_limit", 16, 30, 42.00, 10, std::nullopt, std::nullopt, false, 40.50},
    {"kind17_start_km_minutes", 17, 10, 48.50},
    {"kind18_under_the_limit", 18, 10, 26.00, 20, std::nullopt, std::nullopt, false, 18.00},
    {"kind18_over_the_limit", 18, 30, 347.00, 20, std::nullopt, std::nullopt, false, 40.50},
    {"kind19_time_and_travellers", 19, 10, 51.70},
    {"kind20_position_found", 20, 10, 42.50, 20, std::nullopt, 42.50},
    {"kind20_no_position", 20, 10, 0},
    {"kind21_km_and_unloaded_legs", 21, 10, 26.00 + 11.75 * 30, 20, std::nullopt, std::nullopt, false, 0, -1, true},
    {"kind21_no_distance_start_and_legs", 21, 0, 5.00 + 11.75 * 30, 20, std::nullopt, std::nullopt, false, 0, -1, true},
    {"kind21_without_road_answers", 21, 10, 26.00},
    {"kind22_band", 22, 10, 24.20, 20, 15.0},
    {"kind22_no_band", 22, 10, 9.20},
    {"kind22_no_distance", 22, 0, 9.20, 20, 15.0},
    {"kind23_basepoint", 23, 10, 8.15},
    {"kind24_loaded_time_less_norm", 24, 10, 6.40},
    {"kind25_loaded_km_less_norm", 25, 10, 19.70},
    {"kind26_unchanged", 26, 10, kStanding},
    {"kind27_unchanged", 27, 10, kStanding},
    {"kind28_unchanged", 28, 10, kStanding},
};

class PriceByKind : public testing::TestWithParam<KindCase> {};

TEST_P(PriceByKind, WritesTheKindsPrice)
{
    const KindCase &c = GetParam();
    RideRow ride = rideOfKm(c.km);
    ride.isNewRow = c.newRow;
    PricingInputs in;
    in.tariff = tariffOfKind(c.kind, c.kmGrens);
    in.bandAmount = c.band;
    in.positionAmount = c.position;
    if (c.roadLegs) {
        in.approach = {7.5, 12};
        in.returnLeg = {4.25, 9};
    }
    const PriceResult r = intake::priceRide(ride, in);
    ASSERT_TRUE(r.priced) << r.message.toStdString();
    EXPECT_NEAR(r.pla_bedrag, c.expected, 1e-9);
    EXPECT_NEAR(r.pla_bedrag_4, c.bedrag4, 1e-9);
    EXPECT_NEAR(r.pla_km_sqr, c.kmAfter < 0 ? c.km : c.kmAfter, 1e-9);
    EXPECT_DOUBLE_EQ(r.pla_marge, 12.5);
    EXPECT_DOUBLE_EQ(r.pla_btw_perc, 9);
    EXPECT_EQ(r.pla_belbus, c.kind == 12 ? 4 : 0);
    EXPECT_EQ(r.showBelbusButton, c.kind == 12);
    if (c.kind == 15) {
        EXPECT_NEAR(r.pla_bedrag_opd, 4.50, 1e-9);
        EXPECT_NEAR(r.pla_bedrag_onder, 3.20, 1e-9);
    } else {
        EXPECT_NEAR(r.pla_bedrag_opd, 1.11, 1e-9);
        EXPECT_NEAR(r.pla_bedrag_onder, 2.22, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Pricing, PriceByKind, testing::ValuesIn(kKindCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Pricing, Kind21WritesTheUnloadedLegsAndAFailedLegAddsNothing)
{
    PricingInputs in;
    in.tariff = tariffOfKind(21);
    in.approach = {7.5, 12};
    in.returnLeg = {4.25, 9};
    const PriceResult r = intake::priceRide(rideOfKm(10), in);
    ASSERT_TRUE(r.priced);
    EXPECT_EQ(r.pla_onbeladen_minuten, 21);
    EXPECT_NEAR(r.pla_onbeladen_km, 11.75, 1e-9);

    in.returnLeg = {};
    const PriceResult oneLeg = intake::priceRide(rideOfKm(10), in);
    EXPECT_NEAR(oneLeg.pla_bedrag, 26.00 + 7.5 * 30, 1e-9);
    EXPECT_EQ(oneLeg.pla_onbeladen_minuten, 12);
    EXPECT_NEAR(oneLeg.pla_onbeladen_km, 7.5, 1e-9);
}

TEST(Pricing, PeriodValuesReplaceTheTariffsButNotStartAmountAndStopPrice)
{
    PricingInputs in;
    in.tariff = tariffOfKind(2);
    in.period = intake::TariffPeriod{10, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_NEAR(intake::priceRide(rideOfKm(10), in).pla_bedrag, 11.00, 1e-9);

    in.tariff = tariffOfKind(22);
    in.bandAmount = 15.0;
    // Band 15 + start 5.00 + two stops at 2.10, all from the tariff, not the period.
    EXPECT_NEAR(intake::priceRide(rideOfKm(10), in).pla_bedrag, 24.20, 1e-9);
}

TEST(Pricing, WaitingMoneyIsAddedOnceHoweverOftenTheRideIsPriced)
{
    for (int kind : {0, 6, 7, 11, 22, 26}) {
        RideRow ride = rideOfKm(kind == 11 ? 0 : 10);
        ride.pla_bedrag = 50;
        ride.pla_wachttijd_bedrag = 0;
        ride.pla_wachttijd_minuten = 30;
        PricingInputs in;
        in.tariff = tariffOfKind(kind);
        const PriceResult first = intake::priceRide(ride, in);
        ASSERT_TRUE(first.priced);
        EXPECT_DOUBLE_EQ(first.pla_wachttijd_bedrag, 15.00) << "kind " << kind;
        ride.pla_bedrag = first.pla_bedrag;
        ride.pla_wachttijd_bedrag = first.pla_wachttijd_bedrag;
        const PriceResult second = intake::priceRide(ride, in);
        EXPECT_DOUBLE_EQ(second.pla_bedrag, first.pla_bedrag) << "kind " << kind;
    }
}

TEST(Pricing, WaitingTariffZeroGivesNothingAndANegativeOneIsApplied)
{
    RideRow ride = rideOfKm(10);
    ride.pla_wachttijd_minuten = 30;
    PricingInputs in;
    in.tariff = tariffOfKind(2);
    in.tariff->bta_wachttarief = 0;
    PriceResult r = intake::priceRide(ride, in);
    EXPECT_DOUBLE_EQ(r.pla_wachttijd_bedrag, 0);
    EXPECT_NEAR(r.pla_bedrag, 7.10, 1e-9);
    in.tariff->bta_wachttarief = -12;
    r = intake::priceRide(ride, in);
    EXPECT_DOUBLE_EQ(r.pla_wachttijd_bedrag, -6);
    EXPECT_NEAR(r.pla_bedrag, 1.10, 1e-9);
}

TEST(Pricing, CourierRideShowsTheTimeWindows)
{
    RideRow ride = rideOfKm(10);
    ride.pla_soortvervoer = QStringLiteral("K");
    PricingInputs in;
    in.tariff = tariffOfKind(9);
    EXPECT_TRUE(intake::priceRide(ride, in).showTimeWindowButton);
    ride.pla_soortvervoer = QStringLiteral("P");
    EXPECT_FALSE(intake::priceRide(ride, in).showTimeWindowButton);
}

TEST(Pricing, UnknownTariffOrKindIsReportedAndPricesNothing)
{
    RideRow ride = rideOfKm(10);
    ride.pla_tarief_bedrijf = 99;
    PriceResult r = intake::priceRide(ride, PricingInputs{});
    EXPECT_FALSE(r.priced);
    EXPECT_EQ(r.message, QStringLiteral("Tariefcode 99 bestaat niet voor dit bedrijf, de prijs is niet berekend"));

    for (int kind : {-1, 29}) {
        PricingInputs in;
        in.tariff = tariffOfKind(kind);
        r = intake::priceRide(rideOfKm(10), in);
        EXPECT_FALSE(r.priced);
        EXPECT_EQ(r.message, QStringLiteral("Tariefsoort %1 van tariefcode 11 is onbekend, de prijs is niet berekend").arg(kind));
    }

    PricingInputs in;
    in.tariff = tariffOfKind(9);
    r = intake::priceRide(rideOfKm(std::numeric_limits<double>::infinity()), in);
    EXPECT_FALSE(r.priced);
    EXPECT_EQ(r.message, intake::invalidPriceText());
}

TEST(Pricing, AmountsAreStoredWithFourDecimals)
{
    RideRow ride = rideOfKm(10);
    ride.pla_minuten = 7;
    PricingInputs in;
    in.tariff = tariffOfKind(3);
    in.tariff->bta_bedrag = 1;
    in.tariff->bta_extra = 0;
    // 7 / 60 = 0.116666...
    EXPECT_DOUBLE_EQ(intake::priceRide(ride, in).pla_bedrag, 0.1167);
}

struct RoundCase {
    const char *name;
    double x;
    int d;
    double roundD;
    double round5;
};

const RoundCase kRoundCases[] = {
    {"two_and_an_eighth", 2.125, 2, 2.13, 2.15},
    {"minus_two_and_a_half", -2.5, 0, -3, -5},
    {"down_to_the_nickel", 12.37, 2, 12.37, 12.35},
    {"up_to_the_nickel", 12.38, 2, 12.38, 12.40},
    {"nickel_half_goes_up", 12.375, 2, 12.38, 12.40},
    {"decimal_half_below_its_binary", 0.285, 2, 0.29, 0.30},
    {"negative_nickel_half", -12.375, 2, -12.38, -12.40},
    {"zero", 0, 2, 0, 0},
};

class Rounding : public testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, HalvesGoAwayFromZero)
{
    const RoundCase &c = GetParam();
    EXPECT_NEAR(intake::RoundD(c.x, c.d), c.roundD, 1e-12);
    EXPECT_NEAR(intake::round5(c.x, c.d), c.round5, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Pricing, Rounding, testing::ValuesIn(kRoundCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
