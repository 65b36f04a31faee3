#include "endlessscript.h"
#include "standingrides.h"

#include <databaseside/services.h>

#include <app/programschema.h>
#include <shell/admin/systemscripts.h>
#include <shell/services.h>
#include <shell/settings/settingsfile.h>
#include <shell/settings/workstationsettings.h>

#include <platform/programfolder.h>

#include <programfixture.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QUuid>

#include <csignal>
#include <cstdio>

#include <pthread.h>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The headless service as an office runs it: a program folder with the workstation settings
// file naming the database, and `--service --once`.
class ServiceTest : public testsupport::ProgramTest {
protected:
    QTemporaryDir home;
    QByteArray previousHome = qgetenv("ZORVAN_HOME");

    void SetUp() override
    {
        qputenv("ZORVAN_HOME", home.path().toUtf8());
        shell::WorkstationSettings w(home.path(), QDate::currentDate());
        const platform::DbSettings d = db().settings();
        if (d.engine == platform::Engine::SQLite) {
            w.setValue(QStringLiteral("P_ENGINE"), shell::kEngineSQLite);
            w.setValue(QStringLiteral("P_DATABASEBESTAND"), d.file);
        } else {
            w.setValue(QStringLiteral("P_ENGINE"), shell::kEnginePostgreSQL);
            w.setValue(QStringLiteral("P_SQLSERVER"), QStringLiteral("%1:%2").arg(d.host).arg(d.port));
            w.setValue(QStringLiteral("P_DATABASE"), d.database);
            w.setValue(QStringLiteral("P_INLOGNAAM"), d.user);
            w.setValue(QStringLiteral("P_PASWOORD"), d.password);
        }
        ASSERT_EQ(shell::writeSettingsFile(QDir(home.path()).filePath(QString::fromLatin1(platform::kSettingsFileName)),
                                           shell::kSettingsFormName, w.entries()),
                  QString());
    }
    void TearDown() override
    {
        if (previousHome.isEmpty())
            qunsetenv("ZORVAN_HOME");
        else
            qputenv("ZORVAN_HOME", previousHome);
    }
    int once() { return databaseside::runService({"--service", "--once"}, app::programSchema()); }
};
INSTANTIATE_TEST_SUITE_P(Engines, ServiceTest, testsupport::engines(), testsupport::engineName);

// `--service --once` runs every due job of the companies that leave them to the service and
// exits 0; the runs are logged as the service's and the day's log file says so. On a server that
// is the default; on an embedded database the company must choose the service.
TEST_P(ServiceTest, OnceRunsEveryDueJobAndExitsZero)
{
    if (GetParam() == platform::Engine::SQLite)
        databaseside::storeJobSettings(db(), {program.company(), databaseside::Runner::Service, 14});
    testsupport::StandingRideSpec spec;
    spec.from = QDate::currentDate().addDays(1);
    spec.to = spec.from.addDays(30);
    spec.weekdays = QStringLiteral("1111111");
    const testsupport::StandingRide r = testsupport::addStandingRide(db(), program.company(), spec);

    EXPECT_EQ(once(), 0);
    EXPECT_EQ(testsupport::ridesOf(db(), r.ntrId).size(), 13);
    for (const databaseside::Job &job : databaseside::jobs()) {
        const QList<databaseside::JobRun> runs = databaseside::recentRuns(db(), job.name, program.company(), 5);
        ASSERT_EQ(runs.size(), 1) << job.name.toStdString();
        EXPECT_EQ(runs.first().dtr_status, databaseside::RunStatus::Done) << runs.first().dtr_meldingen.toStdString();
        EXPECT_TRUE(runs.first().dtr_uitvoerder.endsWith("(service)"));
    }
    const QDir logs(QDir(home.path()).filePath(QStringLiteral("Logboeken")));
    EXPECT_FALSE(logs.entryList({QStringLiteral("P_*.log")}, QDir::Files).isEmpty());

    // Nothing is due again at once: a second run makes nothing and exits 0.
    EXPECT_EQ(once(), 0);
    EXPECT_EQ(testsupport::ridesOf(db(), r.ntrId).size(), 13);
}

// What is written to the standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        if (!m_file.open())
            return;
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

// `--service --once` by hand or under systemd against a server that takes no connection: the
// reason goes to the standard error (the terminal, the journal) in Dutch, and the exit is 2.
TEST_P(ServiceTest, AnUnreachableServerIsToldOnStandardErrorAndExitsTwo)
{
    shell::WorkstationSettings w(home.path(), QDate::currentDate());
    w.setValue(QStringLiteral("P_ENGINE"), shell::kEnginePostgreSQL);
    w.setValue(QStringLiteral("P_SQLSERVER"), QStringLiteral("127.0.0.1:1"));
    w.setValue(QStringLiteral("P_DATABASE"), QStringLiteral("zorvan"));
    w.setValue(QStringLiteral("P_INLOGNAAM"), QStringLiteral("zorvan"));
    w.setValue(QStringLiteral("P_PASWOORD"), QStringLiteral("geheim"));
    ASSERT_EQ(shell::writeSettingsFile(QDir(home.path()).filePath(QString::fromLatin1(platform::kSettingsFileName)),
                                       shell::kSettingsFormName, w.entries()),
              QString());
    StandardErrorCapture captured;
    EXPECT_EQ(once(), 2);
    const QString text = captured.text();
    EXPECT_TRUE(text.contains("Databaseservice: De databaseserver 127.0.0.1:1 neemt geen verbinding aan")) << text.toStdString();
    EXPECT_FALSE(text.contains("geheim"));
}

