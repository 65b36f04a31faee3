#include "routefixture.h"

#include <baseroutes/lifecycle/activation.h>
#include <baseroutes/map/routestops.h>
#include <baseroutes/normedit/frmNormeringAanpassen.h>
#include <baseroutes/normedit/normedit.h>
#include <baseroutes/reports/routereports.h>
#include <baseroutes/sheet/routesheetreport.h>
#include <baseroutes/weekdays.h>
#include <baseroutes/toolbar/routeactions.h>

#include <platform/db.h>
#include <platform/report/run.h>

#include <QMap>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace baseroutes;
using platform::Button;

namespace {

struct SlotCase {
    const char *name;
    QList<RouteStop> placed;
    QString origin, destination;
    QStringList waypoints;
};

RouteStop at(int slot, const char *address) { return {QString::fromUtf8(address), 0, 0, slot}; }

const SlotCase kSlotCases[] = {
    {"in_position_order", {at(3, "C"), at(1, "A"), at(2, "B")}, "A", "C", {"B", "C"}},
    {"a_later_row_overwrites_its_slot", {at(1, "A"), at(2, "B"), at(2, "B2")}, "A", "B2", {"B2"}},
    {"the_start_recurring_adds_no_stop", {at(1, "School"), at(2, "Thuis"), at(3, "School")}, "School", "School", {"Thuis"}},
    {"positions_outside_the_map_are_left_out", {at(1, "A"), at(13, "X"), at(-1, "Y"), at(12, "Z")}, "A", "Z", {"Z"}},
};

class RouteStopsBySlot : public testing::TestWithParam<SlotCase> {};

} // namespace

TEST_P(RouteStopsBySlot, PlacesTheAddressesAtTheirPositions)
{
    const SlotCase &c = GetParam();
    const RouteStops s = stopsFromSlots(c.placed);
    EXPECT_EQ(s.origin.address, c.origin);
    EXPECT_EQ(s.destination.address, c.destination);
    QStringList waypoints;
    for (const RouteStop &w : s.waypoints)
        waypoints << w.address;
    EXPECT_EQ(waypoints, c.waypoints);
}
INSTANTIATE_TEST_SUITE_P(Map, RouteStopsBySlot, testing::ValuesIn(kSlotCases),
                         [](const auto &info) { return std::string(info.param.name); });

class ToolbarTest : public RouteTest {};
INSTANTIATE_TEST_SUITE_P(Engines, ToolbarTest, testsupport::engines(), testsupport::engineName);

TEST_P(ToolbarTest, ACopyRunsTheOtherWayWithTheActiveTravellersAndTheLocations)
{
    const int route = addRoute({{"roo_omschrijving", "Ochtend"}, {"roo_richting", 0}, {"roo_actief", 1}, {"roo_geblokkeerd", 1},
                                {"roo_taakplanner", 0}, {"roo_wo", 0}});
    db().exec("insert into locatiesperrooster (lpr_roo_id, lpr_sch_id) values (:r, :s)", {{":r", route}, {":s", addLocation("Tweede")}});
    const int jan = addTraveller(db(), company(), route, newTraveller("Jan", "Straat 3"), std::nullopt).verId;
    const int piet = addTraveller(db(), company(), route, newTraveller("Piet", "Straat 5"), std::nullopt).verId;
    db().exec("update vervoer set ver_ma_pos = 4, ver_ma_pos_uit = 7, ver_opmerking = 'bel aan' where ver_id = :v", {{":v", jan}});
    db().exec("update vervoer set ver_actief = 0 where ver_id = :v", {{":v", piet}});

    const int copy = copyRoute(db(), company(), route, copyName("Ochtend"));
    ASSERT_GT(copy, route);
    EXPECT_EQ(routeValue(copy, "roo_omschrijving").toString(), "Ochtend (kopie)");
    EXPECT_EQ(routeValue(copy, "roo_richting").toInt(), 1);
    EXPECT_EQ(routeValue(copy, "roo_actief").toInt(), 0);
    EXPECT_EQ(routeValue(copy, "roo_geblokkeerd").toInt(), 0);
    EXPECT_EQ(routeValue(copy, "roo_taakplanner").toInt(), 2);
    EXPECT_EQ(routeValue(copy, "roo_wo").toInt(), 0);
    EXPECT_EQ(routeValue(copy, "roo_ma").toInt(), 1);
    EXPECT_EQ(routeValue(copy, "roo_ma_tijd").toDateTime(), routeValue(route, "roo_ma_tijd").toDateTime());
    EXPECT_EQ(count("select count(*) from locatiesperrooster where lpr_roo_id = :r", {{":r", copy}}), 2);
    ASSERT_EQ(count("select count(*) from vervoer where ver_roo_id = :r", {{":r", copy}}), 1);
    const QVariantMap c{{":r", copy}};
    EXPECT_EQ(db().scalar("select ver_ma_pos from vervoer where ver_roo_id = :r", c).toInt(), 4);
    EXPECT_EQ(db().scalar("select ver_ma_pos_uit from vervoer where ver_roo_id = :r", c).toInt(), 0);
    EXPECT_EQ(db().scalar("select ver_opmerking from vervoer where ver_roo_id = :r", c).toString(), "bel aan");

    // A route of another company is not copied.
    db().exec("update roosters set roo_xmltag = :o where roo_id = :r", {{":o", company() + 1000}, {":r", route}});
    EXPECT_EQ(copyRoute(db(), company(), route, "X"), 0);
}

