// The route generator's rules of the route engine and its road distances.
#include <routeengine/services.h>

#include <stubhttpserver.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace routeengine;

namespace enginerules {

QString place(double lat, double lon, const QString &name)
{
    return QStringList{name, coordinateText(lat), coordinateText(lon), QStringLiteral("0"), QString()}.join(u';');
}

QString traveller(const QString &id, const QString &from, const QString &to, int minutes = 2, int walkers = 1)
{
    return QStringList{id, from, to, QString::number(minutes), QString::number(walkers), QStringLiteral("0")}.join(u';');
}

// Answers from a table of legs by longitude; positions not in it have no answer.
class TableDistances : public DistanceProvider {
public:
    std::optional<DrivingLeg> leg(double, double lonFrom, double, double lonTo) override
    {
        ++asked;
        if (failAt && (lonFrom == *failAt || lonTo == *failAt))
            return std::nullopt;
        const double km = std::round(std::abs(lonTo - lonFrom) * 1000) / 10;
        return DrivingLeg{km, int(std::lround(km))};
    }
    std::optional<double> failAt;
    int asked = 0;
};

QStringList ordered(const QStringList &stops)
{
    TRoute route(stops, Rules::Generator);
    route.OptimaliseerRoute();
    return route.GenerateVanNaar().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TEST(GeneratorEngine, StopsThatWaitForEachOtherMakeNoRoute)
{
    // 2 and 3 each alight where the other boards: no stop can come next under the generator's rules.
    const QStringList lines{traveller("1", place(52, 4.1, "A"), place(52, 4.2, "B")),
                            traveller("2", place(52, 4.3, "P"), place(52, 4.4, "Q")),
                            traveller("3", place(52, 4.4, "Q"), place(52, 4.3, "P"))};
    EXPECT_THROW(TRoute(lines, Rules::Generator), RouteError);
    EXPECT_NO_THROW(TRoute(lines, Rules::Planning));
}

TEST(GeneratorEngine, StopMinutesAreCappedNotRaised)
{
    // Three persons board at one stop with 2 minutes each.
    const QStringList text = ordered({traveller("1", place(52, 4.1, "A"), place(52, 4.2, "B"), 2, 3)});
    const QDateTime at(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    TableDistances km;
    const struct {
        Rules rules;
        int cap;
        int minutes;
    } cases[] = {{Rules::Generator, 5, 5}, {Rules::Generator, 0, 6}, {Rules::Generator, 8, 6}, {Rules::Planning, 8, 8}};
    for (const auto &c : cases) {
        TNormering n(text, {.lookup = [](double, double, double, double) { return DrivingLeg{10, 10}; },
                            .rules = c.rules,
                            .distances = &km});
        n.GenerateNormering(2, at, c.cap);
        EXPECT_EQ(n.chain().front()->inuit_minuten, c.minutes) << c.cap;
    }
}

TEST(GeneratorEngine, OneTravellerIsTimedOnItsOneLeg)
{
    TableDistances km;
    TNormering n(ordered({traveller("7", place(52, 4.1, "Thuis"), place(52, 4.3, "School"), 1, 1)}),
                 {.rules = Rules::Generator, .distances = &km});
    const QString out = n.GenerateNormering(1, QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC), 0);
    const std::vector<ResultLine> lines = readResultLines(out);
    ASSERT_EQ(lines.size(), 1u);
    const QStringList f = lines.front().fields;
    ASSERT_EQ(f.size(), 18);
    EXPECT_EQ(f.at(0), "1");
    EXPECT_EQ(f.at(8), "2");
    EXPECT_DOUBLE_EQ(f.at(14).toDouble(), 20);             // on board the one leg
    EXPECT_EQ(f.at(17), "2026-03-02 09:00:00");           // departure at the drop-off is the anchor
    EXPECT_EQ(f.at(6), "2026-03-02 08:38:00");            // 20 minutes driving, a minute at each stop
    EXPECT_EQ(f.at(7), "2026-03-02 08:39:00");
}

TEST(GeneratorEngine, CoordinatesRoundTripExactlyThroughTheTexts)
{
    const double lat = 52.123456789012345, lon = 4.987654321098765;
    TableDistances km;
    TNormering n(ordered({traveller("1", place(lat, lon, "A"), place(51.5, 4.5, "B"))}),
                 {.rules = Rules::Generator, .distances = &km});
    const QStringList f = readResultLines(n.GenerateNormering(2, QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC), 0))
                              .front()
                              .fields;
    EXPECT_EQ(f.at(2).toDouble(), lat);
    EXPECT_EQ(f.at(3).toDouble(), lon);
}

TEST(GeneratorEngine, RoadLegsComeFromTheProviderAndAFailureStopsTheRun)
{
    TableDistances table;
    EXPECT_DOUBLE_EQ(roadLeg(table, "A", 52, 4.1, "B", 52, 4.2).km, 10);
    // Equal positions without an answer are 0 km, not a failure.
    table.failAt = 4.1;
    const DrivingLeg same = roadLeg(table, "A", 52, 4.1, "A", 52, 4.1);
    EXPECT_EQ(same.km, 0);
    EXPECT_EQ(same.minutes, 0);
    try {
        roadLeg(table, "Dorpsstraat 1", 52, 4.1, "Kerkweg 2", 52, 4.2);
        FAIL() << "a leg without a distance must stop the run";
    } catch (const DistanceError &e) {
        EXPECT_TRUE(e.text().contains("Dorpsstraat 1"));
        EXPECT_TRUE(e.text().contains("Kerkweg 2"));
    }
    // Norming a route with such a leg throws as well: nothing is summed as -1 km.
    TNormering::Options options{.rules = Rules::Generator, .distances = &table};
    const QStringList text = ordered({traveller("1", place(52, 4.1, "A"), place(52, 4.2, "B"))});
    EXPECT_THROW(TNormering(text, options), DistanceError);
}

TEST(GeneratorEngine, TheCacheAsksEveryLegOnceAndForgetsFailures)
{
    TableDistances table;
    CachedDistances cache(table);
    for (int i = 0; i < 3; ++i) {
        cache.leg(52, 4.1, 52, 4.2);
        cache.leg(52, 4.2, 52, 4.1);
    }
    EXPECT_EQ(table.asked, 2);
    table.failAt = 4.3;
    EXPECT_FALSE(cache.leg(52, 4.1, 52, 4.3));
    table.failAt.reset();
    EXPECT_TRUE(cache.leg(52, 4.1, 52, 4.3));
    EXPECT_EQ(cache.lookups(), 4);

    // The second provider answers only where the first has nothing.
    TableDistances web;
    table.failAt = 4.3;
    FirstAnswer both({&table, &web});
    EXPECT_DOUBLE_EQ(both.leg(52, 4.1, 52, 4.2)->km, 10);
    EXPECT_EQ(web.asked, 0);
    EXPECT_DOUBLE_EQ(both.leg(52, 4.1, 52, 4.3)->km, 20);
    EXPECT_EQ(web.asked, 1);
}

TEST(GeneratorEngine, DistanceMatrixAnswers)
{
    const auto answer = [](const QString &status, const QString &body) {
        return QStringLiteral("<DistanceMatrixResponse><status>%1</status><row><element><status>OK</status>%2</element></row></DistanceMatrixResponse>")
            .arg(status, body);
    };
    const QString both = QStringLiteral("<duration><value>1799</value><text>30 min</text></duration>"
                                        "<distance><value>12345</value><text>12,3 km</text></distance>"
                                        "<distance><value>99</value></distance>");
    const std::optional<DrivingLeg> ok = readDistanceMatrix(answer("OK", both));
    ASSERT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ok->km, 12.345);
    EXPECT_EQ(ok->minutes, 29);
    EXPECT_FALSE(readDistanceMatrix(answer("OVER_QUERY_LIMIT", both)));
    EXPECT_FALSE(readDistanceMatrix(QStringLiteral("<html>niet gevonden</html>")));
    const std::optional<DrivingLeg> noDistance = readDistanceMatrix(answer("OK", "<duration><value>60</value></duration>"));
    ASSERT_TRUE(noDistance);
    EXPECT_EQ(noDistance->km, 0);
    EXPECT_EQ(noDistance->minutes, 1);
    EXPECT_EQ(ReadXMLTag(QStringLiteral("<a>x</b>"), QStringLiteral("a")), QString());
}

