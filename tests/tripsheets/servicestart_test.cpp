#include "tripsheetfixture.h"

#include <platform/dberror.h>

using namespace tripsheets;

class ServiceStartTest : public TripSheetTest {
protected:
    ServiceStart start(int wag, int chf, const QDateTime &from, const QDateTime &to)
    {
        ServiceStart s;
        s.company = company();
        s.wag_id = wag;
        s.chf_id = chf;
        s.aanvang = from;
        s.einde = to;
        return s;
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, ServiceStartTest, testsupport::engines(), testsupport::engineName);

TEST_P(ServiceStartTest, OnlyVehiclesAndDriversFreeToWorkAreOffered)
{
    const int ready = addVehicle(3);
    addVehicle(4, QDateTime::currentDateTime().addDays(-1));                       // inspection expired
    const int inactive = addVehicle(5);
    db().exec(QStringLiteral("update wagens set wag_actief = 0 where wag_id = :id"), {{":id", inactive}});
    const int busy = addVehicle(6);
    const int jansen = addDriver(10, QStringLiteral("Jansen"));
    const int sick = addDriver(11, QStringLiteral("Ziek"));
    db().exec(QStringLiteral("update chauffeurs set chf_isziek = 1 where chf_id = :id"), {{":id", sick}});
    const int expired = addDriver(12, QStringLiteral("Verlopen"));
    db().exec(QStringLiteral("update chauffeurs set chf_vergunning = :d where chf_id = :id"),
              {{":id", expired}, {":d", QDateTime::currentDateTime().addDays(-1)}});
    const int working = addDriver(13, QStringLiteral("Bezig"));
    ASSERT_GT(startService(db(), start(busy, working, at("2024-03-01 08:00"), at("2024-03-01 16:00")), {}).lsnId, 0);
    // Another company's vehicle is never offered.
    db().exec(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_apk) values (:c, 99, :apk)"),
              {{":c", company() + 1}, {":apk", QDateTime::currentDateTime().addYears(1)}});

    QList<int> vehicles, drivers;
    for (const VehicleChoice &v : eligibleVehicles(db(), company()))
        vehicles << v.wag_id;
    for (const DriverChoice &d : eligibleDrivers(db(), company()))
        drivers << d.chf_id;
    EXPECT_EQ(vehicles, QList<int>{ready});
    EXPECT_EQ(drivers, QList<int>{jansen});
    EXPECT_EQ(eligibleVehicles(db(), company()).first().xWagen, QStringLiteral("3 - MERCEDES E - AB-123-C"));
    // Office sheets may be made for every active vehicle, in service or not.
    EXPECT_EQ(activeVehicleChoices(db(), company()).size(), 3);
    EXPECT_EQ(activeDriverChoices(db(), company()).size(), 4);
    EXPECT_TRUE(eligibleVehicles(db(), company(), SubcentralFilter(7)).isEmpty());
}

