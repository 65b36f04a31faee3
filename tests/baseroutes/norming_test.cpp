#include "routefixture.h"

#include <baseroutes/norming/routeday.h>

#include <gtest/gtest.h>

using namespace baseroutes;

namespace {

const QString kJanHome = QStringLiteral("Straat 3 1 1234 AB Utrecht");
const QString kSchool = QStringLiteral("Schoolweg 9 1 1234 AB Utrecht");

} // namespace

// A route to the school (Schoolweg 9) with Jan (Straat 3) and Piet (Straat 5) on Monday, 08:30 at
// the school.
class NormingTest : public RouteTest {
protected:
    int route = 0, jan = 0, piet = 0;
    void SetUp() override
    {
        defaultLocation = addLocation("School", "Schoolweg 9");
        route = addRoute({{"roo_omschrijving", "Route Noord"}, {"roo_di", 0}, {"roo_wo", 0}, {"roo_do", 0}, {"roo_vr", 0}});
        jan = addTraveller(db(), company(), route, newTraveller("Jan", "Straat 3"), std::nullopt).verId;
        piet = addTraveller(db(), company(), route, newTraveller("Piet", "Straat 5"), std::nullopt).verId;
        db().exec("update constanten set con_vertrekstraat = 'Depot', con_vertreknummer = '9',"
                  " con_vertrekpostcode = '1234 AB', con_vertrekstad = 'Utrecht' where con_bdr_id = :c",
                  {{":c", company()}});
    }
    void set(const QVariantMap &values)
    {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            db().exec(QStringLiteral("update roosters set %1 = :v where roo_id = :r").arg(it.key()), {{":v", it.value()}, {":r", route}});
    }
    QVariant ver(int verId, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from vervoer where ver_id = :v").arg(QLatin1String(column)), {{":v", verId}});
    }
    QTime timeOf(const QVariant &v) { return v.toDateTime().time(); }
    DayNormOutcome norm(int day = 0) { return normRouteDay(db(), company(), route, day, geo()); }
};
INSTANTIATE_TEST_SUITE_P(Engines, NormingTest, testsupport::engines(), testsupport::engineName);

// The engine orders the stops nearest first and anchors the last drop-off at the day time: two
// stop minutes per traveller at each stop, a minute per km between them.
TEST_P(NormingTest, TheEngineOrdersAndTimesTheDay)
{
    const DayNormOutcome o = norm();
    ASSERT_EQ(o.kind, DayNormOutcome::Normed) << o.message.toStdString();
    EXPECT_TRUE(o.engineProblem.isEmpty());
    EXPECT_EQ(ver(jan, "ver_ma_pos").toInt(), 1);
    EXPECT_EQ(ver(piet, "ver_ma_pos").toInt(), 2);
    EXPECT_EQ(timeOf(ver(jan, "ver_ma_tijd")), QTime(8, 16));
    EXPECT_EQ(timeOf(ver(piet, "ver_ma_tijd")), QTime(8, 20));
    EXPECT_EQ(ver(jan, "ver_ma_min").toInt(), 2);   // the leg leaving his stop
    EXPECT_EQ(routeValue(route, "roo_norm_minuten_ma").toInt(), 6);
    EXPECT_EQ(timeOf(routeValue(route, "roo_start_chauffeur_ma")), QTime(8, 16));
    EXPECT_EQ(timeOf(routeValue(route, "roo_einde_chauffeur_ma")), QTime(8, 30));
    EXPECT_EQ(count("select count(*) from normering where nor_roo_id = :r and nor_dag = 0", {{":r", route}}), 2);
    EXPECT_EQ(timeOf(db().scalar("select nor_rei_aankomsttijd_best from normering where nor_ver_id = :v", {{":v", piet}})),
              QTime(8, 26));
    EXPECT_EQ(db().scalar("select nor_rei_ophstraat from normering where nor_ver_id = :v", {{":v", jan}}).toString(), "Straat 3");
    EXPECT_EQ(db().scalar("select nor_rei_beststraat from normering where nor_ver_id = :v", {{":v", jan}}).toString(), "Schoolweg 9");
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 602 and tra_rit = :r and tra_opmerking = 'Maandag'",
                    {{":r", route}}),
              1);
    EXPECT_EQ(normedText(0), "Route werd genormeerd voor de maandag");

    // Norming again replaces the day's norm rows.
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(count("select count(*) from normering where nor_roo_id = :r", {{":r", route}}), 2);
}