TEST(GeneratorEngine, DistanceMatrixServiceAsksByPosition)
{
    testsupport::StubHttpServer server;
    server.route(QStringLiteral("/maps/api/distancematrix/xml"),
                 testsupport::StubResponse::xml("<DistanceMatrixResponse><status>OK</status><distance><value>2500</value>"
                                                "</distance><duration><value>300</value></duration></DistanceMatrixResponse>"));
    QList<int> pauses;
    DistanceMatrixService service(server.baseUrl(), [&pauses](int ms) { pauses << ms; });
    // Two equal positions are never asked: nothing lies between them, a leg of 0 km and 0
    // minutes that counts as known, and no pause is spent.
    const std::optional<DrivingLeg> none = service.leg(52.5, 4.25, 52.5, 4.25);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->km, 0);
    EXPECT_EQ(none->minutes, 0);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(pauses.isEmpty());
    const DrivingLeg same = roadLeg(service, "A", 52.5, 4.25, "A", 52.5, 4.25);
    EXPECT_EQ(same.km, 0);
    EXPECT_EQ(same.minutes, 0);
    EXPECT_EQ(server.requestCount(), 0);

    const std::optional<DrivingLeg> leg = service.leg(52.5, 4.25, 52.75, 4.125);
    ASSERT_TRUE(leg);
    EXPECT_EQ(pauses, QList<int>{200}) << "the first request waits its pause like the next ones";
    EXPECT_DOUBLE_EQ(leg->km, 2.5);
    EXPECT_EQ(leg->minutes, 5);
    const testsupport::StubRequest r = server.lastRequest();
    EXPECT_EQ(r.queryValue("origins"), "52.5,4.25");
    EXPECT_EQ(r.queryValue("destinations"), "52.75,4.125");
    EXPECT_EQ(r.queryValue("mode"), "driving");
    server.stop();
    EXPECT_FALSE(service.leg(52.5, 4.25, 52.75, 4.125));
    EXPECT_EQ(pauses, (QList<int>{200, 200}));
}

} // namespace enginerules
