#include "routefixture.h"

#include <baseroutes/routes/routerides.h>
#include <baseroutes/settings/routetariffs.h>

#include <platform/procedures.h>

#include <gtest/gtest.h>

using namespace baseroutes;

namespace {

// The Monday on or after a date.
QDate nextMonday(const QDate &from) { return from.addDays((8 - from.dayOfWeek()) % 7); }

} // namespace

// A Monday route to the school with Jan and Piet, normed, driven by bus 12 with driver 5,
// running from the next Monday for two weeks.
class LifecycleTest : public RouteTest {
protected:
    int route = 0, jan = 0, piet = 0, bus = 0, driver = 0;
    QDate monday;
    void SetUp() override
    {
        registerProcedures();
        monday = nextMonday(today().addDays(1));
        bus = addVehicle(12);
        driver = addDriver(5, "Jansen");
        defaultLocation = addLocation("School", "Schoolweg 9");
        route = addRoute({{"roo_omschrijving", "Route -12-"}, {"roo_di", 0}, {"roo_wo", 0}, {"roo_do", 0}, {"roo_vr", 0},
                          {"roo_wagen", bus}, {"roo_chauffeur", driver}, {"roo_start", at(monday, 0, 0)},
                          {"roo_verwerkingsdatum", at(monday.addDays(13), 0, 0)}});
        jan = addTraveller(db(), company(), route, newTraveller("Jan", "Straat 3"), std::nullopt).verId;
        piet = addTraveller(db(), company(), route, newTraveller("Piet", "Straat 5"), std::nullopt).verId;
        ASSERT_EQ(normRouteDay(db(), company(), route, 0, geo()).kind, DayNormOutcome::Normed);
    }
    int rides(const QString &condition = QStringLiteral("1 = 1"))
    {
        return count(QStringLiteral("select count(*) from planning where pla_rooster = :r and ") + condition, {{":r", route}});
    }
    int write() { return platform::callProcedure(db(), "PROC_ROUTENORMERING", {{"roo_id", route}}).toInt(); }
    QVariant ride(const QString &condition, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from planning where pla_rooster = :r and %2 order by pla_datum, pla_van")
                               .arg(QLatin1String(column), condition),
                           {{":r", route}});
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, LifecycleTest, testsupport::engines(), testsupport::engineName);

// Each Monday of the period is one planning route: a head ride for the vehicle's trip and a
// waiting ride per traveller, linked to the route and the traveller's row, planned on the
// route's vehicle and driver, with the normed times and stops.
TEST_P(LifecycleTest, TheRoutesRidesAreWrittenPerDay)
{
    EXPECT_EQ(write(), 6);
    EXPECT_EQ(rides("pla_status = 'W' and pla_mut = 1"), 6);
    EXPECT_EQ(rides("pla_van = 1 and pla_is_koprit = 1 and pla_vervoer = 0"), 2);
    EXPECT_EQ(count("select count(distinct pla_route) from planning where pla_rooster = :r", {{":r", route}}), 2);
    EXPECT_EQ(count("select count(*) from planningroutes inner join planning on pla_id = pro_pla_id and pro_id = pla_route"
                    " where pla_rooster = :r",
                    {{":r", route}}),
              6);
    EXPECT_EQ(rides("pla_planning = " + QString::number(bus) + " and pla_planning_kavri = 12 and pla_planning_chauffeur = 5"), 6);
    const QString janFirst = QStringLiteral("pla_vervoer = %1").arg(jan);
    EXPECT_EQ(ride(janFirst, "pla_tijdstip").toDateTime(), at(monday, 8, 16));
    EXPECT_EQ(ride(janFirst, "pla_van").toInt(), 2);
    EXPECT_EQ(ride(janFirst, "pla_ophstraat").toString(), "Straat 3");
    EXPECT_EQ(ride(janFirst, "pla_besstraat").toString(), "Schoolweg 9");
    EXPECT_EQ(ride(janFirst, "pla_naam_reiziger").toString(), "Jan");
    EXPECT_EQ(ride(janFirst, "pla_opmerking").toString(), "Route -12-");
    EXPECT_EQ(ride("pla_is_koprit = 1", "pla_naar").toInt(), 6);
    EXPECT_EQ(ride("pla_is_koprit = 1", "pla_naam_reiziger").toString(), "Jansen");
    EXPECT_EQ(ride("pla_is_koprit = 1", "pla_datum").toDateTime(), at(monday, 0, 0));

    // Writing again leaves the days that hold rides as they are.
    EXPECT_EQ(write(), 0);
    EXPECT_EQ(rides(), 6);
}

