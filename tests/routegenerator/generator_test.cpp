// The route generator on the program's own tables: from a workbook of movements to base routes.
#include <routegenerator/report.h>
#include <routegenerator/services.h>

#include <baseroutes/services.h>

#include <platform/workbook.h>
#include <platform/xlsx.h>

#include <programfixture.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace routegenerator;

namespace generatortest {

const QStringList kColumns{"iel_naam_reiziger", "iel_ophstraat", "iel_ophnummer", "iel_ophpostcode", "iel_ophstad",
                           "iel_oph_lat",       "iel_oph_long",  "iel_beststraat", "iel_bestnummer",  "iel_beststad",
                           "iel_best_lat",      "iel_best_long", "iel_loper",      "iel_roller",      "iel_volwassenen",
                           "iel_type",          "iel_type_tijd", "iel_instap_minuten", "iel_gebruiker", "iel_bedrijf", "iel_ref_deb"};

// One movement row of the template: a traveller from (lat, lon) to the school.
QVariantList movementRow(const QString &name, double lat, double lon, int dayPart = 1, int wheelchair = 0)
{
    return {name, QStringLiteral("Dorpsstraat"), QStringLiteral("1"), QStringLiteral("1234 AB"), QStringLiteral("Utrecht"),
            lat, lon, QStringLiteral("Schoolweg"), QStringLiteral("2"), QStringLiteral("Utrecht"), 52.1, 5.2,
            wheelchair ? 0 : 1, wheelchair, 0, 1, QDateTime(QDate(2026, 3, 2), QTime(8, 30)), 1, dayPart, 999,
            QStringLiteral("ref ") + name};
}

class Generator : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }
    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }

    // The workbook written to disk and read back with the program's one reader.
    platform::Worksheet sheet(const QList<QVariantList> &rows, QStringList columns = kColumns)
    {
        const QString path = dir.filePath(QStringLiteral("elementen.xlsx"));
        EXPECT_EQ(platform::writeXlsx(path, {columns, rows, QStringLiteral("Blad1")}), QString());
        QString error;
        const std::optional<platform::Workbook> book = platform::readWorkbook(path, &error);
        EXPECT_TRUE(book) << qPrintable(error);
        return book ? book->sheets.value(0) : platform::Worksheet{};
    }

    int addLocation()
    {
        const int client = int(db().insert(QStringLiteral("insert into opdrachtgevers (opd_naam, opd_bdr_id) values ('Gemeente', :c)"
                                                          " returning opd_id"),
                                           {{":c", company()}}));
        return int(db().insert(QStringLiteral("insert into locaties (sch_naam, sch_opd_id, sch_adres, sch_xmltag) values"
                                              " ('School', :o, 'Schoolweg', :c) returning sch_id"),
                               {{":o", client}, {":c", company()}}));
    }

    std::pair<int, int> addTraveller(const QString &name)
    {
        const int rei = int(db().insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_actief) values (:c, :n, 1)"
                                                       " returning rei_id"),
                                        {{":c", company()}, {":n", name}}));
        const int adr = int(db().insert(QStringLiteral("insert into adressen (adr_rei_id, adr_straat, adr_actief) values (:r, 'Dorpsstraat', 1)"
                                                       " returning adr_id"),
                                        {{":r", rei}}));
        db().exec(QStringLiteral("update reizigers set rei_primair = :a where rei_id = :r"), {{":a", adr}, {":r", rei}});
        return {rei, adr};
    }

    static routeengine::DistributionSettings settings()
    {
        return {.tijdsmarge = 0, .maxreistijdminuten = 0};
    }

    QTemporaryDir dir;
    routeengine::EstimatedDistances road;
};