TEST_P(ServiceStartTest, StartWritesARunningSheetAndRefusesASecondServiceOfTheVehicleOrDriver)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"), 0, QStringLiteral("0612345678"));
    const int otherWag = addVehicle(4), otherChf = addDriver(11, QStringLiteral("Pietersen"));
    ServiceStart s = start(wag, chf, at("2024-03-09 22:30"), at("2024-03-10 06:30"));
    s.kilometerstandAanvang = 12345;
    const StartResult first = startService(db(), s, {.smsToWorkPhone = true});
    ASSERT_TRUE(first.refused.isEmpty()) << first.refused.toStdString();
    platform::expectColumns(db(), QStringLiteral("ritstaten"), QStringLiteral("lsn_id = :id"), {{":id", first.lsnId}},
                            {{"lsn_bdr_id", company()}, {"lsn_status", 0}, {"lsn_online", 0},
                             {"lsn_omschrijving", QStringLiteral("240309")}, {"lsn_actie", QStringLiteral("B")},
                             {"lsn_tijd_stempel", 1}, {"lsn_kilometerstand_aanvang", 12345.0},
                             {"lsn_gewerkt", at("1900-01-01 08:00")}});
    EXPECT_EQ(db().scalar(QStringLiteral("select wag_sms from wagens where wag_id = :id"), {{":id", wag}}).toString(),
              QStringLiteral("0612345678"));
    EXPECT_EQ(startService(db(), start(wag, otherChf, at("2024-03-10 07:00"), at("2024-03-10 15:00")), {}).refused,
              QStringLiteral("Deze wagen is al in dienst genomen"));
    EXPECT_EQ(startService(db(), start(otherWag, chf, at("2024-03-10 07:00"), at("2024-03-10 15:00")), {}).refused,
              QStringLiteral("Deze chauffeur is al in dienst genomen"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ritstaten")).toInt(), 1);
    // Once the service ended, the vehicle and driver can start again.
    ASSERT_TRUE(endService(db(), company(), first.lsnId));
    EXPECT_GT(startService(db(), start(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00")), {}).lsnId, 0);
}

struct RefusalCase {
    const char *name;
    bool vehicle, driver, startSet, endSet;
    const char *end;
    const char *text;
};
const RefusalCase kRefusals[] = {
    {"no_vehicle", false, true, true, true, "2024-03-01 16:00", "Selecteer een wagen om in dienst te nemen"},
    {"no_driver", true, false, true, true, "2024-03-01 16:00", "Selecteer een chauffeur om in dienst te nemen"},
    {"no_start", true, true, false, true, "2024-03-01 16:00", "Selecteer een geldig aanvangstijdtip"},
    {"no_end", true, true, true, false, "2024-03-01 16:00", "Selecteer een geldig eindtijdtip"},
    {"end_before_start", true, true, true, true, "2024-03-01 07:59", "Einde dienst ligt voor aanvang dienst"},
    {"end_at_start", true, true, true, true, "2024-03-01 08:00", ""},
};
class StartRefusals : public testing::TestWithParam<RefusalCase> {};
TEST_P(StartRefusals, NameTheFirstMissingInput)
{
    const RefusalCase &c = GetParam();
    ServiceStart s;
    s.wag_id = c.vehicle ? 1 : 0;
    s.chf_id = c.driver ? 1 : 0;
    if (c.startSet)
        s.aanvang = QDateTime::fromString(QStringLiteral("2024-03-01 08:00"), QStringLiteral("yyyy-MM-dd hh:mm"));
    if (c.endSet)
        s.einde = QDateTime::fromString(QLatin1String(c.end), QStringLiteral("yyyy-MM-dd hh:mm"));
    EXPECT_EQ(startRefusal(s), QLatin1String(c.text));
}
INSTANTIATE_TEST_SUITE_P(Rules, StartRefusals, testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

// Two workstations on one database: the second start of the same vehicle is refused by the
// database itself, whichever check ran first.
TEST_P(ServiceStartTest, TheDatabaseAllowsOneRunningServicePerVehicleAndDriver)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen")), chf2 = addDriver(11, QStringLiteral("B"));
    platform::Db other = db().clone();
    ASSERT_GT(startService(db(), start(wag, chf, at("2024-03-01 08:00"), at("2024-03-01 16:00")), {}).lsnId, 0);
    try {
        other.exec(QStringLiteral("insert into ritstaten (lsn_bdr_id, lsn_wag_id, lsn_chf_id, lsn_status) values (:c, :w, :d, 0)"),
                   {{":c", company()}, {":w", wag}, {":d", chf2}});
        FAIL() << "a second running service of the vehicle was stored";
    } catch (const platform::DbError &e) {
        EXPECT_EQ(e.kind(), platform::DbFailure::DuplicateKey);
    }
    ServiceStart second = start(wag, chf2, at("2024-03-01 08:00"), at("2024-03-01 16:00"));
    second.company = company();
    EXPECT_FALSE(startService(other, second, {}).refused.isEmpty());
    // Ended and office sheets of the same vehicle are not limited.
    addEndedSheet(wag, chf2, at("2024-02-01 08:00"), at("2024-02-01 16:00"));
    addEndedSheet(wag, chf2, at("2024-02-02 08:00"), at("2024-02-02 16:00"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ritstaten where lsn_wag_id = :w"), {{":w", wag}}).toInt(), 3);
}

TEST_P(ServiceStartTest, RestCheckReadsTheDriversEndedAndClosedServices)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen")), other = addDriver(11, QStringLiteral("B"));
    const QDateTime newStart = at("2024-03-02 09:00");
    const int closed = addEndedSheet(wag, chf, at("2024-03-01 14:00"), at("2024-03-01 22:01"));
    addEndedSheet(wag, other, at("2024-03-02 01:00"), at("2024-03-02 08:00"));   // another driver
    EXPECT_EQ(restViolationOf(db(), company(), chf, newStart), at("2024-03-01 22:01"));
    closeSheet(db(), closed, company());
    EXPECT_EQ(restViolationOf(db(), company(), chf, newStart), at("2024-03-01 22:01"));
    EXPECT_EQ(restWarning(at("2024-03-01 22:01")), QStringLiteral("LET OP OVERTREDING ILT RIJ- EN RUSTTIJDEN - 01-03-2024 22:01"));
    db().exec(QStringLiteral("update ritstaten set lsn_einde = :e where lsn_id = :id"), {{":id", closed}, {":e", at("2024-03-01 22:00")}});
    EXPECT_FALSE(restViolationOf(db(), company(), chf, newStart).has_value());
}

TEST_P(ServiceStartTest, MonthHoursCountEndedAndClosedSheetsOfThatMonthLessBreaks)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    addEndedSheet(wag, chf, at("2024-03-01 08:00"), at("2024-03-01 17:00"), 60);      // 8 h
    addEndedSheet(wag, chf, at("2024-03-31 22:00"), at("2024-04-01 06:00"), 30);      // 7.5 h, started in March
    addEndedSheet(wag, chf, at("2024-02-29 08:00"), at("2024-02-29 18:00"));          // February
    EXPECT_DOUBLE_EQ(monthHoursOf(db(), company(), chf, QDate(2024, 3, 20)), 15.5);
    // A sheet the office closed keeps counting, so the warning does not go quiet.
    const int closed = addEndedSheet(wag, chf, at("2024-03-05 08:00"), at("2024-03-05 18:00"));
    closeSheet(db(), closed, company());
    ASSERT_EQ(db().scalar(QStringLiteral("select lsn_status from ritstaten where lsn_id = :id"), {{":id", closed}}).toInt(), 2);
    EXPECT_DOUBLE_EQ(monthHoursOf(db(), company(), chf, QDate(2024, 3, 20)), 25.5);
    // A running service is not worked yet.
    tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                   {"lsn_aanvang", at("2024-03-06 08:00")}, {"lsn_einde", at("2024-03-06 18:00")},
                                   {"lsn_status", 0}});
    EXPECT_DOUBLE_EQ(monthHoursOf(db(), company(), chf, QDate(2024, 3, 20)), 25.5);
}

TEST_P(ServiceStartTest, RosterOfTodayIsTheDriversEntriesOfTodayWithTheirVehicle)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    const QDate today = QDate::currentDate();
    auto entry = [&](const QDate &day, int driver) {
        db().exec(QStringLiteral("insert into uurroosters (uur_bdr_id, uur_chf_id, uur_aanvang, uur_einde, uur_wagen)"
                                 " values (:c, :d, :a, :e, :w)"),
                  {{":c", company()}, {":d", driver}, {":a", QDateTime(day, QTime(7, 0))},
                   {":e", QDateTime(day, QTime(15, 30))}, {":w", wag}});
    };
    entry(today, chf);
    entry(today.addDays(1), chf);
    entry(today, chf + 100);
    const QList<RosterEntry> roster = rosterOfToday(db(), company(), chf);
    ASSERT_EQ(roster.size(), 1);
    EXPECT_EQ(roster.first().uur_aanvang, QDateTime(today, QTime(7, 0)));
    EXPECT_EQ(roster.first().wag_kavri, 3);
    EXPECT_TRUE(rosterOfToday(db(), company(), chf + 1).isEmpty());
}

TEST_P(ServiceStartTest, PlannedRidesAreCoupledByTheCompanysSetting)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    const QDateTime start = at("2024-03-10 08:00"), end = at("2024-03-10 16:00");
    const int yesterday = addRide(at("2024-03-09 23:59"), {{"pla_planning_chauffeur", 10}});
    const int earlier = addRide(at("2024-03-10 00:00"), {{"pla_planning_chauffeur", 10}});
    const int within = addRide(at("2024-03-10 15:00"), {{"pla_planning_chauffeur", 10}});
    const int after = addRide(at("2024-03-10 17:00"), {{"pla_planning_chauffeur", 10}});
    const int assigned = addRide(at("2024-03-10 10:00"), {{"pla_planning_chauffeur", 10}, {"pla_status", "T"}});
    const int noted = addRide(at("2024-03-10 10:00"), {{"pla_planning_chauffeur", 10}, {"pla_soortrit", "#"}});
    const int onVehicle = addRide(at("2024-03-10 11:00"), {{"pla_planning", wag}});

    EXPECT_EQ(couplePlannedRides(db(), company(), 0, wag, chf, start, end), 0);
    EXPECT_EQ(couplePlannedRides(db(), company(), 1, wag, chf, start, end), 2);
    // Earlier on the day of the start still counts; a ride of an earlier day that still waits does not.
    for (int ride : {earlier, within}) {
        EXPECT_EQ(rideValue(ride, "pla_planning").toInt(), wag);
        EXPECT_EQ(rideValue(ride, "pla_planning_kavri").toInt(), 3);
        EXPECT_EQ(rideValue(ride, "pla_cloud").toInt(), 2);
    }
    for (int ride : {yesterday, after, assigned, noted})
        EXPECT_EQ(rideValue(ride, "pla_planning").toInt(), 0);

    EXPECT_EQ(couplePlannedRides(db(), company(), 2, wag, chf, start, end), 3);   // now also the two coupled above
    EXPECT_EQ(rideValue(onVehicle, "pla_planning_chauffeur").toInt(), 10);
}
