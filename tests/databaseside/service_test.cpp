#include "standingrides.h"

#include <databaseside/services.h>

#include <app/programschema.h>
#include <shell/services.h>
#include <shell/settings/settingsfile.h>
#include <shell/settings/workstationsettings.h>

#include <platform/programfolder.h>

#include <programfixture.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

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

// Without a settings file there is nothing to connect to: the service says so and exits 2.
TEST_P(ServiceTest, WithoutSettingsItDoesNotStart)
{
    QFile::remove(QDir(home.path()).filePath(QString::fromLatin1(platform::kSettingsFileName)));
    EXPECT_EQ(once(), 2);
}

} // namespace