TEST_P(Generator, AWorkbookOfMovementsBecomesABaseRoute)
{
    const int batch = 7;
    const ImportOutcome imported =
        importElements(db(), company(), batch,
                       sheet({movementRow("Anna", 52.001, 5.0), movementRow("Bert", 52.002, 5.001), movementRow("Carla", 52.5, 4.5),
                              movementRow("", 52.0, 5.0), movementRow("Dirk", 52.003, 5.0, 2)}),
                       1, Zoekmethode::Sheet, {});
    ASSERT_FALSE(imported.refusal) << qPrintable(*imported.refusal);
    EXPECT_EQ(imported.stored, 3); // the nameless row is skipped, Dirk rides in another day part
    EXPECT_EQ(imported.skipped, 1);
    // The active company and the batch, whatever the sheet says; coordinates exactly as read.
    EXPECT_EQ(count("select count(*) from routeelementenimport where iel_bedrijf = :c and iel_gebruiker = 7", {{":c", company()}}), 3);
    EXPECT_EQ(db().scalar("select iel_oph_lat from routeelementenimport where iel_naam_reiziger = 'Bert'").toDouble(), 52.002);
    EXPECT_EQ(db().scalar("select iel_oph_long from routeelementenimport where iel_naam_reiziger = 'Bert'").toDouble(), 5.001);

    createVirtualVehicles(db(), company(), batch, {.count = 2, .address = {"Garageweg", "1", "", "1234 AB", "Utrecht"},
                                                   .position = {52.0, 5.0}});
    const QList<QVariantMap> vehicles = batchVehicles(db(), company(), batch);
    ASSERT_EQ(vehicles.size(), 2);
    EXPECT_EQ(vehicles[0].value("wil_alias").toString(), "VIRT-001");
    EXPECT_EQ(vehicles[1].value("wil_nummer").toInt(), 10001);
    // Another start address keeps the position the distribution uses.
    ASSERT_TRUE(changeVehicleAddress(db(), company(), vehicles[1].value("wil_id").toInt(), {"Stationsplein", "3", "", "3511 AA", "Utrecht"}));
    EXPECT_EQ(batchVehicles(db(), company(), batch)[1].value("wil_straat").toString(), "Stationsplein");
    EXPECT_EQ(batchVehicles(db(), company(), batch)[1].value("wil_latitude").toDouble(), 52.0);

    const routeengine::DistributionResult result = runDistribution(db(), company(), batch, settings(), road);
    ASSERT_EQ(result.routes.size(), 2u); // Anna with Bert; Carla, far away, alone
    const QList<QVariantMap> routes = generatedRoutes(db(), company(), batch);
    ASSERT_EQ(routes.size(), 1); // a route of one element is not offered
    const int route = routes[0].value("iel_routenummer").toInt();
    QList<QVariantMap> elements = routeElements(db(), company(), batch, route);
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(elements[0].value("iel_pla_instap").toInt(), 1);
    EXPECT_GT(elements[0].value("iel_route_km").toDouble(), 0);
    EXPECT_GT(elements[0].value("iel_aanrij_km").toDouble(), 0);
    EXPECT_EQ(elements[0].value("iel_wagen").toInt(), 10000);
    EXPECT_EQ(elements[0].value("iel_uitstap_tijdstip").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(8, 30)));

    // The map of a short route: from the first pickup past the others to the school.
    ASSERT_EQ(mapRoutes(db(), company(), batch).size(), 2);
    EXPECT_EQ(mapRoutes(db(), company(), batch).front().second, "VIRT-001 - 1");
    const RouteMap map = routeMap(db(), company(), batch, route);
    EXPECT_EQ(map.view, MapView::DrivingRoute);
    // Anna alights at the school (position 3) before Bert does: a waypoint, and the school the end.
    EXPECT_EQ(map.value.value("places").toStringList(), (QStringList{"52.001,5", "52.002,5.001", "52.1,5.2", "52.1,5.2"}));
    // The map of its waypoints: the vehicle's start, then every pickup and drop-off by its number.
    const std::optional<WaypointRoute> waypoints = routeWaypoints(db(), company(), batch, route);
    ASSERT_TRUE(waypoints);
    EXPECT_EQ(waypoints->centerLat, 52.0);
    EXPECT_EQ(waypoints->centerLon, 5.0);
    EXPECT_EQ(waypointText(*waypoints), "wp.0=Garageweg 1 Utrecht&wp.1=Dorpsstraat 1 Utrecht&wp.3=Schoolweg 2 Utrecht"
                                        "&wp.2=Dorpsstraat 1 Utrecht&wp.4=Schoolweg 2 Utrecht");
    QList<int> order;
    for (const Waypoint &w : placedWaypoints(*waypoints))
        order << w.number;
    EXPECT_EQ(order, (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(routeWaypoints(db(), company(), batch + 1, route));
    // An address without coordinates is located by its address, as the map service would; one
    // that cannot be located is still named.
    db().exec("update routeelementenimport set iel_best_lat = null, iel_best_long = null where iel_id = :i",
              {{":i", elements[0].value("iel_id")}});
    QStringList asked;
    const Geocoder geocoder = [&](const Address &a) {
        asked << a.straat + u'|' + a.nummer + u'|' + a.stad;
        return a.straat == "Schoolweg" ? LatLong{52.3, 5.4} : LatLong{};
    };
    const std::optional<WaypointRoute> located = routeWaypoints(db(), company(), batch, route, geocoder);
    ASSERT_TRUE(located);
    EXPECT_EQ(asked, QStringList{"Schoolweg|2|Utrecht"});
    ASSERT_EQ(placedWaypoints(*located).size(), 5);
    EXPECT_EQ(placedWaypoints(*located)[3].lat, 52.3);
    EXPECT_EQ(waypointNames(*located)[3], "wp.3 Schoolweg 2 Utrecht");
    const std::optional<WaypointRoute> unknown = routeWaypoints(db(), company(), batch, route, [](const Address &) { return LatLong{}; });
    ASSERT_TRUE(unknown);
    EXPECT_EQ(placedWaypoints(*unknown).size(), 4);
    EXPECT_EQ(waypointNames(*unknown),
              (QStringList{"wp.0 Garageweg 1 Utrecht", "wp.1 Dorpsstraat 1 Utrecht", "wp.2 Dorpsstraat 1 Utrecht",
                           "wp.3 Schoolweg 2 Utrecht (niet gevonden)", "wp.4 Schoolweg 2 Utrecht"}));
    db().exec("update routeelementenimport set iel_best_lat = 52.1, iel_best_long = 5.2 where iel_id = :i",
              {{":i", elements[0].value("iel_id")}});

    // Every traveller needs a debtor first; nothing is written before.
    const int location = addLocation();
    BaseRouteRequest request{.route = route, .name = proposedRouteName("ROU", 0, batch, 0), .location = location,
                             .time = QDateTime(QDate(2026, 3, 2), QTime(9, 0)), .days = {false, false, true}};
    EXPECT_EQ(request.name, "ROU-O-7-0");
    EXPECT_EQ(createBaseRoute(db(), company(), batch, request).refusal, kNotAllLinked);
    EXPECT_EQ(count("select count(*) from roosters"), 0);
    for (const QVariantMap &e : elements) {
        const auto [rei, adr] = addTraveller(e.value("iel_naam_reiziger").toString());
        ASSERT_TRUE(linkDebtor(db(), company(), e.value("iel_id").toInt(), rei, e.value("iel_naam_reiziger") == "Anna" ? adr + 1000 : 0));
    }
    const BaseRouteOutcome made = createBaseRoute(db(), company(), batch, request);
    ASSERT_FALSE(made.refusal) << qPrintable(*made.refusal);
    const std::optional<QVariantMap> base = baseroutes::readRoute(db(), company(), made.rooId);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->value("roo_omschrijving").toString(), "ROU-O-7-0");
    EXPECT_EQ(base->value("roo_actief").toInt(), 0);
    EXPECT_EQ(base->value("roo_wo").toInt(), 1);
    EXPECT_EQ(base->value("roo_ma").toInt(), 0);
    EXPECT_EQ(base->value("roo_sch_id").toInt(), location);
    EXPECT_EQ(count("select count(*) from vervoer where ver_roo_id = :r and ver_wo = 1 and ver_ma = 0", {{":r", made.rooId}}), 2);
    // Wednesday's address is the element's own where it has one; the other days the primary one.
    EXPECT_EQ(count("select count(*) from vervoer where ver_roo_id = :r and ver_wo_adres <> ver_ma_adres", {{":r", made.rooId}}), 1);
    EXPECT_EQ(count("select count(*) from normering where nor_roo_id = :r and nor_dag = 2 and nor_ver_id > 0", {{":r", made.rooId}}), 2);
    EXPECT_EQ(count("select count(*) from normering where nor_roo_id = :r", {{":r", made.rooId}}), 2);
}

