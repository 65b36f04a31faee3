#include "routefixture.h"

#include <gtest/gtest.h>

using namespace baseroutes;
using platform::Decimal;

namespace {

Decimal d(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

// A route day of 08:00 to 09:30 (90 minutes) over 40 normed km, 10 of them (and 15 minutes) in
// the approach and return legs; 6 travellers; 12 direct km in 25 direct minutes; base points 5
// and 10 minutes; unit 2.00, extra 5.00, limit rate 30.00.
DayEconomicsInput day(int kind)
{
    DayEconomicsInput in;
    in.start = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    in.end = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
    in.kmNormed = d("40");
    in.kmApproach = d("6");
    in.kmReturn = d("4");
    in.minApproach = 10;
    in.minReturn = 5;
    in.kmDirect = d("12");
    in.minDirect = 25;
    in.basepointStart = 5;
    in.basepointEnd = 10;
    in.travellers = 6;
    in.tariffKind = kind;
    in.unit = d("2");
    in.extra = d("5");
    in.waitRate = d("30");
    return in;
}

struct RevenueCase {
    const char *name;
    int kind;
    const char *revenue;
};
// Mn 90, loaded 30 km and 75 minutes, base point time 90 - 10 + 5 + 10 - 5 = 90 minutes.
const RevenueCase kRevenueCases[] = {
    {"per_km_minus_two", 0, "81"},       {"per_traveller", 1, "12"},          {"fixed", 2, "5"},
    {"travel_time", 3, "8"},             {"amount_and_extra", 4, "7"},         {"walkers_and_wheelchairs", 5, "12"},
    {"loaded_km_and_minutes", 13, "152.5"}, {"time_rate_and_travellers", 19, "57"}, {"base_point_time", 23, "8"},
    {"loaded_time", 24, "7.5"},          {"loaded_km", 25, "65"},             {"direct_km", 26, "29"},
    {"direct_minutes", 27, "5.8333"},    {"loaded_time_and_km", 28, "907.5"},  {"kind_outside_group_transport", 8, "0"},
};
class Revenue : public testing::TestWithParam<RevenueCase> {};
TEST_P(Revenue, ByTheTariffKind)
{
    EXPECT_EQ(dayRevenue(day(GetParam().kind)).toString(4), d(GetParam().revenue).toString(4));
}
INSTANTIATE_TEST_SUITE_P(Economics, Revenue, testing::ValuesIn(kRevenueCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(Economics, KindZeroHasNoLowerBoundAtTwoKm)
{
    DayEconomicsInput in = day(0);
    in.kmNormed = d("1.5");
    EXPECT_EQ(dayRevenue(in).toString(2), "4.00");
}

TEST(Economics, CoverageOfAFixedRouteWithoutCosts)
{
    DayEconomicsInput in = day(2);
    in.extra = d("106");
    const DayEconomics e = dayEconomics(in);
    EXPECT_EQ(figureText(e.revenue), "100.00");
    EXPECT_EQ(figureText(e.coverage), "100.00");
    EXPECT_EQ(figureText(e.percentage), "100.00");
}

TEST(Economics, CostsAndTheTariffsVat)
{
    DayEconomicsInput in = day(2);
    in.extra = d("121");
    in.vatPercent = d("21");
    in.driverHour = d("30");           // 90 minutes: 45.00
    in.vehicleHour = d("20");          // 30.00 for the time
    in.vehicleKm = d("0.25");          // and 10.00 for 40 km
    const DayEconomics e = dayEconomics(in);
    EXPECT_EQ(figureText(e.revenue), "100.00");
    EXPECT_EQ(figureText(e.driverCost), "45.00");
    EXPECT_EQ(figureText(e.vehicleCost), "40.00");
    EXPECT_EQ(figureText(e.coverage), "15.00");
    EXPECT_EQ(figureText(e.percentage), "15.00");
    // Without revenue the percentage is 0, never a division by zero.
    in.tariffKind = 99;
    EXPECT_EQ(figureText(dayEconomics(in).percentage), "0.00");
    EXPECT_EQ(figureText(dayEconomics(in).coverage), "-85.00");
    EXPECT_EQ(figureText(coveragePercentage(Decimal(), d("12"))), "0.00");
}

class EconomicsDbTest : public RouteTest {};
INSTANTIATE_TEST_SUITE_P(Engines, EconomicsDbTest, testsupport::engines(), testsupport::engineName);

// The inputs come from the weekday's own columns, the route's tariff with its VAT code and the
// company's vehicle and driver; a route without them costs and earns nothing.
TEST_P(EconomicsDbTest, InputsOfARouteDay)
{
    db().exec("insert into btw (btw_id, btw_perc) values ('L', '9')");
    const int tariff = addTariff(2, "0", "109", "0", "L");
    const int bus = addVehicle(1, 20, 0.25), driver = addDriver(5, "Jansen", 30);
    const int r = addRoute({{"roo_tarief", tariff}, {"roo_wagen", bus}, {"roo_chauffeur", driver},
                            {"roo_start_chauffeur_di", at(today(), 8, 0)}, {"roo_einde_chauffeur_di", at(today(), 9, 0)},
                            {"roo_norm_km_di", "20.00"}, {"roo_norm_omzet_di", "50.00"}, {"roo_norm_dekking_di", "10.00"}});
    const QVariantMap route = *readRoute(db(), company(), r);
    const DayEconomics e = dayEconomics(economicsInput(db(), company(), route, 1, 3));
    EXPECT_EQ(figureText(e.revenue), "100.00");
    EXPECT_EQ(figureText(e.driverCost), "30.00");
    EXPECT_EQ(figureText(e.vehicleCost), "25.00");
    EXPECT_EQ(figureText(storedEconomics(route, 1).percentage), "20.00");
    EXPECT_EQ(figureText(storedEconomics(route, 0).percentage), "0.00");
    const DayEconomics none = dayEconomics(economicsInput(db(), company(), *readRoute(db(), company(), addRoute()), 1, 3));
    EXPECT_EQ(figureText(none.revenue), "0.00");
    EXPECT_EQ(figureText(none.driverCost), "0.00");
}