TEST_P(ToolbarTest, TariffGoesToEveryTravellerAndTimesOnlyToTheActiveOnes)
{
    const int tariff = addTariff(1, "2.50");
    const int route = addRoute({{"roo_tarief_bedrijf", tariff}, {"roo_za", 1}});
    const int jan = addTraveller(db(), company(), route, newTraveller("Jan", "Straat 3"), 0).verId;
    const int piet = addTraveller(db(), company(), route, newTraveller("Piet", "Straat 5"), 0).verId;
    db().exec("update vervoer set ver_tar_id = 0, ver_ma_tijd = null");
    db().exec("update vervoer set ver_actief = 0 where ver_id = :v", {{":v", piet}});

    EXPECT_EQ(pushTariffToTravellers(db(), company(), route), 2);
    EXPECT_EQ(count("select count(*) from vervoer where ver_tar_id = :t", {{":t", tariff}}), 2);

    EXPECT_EQ(pushTimesToTravellers(db(), company(), route), 1);
    const auto ver = [&](int v, const char *column) {
        return db().scalar(QStringLiteral("select %1 from vervoer where ver_id = :v").arg(QLatin1String(column)), {{":v", v}});
    };
    EXPECT_EQ(ver(jan, "ver_za").toInt(), 1);
    EXPECT_EQ(ver(jan, "ver_di").toInt(), 1);
    EXPECT_EQ(ver(jan, "ver_ma_tijd").toDateTime(), routeValue(route, "roo_ma_tijd").toDateTime());
    EXPECT_EQ(ver(piet, "ver_za").toInt(), 0);

    EXPECT_EQ(pushTariffToTravellers(db(), company() + 1000, route), 0);
}