// A later week's rides are the same rows, in the same order, as writing that day alone gives,
// whether the traveller rode in the first week (his ride then repeats an earlier one) or joins
// in the second without a norm.
TEST_P(LifecycleTest, ALaterWeeksRidesAreTheRidesOfThatDayAlone)
{
    const QDate second = monday.addDays(7);
    addTraveller(db(), company(), route, newTraveller("Kees", "Straat 7"), std::nullopt);
    db().exec("update vervoer set ver_start = :s where ver_rei_id = (select rei_id from reizigers where rei_naam = 'Kees')",
              {{":s", at(second, 0, 0)}});
    const auto dayRows = [&] {
        return platform::readRecords(db(), "select * from planning where pla_rooster = :r and pla_datum = :d order by pla_id",
                                     {{":r", route}, {":d", at(second, 0, 0)}});
    };
    EXPECT_EQ(write(), 7);
    const platform::RecordSet period = dayRows();
    db().exec("delete from planningroutes");
    db().exec("delete from planning");
    EXPECT_EQ(writeRouteRidesBetween(db(), route, second, second), 4);
    const platform::RecordSet alone = dayRows();
    ASSERT_EQ(period.rows.size(), 4);
    ASSERT_EQ(alone.rows.size(), period.rows.size());
    for (qsizetype r = 0; r < period.rows.size(); ++r)
        for (qsizetype c = 0; c < period.fields.size(); ++c) {
            const QString &column = period.fields.at(c);
            if (column != "pla_id" && column != "pla_route" && column != "pla_wijziging") {
                EXPECT_EQ(period.rows.at(r).at(c), alone.rows.at(r).at(c)) << "ride " << r << ", " << column.toStdString();
            }
        }
}

// Holidays of the location, the week rule, the traveller's period and illness leave days and
// rides out; a day without travellers gets no head ride either.
TEST_P(LifecycleTest, DaysAndTravellersLeftOut)
{
    db().exec("insert into vakanties (vak_sch_id, vak_actief, vak_start, vak_einde, vak_xmltag) values (:s, 1, :a, :b, :c)",
              {{":s", defaultLocation}, {":a", at(monday.addDays(7), 0, 0)}, {":b", at(monday.addDays(8), 0, 0)}, {":c", company()}});
    db().exec("update vervoer set ver_afwijking = 2 where ver_id = :v", {{":v", piet}});
    EXPECT_EQ(write(), 2);
    EXPECT_EQ(rides("pla_vervoer = " + QString::number(piet)), 0);

    db().exec("delete from vakanties");
    db().exec("delete from planning");
    db().exec("update vervoer set ver_afwijking = 1, ver_einde = :e where ver_id = :v",
              {{":e", at(monday.addDays(3), 0, 0)}, {":v", piet}});
    const int rule = monday.weekNumber() % 2 == 0 ? 0 : 1;   // the first Monday's weeks only
    db().exec("update roosters set roo_taakplanner = :t where roo_id = :r", {{":t", rule}, {":r", route}});
    EXPECT_EQ(write(), 3);

    db().exec("delete from planning");
    db().exec("update vervoer set ver_start = :s where ver_roo_id = :r", {{":s", at(monday.addDays(30), 0, 0)}, {":r", route}});
    EXPECT_EQ(write(), 0);
}

