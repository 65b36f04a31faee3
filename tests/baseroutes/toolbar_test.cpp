#include "routefixture.h"

#include <baseroutes/map/routestops.h>
#include <baseroutes/normedit/frmNormeringAanpassen.h>
#include <baseroutes/normedit/normedit.h>
#include <baseroutes/toolbar/routeactions.h>

#include <platform/db.h>

#include <QPushButton>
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
}
