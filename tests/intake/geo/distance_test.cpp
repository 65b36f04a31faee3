#include "geofixture.h"

#include <intake/geo/georules.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

using intake::ZorvanAfstandVia;
using testsupport::StubRequest;
using testsupport::StubResponse;

namespace {

QByteArray matrix(const char *status, qint64 metres, qint64 seconds)
{
    QByteArray element = "<element><status>OK</status>";
    if (seconds >= 0)
        element += "<duration><value>" + QByteArray::number(seconds) + "</value><text>x</text></duration>";
    if (metres >= 0)
        element += "<distance><value>" + QByteArray::number(metres) + "</value><text>x</text></distance>";
    element += "</element>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DistanceMatrixResponse>\n <status>" +
           QByteArray(status) +
           "</status>\n <origin_address>Stationsplein 12, 1012 AB Amsterdam</origin_address>\n"
           " <destination_address>Neude 1, 3512 AD Utrecht</destination_address>\n <row>" +
           element + "</row>\n</DistanceMatrixResponse>\n";
}

ZorvanAfstandVia ride(const QString &van = QStringLiteral("1012 AB"),
                      const QString &naar = QStringLiteral("3512AD"))
{
    ZorvanAfstandVia r;
    r.oph_straat = QStringLiteral("Stationsplein");
    r.oph_nummer = QStringLiteral("12");
    r.oph_postcode = van;
    r.oph_stad = QStringLiteral("Amsterdam");
    r.best_straat = QStringLiteral("Neude");
    r.best_nummer = QStringLiteral("1");
    r.best_postcode = naar;
    r.best_stad = QStringLiteral("Utrecht");
    return r;
}

} // namespace

class DistanceTest : public GeoFixture {
protected:
    void cacheRow(const QString &van, const QString &naar, double km, int minutes, int company = 1)
    {
        db.exec(
            QStringLiteral("insert into vastekilometers (vki_postcode_van, vki_postcode_naar, vki_kilometers,"
                           " vki_minuten, vki_bdr_id) values (:v, :n, :k, :m, :b)"),
            {{":v", van}, {":n", naar}, {":k", km}, {":m", minutes}, {":b", company}});
    }
};

TEST_P(DistanceTest, CacheKeyIgnoresSpacesAndLetterCaseAndCompany)
{
    cacheRow("1012AB", "3512AD", 33.5, 40);
    cacheRow("1012AB", "3512AD", 99, 99, 2);
    for (const auto &[van, naar] :
         {std::pair{"1012 AB", "3512AD"}, {"1012AB", "3512 AD"}, {"1012 ab", "3512 ad"}}) {
        const ZorvanAfstandVia r = geo->AfstandsberekeningVia(ride(van, naar), false);
        EXPECT_DOUBLE_EQ(r.Afstand, 33.5) << van << " " << naar;
        EXPECT_EQ(r.Minuten, 40);
    }
    const intake::myKilometers k = geo->ZoekKilometers("1012ab3512ad");
    EXPECT_EQ(k.Postcodevan, "1012AB");
    EXPECT_EQ(k.Postcodenaar, "3512AD");
    EXPECT_EQ(geo->ZoekKilometers("nothing").Afstand, 0);
    EXPECT_EQ(server.requestCount(), 0);
}

struct RoundCase {
    const char *name;
    double km;
    bool afronden;
    double expected;
};
const RoundCase kRoundCases[] = {
    {"no_rounding", 12.4, false, 12.4},      {"down", 12.4, true, 12},
    {"below_one_becomes_one", 0.4, true, 1}, {"half_to_even_down", 12.5, true, 12},
    {"half_to_even_up", 13.5, true, 14},
};

TEST_P(DistanceTest, RoundingOfACacheHit)
{
    for (const RoundCase &c : kRoundCases) {
        db.exec("delete from vastekilometers");
        cacheRow("1012AB", "3512AD", c.km, 10);
        ZorvanAfstandVia r = ride();
        r.Afronden = c.afronden;
        EXPECT_DOUBLE_EQ(geo->AfstandsberekeningVia(r, false).Afstand, c.expected) << c.name;
    }
}

struct CorrectionCase {
    const char *name;
    double corKm;
    double corMin;
    double km;
    int minutes;
    double expKm;
    int expMin;
};
const CorrectionCase kCorrections[] = {
    {"ten_percent", 10, 10, 20, 25, 22, 27},           {"hundred_has_no_effect", 100, 100, 20, 25, 20, 25},
    {"hundred_fifty_is_half", 150, 0, 20, 25, 30, 25}, {"negative_is_none", -5, -5, 20, 25, 20, 25},
    {"fifteen_minutes_exact", 0, 15, 20, 20, 20, 23},
};