TEST_P(LifecycleTest, RemovingTheRidesKeepsThoseUnderWay)
{
    write();
    const int running = ride("pla_vervoer = " + QString::number(jan), "pla_id").toInt();
    db().exec("update planning set pla_status = 'K' where pla_id = :p", {{":p", running}});
    EXPECT_EQ(platform::callProcedure(db(), "Route_uitschakelen_datum", {{"roo_id", route}, {"datum", monday.addDays(7)}}).toInt(), 3);
    EXPECT_EQ(rides(), 3);
    EXPECT_EQ(platform::callProcedure(db(), "Route_uitschakelen", {{"roo_id", route}}).toInt(), 2);
    EXPECT_EQ(rides(), 1);
    EXPECT_EQ(count("select count(*) from planningroutes"), 1);
}

// The planners' change of a ride's vehicle is saved, survives the rides being written again,
// and is put back; rides as the route plans them are not saved.
TEST_P(LifecycleTest, DeviationsAreSavedAndPutBack)
{
    write();
    const int other = addVehicle(14);
    db().exec("update planning set pla_planning = :w, pla_planning_kavri = 14 where pla_rooster = :r and pla_vervoer = :v"
              " and pla_datum >= :d",
              {{":w", other}, {":r", route}, {":v", jan}, {":d", at(monday.addDays(7), 0, 0)}});
    EXPECT_EQ(platform::callProcedure(db(), "PROC_ROUTE_AFWIJKINGENV2", {{"roo_id", route}}).toInt(), 1);
    EXPECT_EQ(count("select count(*) from routeafwijkingen where tmp_rooster = :t and tmp_vervoer = :v",
                    {{":t", QString::number(route)}, {":v", jan}}),
              1);
    platform::callProcedure(db(), "Route_uitschakelen", {{"roo_id", route}});
    write();
    EXPECT_EQ(rides("pla_planning_kavri = 14"), 0);
    EXPECT_EQ(platform::callProcedure(db(), "PROC_ROUTE_AFWIJKINGEN_TERUGZETTENV2", {{"roo_id", route}}).toInt(), 1);
    EXPECT_EQ(count("select count(*) from planning where pla_rooster = :r and pla_vervoer = :v and pla_planning_kavri = 14"
                    " and pla_datum >= :d",
                    {{":r", route}, {":v", jan}, {":d", at(monday.addDays(7), 0, 0)}}),
              1);
    EXPECT_EQ(rides("pla_planning_kavri = 12"), 5);
}

TEST_P(LifecycleTest, SwitchingOnChecksTheDatesAndWritesTheRides)
{
    QVariantMap r = *readRoute(db(), company(), route);
    r.insert("roo_verwerkingsdatum", at(today().addDays(-1), 0, 0));
    EXPECT_EQ(switchOnRefusal(r, today()), kProcessingInPast);
    r.insert("roo_verwerkingsdatum", at(today().addDays(3), 0, 0));
    r.insert("roo_start", at(today().addDays(-1), 0, 0));
    EXPECT_EQ(switchOnRefusal(r, today()), kStartInPast);
    EXPECT_FALSE(switchOnRefusal(*readRoute(db(), company(), route), today()));

    db().exec("update roosters set roo_einde = :e where roo_id = :r", {{":e", at(today().addDays(-3), 0, 0)}, {":r", route}});
    EXPECT_FALSE(switchRouteOn(db(), company(), route));
    EXPECT_EQ(routeValue(route, "roo_actief").toInt(), 1);
    EXPECT_EQ(routeValue(route, "roo_wijziging").toInt(), 0);
    EXPECT_EQ(routeValue(route, "roo_einde").toDateTime().date(), today());
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 603 and tra_opmerking = 'Methode: 2'"), 1);
    // The period ended before the route's rides began: nothing was written.
    EXPECT_EQ(rides(), 0);
    EXPECT_EQ(switchRouteOn(db(), company(), route), kRouteChangedElsewhere);
}

