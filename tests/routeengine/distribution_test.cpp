// Distributing transport movements over vehicles.
#include <routeengine/services.h>

#include <gtest/gtest.h>

using namespace routeengine;

namespace distributiontest {

Movement movement(const QString &id, double latFrom, double lonFrom, double latTo, double lonTo)
{
    Movement m;
    m.ID = id;
    m.naam_reiziger = QStringLiteral("Reiziger ") + id;
    m.van_adres = QStringLiteral("Van ") + id;
    m.naar_adress = QStringLiteral("Naar ") + id;
    m.van_lat = latFrom;
    m.van_long = lonFrom;
    m.naar_lat = latTo;
    m.naar_long = lonTo;
    m.instap_minuten = 1;
    m.lopers = 1;
    m.volwassenen = QStringLiteral("0");
    return m;
}

Vehicle vehicle(const QString &id, double lat, double lon, int seats = 8, int wheelchairs = 0)
{
    Vehicle v;
    v.wagen_id = id;
    v.adres = QStringLiteral("Garage ") + id;
    v.lat = lat;
    v.lon = lon;
    v.lopers = seats;
    v.rollers = wheelchairs;
    v.lopervsroller = 1;
    return v;
}

// No time or ride limits: only places and resemblance decide.
DistributionSettings open()
{
    return {.tijdsmarge = 0, .maxreistijdminuten = 0};
}

QStringList ids(const RouteWagen &r)
{
    QStringList out;
    for (const Movement &m : r.vervoersbewegingen)
        out << m.ID;
    return out;
}

bool logged(const DistributionResult &r, const QString &text)
{
    for (const QString &line : r.log)
        if (line.contains(text))
            return true;
    return false;
}

std::vector<Movement> measured(std::vector<Movement> ms, DistanceProvider &d)
{
    for (Movement &m : ms)
        m.measure(d);
    return ms;
}

TEST(Distribution, SeedsOnTheNearestVehicleAndGrowsWithResemblingMovements)
{
    EstimatedDistances road;
    const DistributionResult r =
        distribute(measured({movement("1", 52.01, 4.0, 52.1, 4.0), movement("2", 52.012, 4.0, 52.1, 4.001),
                             movement("3", 52.47, 4.5, 52.4, 4.5)},
                            road),
                   {vehicle("V1", 52.0, 4.0), vehicle("V2", 52.5, 4.5)}, open(), road);
    ASSERT_EQ(r.routes.size(), 2u);
    EXPECT_EQ(r.routes[0].wagen.wagen_id, "V1");
    EXPECT_EQ(ids(r.routes[0]), (QStringList{"1", "2"}));
    EXPECT_EQ(r.routes[1].wagen.wagen_id, "V2"); // its nearest movement is worked out again among those left
    EXPECT_EQ(ids(r.routes[1]), QStringList{"3"});
    EXPECT_TRUE(r.freeVehicles.empty());
    EXPECT_TRUE(r.unplaced.empty());
    EXPECT_TRUE(logged(r, "Route 1: wagen V1 begint met rit 1 (Reiziger 1)"));
    EXPECT_TRUE(logged(r, "rit 2 (Reiziger 2) (0.3 km van de startrit) toegevoegd aan route 1"));
    // The final order: every event at its stop, and the road km of the legs summed.
    const RouteWagen &one = r.routes[0];
    ASSERT_TRUE(one.ordered);
    EXPECT_EQ(one.normFields("1").value(0), "1");
    EXPECT_GT(one.route_km, 0);
    EXPECT_GT(one.aanrij_km, 0);
    EXPECT_TRUE(logged(r, "2 uit"));
}

TEST(Distribution, PlacesAndKindsLimitARoute)
{
    EstimatedDistances road;
    Movement wheelchair = movement("R", 52.001, 4.0, 52.1, 4.0);
    wheelchair.rolstoel = QStringLiteral("1");
    wheelchair.rollers = 1;
    wheelchair.lopers = 0;
    Movement adult = movement("A", 52.01, 4.0, 52.1, 4.0);
    adult.volwassenen = QStringLiteral("1");
    {
        // The vehicle without wheelchair places takes the nearest movement it can carry.
        const DistributionResult r = distribute(measured({wheelchair, movement("W", 52.02, 4.0, 52.1, 4.0)}, road),
                                                {vehicle("V1", 52.0, 4.0)}, open(), road);
        ASSERT_EQ(r.routes.size(), 1u);
        EXPECT_EQ(ids(r.routes[0]), QStringList{"W"});
        ASSERT_EQ(r.unplaced.size(), 1u);
        EXPECT_TRUE(logged(r, "rit R (Reiziger R) is niet vervoerd"));
    }
    {
        // A seed with an escort fills a vehicle of two seats: nothing more joins it.
        Movement escorted = movement("E", 52.001, 4.0, 52.1, 4.0);
        escorted.begeleiding = QStringLiteral("1");
        const DistributionResult r = distribute(measured({escorted, movement("B", 52.002, 4.0, 52.1, 4.0)}, road),
                                                {vehicle("V1", 52.0, 4.0, 2)}, open(), road);
        EXPECT_EQ(ids(r.routes.at(0)), QStringList{"E"});
    }
    {
        // A wheelchair takes its place and a seat; children stay apart from adults unless allowed.
        Movement second = wheelchair;
        second.ID = QStringLiteral("R2");
        second.van_lat = 52.0015;
        for (const bool together : {false, true}) {
            DistributionSettings s = open();
            s.kinderenbijvolwassenen = together;
            const DistributionResult r = distribute(
                measured({wheelchair, second, adult, movement("C", 52.012, 4.0, 52.1, 4.0)}, road),
                {vehicle("V1", 52.0, 4.0, 2, 1)}, s, road);
            EXPECT_EQ(ids(r.routes.at(0)), together ? (QStringList{"R", "A"}) : (QStringList{"R", "C"})) << together;
            EXPECT_TRUE(logged(r, "past niet meer in wagen V1"));
        }
    }
}

TEST(Distribution, ACandidateThatBreaksTheRouteIsRefusedWithItsReason)
{
    EstimatedDistances road;
    // 2 and 3 each alight where the other boards: with both in the route no stop can come next.
    const DistributionResult r = distribute(measured({movement("1", 52.0, 4.0, 52.0, 4.05), movement("2", 52.001, 4.0, 52.001, 4.05),
                                                      movement("3", 52.001, 4.05, 52.001, 4.0)},
                                                     road),
                                            {vehicle("V1", 52.0, 3.99)}, open(), road);
    EXPECT_EQ(ids(r.routes.at(0)), (QStringList{"1", "2"}));
    EXPECT_TRUE(logged(r, "rit 3 (Reiziger 3) (6.8 km van de startrit) niet toegevoegd: De route kan niet worden gevormd"));
}

TEST(Distribution, TimeLimitsKeepTravellersOffARoute)
{
    EstimatedDistances road;
    const QDateTime eight(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    Movement seed = movement("1", 52.0, 4.0, 52.1, 4.0), same = movement("2", 52.002, 4.0, 52.1, 4.0),
             early = movement("3", 52.003, 4.0, 52.1, 4.0);
    for (Movement *m : {&seed, &same, &early})
        m->time_type = 2;
    seed.time = eight;
    same.time = eight;
    early.time = eight.addSecs(-60 * 60);
    const struct {
        const char *name;
        DistributionSettings settings;
        QStringList route;
        const char *reason;
    } cases[] = {
        {"window", {.tijdsmarge = 15, .maxreistijdminuten = 0}, {"1", "2"}, "buiten de tijd 07:00 met marge"},
        {"no window", {.tijdsmarge = 0, .maxreistijdminuten = 0}, {"1", "2", "3"}, nullptr},
        {"ride minutes", {.tijdsmarge = 0, .maxreistijdminuten = 5}, {"1"}, "meer dan 5"},
        {"pickup span", {.maxvertrek = "0:00", .tijdsmarge = 0, .maxreistijdminuten = 0}, {"1"}, "later dan 0:00"},
        {"bad span", {.maxvertrek = "", .tijdsmarge = 0, .maxreistijdminuten = 0}, {"1"}, "geen geldige maximale ophaaltijd"},
    };
    for (const auto &c : cases) {
        const DistributionResult r = distribute(measured({seed, same, early}, road), {vehicle("V1", 52.0, 4.0)}, c.settings, road);
        EXPECT_EQ(ids(r.routes.at(0)), c.route) << c.name;
        if (c.reason) {
            EXPECT_TRUE(logged(r, c.reason)) << c.name << "\n" << qPrintable(r.log.join(u'\n'));
        }
    }
}

TEST(Distribution, ALegWithoutDistanceStopsTheRun)
{
    class Failing : public DistanceProvider {
    public:
        std::optional<DrivingLeg> leg(double a, double b, double c, double d) override
        {
            if (c == 52.5 || a == 52.5)
                return std::nullopt;
            return inner.leg(a, b, c, d);
        }
        EstimatedDistances inner;
    } road;
    std::vector<Movement> ms = measured({movement("1", 52.0, 4.0, 52.1, 4.0)}, road);
    ms.push_back(movement("2", 52.001, 4.0, 52.5, 4.0));
    EXPECT_THROW(ms.back().measure(road), DistanceError);
    // A vehicle standing where no distance is known stops the run at its approach leg.
    EXPECT_THROW(distribute({ms.front()}, {vehicle("V1", 52.5, 4.0)}, open(), road), DistanceError);
}

} // namespace distributiontest
