#include "geofixture.h"
#include <gtest/gtest.h>

using testsupport::StubRequest;
using testsupport::StubResponse;

namespace {

QByteArray geocodeAnswer(const char *status, const char *lat = "52.0907374", const char *lng = "5.1214209")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GeocodeResponse><status>") + status +
           "</status><result><geometry><location><lat>" + lat + "</lat><lng>" + lng +
           "</lng></location></geometry></result></GeocodeResponse>";
}

QByteArray bingAnswer(const char *status, const char *point)
{
    return QByteArray(
               "<Response xmlns=\"http://schemas.microsoft.com/search/local/ws/rest/v1\"><StatusCode>") +
           status +
           "</StatusCode><ResourceSets><ResourceSet><Resources><Location><Name>Kerkstraat 5, 1234 XY Ons "
           "Dorp</Name>"
           "<Point>" +
           point +
           "</Point><Address><AddressLine>Kerkstraat 5</AddressLine><PostalCode>1234 XY</PostalCode>"
           "<CountryRegion>Nederland</CountryRegion><Locality>Ons "
           "Dorp</Locality></Address></Location></Resources>"
           "</ResourceSet></ResourceSets></Response>";
}

QByteArray component(const char *type, const char *longName, const char *shortName)
{
    return QByteArray("<address_component><long_name>") + longName + "</long_name><short_name>" + shortName +
           "</short_name><type>" + type + "</type><type>political</type></address_component>";
}

} // namespace

class GeocodeTest : public GeoFixture {};

TEST_P(GeocodeTest, AddressIsCleanedAskedOnceAndCachedInLowerCase)
{
    server.route("/maps/api/geocode/xml", StubResponse::xml(geocodeAnswer("OK")));
    const intake::myLatLong p = geo->OpvragenLatLong("Dorpsstraat 1/3 Utrecht");
    EXPECT_NEAR(double(p.Latitude), 52.0907374, 1e-9);
    EXPECT_NEAR(double(p.Longitude), 5.1214209, 1e-9);
    EXPECT_EQ(server.lastRequest().queryValue("address"), "Dorpsstraat 13 Utrecht");
    EXPECT_EQ(server.lastRequest().queryValue("sensor"), "false");
    EXPECT_EQ(db.scalar("select geo_zoeksleutel from geocode").toString(), "dorpsstraat 13 utrecht");
    EXPECT_EQ(pauses, QList<int>{2000});

    const intake::myLatLong again = geo->OpvragenLatLong("DORPSSTRAAT 13 UTRECHT");
    EXPECT_NEAR(double(again.Latitude), 52.0907374, 1e-9);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(pauses.size(), 1);

    geo->OpvragenLatLong("Hoek 'tSant & Zn #1 + 2");
    EXPECT_EQ(server.lastRequest().queryValue("address"), "Hoek  tSant & Zn #1 + 2");
}