TEST_P(LifecycleTest, SwitchingOffFromADate)
{
    ASSERT_FALSE(switchRouteOn(db(), company(), route));
    EXPECT_EQ(rides(), 6);
    EXPECT_EQ(switchOffQuestion({1, QDate(2026, 3, 9)}), "Wenst u de route uit te schakelen vanaf 09-03-2026 ?");
    EXPECT_EQ(switchOffQuestion({}), "Wenst u de route uit te schakelen, alle ritten worden verwijderd?");
    switchRouteOff(db(), company(), route, {1, monday.addDays(7), true});
    EXPECT_EQ(rides(), 3);
    EXPECT_EQ(routeValue(route, "roo_actief").toInt(), 0);
    EXPECT_EQ(routeValue(route, "roo_wijziging").toInt(), 1);
    EXPECT_EQ(routeValue(route, "roo_start").toDateTime().date(), monday.addDays(7));
    EXPECT_EQ(routeValue(route, "roo_verwerkingsdatum").toDateTime().date(), monday.addDays(7));
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 604 and coalesce(tra_opmerking, '') = ''"), 1);

    switchRouteOff(db(), company(), route, {0, {}, true});
    EXPECT_EQ(rides(), 0);
    EXPECT_EQ(routeValue(route, "roo_start").toDateTime().date(), today());
}

// The batch deactivation saves the changes of every listed route's rides, switches off the
// marked ones and logs them "BULK"; without keeping the planning their saved changes go.
TEST_P(LifecycleTest, BatchDeactivationAndContinuation)
{
    const int second = addRoute({{"roo_omschrijving", "Tweede"}, {"roo_start", at(monday, 0, 0)},
                                 {"roo_verwerkingsdatum", at(monday.addDays(6), 0, 0)}});
    addTraveller(db(), company(), second, newTraveller("Kees", "Straat 7"), std::nullopt);
    activateRoutes(db(), company(), {route, second}, monday, monday.addDays(6));
    EXPECT_EQ(rides(), 3);
    db().exec("update planning set pla_planning_chauffeur = 99 where pla_bdr_id = :c", {{":c", company()}});

    QList<int> seen;
    deactivateRoutes(db(), company(), {route, second}, {second}, false, [&](int id) { seen << id; });
    EXPECT_EQ(seen, (QList<int>{second}));
    EXPECT_EQ(count("select count(*) from routeafwijkingen where tmp_rooster = :t", {{":t", QString::number(route)}}), 3);
    EXPECT_EQ(count("select count(*) from routeafwijkingen where tmp_rooster = :t", {{":t", QString::number(second)}}), 0);
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 604 and tra_opmerking = 'BULK' and tra_rit = :r",
                    {{":r", second}}),
              1);
    EXPECT_EQ(routeValue(second, "roo_actief").toInt(), 0);
    EXPECT_EQ(routeValue(route, "roo_actief").toInt(), 1);
    EXPECT_EQ(count("select count(*) from planning where pla_rooster = :r", {{":r", second}}), 0);

    // Continuing past the end date stops at it; the drivers planned are put back.
    db().exec("update roosters set roo_einde = :e where roo_id = :r", {{":e", at(monday.addDays(7), 0, 0)}, {":r", route}});
    continueRoutes(db(), company(), {route}, 1, monday, monday.addDays(60));
    EXPECT_EQ(routeValue(route, "roo_verwerkingsdatum").toDateTime().date(), monday.addDays(7));
    EXPECT_EQ(rides(), 6);
    EXPECT_EQ(rides("pla_planning_chauffeur = 99"), 3);
    EXPECT_EQ(routeValue(route, "roo_wijziging").toInt(), 0);
}

