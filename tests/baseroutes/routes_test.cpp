#include "routefixture.h"

#include <gtest/gtest.h>

using namespace baseroutes;

namespace {

QVariantMap statusRoute(int active, const QDate &processed, const QDate &end)
{
    return {{"roo_actief", active}, {"roo_verwerkingsdatum", QDateTime(processed, QTime(0, 0))},
            {"roo_einde", QDateTime(end, QTime(0, 0))}};
}

} // namespace

TEST(RouteRules, ANewRouteStartsInactiveChangedAndRunsWorkdays)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 15, 40));
    const QVariantMap v = newRouteValues(7, now);
    EXPECT_EQ(v.value("roo_omschrijving").toString(), "ROU-O-0915");
    EXPECT_EQ(v.value("roo_synoniem").toString(), "ROU-O-0915");
    EXPECT_EQ(v.value("roo_xmltag").toInt(), 7);
    EXPECT_EQ(v.value("roo_actief").toInt(), 0);
    EXPECT_EQ(v.value("roo_wijziging").toInt(), 1);
    EXPECT_EQ(v.value("roo_stalling").toInt(), 3);
    EXPECT_EQ(v.value("roo_ntr_einde").toInt(), 3);
    EXPECT_EQ(v.value("roo_pla_alarm_soort").toInt(), 4);
    EXPECT_EQ(fakeNorm(v), "5");
    EXPECT_EQ(v.value("roo_za").toInt(), 0);
    EXPECT_EQ(v.value("roo_einde").toDateTime(), QDateTime(QDate(2027, 3, 2), QTime(0, 0)));
    EXPECT_EQ(v.value("roo_verwerkingsdatum").toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(0, 0)));
    EXPECT_EQ(v.value("roo_taakplanner_tijd").toDateTime(), QDateTime(QDate(2026, 3, 3), QTime(2, 0)));
    EXPECT_EQ(v.value("roo_start_chauffeur_zo").toDateTime(), now);
    EXPECT_FALSE(v.contains("roo_wagen"));
}

TEST(RouteRules, StoreCheckRefusesWithoutLocationAndCompletesTheRow)
{
    QVariantMap none{{"roo_sch_id", 0}};
    EXPECT_EQ(checkRoute(none), kNoStandardLocation);

    QVariantMap row{{"roo_sch_id", 3},
                    {"roo_richting", 1},
                    {"roo_soort_loc_tijd", 1},
                    {"roo_omschrijving", "Route A"},
                    {"roo_synoniem", ""},
                    {"roo_einde", QDateTime(QDate(2026, 5, 1), QTime(0, 0))},
                    {"roo_verwerkingsdatum", QDateTime(QDate(2026, 6, 1), QTime(0, 0))}};
    EXPECT_FALSE(checkRoute(row));
    EXPECT_EQ(row.value("roo_verwerkingsdatum"), row.value("roo_einde"));
    EXPECT_EQ(row.value("roo_soort_loc_tijd").toInt(), 0);
    EXPECT_EQ(row.value("roo_synoniem").toString(), "Route A");
}