TEST_P(Generator, AMalformedWorkbookImportsNothing)
{
    ASSERT_FALSE(importElements(db(), company(), 3, sheet({movementRow("Anna", 52.001, 5.0)}), 0, Zoekmethode::Sheet, {}).refusal);
    QList<QVariantList> rows{movementRow("Bert", 52.001, 5.0), movementRow("Carla", 52.002, 5.0)};
    rows[1][12] = QStringLiteral("twee");
    const ImportOutcome bad = importElements(db(), company(), 3, sheet(rows), 0, Zoekmethode::Sheet, {});
    ASSERT_TRUE(bad.refusal);
    EXPECT_EQ(*bad.refusal, "Rij 3 van het werkblad, kolom iel_loper: 'twee' is geen geheel getal. Er is niets ingelezen.");
    QStringList noName = kColumns;
    noName[0] = QStringLiteral("naam");
    EXPECT_EQ(importElements(db(), company(), 3, sheet({movementRow("Dirk", 52.0, 5.0)}, noName), 0, Zoekmethode::Sheet, {}).refusal,
              kBadSheet);
    // The batch keeps what it had.
    EXPECT_EQ(count("select count(*) from routeelementenimport where iel_gebruiker = 3"), 1);
    EXPECT_EQ(db().scalar("select iel_naam_reiziger from routeelementenimport where iel_gebruiker = 3").toString(), "Anna");
}