TEST_P(LifecycleTest, TheCandidateListsOfTheBatchDialogs)
{
    const int changed = addRoute({{"roo_omschrijving", "Zuid 'B'"}, {"roo_wagen", addVehicle(20, 0, 0, 3)}});
    db().exec("update roosters set roo_actief = 1 where roo_id in (:a, :b)", {{":a", route}, {":b", changed}});
    db().exec("update roosters set roo_wijziging = 0 where roo_id = :a", {{":a", route}});
    const auto ids = [&](RouteList list, RouteSearch s = {}) {
        QList<int> out;
        for (const ListedRoute &r : searchRoutes(db(), company(), list, s))
            out << r.roo_id;
        return out;
    };
    EXPECT_EQ(ids(RouteList::ContinueActive), (QList<int>{route, changed}));
    EXPECT_EQ(ids(RouteList::ContinueChanged), (QList<int>{changed}));
    EXPECT_EQ(ids(RouteList::Deactivate, {.key = "uid '"}), (QList<int>{changed}));
    EXPECT_EQ(ids(RouteList::Deactivate, {.subcentral = 3}), (QList<int>{changed}));
    EXPECT_EQ(searchRoutes(db(), company(), RouteList::Deactivate, {}).first().mark, 1);
    EXPECT_EQ(searchRoutes(db(), company(), RouteList::Norming, {}).first().mark, 0);
    EXPECT_EQ(ids(RouteList::ReplaceVehicle, {.subject = bus}), (QList<int>{route}));
    EXPECT_EQ(ids(RouteList::ReplaceEscort).size(), 2);
    // A processing date three weeks ahead, or at the end date, leaves the continuation list.
    db().exec("update roosters set roo_verwerkingsdatum = :v where roo_id = :r", {{":v", at(today().addDays(22), 0, 0)}, {":r", route}});
    EXPECT_EQ(ids(RouteList::ContinueActive), (QList<int>{changed}));
    db().exec("update roosters set roo_verwerkingsdatum = roo_einde where roo_id = :r", {{":r", changed}});
    EXPECT_TRUE(ids(RouteList::ContinueActive).isEmpty());
    // Another company's routes are never listed.
    program.switchCompany(program.addCompany("Ander"));
    EXPECT_TRUE(searchRoutes(db(), shell::session().company(), RouteList::ReplaceEscort, {}).isEmpty());
}

// Vehicle 12 (by number in the description) replaced by vehicle 15 on the route and its
// Tuesday deviation, and on its waiting rides when asked.
TEST_P(LifecycleTest, ReplacingAVehicle)
{
    const int bus15 = addVehicle(15), bus41 = addVehicle(41);
    QVariantMap tuesday = newDayPreferences(*readRoute(db(), company(), route), 1);
    saveDayPreferences(db(), company(), tuesday);
    QVariantMap thursday = newDayPreferences(*readRoute(db(), company(), route), 3);
    thursday.insert("rop_roo_wagen", bus41);
    saveDayPreferences(db(), company(), thursday);
    db().exec("update roosters set roo_synoniem = 'Lijn 12 -12-' where roo_id = :r", {{":r", route}});
    write();
    const int done = ride("pla_vervoer = " + QString::number(jan), "pla_id").toInt();
    db().exec("update planning set pla_status = 'V' where pla_id = :p", {{":p", done}});

    Replacement r{ReplaceKind::Vehicle, bus, 12, bus15, 15, false};
    replaceOnRoute(db(), company(), route, r);
    EXPECT_EQ(routeValue(route, "roo_wagen").toInt(), bus15);
    EXPECT_EQ(routeValue(route, "roo_omschrijving").toString(), "Route -15-");
    EXPECT_EQ(routeValue(route, "roo_synoniem").toString(), "Lijn 12 -15-");
    EXPECT_EQ(dayPreferences(db(), company(), route, 1)->value("rop_roo_wagen").toInt(), bus15);
    EXPECT_EQ(dayPreferences(db(), company(), route, 3)->value("rop_roo_wagen").toInt(), bus41);
    EXPECT_EQ(rides("pla_planning = " + QString::number(bus15)), 0);

    r.waitingRides = true;
    replaceOnRoute(db(), company(), route, r);
    EXPECT_EQ(rides("pla_planning = " + QString::number(bus15) + " and pla_planning_kavri = 15 and pla_opmerking = 'Route -15-'"), 5);
    EXPECT_EQ(db().scalar("select pla_planning_kavri from planning where pla_id = :p", {{":p", done}}).toInt(), 12);
    EXPECT_EQ(chooseReplacementFirst(ReplaceKind::Driver), "Selecteer eerst een chauffeur");
    EXPECT_EQ(replaceCaption("BUS 12"), "Vervangen bus 12 op routes");

    const int other = addDriver(8, "Pietersen");
    replaceOnRoute(db(), company(), route, {ReplaceKind::Driver, driver, 5, other, 8, true});
    EXPECT_EQ(routeValue(route, "roo_chauffeur").toInt(), other);
    EXPECT_EQ(rides("pla_planning_chauffeur = 8"), 5);
}

