#include <databaseside/holder.h>
#include <databaseside/services.h>

#include <platform/failuretext.h>
#include <platform/log.h>

#include <programfixture.h>

#include <QProcess>

#include <gtest/gtest.h>

using namespace databaseside;

namespace {

const QDateTime kNow(QDate(2030, 1, 7), QTime(6, 0));

platform::JobReport countingJob(platform::Db &, int, const QDateTime &, const platform::JobProgress &progress)
{
    platform::JobReport r;
    for (int i = 0; i < 2; ++i) {
        if (!progress(i, 2))
            break;
        ++r.made;
    }
    r.skipped = 1;
    r.refused << QStringLiteral("Rit 5: geen tarief");
    return r;
}

platform::JobReport failingJob(platform::Db &db, int, const QDateTime &, const platform::JobProgress &)
{
    db.exec(QStringLiteral("select geen_kolom from planning"));
    return {};
}

// A job whose connection goes as when the server is restarted: on a server its session is ended
// and the next transaction cannot begin; on an embedded database the driver's failure of the same
// words stands in.
platform::JobReport losingJob(platform::Db &db, int, const QDateTime &, const platform::JobProgress &)
{
    if (db.engine() == platform::Engine::PostgreSQL) {
        platform::Db admin = platform::Db::open(db.settings());
        admin.scalar("select pg_terminate_backend(:pid, 10000)", {{":pid", db.scalar("select pg_backend_pid()")}});
        platform::Transaction tx(db);
        return {};
    }
    throw platform::EngineError(platform::DbFailure::ConnectionBroken,
                                QSqlError(QStringLiteral("server closed the connection unexpectedly"),
                                          QStringLiteral("QPSQL: Could not begin transaction"), QSqlError::ConnectionError));
}

platform::JobReport quietJob(platform::Db &, int, const QDateTime &, const platform::JobProgress &)
{
    platform::JobReport r;
    r.skipped = 3;
    return r;
}

platform::JobReport refusingJob(platform::Db &, int, const QDateTime &, const platform::JobProgress &)
{
    platform::JobReport r;
    r.refused << QStringLiteral("Rit 7: geen debiteur");
    return r;
}

const Job kCounting{QStringLiteral("teller"), QStringLiteral("Teller"), 60, countingJob};
const Job kFailing{QStringLiteral("fout"), QStringLiteral("Fout"), 60, failingJob};

struct RunnerCase {
    const char *name;
    Runner runner;
    platform::Engine engine;
    bool program, service;
};
const RunnerCase kRunners[] = {
    {"automatic_embedded_is_the_programs", Runner::Automatic, platform::Engine::SQLite, true, false},
    {"automatic_server_is_the_services", Runner::Automatic, platform::Engine::PostgreSQL, false, true},
    {"program_also_on_a_server", Runner::Program, platform::Engine::PostgreSQL, true, false},
    {"service_also_on_an_embedded_database", Runner::Service, platform::Engine::SQLite, false, true},
};

class WhoRuns : public testing::TestWithParam<RunnerCase> {};

TEST_P(WhoRuns, TheCompanySettingDecides)
{
    const RunnerCase &c = GetParam();
    JobSettings s;
    s.runner = c.runner;
    EXPECT_EQ(runsJobs(s, RunnerKind::Program, c.engine), c.program);
    EXPECT_EQ(runsJobs(s, RunnerKind::Service, c.engine), c.service);
}
INSTANTIATE_TEST_SUITE_P(Settings, WhoRuns, testing::ValuesIn(kRunners),
                         [](const auto &info) { return std::string(info.param.name); });

class RunnerTest : public testsupport::ProgramTest {
protected:
    int logRows(const QString &job)
    {
        return db().scalar("select count(*) from databasetaakruns where dtr_taak = :t", {{":t", job}}).toInt();
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, RunnerTest, testsupport::engines(), testsupport::engineName);

// One row per run: when it started and ended, what the job made, found done and refused, and
// the refusals' own lines.
TEST_P(RunnerTest, ARunIsOneLogRowWithWhatTheJobDid)
{
    const RunOutcome o = runJob(db(), kCounting, program.company(), kNow, QStringLiteral("werkplek 1"));
    ASSERT_TRUE(o.ran);
    const QList<JobRun> runs = recentRuns(db(), kCounting.name, program.company(), 5);
    ASSERT_EQ(runs.size(), 1);
    const JobRun &r = runs.first();
    EXPECT_EQ(r.dtr_status, RunStatus::Done);
    EXPECT_EQ(r.dtr_start, kNow);
    EXPECT_GE(r.dtr_einde, kNow);
    EXPECT_EQ(r.dtr_gemaakt, 2);
    EXPECT_EQ(r.dtr_overgeslagen, 1);
    EXPECT_EQ(r.dtr_geweigerd, 1);
    EXPECT_EQ(r.dtr_meldingen, "Rit 5: geen tarief");
    EXPECT_EQ(r.dtr_uitvoerder, "werkplek 1");
    // The lock is given back: the next run takes it again.
    EXPECT_TRUE(runJob(db(), kCounting, program.company(), kNow.addSecs(60), QStringLiteral("werkplek 1")).ran);
    EXPECT_EQ(logRows(kCounting.name), 2);
}

TEST_P(RunnerTest, AFailureAndACancelAreLoggedAsSuch)
{
    runJob(db(), kFailing, program.company(), kNow, QStringLiteral("werkplek 1"));
    const JobRun failed = recentRuns(db(), kFailing.name, program.company(), 1).value(0);
    EXPECT_EQ(failed.dtr_status, RunStatus::Failed);
    EXPECT_TRUE(failed.dtr_meldingen.startsWith("Fout: ")) << failed.dtr_meldingen.toStdString();
    EXPECT_EQ(statusText(failed.dtr_status), "Mislukt");

    const std::atomic<bool> cancel{true};
    runJob(db(), kCounting, program.company(), kNow, QStringLiteral("werkplek 1"), {}, &cancel);
    const JobRun cancelled = recentRuns(db(), kCounting.name, program.company(), 1).value(0);
    EXPECT_EQ(cancelled.dtr_status, RunStatus::Cancelled);
    EXPECT_EQ(cancelled.dtr_gemaakt, 0);
}

// While another runner (another connection) holds the job of the company, a second runner does
// not run it and logs nothing; the same job of another company is not held.
TEST_P(RunnerTest, TheLockKeepsASecondRunnerOut)
{
    platform::Db other = platform::Db::open(db().settings());
    const int second = program.addCompany(QStringLiteral("Andere Taxi"));
    {
        JobLock held(other, kCounting.name, program.company(), QStringLiteral("service elders"), QDateTime::currentDateTime());
        ASSERT_TRUE(held.held());
        JobLock again(db(), kCounting.name, program.company(), QStringLiteral("werkplek 1"), QDateTime::currentDateTime());
        EXPECT_FALSE(again.held());
        EXPECT_FALSE(runJob(db(), kCounting, program.company(), kNow, QStringLiteral("werkplek 1")).ran);
        EXPECT_EQ(logRows(kCounting.name), 0);
        EXPECT_TRUE(runJob(db(), kCounting, second, kNow, QStringLiteral("werkplek 1")).ran);
    }
    EXPECT_TRUE(runJob(db(), kCounting, program.company(), kNow, QStringLiteral("werkplek 1")).ran);
}

// A lock row whose time ran out (its runner stopped half-way) holds nobody back.
TEST_P(RunnerTest, AnExpiredLockIsTakenOver)
{
    db().exec("insert into databasetaaksloten (dts_taak, dts_bdr_id, dts_eigenaar, dts_tot) values (:t, :c, 'weg', :tot)",
              {{":t", kCounting.name}, {":c", program.company()}, {":tot", QDateTime::currentDateTime().addSecs(-60)}});
    EXPECT_TRUE(runJob(db(), kCounting, program.company(), kNow, QStringLiteral("werkplek 1")).ran);
}

// A job is due when it never ran or its interval passed since its last start; a runner runs the
// due jobs of the companies that leave them to it, once.
TEST_P(RunnerTest, DueJobsRunOncePerInterval)
{
    EXPECT_TRUE(isDue(db(), kCounting, program.company(), kNow));
    JobSettings s = jobSettings(db(), program.company());
    s.runner = Runner::Program;
    storeJobSettings(db(), s);
    EXPECT_EQ(companiesRunBy(db(), RunnerKind::Program), QList<int>{program.company()});
    EXPECT_TRUE(companiesRunBy(db(), RunnerKind::Service).isEmpty());

    const QList<Job> list{kCounting, kFailing};
    EXPECT_EQ(runDueJobs(db(), list, RunnerKind::Program, kNow, QStringLiteral("werkplek 1")).size(), 2);
    EXPECT_TRUE(runDueJobs(db(), list, RunnerKind::Program, kNow.addSecs(59 * 60), QStringLiteral("werkplek 1")).isEmpty());
    EXPECT_FALSE(isDue(db(), kCounting, program.company(), kNow.addSecs(59 * 60)));
    EXPECT_TRUE(isDue(db(), kCounting, program.company(), kNow.addSecs(60 * 60)));
    EXPECT_TRUE(runDueJobs(db(), list, RunnerKind::Service, kNow.addDays(1), QStringLiteral("service")).isEmpty());
}

// The company's settings keep their bounds.
TEST_P(RunnerTest, SettingsAreStoredPerCompany)
{
    EXPECT_EQ(jobSettings(db(), program.company()).horizonDays, 14);
    EXPECT_EQ(jobSettings(db(), program.company()).runner, Runner::Automatic);
    storeJobSettings(db(), {program.company(), Runner::Service, 1000});
    EXPECT_EQ(jobSettings(db(), program.company()).horizonDays, kMaxHorizonDays);
    storeJobSettings(db(), {program.company(), Runner::Program, 7});
    const JobSettings s = jobSettings(db(), program.company());
    EXPECT_EQ(s.runner, Runner::Program);
    EXPECT_EQ(s.horizonDays, 7);
}

} // namespace

// A run whose runner is killed while at work (on a server its session ends, on an embedded
// database its lock row runs out) shows as broken off and does not hold the job back: the job
// is due at its interval after the last run that ended. The next run marks the row for good.
TEST_P(RunnerTest, ARunWhoseRunnerWasKilledShowsBrokenOffAndHoldsNothingBack)
{
    const int company = program.company();
    ASSERT_TRUE(runJob(db(), kCounting, company, kNow.addSecs(-3600), QStringLiteral("werkplek 1")).ran);
    const auto last = [&] { return recentRuns(db(), kCounting.name, company, 1).value(0); };

    platform::Db other = platform::Db::open(db().settings());
    auto lock = std::make_unique<JobLock>(other, kCounting.name, company, QStringLiteral("service elders"),
                                          QDateTime::currentDateTime());
    ASSERT_TRUE(lock->held());
    other.exec("insert into databasetaakruns (dtr_taak, dtr_bdr_id, dtr_start, dtr_status, dtr_uitvoerder)"
               " values (:t, :c, :s, 0, 'service elders')",
               {{":t", kCounting.name}, {":c", company}, {":s", kNow.addSecs(-60)}});
    EXPECT_EQ(last().dtr_status, RunStatus::Running);
    EXPECT_FALSE(isDue(db(), kCounting, company, kNow));

    if (GetParam() == platform::Engine::PostgreSQL)
        db().scalar("select pg_terminate_backend(:pid, 10000)", {{":pid", other.scalar("select pg_backend_pid()")}});
    else
        db().exec("update databasetaaksloten set dts_tot = :t", {{":t", QDateTime::currentDateTime().addSecs(-1)}});
    EXPECT_EQ(last().dtr_status, RunStatus::Cancelled);
    EXPECT_EQ(statusText(last().dtr_status), "Afgebroken");
    EXPECT_TRUE(last().dtr_meldingen.startsWith("Afgebroken: de uitvoerder stopte")) << last().dtr_meldingen.toStdString();
    EXPECT_FALSE(isDue(db(), kCounting, company, kNow.addSecs(-61)));
    EXPECT_TRUE(isDue(db(), kCounting, company, kNow));

    EXPECT_TRUE(runJob(db(), kCounting, company, kNow, QStringLiteral("werkplek 1")).ran);
    EXPECT_EQ(db().scalar("select count(*) from databasetaakruns where dtr_taak = :t and dtr_status = 3"
                          " and dtr_einde is null",
                          {{":t", kCounting.name}})
                  .toInt(),
              1);
    lock.reset();
}

// A connection lost in a job reaches the run's log, the daily log and the window in Dutch (with
// the engine's code where it gives one), not in the driver's English.
TEST_P(RunnerTest, ALostConnectionIsLoggedInDutch)
{
    const Job losing{QStringLiteral("verlies"), QStringLiteral("Verlies"), 60, losingJob};
    QStringList logged;
    platform::LogSink previous = platform::setLogSink([&logged](const QString &line) { logged << line; });
    const RunOutcome o = runJob(db(), losing, program.company(), kNow, QStringLiteral("werkplek 1"));
    platform::setLogSink(std::move(previous));
    ASSERT_TRUE(o.ran);
    const JobRun run = recentRuns(db(), losing.name, program.company(), 1).value(0);
    EXPECT_EQ(run.dtr_status, RunStatus::Failed);
    EXPECT_TRUE(run.dtr_meldingen.startsWith("Fout: De verbinding met de database werd verbroken")) << run.dtr_meldingen.toStdString();
    for (const char *english : {"server", "QPSQL", "connection"})
        EXPECT_FALSE(run.dtr_meldingen.contains(QLatin1String(english))) << run.dtr_meldingen.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("Databasetaak \"Verlies\": ") + run.dtr_meldingen)) << logged.join('\n').toStdString();
}