// Without a settings file there is nothing to connect to: the service says so and exits 2. A
// .yos file named that is not there is no reason to use another database: the same.
TEST_P(ServiceTest, WithoutSettingsItDoesNotStart)
{
    {
        StandardErrorCapture captured;
        const QString missing = QDir(home.path()).filePath("YOS/kantoor.yos");
        EXPECT_EQ(databaseside::runService({"--service", "--once", missing}, app::programSchema()), 2);
        const QString text = captured.text();
        EXPECT_TRUE(text.contains("Databaseservice: het instellingenbestand " + missing + " bestaat niet; de service start niet"))
            << text.toStdString();
    }
    QFile::remove(QDir(home.path()).filePath(QString::fromLatin1(platform::kSettingsFileName)));
    EXPECT_EQ(once(), 2);
}

// What the service does to the database every workstation uses, or what its login allows, is said
// on the standard error and in the daily log: an upgrade of older tables, and a login that is a
// superuser of the server (the test server's own login is one).
TEST_P(ServiceTest, AnUpgradeAndASuperuserLoginAreSaid)
{
    db().execScript("drop table databasetaakwerk;\nalter table databasetaaksloten drop column dts_houder;\n"
                    "update zorvan_schema set version = 1 where component = 'databaseside';");
    StandardErrorCapture captured;
    EXPECT_EQ(once(), 0);
    const QString text = captured.text();
    const QString upgrade = QStringLiteral("Databaseservice: de tabellen van de database worden bijgewerkt naar deze versie"
                                           " van het programma: databaseside van versie 1 naar 2");
    EXPECT_TRUE(text.contains(upgrade)) << text.toStdString();
    EXPECT_TRUE(db().tableExists("databasetaakwerk"));
    const bool server = GetParam() == platform::Engine::PostgreSQL;
    EXPECT_EQ(text.contains("een superuser van de databaseserver"), server) << text.toStdString();
    const QDir logs(QDir(home.path()).filePath(QStringLiteral("Logboeken")));
    QString logged;
    for (const QString &name : logs.entryList({QStringLiteral("P_*.log")}, QDir::Files)) {
        QFile f(logs.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            logged += QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(logged.contains(upgrade)) << logged.toStdString();

    // Current tables: nothing to say.
    StandardErrorCapture again;
    EXPECT_EQ(once(), 0);
    EXPECT_FALSE(again.text().contains("bijgewerkt"));
}

// SIGTERM while a script is at work that would run for minutes (within its time limit): the
// service breaks it off and ends within seconds; the script did nothing, is due again, and its
// run reads "Afgebroken".
TEST_P(ServiceTest, SigtermEndsTheServiceWithinSecondsAndUndoesTheScriptAtWork)
{
    if (GetParam() == platform::Engine::SQLite)
        databaseside::storeJobSettings(db(), {program.company(), databaseside::Runner::Service, 14});
    const QString marker = QUuid::createUuid().toString(QUuid::Id128);
    const QString endless = testsupport::endlessStatement(GetParam(), marker);
    const QDateTime before = QDateTime::currentDateTime().addDays(-1);
    QVariantMap row{{"sys_omschrijving", "Eindeloos"}, {"sys_actief", 1}, {"sys_soort", 4},
                    {"sys_volgende", QDateTime::currentDateTime().addSecs(-60)}, {"sys_laatste", before},
                    {"sys_tijdslimiet", 3600}};
    const QString script = QStringLiteral("update bedrijven set bdr_kvk = 'HALFWEG';\n") + endless;
    ASSERT_FALSE(shell::admin::checkScriptRow(row, script, program.user(), program.company(), GetParam()));
    const int id = int(db().insert("insert into systeemscripts (sys_omschrijving, sys_actief, sys_soort, sys_volgende,"
                                   " sys_laatste, sys_tijdslimiet, sys_opdracht, sys_por_id, sys_bdr_id)"
                                   " values (:sys_omschrijving, :sys_actief, :sys_soort, :sys_volgende, :sys_laatste,"
                                   " :sys_tijdslimiet, :sys_opdracht, :sys_por_id, :sys_bdr_id) returning sys_id",
                                   [&] {
                                       QVariantMap binds;
                                       for (auto it = row.cbegin(); it != row.cend(); ++it)
                                           binds.insert(":" + it.key(), it.value());
                                       return binds;
                                   }()));

    // The signal is kept for this thread, whose loop the service runs, as the service's process
    // keeps it for every thread.
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigset_t previous;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &term, &previous), 0);
    QElapsedTimer sinceTerm;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!testsupport::endlessScriptAtWork(db(), marker))
            return;
        watch.stop();
        sinceTerm.start();
        ::pthread_kill(::pthread_self(), SIGTERM);
    });
    watch.start();
    StandardErrorCapture captured;
    EXPECT_EQ(databaseside::runService({"--service"}, app::programSchema()), 0);
    const QString text = captured.text();
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    ASSERT_TRUE(sinceTerm.isValid()) << text.toStdString();
    EXPECT_LT(sinceTerm.elapsed(), 30000) << "the service ran on after SIGTERM";
    EXPECT_TRUE(text.contains("Databaseservice: stopt op verzoek")) << text.toStdString();
    EXPECT_TRUE(db().scalar("select bdr_kvk from bedrijven where bdr_id = :c", {{":c", program.company()}}).toString().isEmpty());
    EXPECT_EQ(db().scalar("select sys_laatste from systeemscripts where sys_id = :id", {{":id", id}}).toDateTime(), before);
    const QList<databaseside::JobRun> runs = databaseside::recentRuns(db(), "systeemscripts", program.company(), 1);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.first().dtr_status, databaseside::RunStatus::Cancelled) << runs.first().dtr_meldingen.toStdString();
}

} // namespace