TEST_P(LifecycleTest, TheRidesTabAndTheTariffList)
{
    write();
    const int year = monday.year(), month = monday.month();
    EXPECT_EQ(routeRides(db(), company(), route, 0, 0).rows.size(), 4);
    EXPECT_EQ(routeRides(db(), company(), route, year, month).rows.size(), monday.addDays(7).month() == month ? 4 : 2);
    EXPECT_EQ(routeRides(db(), company(), route, year + 1, 0).rows.size(), year + 1 == monday.addDays(7).year() ? 2 : 0);
    EXPECT_EQ(rideYears(QDate(2026, 5, 1)).first(), 2008);
    EXPECT_EQ(rideYears(QDate(2026, 5, 1)).last(), 2027);

    EXPECT_TRUE(tariffRoutes(db(), company()).isEmpty());
    const int t1 = addTariff(2, "0", "50"), t2 = addTariff(1, "10");
    db().exec("update roosters set roo_tarief = :a, roo_tarief_bedrijf = :b where roo_id = :r", {{":a", t1}, {":b", t2}, {":r", route}});
    QList<TariffRoute> listed = tariffRoutes(db(), company());
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().bta_omschrijving_1, "Tarief 1");
    listed.first().roo_ntr_einde = 4;
    listed.first().roo_stalling = 7;
    listed.first().roo_pla_alarm_soort = 2;
    saveTariffRoute(db(), company(), listed.first());
    EXPECT_EQ(routeValue(route, "roo_ntr_einde").toInt(), 4);
    EXPECT_EQ(routeValue(route, "roo_stalling").toInt(), 7);
    EXPECT_EQ(listText(endMenuItems(), 4), "Vast adres");
    EXPECT_EQ(listText(alarmMenuItems(), 2), "Automatich toewijzen");
    EXPECT_EQ(listText(alarmListItems(), 2), "Automatisch toewijzen");
    EXPECT_EQ(listText(alarmListItems(), 8), "");
}

TEST(RouteRides, CellColours)
{
    const RideColourSettings company{"ffff00", "000000", "Utrecht", "ff0000", "ffffff"};
    const auto look = [&](const char *field, const QVariantMap &ride) { return rideCellColours(field, ride, company); };
    EXPECT_EQ(look("pla_status", {{"pla_status", "K"}})->background, QColor(Qt::red));
    EXPECT_EQ(look("pla_status", {{"pla_status", "K"}})->text, QColor(Qt::white));
    EXPECT_EQ(look("pla_status", {{"pla_status", "W"}})->background, QColor(0, 0xFF, 0xFF));
    EXPECT_FALSE(look("pla_ophstad", {{"pla_ophstad", "UTRECHT"}}));
    EXPECT_EQ(look("pla_beststad", {{"pla_beststad", "Zeist"}})->background, QColor(Qt::red));
    EXPECT_FALSE(look("pla_opmerking", {{"pla_opmerking", ""}}));
    EXPECT_TRUE(look("pla_hulpstukken", {{"pla_indicaties", 1}})->hideText);
    EXPECT_EQ(look("pla_soortvervoer", {{"kpv_code", "00ff00"}, {"kpv_tekst", "000000"}})->background, QColor(0, 0xFF, 0));
    EXPECT_FALSE(look("pla_soortvervoer", {{"kpv_code", ""}}));

    // The columns that mark a ride show a sign of what the ride is, never its raw value.
    const struct {
        const char *field;
        QVariantMap ride;
        const char *shown;
    } marks[] = {{"pla_rolstoel", {{"pla_rolstoel", 1}}, "J"},   {"pla_rolstoel", {{"pla_rolstoel", 0}}, ""},
                 {"pla_xmltag", {{"pla_lopers", 1}}, "1"},      {"pla_xmltag", {{"pla_lopers", 1}, {"pla_rollers", 1}}, "2+"},
                 {"pla_rc", {{"pla_rc", 1}}, "R"},              {"pla_rc", {{"pla_rc", 0}}, "C"},
                 {"pla_planning", {{"pla_planning", 1}}, "P"},  {"pla_planning", {{"pla_planning", 0}}, ""},
                 {"pla_status", {{"pla_status", "W"}}, ""}};
    for (const auto &m : marks)
        EXPECT_EQ(rideMark(m.field, m.ride), QLatin1String(m.shown)) << m.field;
}