// A route from the school starts there at the day time (task 2); a route whose day time is the
// first pickup starts at it whatever its direction (task 3).
TEST_P(NormingTest, TheKindOfTimeAnchorsTheRoute)
{
    set({{"roo_richting", 1}});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(timeOf(routeValue(route, "roo_start_chauffeur_ma")), QTime(8, 30));
    EXPECT_EQ(db().scalar("select nor_rei_ophstraat from normering where nor_ver_id = :v", {{":v", jan}}).toString(), "Schoolweg 9");

    set({{"roo_richting", 0}, {"roo_soort_loc_tijd", 1}});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(timeOf(ver(jan, "ver_ma_tijd")), QTime(8, 30));
    EXPECT_EQ(normTask(1, 1), 3);
}

// Without automatic positions the stored positions plus one are kept.
TEST_P(NormingTest, StoredPositionsWhenTheRouteDecidesThem)
{
    set({{"roo_optimaliseren", 0}});
    db().exec("update vervoer set ver_ma_pos = 2, ver_ma_pos_uit = 4 where ver_id = :v", {{":v", jan}});
    db().exec("update vervoer set ver_ma_pos = 1, ver_ma_pos_uit = 3 where ver_id = :v", {{":v", piet}});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(ver(piet, "ver_ma_pos").toInt(), 1);
    EXPECT_EQ(ver(jan, "ver_ma_pos").toInt(), 2);
    EXPECT_EQ(ver(jan, "ver_ma_pos_uit").toInt(), 4);
    EXPECT_LT(ver(piet, "ver_ma_tijd").toDateTime(), ver(jan, "ver_ma_tijd").toDateTime());
}

// The approach from the company's address and the return to the driver's home move the
// driver's start and end; a leg with km but no minutes is not added.
TEST_P(NormingTest, ApproachAndReturnLegs)
{
    const int driver = addDriver(5, "Jansen");
    set({{"roo_stalling", 0}, {"roo_ntr_einde", 2}, {"roo_chauffeur", driver}});
    roadLegs.insert(QStringLiteral("Depot 9 1234 AB Utrecht > ") + kJanHome, {7.5, 12});
    roadLegs.insert(kSchool + QStringLiteral(" > Thuisweg 3 Utrecht"), {6, 9});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(timeOf(routeValue(route, "roo_start_chauffeur_ma")), QTime(8, 4));
    EXPECT_EQ(timeOf(routeValue(route, "roo_ma_aanrijden")), QTime(8, 4));
    EXPECT_EQ(timeOf(routeValue(route, "roo_einde_chauffeur_ma")), QTime(8, 39));
    EXPECT_EQ(routeValue(route, "roo_norm_aanaf_minuten_ma").toInt(), 12);
    EXPECT_EQ(platform::Decimal::fromVariant(routeValue(route, "roo_norm_afrij_km_ma")).toString(2), "6.00");
    EXPECT_EQ(routeValue(route, "roo_norm_minuten_ma").toInt(), 6 + 12 + 9);

    roadLegs.insert(QStringLiteral("Depot 9 1234 AB Utrecht > ") + kJanHome, {7.5, 0});
    set({{"roo_ntr_einde", 3}});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(routeValue(route, "roo_norm_aanaf_minuten_ma").toInt(), 0);
    EXPECT_EQ(platform::Decimal::fromVariant(routeValue(route, "roo_norm_aanaf_km_ma")).toString(2), "0.00");
    EXPECT_EQ(timeOf(routeValue(route, "roo_start_chauffeur_ma")), QTime(8, 16));
}

// A day deviation's start place replaces the route's; one that is not filled in refuses the
// norming before anything is written.
TEST_P(NormingTest, AStartPlaceNotFilledInRefusesTheNorming)
{
    QVariantMap deviation = newDayPreferences(*readRoute(db(), company(), route), 0);
    deviation.insert("rop_roo_stalling", 7);
    saveDayPreferences(db(), company(), deviation);
    const DayNormOutcome o = norm();
    EXPECT_EQ(o.kind, DayNormOutcome::Refused);
    EXPECT_EQ(o.message, kNoFixedAddress);
    EXPECT_EQ(count("select count(*) from normering"), 0);
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 602"), 0);
    EXPECT_EQ(roadLookups, 0);

    const struct {
        DayPlaces places;
        const QString *text;
    } cases[] = {{{.stalling = 4}, &kNoOtherRoute}, {{.stalling = 5}, &kNoOtherRoute}, {{.stalling = 6}, &kNoResidence},
                 {{.ntrEinde = 4}, &kNoFixedAddress}};
    for (const auto &c : cases)
        EXPECT_EQ(placeRefusal(c.places), *c.text);
    EXPECT_FALSE(placeRefusal({.stalling = 4, .vorigeRoute = 9}));
}