TEST_P(DistanceTest, CorrectionsUseTheFractionOfThePercentage)
{
    cacheRow("1012AB", "3512AD", 0, 0);
    for (const CorrectionCase &c : kCorrections) {
        db.exec("update vastekilometers set vki_kilometers = :k, vki_minuten = :m",
                {{":k", c.km}, {":m", c.minutes}});
        geo->settings().cor_afstand = c.corKm;
        geo->settings().cor_tijd = c.corMin;
        const ZorvanAfstandVia r = geo->AfstandsberekeningVia(ride(), false);
        EXPECT_NEAR(r.Afstand, c.expKm, 1e-9) << c.name;
        EXPECT_EQ(r.Minuten, c.expMin) << c.name;
    }
}

TEST_P(DistanceTest, WebResultIsCorrectedTwiceAndCachedOnce)
{
    server.route("/maps/api/distancematrix/xml", StubResponse::xml(matrix("OK", 20000, 1500)));
    geo->settings().cor_afstand = 10;

    const intake::myKilometers direct = geo->OpvragenAfstand("A", "B");
    EXPECT_NEAR(direct.Afstand, 22.0, 1e-9);
    EXPECT_EQ(direct.Reistijd, 25);
    EXPECT_EQ(geo->GoogleLocatieA, "Stationsplein 12, 1012 AB Amsterdam");
    EXPECT_EQ(geo->GoogleLocatieB, "Neude 1, 3512 AD Utrecht");

    geo->GoogleDistance = 5;
    const ZorvanAfstandVia first = geo->AfstandsberekeningVia(ride(), false);
    EXPECT_NEAR(first.Afstand, 24.2, 1e-9);
    EXPECT_EQ(geo->GoogleDistance, 0);
    const StubRequest sent = server.lastRequest();
    EXPECT_EQ(sent.queryValue("origins"), "Stationsplein 12 1012 Amsterdam");
    EXPECT_EQ(sent.queryValue("destinations"), "Neude 1 3512 Utrecht");
    EXPECT_EQ(sent.queryValue("mode"), "driving");
    EXPECT_EQ(sent.queryValue("language"), "nl-NL");
    EXPECT_EQ(sent.queryValue("units"), "metric");
    EXPECT_EQ(sent.headers.value("user-agent"), "Zorvan");
    EXPECT_DOUBLE_EQ(db.scalar("select vki_kilometers from vastekilometers").toDouble(), 22.0);
    EXPECT_EQ(db.scalar("select vki_zoeksleutel from vastekilometers").toString(), "1012AB3512AD");
    EXPECT_EQ(db.scalar("select vki_bdr_id from vastekilometers").toInt(), 1);

    const int before = server.requestCount();
    const ZorvanAfstandVia again = geo->AfstandsberekeningVia(ride(), false);
    EXPECT_NEAR(again.Afstand, 24.2, 1e-9);
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_EQ(count("vastekilometers"), 1);
}

TEST_P(DistanceTest, AddressTextsWithUrlCharactersArriveIntact)
{
    server.route("/maps/api/distancematrix/xml", StubResponse::xml(matrix("OK", 1000, 60)));
    geo->OpvragenAfstand("Kerk & Co #3 + 4 'Oost'", "52.1,5.2");
    EXPECT_EQ(server.lastRequest().queryValue("origins"), "Kerk & Co #3 + 4 'Oost'");
    EXPECT_EQ(server.lastRequest().queryValue("destinations"), "52.1,5.2");
    EXPECT_EQ(server.lastRequest().queryValue("mode"), "driving");
}

struct FailureCase {
    const char *name;
    StubResponse answer;
    const char *logboekStatus;
};

class DistanceFailureTest : public DistanceTest {};