// The scheduled processing of a switched-on route: once its processing time has come, the days
// after its processing date up to the horizon get their rides, the processing date moves there
// and the processing time to the next day; until then a second run finds nothing to do.
TEST_P(LifecycleTest, DueRoutesAreContinuedToTheHorizonOnce)
{
    db().exec("update roosters set roo_actief = 1, roo_verwerkingsdatum = :p, roo_taakplanner_tijd = :t where roo_id = :r",
              {{":p", at(monday, 0, 0)}, {":t", at(monday.addDays(-1), 2, 0)}, {":r", route}});
    const QDateTime now = at(monday, 3, 0);
    const platform::JobReport first = continueDueRoutes(db(), company(), now, 14);
    // Only the second Monday lies after the processing date and within the horizon.
    EXPECT_EQ(first.made, 3);
    EXPECT_EQ(rides(), 3);
    EXPECT_EQ(ride("pla_is_koprit = 1", "pla_datum").toDateTime(), at(monday.addDays(7), 0, 0));
    EXPECT_EQ(db().scalar("select roo_verwerkingsdatum from roosters where roo_id = :r", {{":r", route}}).toDateTime(),
              at(monday.addDays(13), 0, 0));
    EXPECT_EQ(db().scalar("select roo_taakplanner_tijd from roosters where roo_id = :r", {{":r", route}}).toDateTime(),
              at(monday.addDays(1), 2, 0));

    const platform::JobReport again = continueDueRoutes(db(), company(), now, 14);
    EXPECT_EQ(again.made, 0);
    EXPECT_EQ(rides(), 3);
    // A day later the horizon takes in the third Monday.
    const platform::JobReport next = continueDueRoutes(db(), company(), now.addDays(1), 14);
    EXPECT_EQ(next.made, 3);
    EXPECT_EQ(rides(), 6);
    EXPECT_EQ(db().scalar("select roo_verwerkingsdatum from roosters where roo_id = :r", {{":r", route}}).toDateTime(),
              at(monday.addDays(14), 0, 0));
}

// A switched-off route, or one whose end date is reached, is not continued.
TEST_P(LifecycleTest, RoutesOffOrEndedAreNotContinued)
{
    db().exec("update roosters set roo_actief = 0, roo_verwerkingsdatum = :p where roo_id = :r",
              {{":p", at(monday, 0, 0)}, {":r", route}});
    EXPECT_EQ(continueDueRoutes(db(), company(), at(monday, 3, 0), 14).made, 0);
    db().exec("update roosters set roo_actief = 1, roo_einde = :p where roo_id = :r", {{":p", at(monday, 0, 0)}, {":r", route}});
    EXPECT_EQ(continueDueRoutes(db(), company(), at(monday, 3, 0), 14).made, 0);
    EXPECT_EQ(rides(), 0);
}