// Start kind 4 of a route from the school starts at the other route's last drop-off of that day.
TEST_P(NormingTest, TheEndOfAnotherRouteAsStartPlace)
{
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    const int second = addRoute({{"roo_richting", 1}, {"roo_stalling", 4}, {"roo_vorige_route", route}});
    addTraveller(db(), company(), second, newTraveller("Kees", "Straat 7"), std::nullopt);
    // The first route's last drop-off is the school (no postcode in the norm rows): the leg
    // to the school is asked without postcode too.
    roadLegs.insert(QStringLiteral("Schoolweg 9 1 Utrecht > Schoolweg 9 1 Utrecht"), {0.5, 1});
    ASSERT_EQ(normRouteDay(db(), company(), second, 0, geo()).kind, DayNormOutcome::Normed);
    EXPECT_EQ(routeValue(second, "roo_norm_aanaf_minuten_ma").toInt(), 1);
}

TEST_P(NormingTest, BlockedRoutesAndEmptyDays)
{
    setRouteBlocked(db(), company(), route, true);
    const DayNormOutcome blocked = norm();
    EXPECT_EQ(blocked.kind, DayNormOutcome::Blocked);
    EXPECT_EQ(blocked.message, "Normeren werd uitgeschakeld voor route noord");
    setRouteBlocked(db(), company(), route, false);

    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    db().exec("update vervoer set ver_ma = 0 where ver_roo_id = :r", {{":r", route}});
    const int minutes = routeValue(route, "roo_norm_minuten_ma").toInt();
    EXPECT_EQ(norm().kind, DayNormOutcome::NoTravellers);
    EXPECT_EQ(count("select count(*) from normering"), 0);
    EXPECT_EQ(routeValue(route, "roo_norm_minuten_ma").toInt(), minutes);
}

// With a tariff of kind 26 the travellers' norms hold their direct distances; the day's revenue
// is stored from the figures just normed.
TEST_P(NormingTest, DirectDistancesAndTheDaysRevenue)
{
    const int direct = addTariff(26, "2", "5");
    set({{"roo_tarief", direct}, {"roo_tarief_bedrijf", direct}});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(platform::Decimal::fromVariant(db().scalar("select nor_afstand from normering where nor_ver_id = :v", {{":v", jan}}))
                  .toString(2),
              "4.50");
    EXPECT_EQ(db().scalar("select nor_minuten from normering where nor_ver_id = :v", {{":v", jan}}).toInt(), 9);
    EXPECT_EQ(platform::Decimal::fromVariant(routeValue(route, "roo_norm_direct_km_ma")).toString(2), "9.00");
    EXPECT_EQ(routeValue(route, "roo_norm_direct_min_ma").toInt(), 18);
    // 2.00 x 9 km + 5.00 = 23.00 including 6 % VAT.
    EXPECT_EQ(platform::Decimal::fromVariant(routeValue(route, "roo_norm_omzet_ma")).toString(2), "21.70");
}

TEST_P(NormingTest, TheWeekNormsTheRunningDaysOnly)
{
    set({{"roo_wo", 1}});
    db().exec("update vervoer set ver_wo = 1 where ver_roo_id = :r", {{":r", route}});
    db().exec("insert into normering (nor_roo_id, nor_dag, nor_ver_id) values (:r, 3, :v)", {{":r", route}, {":v", jan}});
    QList<int> done;
    const WeekNormOutcome week = normRouteWeek(db(), company(), route, geo(), {}, [&](int d) { done << d; });
    EXPECT_TRUE(week.complete);
    EXPECT_EQ(week.days.size(), 2);
    EXPECT_EQ(done, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(count("select count(*) from normering where nor_dag = 3"), 0);
    EXPECT_EQ(count("select count(*) from normering where nor_dag = 2"), 2);
}