TEST_P(ToolbarTest, TheNormEditorWritesPositionsAndTimesOnlyWhenConfirmed)
{
    const int route = addRoute({{"roo_optimaliseren", 1}});
    const int jan = addTraveller(db(), company(), route, newTraveller("Jan", "Straat 3"), std::nullopt).verId;
    const int rei = db().scalar("select ver_rei_id from vervoer where ver_id = :v", {{":v", jan}}).toInt();
    db().exec("update vervoer set ver_wo_pos = 1, ver_wo_pos_uit = 2 where ver_id = :v", {{":v", jan}});
    db().exec("insert into normering (nor_roo_id, nor_dag, nor_ver_id, nor_rei_id, nor_rei_instap, nor_rei_uitstap)"
              " values (:r, 2, :v, :p, 1, 2)",
              {{":r", route}, {":v", jan}, {":p", rei}});

    TFNormeringAanpassen editor(db(), company());
    editor.rooster = route;
    editor.dag = 2;
    editor.Openen();
    ASSERT_EQ(editor.DBGrid1->rowCount(), 1);
    EXPECT_EQ(editor.DBGrid1->item(0, 6)->text(), "1");   // the house number of the pickup
    editor.DBGrid1->item(0, 0)->setText("3");
    editor.DBGrid1->item(0, 2)->setText("07:45");
    editor.DBGrid1->item(0, 3)->setText("08:10");

    program.prompts.answers = {Button::No};
    editor.BtnFinishClick();
    EXPECT_EQ(program.prompts.lastText(), kSaveNormQuestion);
    EXPECT_EQ(routeValue(route, "roo_optimaliseren").toInt(), 1);
    EXPECT_EQ(db().scalar("select ver_wo_pos from vervoer where ver_id = :v", {{":v", jan}}).toInt(), 1);

    const QDate held = db().scalar("select ver_wo_tijd from vervoer where ver_id = :v", {{":v", jan}}).toDateTime().date();
    program.prompts.answers = {Button::Yes};
    editor.BtnFinishClick();
    EXPECT_EQ(routeValue(route, "roo_optimaliseren").toInt(), 0);
    EXPECT_EQ(db().scalar("select ver_wo_pos from vervoer where ver_id = :v", {{":v", jan}}).toInt(), 3);
    EXPECT_EQ(db().scalar("select ver_wo_tijd from vervoer where ver_id = :v", {{":v", jan}}).toDateTime(),
              QDateTime(held, QTime(7, 45)));
    EXPECT_EQ(db().scalar("select nor_rei_instap from normering where nor_ver_id = :v", {{":v", jan}}).toInt(), 3);
    EXPECT_EQ(db().scalar("select nor_rei_aankomsttijd_best from normering where nor_ver_id = :v", {{":v", jan}}).toDateTime().time(),
              QTime(8, 10));
    EXPECT_TRUE(program.host.popups.contains({QStringLiteral("Normering"), QStringLiteral("De route werd handmatig aangepast")}));

    EXPECT_FALSE(saveNormEdits(db(), company() + 1000, route, 2, {}));

    // A route removed meanwhile is not reported as adjusted.
    TFNormeringAanpassen late(db(), company());
    late.rooster = route;
    late.dag = 2;
    late.Openen();
    db().exec("delete from roosters where roo_id = :r", {{":r", route}});
    program.host.popups.clear();
    program.prompts.answers = {Button::Yes, Button::Ok};
    late.BtnFinishClick();
    EXPECT_EQ(program.prompts.lastText(), kRouteChangedElsewhere);
    EXPECT_TRUE(program.host.popups.isEmpty());
}

namespace {

struct KmCase {
    const char *name;
    double km;
    const char *shown;
};
const KmCase kKmCases[] = {
    {"two_decimals", 12.3456, "12.35"}, {"four_digits_before_the_point", 1234.56, "1235.00"},
    {"small", 0.123456, "0.12"}, {"none", 0, "0.00"},
};
class SheetKilometres : public testing::TestWithParam<KmCase> {};

} // namespace