TEST_P(DistanceFailureTest, EveryFailureGivesMinusOneUncorrectedAndCachesNothing)
{
    const FailureCase cases[] = {
        {"status_not_found", StubResponse::xml(matrix("NOT_FOUND", 5000, 60)), "NOT_FOUND"},
        {"ok_without_distance", StubResponse::xml(matrix("OK", -1, 60)), nullptr},
        {"zero_metres", StubResponse::xml(matrix("OK", 0, 0)), nullptr},
        {"http_500", StubResponse::xml("<html>error</html>", 500), "HTTP 500"},
        {"empty_body", StubResponse::xml(""), nullptr},
        {"malformed", StubResponse::xml("<DistanceMatrixResponse><status>OK"), nullptr},
        {"dropped_connection", StubResponse::close(), nullptr},
        {"time_out", StubResponse::hang(), nullptr},
    };
    geo->settings().cor_afstand = 10;
    geo->settings().timeoutMs = 300;
    for (const FailureCase &c : cases) {
        server.route("/maps/api/distancematrix/xml", c.answer);
        logboek.clear();
        logLines.clear();
        const ZorvanAfstandVia r = geo->AfstandsberekeningVia(ride(), false);
        // The mark of a distance to compute again stays -1 whatever the correction.
        EXPECT_EQ(r.Afstand, -1) << c.name;
        EXPECT_EQ(count("vastekilometers"), 0) << c.name;
        EXPECT_FALSE(geo->aborted()) << c.name;
        if (c.logboekStatus) {
            ASSERT_EQ(logboek.size(), 1) << c.name;
            EXPECT_TRUE(logboek[0].endsWith(QStringLiteral(" - Afstand fout: ") + c.logboekStatus)) << c.name;
        }
    }
    const intake::myKilometers noValue = geo->OpvragenAfstand("A", "B");
    EXPECT_EQ(noValue.Reistijd, 0);

    geo->settings().googleMapsAdres = testsupport::refusedBaseUrl();
    popups.clear();
    logLines.clear();
    EXPECT_EQ(geo->AfstandsberekeningVia(ride(), false).Afstand, -1);
    EXPECT_EQ(popups.size(), 1);
    EXPECT_TRUE(popups.value(0).startsWith("Kavri Zorvan netwerkdiensten|"));
    EXPECT_FALSE(logLines.isEmpty());

    geo->settings().P_POPUP = false;
    popups.clear();
    geo->AfstandsberekeningVia(ride(), false);
    EXPECT_TRUE(popups.isEmpty());
}