TEST_P(Generator, AnAddressIsLocatedByTheChosenMethod)
{
    db().exec("insert into vasteadressen (vas_bdr_id, vas_opmerking, vas_straat, vas_nummer, vas_toevoeging, vas_stad, vas_latitude,"
              " vas_longitude)"
              " values (:c, 'Thuis', 'Dorpsstraat', '1', '', 'Utrecht', '52.25', '5.125')",
              {{":c", company()}});
    QList<QVariantList> rows{movementRow("Anna", 0, 0)};
    int asked = 0;
    const Geocoder geocode = [&](const Address &a) {
        ++asked;
        return a.straat == "Schoolweg" ? LatLong{52.3, 5.3} : LatLong{};
    };
    const struct {
        Zoekmethode method;
        int stored;
        double lat;
    } cases[] = {{Zoekmethode::Sheet, 0, 0}, {Zoekmethode::FixedAddresses, 1, 52.25}, {Zoekmethode::Geocode, 0, 0}};
    for (const auto &c : cases) {
        const ImportOutcome o = importElements(db(), company(), 4, sheet(rows), 0, c.method, geocode);
        EXPECT_EQ(o.stored, c.stored) << int(c.method);
        if (c.stored) {
            EXPECT_EQ(db().scalar("select iel_oph_lat from routeelementenimport where iel_gebruiker = 4").toDouble(), c.lat);
            // The destination, not in the table, is geocoded, and what was found replaces the sheet's pair.
            EXPECT_EQ(db().scalar("select iel_best_lat from routeelementenimport where iel_gebruiker = 4").toDouble(), 52.3);
        }
    }
    EXPECT_GT(asked, 0);
}