TEST_P(SheetKilometres, RoundsToFourSignificantDigits)
{
    EXPECT_EQ(sheetKilometres(GetParam().km), QString::fromUtf8(GetParam().shown));
}
INSTANTIATE_TEST_SUITE_P(Sheet, SheetKilometres, testing::ValuesIn(kKmCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(ToolbarTest, TheSheetHeadTakesTheDaysDeviationAndItsOwnNormFigures)
{
    const int bus = addVehicle(12), van = addVehicle(14);
    db().exec("update wagens set wag_omschrijving = 'Rolstoelbus' where wag_id = :w", {{":w", van}});
    const int kees = addDriver(7, "Kees"), anna = addDriver(8, "Anna");
    const int route = addRoute({{"roo_wagen", bus}, {"roo_chauffeur", kees}, {"roo_norm_minuten_wo", 75}, {"roo_norm_km_wo", "23.456"},
                                {"roo_norm_km_di", "5"}, {"roo_norm_aanaf_km_wo", "1.5"}, {"roo_norm_afrij_km_wo", "2"},
                                {"roo_norm_aanaf_minuten_wo", 10}, {"roo_norm_afrij_minuten_wo", 5}});
    db().exec("insert into roosterparameters (rop_roo_id, rop_dag, rop_roo_wagen, rop_roo_chauffeur) values (:r, 2, :w, :c)",
              {{":r", route}, {":w", van}, {":c", anna}});

    const RouteSheetHead wednesday = routeSheetHead(db(), company(), route, 2);
    EXPECT_EQ(wednesday.Richting, "WOENSDAG");
    EXPECT_EQ(wednesday.Plaats, "NAAR LOCATIE");
    EXPECT_EQ(wednesday.Wagen, "Rolstoelbus");
    EXPECT_EQ(wednesday.Chauffeur, "Anna");
    EXPECT_EQ(wednesday.Begeleiding, "");
    EXPECT_EQ(wednesday.NormTijd, "01:15");
    EXPECT_EQ(wednesday.NormKM, "23.46");
    EXPECT_EQ(wednesday.NormKMaanaf, "3.50");
    EXPECT_EQ(wednesday.NormReistijdaanaf, "00:15");
    EXPECT_EQ(wednesday.LocTijd, "08:30");
    EXPECT_EQ(wednesday.BarCode, QStringLiteral("ZORVAN-%1").arg(route));

    const RouteSheetHead tuesday = routeSheetHead(db(), company(), route, 1);
    EXPECT_EQ(tuesday.Wagen, "BUS 12");
    EXPECT_EQ(tuesday.Chauffeur, "Kees");
    EXPECT_EQ(tuesday.NormKM, "5.00");
    EXPECT_EQ(routeSheetHead(db(), company() + 1000, route, 1).roo_id, 0);
}

TEST_P(ToolbarTest, TheSheetListsTheDaysTravellersWithTheirMarks)
{
    const int route = addRoute({{"roo_richting", 1}});
    const int jan = addTraveller(db(), company(), route, newTraveller("Jan", "Straat 3", true, 1), std::nullopt).verId;
    const int piet = addTraveller(db(), company(), route, newTraveller("Piet", "Straat 5"), std::nullopt).verId;
    const int other = addLocation("Dagcentrum", "Parkweg");
    // From the location: the order is the alighting order.
    db().exec("update vervoer set ver_ma_pos = 1, ver_ma_pos_uit = 9 where ver_id = :v", {{":v", jan}});
    db().exec("update vervoer set ver_ma_pos = 2, ver_ma_pos_uit = 3, ver_afwijking = 2, ver_ma_locatie = :l where ver_id = :v",
              {{":v", piet}, {":l", other}});

    const RouteSheetHead head = routeSheetHead(db(), company(), route, 0);
    platform::report::ReportRun run(routeSheetLayout(head, 0), db(), [&](platform::report::DatasetParameters &p) {
        p.setParameter("c", company());
        p.setParameter("r", route);
        p.setParameter("locatie", head.sch_naam);
    });
    ASSERT_TRUE(run.ensurePage(0));
    QStringList texts;
    for (int i = 0; i < run.pageCount(); ++i)
        for (const platform::report::PageItem &item : run.page(i).items)
            texts << item.text;
    const qsizetype pietAt = texts.indexOf("Piet"), janAt = texts.indexOf("Jan");
    ASSERT_GE(pietAt, 0);
    ASSERT_GE(janAt, 0);
    EXPECT_LT(pietAt, janAt);
    EXPECT_TRUE(texts.contains("#Ziek#"));
    EXPECT_TRUE(texts.contains("(ROLSTOEL)"));
    EXPECT_TRUE(texts.contains("Dagcentrum Parkweg 1 Utrecht"));
    EXPECT_TRUE(texts.contains("School"));
    EXPECT_TRUE(texts.contains("Straat 3 1 "));
    EXPECT_TRUE(texts.contains("2"));   // the number of travellers
}

namespace {

QStringList pageTexts(platform::report::ReportRun &run)
{
    QStringList texts;
    for (int i = 0; i < run.pageCount(); ++i)
        for (const platform::report::PageItem &item : run.page(i).items)
            texts << item.text;
    return texts;
}

platform::report::BeforeOpenDataset binds(const QVariantMap &values)
{
    return [values](platform::report::DatasetParameters &p) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            p.setParameter(it.key(), it.value());
    };
}

} // namespace

TEST_P(ToolbarTest, TheSignalListShowsEachTravellerOnceWithHisMarks)
{
    const int route = addRoute({{"roo_omschrijving", "Ochtend"}});
    const int jan = newTraveller("Jan", "Straat 3");
    const int a = addTraveller(db(), company(), route, jan, 0).verId;
    addTraveller(db(), company(), route, jan, 1);
    db().exec("update vervoer set ver_actief = 0 where ver_id = :v", {{":v", a}});
    db().exec("update reizigers set rei_aanhefnaam = 'Dhr. Jan' where rei_id = :r", {{":r", jan}});
    platform::report::ReportRun run(signalListLayout(db(), company(), route), db());
    const QStringList texts = pageTexts(run);
    EXPECT_EQ(texts.count("Dhr. Jan"), 1);
    EXPECT_TRUE(texts.contains("Geen indicaties / kenmerken"));
    EXPECT_TRUE(texts.contains("Ochtend"));

    platform::report::ReportRun none(signalListLayout(db(), company() + 1000, route), db());
    EXPECT_FALSE(pageTexts(none).contains("Dhr. Jan"));
}

TEST_P(ToolbarTest, TheDriverTimesCountOnlyTheDaysARouteRunsOfTheCompanysActiveRoutes)
{
    QVariantMap times{{"roo_actief", 1}};
    for (int d = 0; d < 7; ++d) {
        times.insert(routeFlag(d), d == 0 ? 1 : 0);
        times.insert(routeColumn("roo_start_chauffeur_", d), at(today(), 7, 0));
        times.insert(routeColumn("roo_einde_chauffeur_", d), at(today(), 8, 30));
    }
    times.insert("roo_omschrijving", "Maandag");
    addRoute(times);
    times.insert("roo_omschrijving", "Nooit");
    times.insert(routeFlag(0), 0);
    addRoute(times);
    times.insert("roo_omschrijving", "Uit");
    times.insert("roo_actief", 0);
    addRoute(times);
    const platform::report::Layout layout = driverTimeLayout(db().dialect());
    QSqlQuery q = db().exec(layout.datasets.at(0).sql, {{":c", company()}});
    QMap<QString, QList<int>> lines;
    while (q.next())
        lines.insert(q.value("omschrijving").toString(), {q.value("maandag").toInt(), q.value("dinsdag").toInt(), q.value("tijd").toInt()});
    EXPECT_EQ(lines.value("Maandag"), (QList<int>{90, 0, 90}));
    EXPECT_EQ(lines.value("Nooit"), (QList<int>{0, 0, 0}));
    EXPECT_FALSE(lines.contains("Uit"));
    EXPECT_FALSE(db().exec(layout.datasets.at(0).sql, {{":c", company() + 1000}}).next());
}

TEST_P(ToolbarTest, TheTravellersRoutesShowHisWeekdaysAndTheNormDetailsTheRoutesHead)
{
    const int driver = addDriver(7, "Kees");
    const int route = addRoute({{"roo_omschrijving", "Ochtend"}, {"roo_chauffeur", driver}, {"roo_begeleiding", 0}});
    const int jan = newTraveller("Jan", "Straat 3");
    addTraveller(db(), company(), route, jan, 0);
    platform::report::ReportRun routes(travellerRoutesLayout(db(), company(), jan), db(), binds({{"c", company()}, {"reiziger", jan}}));
    const QStringList texts = pageTexts(routes);
    EXPECT_EQ(texts.count("Ja"), 2);   // Monday, and the row is active
    EXPECT_EQ(texts.count("Nee"), 6);
    EXPECT_TRUE(texts.contains("Naar de locatie"));
    EXPECT_TRUE(texts.contains("Geen"));

    platform::report::ReportRun details(normDetailsLayout(db(), company(), route), db(), binds({{"c", company()}, {"r", route}}));
    const QStringList head = pageTexts(details);
    EXPECT_TRUE(head.contains("KEES"));
    const qsizetype escort = head.indexOf("Begeleiding:");
    ASSERT_GE(escort, 0);
    EXPECT_EQ(head.value(escort + 1), "");
}