// The daily log tells a run that made, refused or failed something; a run that found nothing to
// do (most runs of a job due every minute) is in the log of the runs only.
TEST_P(RunnerTest, OnlyRunsThatDidSomethingReachTheDailyLog)
{
    const struct {
        Job job;
        bool logged;
    } cases[] = {
        {{QStringLiteral("stil"), QStringLiteral("Stil"), 1, quietJob}, false},
        {kCounting, true},
        {{QStringLiteral("weiger"), QStringLiteral("Weiger"), 1, refusingJob}, true},
        {kFailing, true},
    };
    for (const auto &c : cases) {
        QStringList logged;
        platform::LogSink previous = platform::setLogSink([&logged](const QString &line) { logged << line; });
        const RunOutcome o = runJob(db(), c.job, program.company(), kNow, QStringLiteral("werkplek 1"));
        platform::setLogSink(std::move(previous));
        ASSERT_TRUE(o.ran) << c.job.name.toStdString();
        EXPECT_EQ(!logged.filter(QStringLiteral("Databasetaak \"%1\"").arg(c.job.caption)).isEmpty(), c.logged)
            << c.job.name.toStdString() << ": " << logged.join('\n').toStdString();
        EXPECT_EQ(logRows(c.job.name), 1) << c.job.name.toStdString();
    }
}