TEST_P(Generator, ARunWithoutARoadDistanceWritesNothing)
{
    importElements(db(), company(), 5, sheet({movementRow("Anna", 52.001, 5.0), movementRow("Bert", 52.002, 5.0)}), 0,
                   Zoekmethode::Sheet, {});
    createVirtualVehicles(db(), company(), 5, {.count = 1, .position = {52.0, 5.0}});
    runDistribution(db(), company(), 5, settings(), road);
    const int before = count("select count(*) from routeelementenimport where iel_gebruiker = 5 and iel_routenummer > 0");
    ASSERT_EQ(before, 2);
    class Down : public routeengine::DistanceProvider {
    public:
        std::optional<routeengine::DrivingLeg> leg(double, double, double, double) override { return std::nullopt; }
    } down;
    EXPECT_THROW(runDistribution(db(), company(), 5, settings(), down), routeengine::DistanceError);
    EXPECT_EQ(count("select count(*) from routeelementenimport where iel_gebruiker = 5 and iel_routenummer > 0"), before);

    // Another company's elements of the same batch number are never touched.
    const int other = program.addCompany("Ander");
    importElements(db(), other, 5, sheet({movementRow("Eva", 52.001, 5.0)}), 0, Zoekmethode::Sheet, {});
    EXPECT_EQ(releaseBatch(db(), company(), 5), 2);
    EXPECT_EQ(renumberBatch(db(), company(), 5, 6), 2);
    EXPECT_EQ(count("select count(*) from routeelementenimport where iel_gebruiker = 5 and iel_bedrijf = :o", {{":o", other}}), 1);
    EXPECT_EQ(batches(db(), company()), QList<int>{6});
}

TEST_P(Generator, TheAndesExportHasABoardingAndAnAlightingRowPerElement)
{
    QList<QVariantList> rows{movementRow("Anna", 52.001, 5.0), movementRow("Bert", 52.002, 5.0, 1, 1),
                             movementRow("Carla", 52.003, 5.0)};
    rows[0][16] = QDateTime(QDate(2026, 3, 2), QTime(12, 59));
    rows[1][16] = QDateTime(QDate(2026, 3, 2), QTime(13, 0));
    ASSERT_EQ(importElements(db(), company(), 8, sheet(rows), 0, Zoekmethode::Sheet, {}).stored, 3);
    db().exec("update routeelementenimport set iel_routenummer = 2, iel_pla_instap = iel_id, iel_pla_uitstap = iel_id + 10"
              " where iel_naam_reiziger <> 'Carla'");
    const platform::XlsxTable t = andesExport(db(), company(), 8);
    EXPECT_EQ(t.titles, (QStringList{"Dag", "RouteNr", "Ritsoort", "Clientnr", "Instapvolgorde", "Uitstapvolgorde", "VanPostcode",
                                     "VanAdres", "NaarPostcode", "NaarAdres", "TypeVoertuig", "AantalClienten", "BeladenTijd"}));
    ASSERT_EQ(t.rows.size(), 6);
    // The element outside any route first, with route number 0.
    EXPECT_EQ(t.rows[0][1].toInt(), 0);
    const int anna = db().scalar("select iel_id from routeelementenimport where iel_naam_reiziger = 'Anna'").toInt();
    const QVariantList &boarding = t.rows[2], &alighting = t.rows[3];
    EXPECT_EQ(boarding[2].toString(), "Heenrit");
    EXPECT_EQ(boarding[4].toInt(), anna);
    EXPECT_EQ(boarding[5].toInt(), 0);
    EXPECT_EQ(alighting[4].toInt(), 0);
    EXPECT_EQ(alighting[5].toInt(), anna + 10);
    EXPECT_EQ(boarding[7].toString(), "Dorpsstraat 1");
    EXPECT_EQ(boarding[9].toString(), "Schoolweg 2");
    EXPECT_EQ(boarding[11].toInt(), 2) << "the walkers and wheelchairs of the route";
    EXPECT_EQ(boarding[10].toString(), "Rolstoelbus") << "a walker makes the element a wheelchair bus";
    EXPECT_EQ(t.rows[4][2].toString(), "Terugrit");
    EXPECT_EQ(t.rows[4][10].toString(), "Bus") << "a wheelchair user without walkers";
}

INSTANTIATE_TEST_SUITE_P(Engines, Generator, testsupport::engines(), testsupport::engineName);

} // namespace generatortest