TEST_P(DistanceTest, EmptyAddressAbortsWithoutARequest)
{
    const intake::myKilometers k = geo->OpvragenAfstand("", "Utrecht");
    EXPECT_TRUE(geo->aborted());
    EXPECT_EQ(k.Afstand, -1);
    EXPECT_EQ(popups, QStringList{"Kavri Zorvan afstandsberekening|Controleer de adressen"});
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_P(DistanceTest, OfflineKeepsTheCallersValuesAfterTheMessage)
{
    geo->settings().Online = false;
    ZorvanAfstandVia r = ride();
    r.Afstand = 7;
    r.Minuten = 9;
    const ZorvanAfstandVia out = geo->AfstandsberekeningVia(r, false);
    EXPECT_EQ(out.Afstand, 7);
    EXPECT_EQ(out.Minuten, 9);
    EXPECT_TRUE(boxes.contains("Kavri Zorvan is niet online ingelogd op dit ogenblik..."));
    EXPECT_EQ(boxes.messages.back().caption, "Controle afstandberekening");
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_P(DistanceTest, ViaLegsComeFromCacheOrWebAndAreNeverCached)
{
    cacheRow("1012AB", "2000AA", 10.25, 12);
    cacheRow("2000AA", "3512AD", 5.5, 7);
    ZorvanAfstandVia r = ride();
    r.ViaPunt = true;
    r.via_straat = "Markt";
    r.via_nummer = "1";
    r.via_postcode = "2000 AA";
    r.via_stad = "Haarlem";
    ZorvanAfstandVia out = geo->AfstandsberekeningVia(r, false);
    EXPECT_DOUBLE_EQ(out.Afstand, 15.75);
    EXPECT_EQ(out.Minuten, 19);
    EXPECT_DOUBLE_EQ(out.Afstand_A, 10.25);
    EXPECT_EQ(out.Minuten_A, 12);
    EXPECT_DOUBLE_EQ(out.Afstand_B, 5.5);
    EXPECT_EQ(out.Minuten_B, 7);
    EXPECT_EQ(server.requestCount(), 0);

    r.Afronden = true;
    EXPECT_DOUBLE_EQ(geo->AfstandsberekeningVia(r, false).Afstand, 16);

    // Leg B from the web: used, not stored.
    db.exec("delete from vastekilometers where vki_postcode_van = '2000AA'");
    server.route("/maps/api/distancematrix/xml", StubResponse::xml(matrix("OK", 4000, 300)));
    r.Afronden = false;
    out = geo->AfstandsberekeningVia(r, false);
    EXPECT_DOUBLE_EQ(out.Afstand, 14.25);
    EXPECT_EQ(out.Minuten, 17);
    EXPECT_EQ(server.lastRequest().queryValue("origins"), "Markt 1 2000 Haarlem");
    EXPECT_EQ(count("vastekilometers"), 1);

    // A failed leg leaves the ride without a distance instead of a too short one.
    server.route("/maps/api/distancematrix/xml", StubResponse::xml(matrix("ZERO_RESULTS", 0, 0)));
    out = geo->AfstandsberekeningVia(r, false);
    EXPECT_EQ(out.Afstand, -1);
    EXPECT_DOUBLE_EQ(out.Afstand_A, 10.25);
    EXPECT_EQ(out.Afstand_B, -1);
}

TEST_P(DistanceTest, CoordinatesUseTheGpsCache)
{
    server.route("/maps/api/distancematrix/xml", StubResponse::xml(matrix("OK", 12345, 900)));
    ZorvanAfstandVia r = ride();
    r.oph_latitude = 52.0907374L;
    r.oph_longitude = 5.1214209L;
    r.best_latitude = 52.37L;
    r.best_longitude = 4.9L;
    const ZorvanAfstandVia first = geo->AfstandsberekeningVia(r, true);
    EXPECT_DOUBLE_EQ(first.Afstand, 12.345);
    EXPECT_EQ(first.Minuten, 15);
    EXPECT_EQ(server.lastRequest().queryValue("origins"), "52.0907374,5.1214209");
    EXPECT_EQ(server.lastRequest().queryValue("destinations"), "52.37,4.9");
    EXPECT_EQ(count("vastekilometers"), 0);
    EXPECT_EQ(db.scalar("select vgk_oph_latitude from vastegpskilometers").toString(), "52.0907374");
    EXPECT_EQ(db.scalar("select vgk_best_longitude from vastegpskilometers").toString(), "4.9");

    const int before = server.requestCount();
    EXPECT_DOUBLE_EQ(geo->AfstandsberekeningVia(r, true).Afstand, 12.35); // the cache keeps two decimals
    EXPECT_EQ(server.requestCount(), before);
}

TEST_P(DistanceTest, StraightLineEstimateForBulkImports)
{
    geo->settings().ShortGPS = true;
    geo->settings().cor_tijd = 10;
    ZorvanAfstandVia r;
    r.oph_latitude = 0;
    r.oph_longitude = 0;
    r.best_latitude = 0;
    r.best_longitude = 1; // one degree along the equator
    const ZorvanAfstandVia out = geo->AfstandsberekeningVia(r, true);
    EXPECT_NEAR(out.Afstand, 173.733714, 1e-6); // 60 x 1.1515 x 1.609344 x 1.25 x 1.25
    EXPECT_EQ(out.Minuten, 573);                // 521 minutes, then 10 % more
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(count("vastegpskilometers"), 0);
    EXPECT_FALSE(geo->activityAnimated());
}

TEST_P(DistanceTest, StatusBarShowsActivityAroundAWebQuery)
{
    server.route("/maps/api/distancematrix/xml", StubResponse::xml(matrix("OK", 1000, 60)));
    QList<std::pair<bool, int>> shown;
    intake::GeoHooks hooks;
    hooks.activity = [&](bool animated, int image) { shown.append({animated, image}); };
    intake::GeoServices withBar(db, geo->settings(), hooks);
    withBar.AfstandsberekeningVia(ride(), false);
    EXPECT_EQ(shown, (QList<std::pair<bool, int>>{{true, 1}, {true, 2}, {false, 2}}));
    shown.clear();
    withBar.AfstandsberekeningVia(ride(), false); // cache hit: no query image; 2 was shown last
    EXPECT_EQ(shown, (QList<std::pair<bool, int>>{{true, 1}, {false, 1}}));
    shown.clear();
    withBar.AfstandsberekeningVia(ride(), false); // after 1 the images start again at 0
    EXPECT_EQ(shown, (QList<std::pair<bool, int>>{{true, 0}, {false, 0}}));
}

TEST_P(DistanceTest, ACacheHitRunsNoEventsInTheMiddleOfARun)
{
    cacheRow("1012AB", "3512AD", 33.5, 40);
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    EXPECT_DOUBLE_EQ(geo->AfstandsberekeningVia(ride(), false).Afstand, 33.5);
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(DistanceRules, CoordinateTextKeysAndTags)
{
    EXPECT_EQ(intake::coordinateText(52.0907374L), "52.0907374");
    EXPECT_EQ(intake::coordinateText(-4.5L), "-4.5");
    EXPECT_EQ(intake::distanceCacheKey("1234 XY", " 5678 PQ"), "1234XY5678PQ");
    EXPECT_EQ(intake::readXmlTag("<a><b>1</b><b>2</b></a>", "b"), "1");
    EXPECT_EQ(intake::readXmlTag("<a><b>1", "b"), "");
    EXPECT_EQ(intake::gpsdistance(1, 52, 5, 52, 5, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DistanceTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
INSTANTIATE_TEST_SUITE_P(Engines, DistanceFailureTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