// A holder of work that is gone for certain: a server session that ended, a process of this
// machine that was killed (also when its number now belongs to another process). One still at
// work, or a process elsewhere that cannot be looked at, is not.
TEST_P(RunnerTest, AHolderIsGoneWhenItsSessionOrProcessEnded)
{
    const QString own = holderOf(db());
    ASSERT_FALSE(own.isEmpty());
    EXPECT_FALSE(holderGone(db(), own));
    EXPECT_FALSE(holderGone(db(), QString()));
    if (GetParam() == platform::Engine::PostgreSQL) {
        platform::Db other = platform::Db::open(db().settings());
        const QString holder = holderOf(other);
        EXPECT_FALSE(holderGone(db(), holder));
        db().scalar("select pg_terminate_backend(:pid, 10000)", {{":pid", other.scalar("select pg_backend_pid()")}});
        EXPECT_TRUE(holderGone(db(), holder));
        return;
    }
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(sleeper.waitForStarted());
    const QString holder = processHolder(sleeper.processId());
    ASSERT_FALSE(holder.isEmpty());
    EXPECT_FALSE(holderGone(db(), holder));
    sleeper.kill();
    sleeper.waitForFinished();
    EXPECT_TRUE(holderGone(db(), holder));
    QStringList reused = own.split(' ');
    reused.last() = reused.last() + QStringLiteral("1");
    EXPECT_TRUE(holderGone(db(), reused.join(' '))) << "this process's number, another start";
    QStringList elsewhere = holder.split(' ');
    elsewhere[1] = QStringLiteral("andere-machine");
    EXPECT_FALSE(holderGone(db(), elsewhere.join(' ')));
}

