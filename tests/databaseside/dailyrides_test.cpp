#include "standingrides.h"

#include <programfixture.h>


#include <gtest/gtest.h>

#include <atomic>

using testsupport::StandingRideSpec;

namespace {

// Monday 7 January 2030 lies in ISO week 2 (even).
const QDate kMonday(2030, 1, 7);

struct DaysCase {
    const char *name;
    QString weekdays;
    int method;
    QDate from, to, last;
    QList<int> days;   // the days of January 2030 the schedule runs on, in the 14 days from kMonday
};

rideadmin::Schedule scheduleOf(const DaysCase &c)
{
    rideadmin::Schedule s;
    for (int d = 0; d < 7; ++d) {
        s.dagen[d] = c.weekdays.at(d) == QLatin1Char('1') ? 1 : 0;
        s.tijden[d] = QTime(8, 30);
    }
    s.ntr_soort = c.method;
    s.ntr_vanaf = c.from;
    s.ntr_tot = c.to;
    s.ntr_laatste = c.last;
    return s;
}

const DaysCase kDays[] = {
    {"every_week", "1010100", 0, kMonday, kMonday.addDays(60), {}, {7, 9, 11, 14, 16, 18}},
    {"even_weeks", "1010100", 1, kMonday, kMonday.addDays(60), {}, {7, 9, 11}},
    {"odd_weeks", "1010100", 2, kMonday, kMonday.addDays(60), {}, {14, 16, 18}},
    {"every_other_day_from_the_start_whatever_the_weekdays", "0000000", 3, kMonday.addDays(-1), kMonday.addDays(60), {},
     {8, 10, 12, 14, 16, 18, 20}},
    {"period_ends_inside_the_horizon", "1010100", 0, kMonday, kMonday.addDays(2), {}, {7, 9}},
    {"period_starts_inside_the_horizon", "1010100", 0, kMonday.addDays(7), kMonday.addDays(60), {}, {14, 16, 18}},
    {"days_up_to_the_last_processing_are_done", "1010100", 0, kMonday, kMonday.addDays(60), kMonday.addDays(3), {11, 14, 16, 18}},
    {"weekend_only", "0000011", 0, kMonday, kMonday.addDays(60), {}, {12, 13, 19, 20}},
};

class ScheduleDays : public testing::TestWithParam<DaysCase> {};

TEST_P(ScheduleDays, RunsOnTheDaysItsMethodSays)
{
    const DaysCase &c = GetParam();
    const rideadmin::Schedule s = scheduleOf(c);
    QList<int> got;
    for (const QDate &d : rideadmin::scheduleDays(s, rideadmin::scheduleWindow(s, kMonday, 14)))
        got << (d.month() == 1 ? d.day() : 100 + d.day());
    EXPECT_EQ(got, c.days);
}
INSTANTIATE_TEST_SUITE_P(Methods, ScheduleDays, testing::ValuesIn(kDays),
                         [](const auto &info) { return std::string(info.param.name); });

class DailyRidesTest : public testsupport::ProgramTest {
protected:
    StandingRideSpec monWedFri()
    {
        StandingRideSpec spec;
        spec.from = kMonday;
        spec.to = kMonday.addDays(60);
        spec.traveller = 42;
        return spec;
    }
    int made(const QDateTime &now, int horizon = 14)
    {
        return rideadmin::makeDailyRides(db(), program.company(), now, horizon).made;
    }
    QVariant column(int ntrId, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from planning where pla_ntr = :n and pla_soortrit = 'S' order by pla_datumtijd")
                               .arg(QLatin1String(column)),
                           {{":n", ntrId}});
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, DailyRidesTest, testsupport::engines(), testsupport::engineName);

// A standing ride on Monday, Wednesday and Friday gives the rides of the next fourteen days,
// each a waiting ride of its own carrying the schedule; the producer marks the days done.
TEST_P(DailyRidesTest, MondayWednesdayFridayGivesTheNextFourteenDaysOnce)
{
    const testsupport::StandingRide r = addStandingRide(db(), program.company(), monWedFri());
    const QDateTime now(kMonday, QTime(6, 0));
    EXPECT_EQ(made(now), 6);
    const QList<QDateTime> rides = testsupport::ridesOf(db(), r.ntrId);
    QList<QDateTime> expected;
    for (const int day : {7, 9, 11, 14, 16, 18})
        expected << QDateTime(QDate(2030, 1, day), QTime(8, 30));
    EXPECT_EQ(rides, expected);
    EXPECT_EQ(column(r.ntrId, "pla_status").toString(), "W");
    EXPECT_EQ(column(r.ntrId, "pla_mut").toInt(), 1);
    EXPECT_EQ(column(r.ntrId, "pla_naam_reiziger").toString(), "Jansen");
    EXPECT_EQ(column(r.ntrId, "pla_besstraat").toString(), "Ziekenhuislaan");
    EXPECT_EQ(column(r.ntrId, "pla_route").toInt(), 0);
    EXPECT_EQ(db().scalar("select ntr_laatste from noteerritten where ntr_id = :n", {{":n", r.ntrId}}).toDate(),
              kMonday.addDays(13));
    // The template stays what it was.
    EXPECT_EQ(db().scalar("select pla_soortrit from planning where pla_id = :p", {{":p", r.templateId}}).toString(), "#");

    EXPECT_EQ(made(now), 0);
    // Even when the last processing is set back, a day made once is not made again.
    db().exec("update noteerritten set ntr_laatste = :l where ntr_id = :n", {{":l", QDateTime(kMonday.addDays(-1), QTime(0, 0))}, {":n", r.ntrId}});
    const platform::JobReport again = rideadmin::makeDailyRides(db(), program.company(), now, 14);
    EXPECT_EQ(again.made, 0);
    EXPECT_EQ(again.skipped, 6);
    EXPECT_EQ(testsupport::ridesOf(db(), r.ntrId).size(), 6);
}

// A ride carries what differs from its template: its day's moments (the arrival keeps its
// distance to the pickup) and its tariff's price; a second standing ride of the same run without
// a tariff keeps its template's price.
TEST_P(DailyRidesTest, RidesTakeTheirDaysArrivalAndTheirTariffsPrice)
{
    const testsupport::StandingRide priced = addStandingRide(db(), program.company(), monWedFri());
    StandingRideSpec other = monWedFri();
    other.name = QStringLiteral("Pietersen");
    const testsupport::StandingRide plain = addStandingRide(db(), program.company(), other);
    db().exec("insert into btw (btw_id, btw_omschrijving, btw_perc) values ('L', 'Laag', 9)");
    const qint64 tariff = db().insert(
        "insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort, bta_bedrag, bta_extra, bta_km_grens,"
        " bta_btw_id, bta_actief) values (:c, 'Per km', 8, 2.10, 5.00, 20, 'L', 1) returning bta_id",
        {{":c", program.company()}});
    db().exec("update planning set pla_tarief_bedrijf = :t, pla_km_sqr = 33.5, pla_tijdstip_locatie = :a where pla_id = :p",
              {{":t", tariff}, {":a", QDateTime(kMonday, QTime(9, 0))}, {":p", priced.templateId}});
    db().exec("update planning set pla_tijdstip_locatie = :a where pla_id = :p",
              {{":a", QDateTime(kMonday, QTime(9, 0))}, {":p", plain.templateId}});

    ASSERT_EQ(made(QDateTime(kMonday, QTime(6, 0))), 12);
    for (const auto &[ntr, amount] : {std::pair(priced.ntrId, 33.35), std::pair(plain.ntrId, 12.5)}) {
        QSqlQuery q = db().exec("select pla_datumtijd, pla_tijdstip_locatie, pla_bedrag from planning"
                                " where pla_ntr = :n and pla_soortrit = 'S' order by pla_datumtijd",
                                {{":n", ntr}});
        int rides = 0;
        for (; q.next(); ++rides) {
            EXPECT_EQ(q.value(1).toDateTime(), q.value(0).toDateTime().addSecs(30 * 60));
            EXPECT_NEAR(q.value(2).toDouble(), amount, 1e-9);
        }
        EXPECT_EQ(rides, 6);
    }
}

// A ride is its template in every column but those a waiting ride of the day is given: no
// assignment, route, return or hand-over of the template's, one copy, its schedule.
TEST_P(DailyRidesTest, ARideIsItsTemplateButForWhatAWaitingRideOfTheDayIsGiven)
{
    const testsupport::StandingRide r = addStandingRide(db(), program.company(), monWedFri());
    const QDateTime moment(kMonday.addDays(-3), QTime(10, 0));
    db().exec("update planning set pla_route = 7, pla_van = 2, pla_naar = 3, pla_isretour = 1, pla_is_koprit = 1,"
              " pla_vervoer = 9, pla_origin = 11, pla_com_status = 4, pla_kopie_ritten = 3, pla_cloud = 2, pla_mut = 3,"
              " pla_tijdstip_toewijzen = :m, pla_tijdstip_vrijmelden = :m, pla_isretour_datum = :m,"
              " pla_tekst = 'Rolstoel mee', pla_ophnummer = '12a', pla_bedrag_opd = 7.25, pla_minuten = 17"
              " where pla_id = :p",
              {{":m", moment}, {":p", r.templateId}});
    ASSERT_EQ(made(QDateTime(kMonday, QTime(6, 0))), 6);
    for (const char *zero : {"pla_route", "pla_van", "pla_naar", "pla_isretour", "pla_is_koprit", "pla_vervoer", "pla_origin",
                             "pla_com_status"})
        EXPECT_EQ(column(r.ntrId, zero).toInt(), 0) << zero;
    for (const char *empty : {"pla_tijdstip_toewijzen", "pla_tijdstip_vrijmelden", "pla_isretour_datum"})
        EXPECT_TRUE(column(r.ntrId, empty).isNull()) << empty;
    EXPECT_EQ(column(r.ntrId, "pla_kopie_ritten").toInt(), 1);
    EXPECT_EQ(column(r.ntrId, "pla_cloud").toInt(), 1);
    EXPECT_EQ(column(r.ntrId, "pla_mut").toInt(), 1);
    EXPECT_EQ(column(r.ntrId, "pla_soortrit").toString(), "S");
    EXPECT_EQ(column(r.ntrId, "pla_tekst").toString(), "Rolstoel mee");
    EXPECT_EQ(column(r.ntrId, "pla_ophnummer").toString(), "12a");
    EXPECT_NEAR(column(r.ntrId, "pla_bedrag_opd").toDouble(), 7.25, 1e-9);
    EXPECT_EQ(column(r.ntrId, "pla_minuten").toInt(), 17);
    EXPECT_EQ(column(r.ntrId, "pla_naam_reiziger").toString(), "Jansen");
}

// The traveller's interruption and a pickup already passed leave their days out; an inactive
// schedule and another company's standing ride make nothing.
TEST_P(DailyRidesTest, InterruptionsPassedMomentsAndInactiveSchedulesMakeNoRide)
{
    const testsupport::StandingRide r = addStandingRide(db(), program.company(), monWedFri());
    StandingRideSpec off = monWedFri();
    off.active = 0;
    const testsupport::StandingRide inactive = addStandingRide(db(), program.company(), off);
    const int other = program.addCompany(QStringLiteral("Andere Taxi"));
    const testsupport::StandingRide elsewhere = addStandingRide(db(), other, monWedFri());
    db().exec("insert into onderbrekingen (ond_rei_id, ond_bdr_id, ond_start, ond_einde, ond_reden) values (42, :c, :s, :e, '#')",
              {{":c", program.company()}, {":s", QDateTime(kMonday.addDays(2), QTime(0, 0))}, {":e", QDateTime(kMonday.addDays(2), QTime(0, 0))}});
    // Another company's interruption of the same traveller does not count here.
    db().exec("insert into onderbrekingen (ond_rei_id, ond_bdr_id, ond_start, ond_einde, ond_reden) values (42, :c, :s, :e, '#')",
              {{":c", other}, {":s", QDateTime(kMonday.addDays(4), QTime(0, 0))}, {":e", QDateTime(kMonday.addDays(4), QTime(0, 0))}});

    EXPECT_EQ(made(QDateTime(kMonday, QTime(9, 0))), 4);
    QList<QDateTime> expected;
    for (const int day : {11, 14, 16, 18})
        expected << QDateTime(QDate(2030, 1, day), QTime(8, 30));
    EXPECT_EQ(testsupport::ridesOf(db(), r.ntrId), expected);
    EXPECT_TRUE(testsupport::ridesOf(db(), inactive.ntrId).isEmpty());
    EXPECT_TRUE(testsupport::ridesOf(db(), elsewhere.ntrId).isEmpty());
}

// The head of a noted route and its parts become one planning route each day the head runs:
// the head ride first, then the parts that run on that weekday, by their times.
TEST_P(DailyRidesTest, ANotedRouteIsOnePlanningRoutePerDay)
{
    StandingRideSpec head = monWedFri();
    head.weekdays = QStringLiteral("1000000");
    head.kind = 1;
    head.time = QTime(7, 30);
    const testsupport::StandingRide h = addStandingRide(db(), program.company(), head);
    StandingRideSpec part = head;
    part.kind = 2;
    part.head = h.ntrId;
    part.active = 0;
    part.name = QStringLiteral("Pietersen");
    part.time = QTime(7, 45);
    const testsupport::StandingRide p = addStandingRide(db(), program.company(), part);
    part.weekdays = QStringLiteral("0100000");   // never on a day the head runs
    const testsupport::StandingRide tuesday = addStandingRide(db(), program.company(), part);

    EXPECT_EQ(made(QDateTime(kMonday, QTime(6, 0)), 7), 2);
    const int route = column(h.ntrId, "pla_route").toInt();
    EXPECT_GT(route, 0);
    EXPECT_EQ(column(p.ntrId, "pla_route").toInt(), route);
    EXPECT_EQ(column(h.ntrId, "pla_van").toInt(), 1);
    EXPECT_GT(column(p.ntrId, "pla_van").toInt(), 1);
    EXPECT_EQ(column(p.ntrId, "pla_ntr_route").toInt(), h.ntrId);
    EXPECT_EQ(testsupport::ridesOf(db(), p.ntrId), QList<QDateTime>{QDateTime(kMonday, QTime(7, 45))});
    EXPECT_TRUE(testsupport::ridesOf(db(), tuesday.ntrId).isEmpty());
    EXPECT_EQ(db().scalar("select count(*) from planningroutes where pro_id = :r", {{":r", route}}).toInt(), 2);
}

// Standing rides are written several to a transaction. When one of them cannot be made (here its
// template is deleted by another workstation while the run is under way), it is refused alone with
// its line, claims nothing, and the others of its transaction are made, in their order.
TEST_P(DailyRidesTest, ARefusedStandingRideLeavesTheOthersOfItsTransactionMade)
{
    const testsupport::StandingRide first = addStandingRide(db(), program.company(), monWedFri());
    StandingRideSpec gone = monWedFri();
    gone.name = QStringLiteral("Pietersen");
    const testsupport::StandingRide deleted = addStandingRide(db(), program.company(), gone);
    const testsupport::StandingRide third = addStandingRide(db(), program.company(), monWedFri());
    const auto progress = [&](int done, int) {
        if (done == 2)
            db().exec("delete from planning where pla_id = :p", {{":p", deleted.templateId}});
        return true;
    };
    const platform::JobReport report =
        rideadmin::makeDailyRides(db(), program.company(), QDateTime(kMonday, QTime(6, 0)), 14, progress);

    EXPECT_EQ(report.made, 12);
    EXPECT_EQ(report.refused,
              QStringList{QStringLiteral("Noteerrit %1 (Pietersen): ritten niet aangemaakt, "
                                         "De rit waarvan gekopieerd wordt bestaat niet meer")
                              .arg(deleted.templateId)});
    EXPECT_TRUE(testsupport::ridesOf(db(), deleted.ntrId).isEmpty());
    EXPECT_EQ(db().scalar("select count(*) from noteerritdagen where ntd_ntr_id = :n", {{":n", deleted.ntrId}}).toInt(), 0);
    EXPECT_EQ(db().scalar("select ntr_laatste from noteerritten where ntr_id = :n", {{":n", deleted.ntrId}}).toDate(),
              kMonday.addDays(-1));
    // The rides in the order they were made: standing ride by standing ride, day by day.
    QList<std::pair<int, QDateTime>> order;
    QSqlQuery q = db().exec("select pla_ntr, pla_datumtijd from planning where pla_soortrit = 'S' order by pla_id");
    while (q.next())
        order.append({q.value(0).toInt(), q.value(1).toDateTime()});
    QList<std::pair<int, QDateTime>> expected;
    for (const int ntr : {first.ntrId, third.ntrId})
        for (const int day : {7, 9, 11, 14, 16, 18})
            expected.append({ntr, QDateTime(QDate(2030, 1, day), QTime(8, 30))});
    EXPECT_EQ(order, expected);
}

// Two producers at once (two machines, two connections) make each ride once: the days are
// claimed under a unique key, so the one that comes second finds them made.
TEST_P(DailyRidesTest, TwoConnectionsAtOnceMakeEachRideOnce)
{
    const testsupport::StandingRide r = addStandingRide(db(), program.company(), monWedFri());
    for (int i = 0; i < 20; ++i)
        addStandingRide(db(), program.company(), monWedFri());
    const QDateTime now(kMonday, QTime(6, 0));
    const platform::DbSettings settings = db().settings();
    const int company = program.company();
    std::atomic<int> ready{0};
    std::atomic<int> total{0};
    std::atomic<int> skipped{0};
    testsupport::onThreadsAtOnce(2, [&](int) {
        platform::Db own = platform::Db::open(settings);
        ++ready;
        while (ready.load() < 2) {
        }
        const platform::JobReport report = rideadmin::makeDailyRides(own, company, now, 14);
        total += report.made;
        skipped += report.skipped;
    });
    EXPECT_EQ(total.load(), 21 * 6);
    EXPECT_EQ(testsupport::ridesOf(db(), r.ntrId).size(), 6);
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_ntr > 0 and pla_soortrit = 'S'").toInt(), 21 * 6);
}

} // namespace