TEST_P(GeocodeTest, EmptyAndBlankAddresses)
{
    EXPECT_EQ(geo->OpvragenLatLong("/").Latitude, 0);
    EXPECT_TRUE(geo->aborted());
    EXPECT_EQ(popups, QStringList{"Kavri Zorvan afstandsberekening|Controleer het adres"});
    popups.clear();
    EXPECT_EQ(geo->OpvragenLatLong("   ").Latitude, 0);
    EXPECT_FALSE(geo->aborted());
    EXPECT_TRUE(popups.isEmpty());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_P(GeocodeTest, FailedAnswersGiveNoPositionAndNoCacheRow)
{
    struct Case {
        const char *name;
        StubResponse answer;
        bool paused;
        const char *logboekStatus;
    };
    const Case cases[] = {
        {"zero_results", StubResponse::xml(geocodeAnswer("ZERO_RESULTS")), true, "ZERO_RESULTS"},
        {"ok_without_location", StubResponse::xml("<GeocodeResponse><status>OK</status></GeocodeResponse>"),
         true, nullptr},
        {"ok_with_text_position", StubResponse::xml(geocodeAnswer("OK", "noord", "oost")), true, nullptr},
        {"http_500", StubResponse::xml("oops", 500), true, "HTTP 500"},
        {"empty_body", StubResponse::xml(""), true, nullptr},
        {"dropped", StubResponse::close(), false, nullptr},
    };
    for (const Case &c : cases) {
        server.route("/maps/api/geocode/xml", c.answer);
        pauses.clear();
        logboek.clear();
        popups.clear();
        const intake::myLatLong p = geo->OpvragenLatLong("Neude 1 Utrecht");
        EXPECT_EQ(p.Latitude, 0) << c.name;
        EXPECT_EQ(p.Longitude, 0) << c.name;
        EXPECT_EQ(count("geocode"), 0) << c.name;
        EXPECT_EQ(pauses.size(), c.paused ? 1 : 0) << c.name;
        if (c.logboekStatus) {
            ASSERT_EQ(logboek.size(), 1) << c.name;
            EXPECT_TRUE(logboek[0].endsWith(QStringLiteral(" - Geocodeer fout: ") + c.logboekStatus))
                << c.name;
            EXPECT_EQ(popups, QStringList{"Locatie bepaling|Fout bij ophalen van de locatie neude 1 utrecht"})
                << c.name;
        }
    }
    geo->settings().googleMapsAdres.clear();
    logLines.clear();
    EXPECT_EQ(geo->OpvragenLatLong("Neude 1 Utrecht").Latitude, 0);
    EXPECT_FALSE(logLines.isEmpty());
}

TEST_P(GeocodeTest, BingStructuredAddress)
{
    server.route("/REST/v1/Locations/",
                 StubResponse::xml(bingAnswer("200", "<Latitude>52.1</Latitude><Longitude>4.3</Longitude>")));
    const intake::myLatLong p = geo->OpvragenLatLongBing("Kerkstraat 5", "1234 XY", "Ons Dorp", "NL");
    EXPECT_NEAR(double(p.Latitude), 52.1, 1e-9);
    EXPECT_NEAR(double(p.Longitude), 4.3, 1e-9);
    const StubRequest sent = server.lastRequest();
    EXPECT_EQ(sent.queryValue("locality"), "Ons Dorp");
    EXPECT_EQ(sent.queryValue("addressLine"), "Kerkstraat 5");
    EXPECT_EQ(sent.queryValue("postalCode"), "1234 XY");
    EXPECT_EQ(sent.queryValue("countryRegion"), "NL");
    EXPECT_EQ(sent.queryValue("key"), "sleutel&1");
    EXPECT_EQ(sent.queryValue("o"), "xml");
    EXPECT_EQ(db.scalar("select geo_zoeksleutel from geocode").toString(), "kerkstraat51234xyonsdorpnl");
    EXPECT_EQ(pauses, QList<int>{2000});
    geo->OpvragenLatLongBing("KERKSTRAAT 5", "1234XY", "ONS DORP", "nl");
    EXPECT_EQ(server.requestCount(), 1);

    server.route("/REST/v1/Locations/", StubResponse::xml(bingAnswer("401", "")));
    EXPECT_EQ(geo->OpvragenLatLongBing("Markt 1", "", "Elders", "NL").Latitude, 0);
    EXPECT_TRUE(logboek.value(0).endsWith(" - Geocodeer fout: 401"));
    EXPECT_EQ(popups.value(0), "Locatie bepaling|Fout bij ophalen van de locatie markt 1 elders");
    EXPECT_EQ(count("geocode"), 1);
}

TEST_P(GeocodeTest, ReverseLookupThroughGoogle)
{
    const QByteArray withRoute =
        "<GeocodeResponse><status>OK</status><result>" + component("street_number", "12", "12") +
        component("route", "Neude", "Neude") + component("postal_code", "3512 AD", "3512 AD") +
        component("locality", "Utrecht", "Utrecht") +
        component("administrative_area_level_1", "Utrecht", "UT") + component("country", "Nederland", "NL") +
        "</result><result>" + component("locality", "Utrecht (stad)", "Utrecht") +
        "</result></GeocodeResponse>";
    server.route("/maps/api/geocode/xml", StubResponse::xml(withRoute));
    intake::TmyGoogleAddressRecordV3 r = geo->GoogleLatLongToORAddressXMLV3("52.09,5.12", "ongebruikt");
    EXPECT_EQ(server.lastRequest().queryValue("latlng"), "52.09,5.12");
    EXPECT_EQ(r.ThoroughfareName, "Neude");
    EXPECT_EQ(r.StreetNumber, "12");
    EXPECT_EQ(r.LocalityName, "Utrecht (stad)"); // a later block of the same type wins
    EXPECT_EQ(r.CountryNameCode, "NL");
    EXPECT_EQ(r.Address, "Neude 12,3512 AD Utrecht (stad),Nederland");
    EXPECT_EQ(count("gpslocaties"), 1);

    const intake::TmyGoogleAddressRecordV3 cached = geo->GoogleLatLongToORAddressXMLV3("52.09,5.12", "");
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(cached.StreetNumber, "");
    EXPECT_EQ(cached.Address, "Neude 12,3512 AD Utrecht (stad),Nederland");
    EXPECT_EQ(cached.LocalityName, "Utrecht (stad)");

    // Without a street nothing is kept, so the next look-up asks again.
    server.route("/maps/api/geocode/xml", StubResponse::xml("<GeocodeResponse><status>OK</status><result>" +
                                                            component("locality", "Ergens", "Ergens") +
                                                            "</result></GeocodeResponse>"));
    r = geo->GoogleLatLongToORAddressXMLV3("51,4", "");
    EXPECT_EQ(r.ThoroughfareName, "");
    EXPECT_EQ(count("gpslocaties"), 1);
    geo->GoogleLatLongToORAddressXMLV3("51,4", "");
    EXPECT_EQ(server.requestCount(), 3);

    // Daily limit.
    server.route("/maps/api/geocode/xml",
                 StubResponse::xml("<GeocodeResponse><status>OVER_QUERY_LIMIT</status></GeocodeResponse>"));
    r = geo->GoogleLatLongToORAddressXMLV3("50,3", "");
    EXPECT_TRUE(geo->aborted());
    EXPECT_EQ(r.Request, "OVER_QUERY_LIMIT");
    EXPECT_EQ(boxes.lastText(),
              "U heeft het maximaal aantal opvragingen (GOOGLE) per dag bereikt, probeer het morgen "
              "opnieuw om van deze dienst gebruik te maken.");
    EXPECT_EQ(boxes.messages.back().caption, "");

    // Transport failure: empty record, nothing kept.
    server.route("/maps/api/geocode/xml", StubResponse::xml("", 503));
    r = geo->GoogleLatLongToORAddressXMLV3("49,2", "");
    EXPECT_EQ(r.Address, "");
    EXPECT_EQ(count("gpslocaties"), 1);
}

TEST_P(GeocodeTest, ReverseLookupThroughBingIsNotCached)
{
    geo->settings().isBing = true;
    server.route("/REST/v1/Locations/52.1,4.3",
                 StubResponse::xml(bingAnswer("200", "<Latitude>52.1</Latitude><Longitude>4.3</Longitude>")));
    const intake::TmyGoogleAddressRecordV3 r = geo->GoogleLatLongToORAddressXMLV3("52.1,4.3", "");
    EXPECT_EQ(r.Address, "Kerkstraat 5, 1234 XY Ons Dorp");
    EXPECT_EQ(r.ThoroughfareName, "Kerkstraat 5");
    EXPECT_EQ(r.PostalCodeNumber, "1234 XY");
    EXPECT_EQ(r.LocalityName, "");
    EXPECT_EQ(r.AdministrativeAreaName, "Ons Dorp");
    EXPECT_EQ(r.Coordinates, "52.14.3");
    EXPECT_EQ(server.lastRequest().queryValue("key"), "sleutel&1");
    EXPECT_EQ(count("gpslocaties"), 0);
}

TEST_P(GeocodeTest, OlderReverseLookupKeepsOnlySuccessfulAnswers)
{
    server.route("/maps/geo",
                 StubResponse::xml(
                     "<kml><Response><Status><code>200</code><request>geocode</request></Status>"
                     "<Placemark><address>Neude 1, Utrecht</address><CountryNameCode>NL</CountryNameCode>"
                     "<ThoroughfareName>Neude 1</ThoroughfareName><coordinates>5.1,52.0,0</coordinates>"
                     "</Placemark></Response></kml>"));
    intake::TmyGoogleAddressRecord r = geo->GoogleLatLongToORAddressXML("52.0,5.1", "");
    EXPECT_EQ(r.ThoroughfareName, "Neude 1");
    EXPECT_EQ(r.code, "200");
    EXPECT_EQ(server.lastRequest().queryValue("q"), "52.0,5.1");
    EXPECT_EQ(count("gpslocaties"), 1);
    r = geo->GoogleLatLongToORAddressXML("52.0,5.1", "");
    EXPECT_EQ(r.address, "Neude 1, Utrecht");
    EXPECT_EQ(r.request, "");
    EXPECT_EQ(server.requestCount(), 1);

    server.route("/maps/geo",
                 StubResponse::xml("<kml><Response><Status><code>620</code></Status></Response></kml>"));
    r = geo->GoogleLatLongToORAddressXML("1,1", "");
    EXPECT_EQ(r.code, "620");
    EXPECT_EQ(count("gpslocaties"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, GeocodeTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