struct StatusCase {
    const char *name;
    int active;
    int processedInDays, endInDays;
    const char *status;
    StatusColour colour;
};
const StatusCase kStatusCases[] = {
    {"due_in_five_days", 1, 5, 30, "5", StatusColour::DueSoon},
    {"overdue_since_yesterday", 1, -1, 30, "!", StatusColour::Overdue},
    {"processed_up_to_its_end", 1, 30, 30, "", StatusColour::Active},
    {"expired", 1, -5, -2, "!", StatusColour::Expired},
    {"contract_ends_within_the_week", 1, 3, 6, "", StatusColour::Active},
    {"inactive", 0, -1, 30, "", StatusColour::Inactive},
};
class RouteStatus : public testing::TestWithParam<StatusCase> {};
TEST_P(RouteStatus, FollowsTheDates)
{
    const StatusCase &c = GetParam();
    const QDate today(2026, 3, 10);
    const QVariantMap route = statusRoute(c.active, today.addDays(c.processedInDays), today.addDays(c.endInDays));
    EXPECT_EQ(fakeStatus(route, today), QLatin1String(c.status));
    EXPECT_EQ(statusColour(route, today), c.colour);
}
INSTANTIATE_TEST_SUITE_P(RouteRules, RouteStatus, testing::ValuesIn(kStatusCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RouteRules, ListFields)
{
    QVariantMap route{{"roo_ma", 1}, {"roo_wo", 1}, {"roo_za", 1}, {"roo_wijziging", 1}};
    EXPECT_EQ(fakeNorm(route), "3");
    EXPECT_EQ(fakeWijziging(route), "!");
    route.insert("roo_wijziging", 0);
    EXPECT_EQ(fakeWijziging(route), " ");
    // Equal driver start and end on a running Tuesday warn; the same on a day off does not.
    const QDateTime t(QDate(2026, 3, 3), QTime(8, 0));
    QVariantMap alert{{"roo_di", 1}, {"roo_start_chauffeur_di", t}, {"roo_einde_chauffeur_di", t}};
    EXPECT_TRUE(driverTimesAlert(alert));
    alert.insert("roo_di", 0);
    EXPECT_FALSE(driverTimesAlert(alert));
    EXPECT_EQ(codeText(startPlaceItems(), 1), "Vertrekplaats wagen (stalling)");
    EXPECT_EQ(codeText(startPlaceItems(), -1), "Niet bekend");
    EXPECT_EQ(deviationStartText(1), "Vertrekplaats wagen");
    EXPECT_EQ(deviationEndText(9), "");
}

class RouteStoreTest : public RouteTest {
protected:
    QList<int> listed(const RouteFilter &filter, int kind = 0, std::optional<int> sub = std::nullopt)
    {
        const RouteFilter f = listCondition(filter, kind, sub);
        QVariantMap binds = f.binds;
        binds.insert(":c", company());
        QSqlQuery q = db().exec("select roo_id from roosters where roo_xmltag = :c" + f.condition + " order by roo_id", binds);
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, RouteStoreTest, testsupport::engines(), testsupport::engineName);

TEST_P(RouteStoreTest, SavingARouteLogsAndGivesItOneLocationRow)
{
    QVariantMap row = newRouteValues(company(), QDateTime::currentDateTime());
    EXPECT_EQ(saveRoute(db(), company(), row).refusal, kNoStandardLocation);
    EXPECT_EQ(count("select count(*) from roosters"), 0);

    const int school = addLocation();
    row.insert("roo_sch_id", school);
    const RouteSave first = saveRoute(db(), company(), row);
    ASSERT_GT(first.rooId, 0);
    row.insert("roo_omschrijving", "Route B");
    EXPECT_EQ(saveRoute(db(), company(), row, first.rooId).rooId, first.rooId);
    EXPECT_EQ(count("select count(*) from locatiesperrooster where lpr_roo_id = :r and lpr_sch_id = :s",
                    {{":r", first.rooId}, {":s", school}}),
              1);
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 601 and tra_rit = :r", {{":r", first.rooId}}), 2);
    EXPECT_EQ(routeValue(first.rooId, "roo_omschrijving").toString(), "Route B");

    // A route of another company is not changed by this company.
    const int other = program.addCompany("Ander");
    EXPECT_TRUE(saveRoute(db(), other, row, first.rooId).gone);
}

TEST_P(RouteStoreTest, FiltersOfTheRouteList)
{
    const int bus = addVehicle(12), other = addVehicle(13, 0, 0, 4);
    const int a = addRoute({{"roo_omschrijving", "Noord A"}, {"roo_wo_wagen", bus}});
    const int b = addRoute({{"roo_omschrijving", "Zuid"}, {"roo_wagen", bus}, {"roo_za", 1}});
    const int c = addRoute({{"roo_omschrijving", "Oost"}, {"roo_wagen", other}, {"roo_richting", 1}});
    db().exec("update roosters set roo_actief = 1 where roo_id = :r", {{":r", c}});
    EXPECT_EQ(listed(vehicleFilter(bus)), (QList<int>{a, b}));
    EXPECT_EQ(listed(nameFilter("noord 'a'")), (QList<int>{a}));
    // The typed wildcards keep their meaning, and the text stays a bound value.
    EXPECT_EQ(listed(nameFilter("o%d")), (QList<int>{a}));
    EXPECT_EQ(listed(nameFilter("z_id")), (QList<int>{b}));
    EXPECT_TRUE(listed(nameFilter("z_d")).isEmpty());
    EXPECT_EQ(listed(nameFilter("x') or ('1'='1")), QList<int>{});
    EXPECT_EQ(listed(weekdayFilter(5)), (QList<int>{b}));
    EXPECT_EQ(listed({}, 1), (QList<int>{c}));
    EXPECT_EQ(listed({}, 3), (QList<int>{a, b}));
    EXPECT_EQ(listed({}, 0, 4), (QList<int>{c}));
    EXPECT_EQ(listed(singleRouteFilter(b)), (QList<int>{b}));
    EXPECT_EQ(listed(locationFilter(defaultLocation)), (QList<int>{a, b, c}));
}

TEST_P(RouteStoreTest, DeletingARouteKeepsItsProcessedAndRunningRides)
{
    const int traveller = newTraveller("Jan", "Straat 3");
    const int r = addRoute();
    ASSERT_TRUE(addTraveller(db(), company(), r, traveller, std::nullopt).verId > 0);
    saveDayPreferences(db(), company(), newDayPreferences(*readRoute(db(), company(), r), 1));
    db().exec("insert into routeafwijkingen (tmp_rooster, tmp_vervoer) values (:t, 0)", {{":t", QString::number(r)}});
    const auto ride = [&](const char *status, int mut) {
        const int id = intake::insertRide(db(), {{"pla_bdr_id", company()}, {"pla_rooster", r}, {"pla_status", status},
                                                 {"pla_mut", mut}, {"pla_route", 77}});
        db().exec("insert into planningroutes (pro_id, pro_pla_id) values (77, :p)", {{":p", id}});
        return id;
    };
    const int waiting = ride("W", 1), processed = ride("W", 0), running = ride("K", 1);

    db().exec("update roosters set roo_actief = 1 where roo_id = :r", {{":r", r}});
    EXPECT_EQ(deleteRoute(db(), company(), r), kRouteActiveNoDelete);
    db().exec("update roosters set roo_actief = 0 where roo_id = :r", {{":r", r}});
    EXPECT_FALSE(deleteRoute(db(), company(), r));
    for (const char *table : {"roosters", "vervoer", "roosterparameters", "routeafwijkingen", "locatiesperrooster"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0) << table;
    EXPECT_EQ(count("select count(*) from planning where pla_id = :p", {{":p", waiting}}), 0);
    EXPECT_EQ(count("select count(*) from planning where pla_id in (:a, :b)", {{":a", processed}, {":b", running}}), 2);
    EXPECT_EQ(count("select count(*) from planningroutes"), 2);
}

TEST_P(RouteStoreTest, AddingAndRemovingTravellers)
{
    const int r = addRoute({{"roo_ma", 1}, {"roo_di", 0}, {"roo_wo", 1}, {"roo_do", 0}, {"roo_vr", 0},
                            {"roo_vrij_tijd", at(today(), 7, 45)}});
    const int jan = newTraveller("Jan", "Straat 3"), piet = newTraveller("Piet", "Straat 4");
    EXPECT_EQ(addTraveller(db(), company(), r, newTraveller("Kees", "Straat 5", false), std::nullopt).refusal,
              kNoValidTransportForm);

    const int all = addTraveller(db(), company(), r, jan, std::nullopt).verId;
    const int friday = addTraveller(db(), company(), r, piet, 4).verId;
    const auto ver = [&](int id, const char *c) {
        return db().scalar(QStringLiteral("select %1 from vervoer where ver_id = :v").arg(QLatin1String(c)), {{":v", id}});
    };
    EXPECT_EQ(ver(all, "ver_ma").toInt(), 1);
    EXPECT_EQ(ver(all, "ver_wo").toInt(), 1);
    EXPECT_EQ(ver(all, "ver_di").toInt(), 0);
    EXPECT_EQ(ver(friday, "ver_vr").toInt(), 1);
    EXPECT_EQ(ver(friday, "ver_ma").toInt(), 0);
    EXPECT_EQ(ver(friday, "ver_vr_tijd").toDateTime().time(), QTime(7, 45));
    EXPECT_EQ(ver(friday, "ver_ma_tijd").toDateTime().time(), QTime(8, 30));
    EXPECT_EQ(ver(friday, "ver_zo_locatie").toInt(), defaultLocation);
    EXPECT_EQ(ver(friday, "ver_tar_id").toInt(), 0);
    EXPECT_EQ(travellersOfDay(db(), company(), r, 0, false).rows.size(), 1);

    removeTraveller(db(), company(), r, all, 0);
    EXPECT_EQ(ver(all, "ver_ma").toInt(), 0);
    EXPECT_EQ(ver(all, "ver_wo").toInt(), 1);
    removeTraveller(db(), company(), r, all, std::nullopt);
    EXPECT_FALSE(ver(all, "ver_id").isValid());
    EXPECT_EQ(routeValue(r, "roo_wijziging").toInt(), 1);

    db().exec("update roosters set roo_actief = 1 where roo_id = :r", {{":r", r}});
    EXPECT_FALSE(emptyRoute(db(), company(), r));
    db().exec("update roosters set roo_actief = 0 where roo_id = :r", {{":r", r}});
    db().exec("update vervoer set ver_actief = 0 where ver_id = :v", {{":v", friday}});
    EXPECT_TRUE(emptyRoute(db(), company(), r));
    EXPECT_EQ(count("select count(*) from vervoer where ver_roo_id = :r", {{":r", r}}), 0);
}

TEST_P(RouteStoreTest, TheTravellerListOfADay)
{
    const int r = addRoute({{"roo_richting", 1}});
    const int jan = newTraveller("Jan", "Straat 3"), piet = newTraveller("Piet", "Straat 4", true, 1);
    const int a = addTraveller(db(), company(), r, jan, std::nullopt).verId;
    const int b = addTraveller(db(), company(), r, piet, std::nullopt).verId;
    db().exec("update vervoer set ver_do_pos = 1, ver_do_pos_uit = 4 where ver_id = :v", {{":v", a}});
    db().exec("update vervoer set ver_do_pos = 2, ver_do_pos_uit = 3 where ver_id = :v", {{":v", b}});
    db().exec("update reizigers set rei_toelichting = 'Let op' where rei_id = :r", {{":r", piet}});
    const platform::RecordSet byAlighting = travellersOfDay(db(), company(), r, 3, true);
    ASSERT_EQ(byAlighting.rows.size(), 2);
    EXPECT_EQ(byAlighting.value(0, "rei_naam").toString(), "Piet");
    EXPECT_EQ(byAlighting.value(0, "fakevoorin").toString(), "2 / 3");
    EXPECT_EQ(byAlighting.value(0, "fakememo").toString(), "!");
    EXPECT_EQ(byAlighting.value(0, "fakerolstoel").toString(), "J");
    EXPECT_EQ(byAlighting.value(1, "fakerolstoel").toString(), " ");
    EXPECT_EQ(travellersOfDay(db(), company(), r, 3, false).value(0, "rei_naam").toString(), "Jan");
}

TEST_P(RouteStoreTest, DayPreferencesOfAWeekday)
{
    const int bus = addVehicle(12), other = addVehicle(14);
    const int r = addRoute({{"roo_wagen", bus}, {"roo_pla_alarm_minuten", 30}});
    EXPECT_FALSE(dayPreferences(db(), company(), r, 2));
    QVariantMap row = newDayPreferences(*readRoute(db(), company(), r), 2);
    EXPECT_EQ(row.value("rop_roo_wagen").toInt(), bus);
    EXPECT_EQ(row.value("rop_roo_pla_alarm_minuten").toInt(), 30);
    row.insert("rop_roo_wagen", other);
    row.insert("rop_roo_chauffeur", QVariant());
    saveDayPreferences(db(), company(), row);
    saveDayPreferences(db(), company(), row);
    ASSERT_TRUE(dayPreferences(db(), company(), r, 2));
    EXPECT_EQ(dayPreferences(db(), company(), r, 2)->value("rop_roo_wagen").toInt(), other);
    EXPECT_EQ(dayPreferences(db(), company(), r, 2)->value("rop_roo_chauffeur").toInt(), 0);
    EXPECT_FALSE(dayPreferences(db(), company(), r, 1));
    deleteDayPreferences(db(), company(), r, 2);
    EXPECT_FALSE(dayPreferences(db(), company(), r, 2));
}
