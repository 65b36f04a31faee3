#include "standingrides.h"

#include <databaseside/services.h>
#include <databaseside/taskplanner.h>

#include <shell/services.h>
#include <tripsheets/services.h>

#include <programfixture.h>

#include <gtest/gtest.h>

using namespace databaseside;

namespace {

// The office's program and service in Amsterdam, the database server kept on UTC (its sessions
// start in UTC). A winter night's moment lies an hour from UTC, a summer one two.
class ServerZoneTest : public testing::TestWithParam<platform::Engine> {
protected:
    platform::ScopedTimeZones zones{"Europe/Amsterdam", "UTC"};
    testsupport::ProgramFixture program{GetParam()};
    platform::Db &db() { return program.db(); }

    QDateTime readMoment(const QString &sql, const QVariant &key)
    {
        return db().scalar(sql, {{QStringLiteral(":k"), key}}).toDateTime();
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, ServerZoneTest, testsupport::engines(), testsupport::engineName);

const QDateTime kWinterNight(QDate(2027, 1, 5), QTime(1, 41));
const QDateTime kSummerNight(QDate(2027, 7, 5), QTime(1, 41));

// A ride as the intake writes it, the rides a standing ride makes in bulk, a trip sheet, and a
// log row stamped by the database's own clock all read back in the program's time.
TEST_P(ServerZoneTest, WhatTheProgramWritesReadsBackAsWritten)
{
    for (const QDateTime &moment : {kWinterNight, kSummerNight}) {
        const int ride = intake::insertRide(db(), {{"pla_bdr_id", program.company()}, {"pla_status", "W"}, {"pla_soortrit", "S"},
                                                   {"pla_datum", QDateTime(moment.date(), QTime(0, 0))}, {"pla_tijdstip", moment}});
        EXPECT_EQ(readMoment("select pla_datumtijd from planning where pla_id = :k", ride), moment);

        const int sheet = tripsheets::sheetFromPreplanning(
            db(), {.company = program.company(), .aanvang = moment, .einde = moment.addSecs(8 * 3600)});
        ASSERT_GT(sheet, 0);
        EXPECT_EQ(readMoment("select lsn_aanvang from ritstaten where lsn_id = :k", sheet), moment);
        EXPECT_EQ(readMoment("select lsn_einde from ritstaten where lsn_id = :k", sheet), moment.addSecs(8 * 3600));
    }

    testsupport::StandingRideSpec spec;
    spec.weekdays = QStringLiteral("1111111");
    spec.time = kWinterNight.time();
    spec.from = kWinterNight.date();
    spec.to = spec.from.addDays(1);
    const testsupport::StandingRide standing = testsupport::addStandingRide(db(), program.company(), spec);
    rideadmin::makeDailyRides(db(), program.company(), QDateTime(spec.from, QTime(0, 0)), 3);
    EXPECT_EQ(testsupport::ridesOf(db(), standing.ntrId), (QList<QDateTime>{kWinterNight, kWinterNight.addDays(1)}));

    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    ASSERT_TRUE(shell::host().LogTransactie(0, 0, 0, 0, 1, QStringLiteral("tijdzone")));
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    const QDateTime logged = db().scalar("select tra_datum from transacties where tra_opmerking = 'tijdzone'").toDateTime();
    EXPECT_LE(before, logged);
    EXPECT_LE(logged, after);
}

// The service's runs on that server: a run's start reads back as its moment, so 90 seconds later
// only the jobs due every minute run again; a task due five minutes ago is carried out and one due
// in five minutes is not.
TEST_P(ServerZoneTest, AJobRunsWhenItIsDueAndNotBefore)
{
    storeJobSettings(db(), {program.company(), Runner::Service, 14});
    const QDateTime now = QDateTime::currentDateTime();
    const auto addTask = [&](const QDateTime &due) {
        return int(db().insert("insert into taakplanner (taa_actief, taa_soort, taa_rit, taa_uitvoeren, taa_herhalen)"
                               " values (1, :k, 999999, :u, 0) returning taa_id",
                               {{":k", int(ActivateGroupTransport)}, {":u", due}}));
    };
    const int due = addTask(now.addSecs(-300));
    const int later = addTask(now.addSecs(300));

    const QList<RunOutcome> first = runDueJobs(db(), jobs(), RunnerKind::Service, now, QStringLiteral("service"));
    EXPECT_EQ(first.size(), jobs().size());
    EXPECT_EQ(recentRuns(db(), QStringLiteral("taakplanner"), program.company(), 1).value(0).dtr_start, now);
    EXPECT_EQ(readMoment("select taa_verwerkt from taakplanner where taa_id = :k", due), now);
    EXPECT_EQ(readMoment("select taa_uitvoeren from taakplanner where taa_id = :k", later), now.addSecs(300));
    EXPECT_EQ(db().scalar("select taa_actief from taakplanner where taa_id = :k", {{":k", later}}).toInt(), 1);

    QStringList again;
    for (const RunOutcome &o : runDueJobs(db(), jobs(), RunnerKind::Service, now.addSecs(90), QStringLiteral("service")))
        again << o.run.dtr_taak;
    QStringList minutely;
    for (const Job &job : jobs())
        if (job.intervalMinutes <= 1)
            minutely << job.name;
    EXPECT_EQ(again, minutely);
}

// The clocks go forward at 02:00 on 28 March 2027 and back at 03:00 on 31 October: a standing ride
// at 02:30 goes at 03:00 on the first of those nights and once on the second.
TEST_P(ServerZoneTest, AStandingRideInTheHourTheClocksChangeIsMadeOnce)
{
    struct Night {
        QDate day;
        QTime at;
    };
    for (const Night &night : {Night{QDate(2027, 3, 28), QTime(3, 0)}, Night{QDate(2027, 10, 31), QTime(2, 30)}}) {
        SCOPED_TRACE(night.day.toString(Qt::ISODate).toStdString());
        testsupport::StandingRideSpec spec;
        spec.weekdays = QStringLiteral("1111111");
        spec.time = QTime(2, 30);
        spec.from = night.day.addDays(-1);
        spec.to = night.day.addDays(1);
        const testsupport::StandingRide r = testsupport::addStandingRide(db(), program.company(), spec);
        const platform::JobReport report =
            rideadmin::makeDailyRides(db(), program.company(), QDateTime(spec.from, QTime(0, 0)), 3);
        EXPECT_EQ(report.made, 3);
        EXPECT_EQ(testsupport::ridesOf(db(), r.ntrId),
                  (QList<QDateTime>{QDateTime(spec.from, QTime(2, 30)), QDateTime(night.day, night.at),
                                    QDateTime(spec.to, QTime(2, 30))}));
        EXPECT_EQ(db().scalar("select ntr_laatste from noteerritten where ntr_id = :n", {{":n", r.ntrId}}).toDate(), spec.to);
    }
}

} // namespace