// On an embedded database the lock row of a runner killed on this machine (the only workstation
// crashed) is free at once, whatever its time; a runner still at work, or one elsewhere, keeps it
// until its time runs out. (A server's lock is the killed runner's session's: see above.)
TEST(EmbeddedJobLock, TheLockRowOfAKilledProcessOfThisMachineIsFreeAtOnce)
{
    testsupport::ProgramFixture program(platform::Engine::SQLite);
    platform::Db &db = program.db();
    QProcess runner;
    runner.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(runner.waitForStarted());
    const QString holder = processHolder(runner.processId());
    QStringList elsewhere = holder.split(' ');
    elsewhere[1] = QStringLiteral("andere-machine");
    const QDateTime leased = QDateTime::currentDateTime().addSecs(JobLock::kLeaseMinutes * 60);
    const auto lockedBy = [&](const QString &who) {
        db.exec("delete from databasetaaksloten");
        db.exec("insert into databasetaaksloten (dts_taak, dts_bdr_id, dts_eigenaar, dts_tot, dts_houder)"
                " values (:t, :c, 'werkplek weg', :tot, :h)",
                {{":t", kCounting.name}, {":c", program.company()}, {":tot", leased}, {":h", who}});
    };
    lockedBy(holder);
    EXPECT_FALSE(isDue(db, kCounting, program.company(), kNow));
    EXPECT_FALSE(runJob(db, kCounting, program.company(), kNow, QStringLiteral("werkplek 1")).ran);
    lockedBy(elsewhere.join(' '));
    EXPECT_FALSE(runJob(db, kCounting, program.company(), kNow, QStringLiteral("werkplek 1")).ran);

    lockedBy(holder);
    runner.kill();
    runner.waitForFinished();
    EXPECT_TRUE(isDue(db, kCounting, program.company(), kNow));
    EXPECT_TRUE(runJob(db, kCounting, program.company(), kNow, QStringLiteral("werkplek 1")).ran);
    EXPECT_EQ(db.scalar("select count(*) from databasetaaksloten").toInt(), 0) << "given back after the run";
}
