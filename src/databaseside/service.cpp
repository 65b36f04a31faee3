// The headless service: the program without a window, running the jobs of the companies whose
// setting leaves them to the service, on a schedule until it is stopped (SIGTERM), or once.
#include "services.h"

#include "documents.h"
#include "jobthread.h"

#include <shell/diagnostics/dailylog.h>
#include <shell/settings/settingsfile.h>
#include <shell/settings/workstationsettings.h>
#include <shell/start/programfolder.h>

#include <platform/db.h>
#include <platform/failuretext.h>
#include <platform/log.h>

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace databaseside {

namespace {

// How often the service looks for due jobs.
constexpr int kServiceTickSeconds = 60;
// How often a stop breaks off the statement at work again until the run has ended.
constexpr int kBreakAgainMilliseconds = 1000;

sigset_t stopSignals()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    return s;
}

void say(const QString &text) { platform::logLine(QStringLiteral("Databaseservice: ") + text); }

void criticalQtMessagesOnly(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

// The connection of the workstation settings file, as the program reads it at its start.
std::optional<platform::DbSettings> serviceDatabase(const QString &folder, const QStringList &arguments)
{
    const shell::SettingsFileChoice choice = shell::chooseSettingsFile(folder, arguments, {});
    // A service must not run against another database than the one it was given.
    if (!choice.missing.isEmpty()) {
        say(QStringLiteral("het instellingenbestand %1 bestaat niet; de service start niet").arg(choice.missing));
        return std::nullopt;
    }
    if (choice.path.isEmpty() || !QFileInfo::exists(choice.path)) {
        say(QStringLiteral("geen instellingenbestand gevonden in %1; geef het bestand (.yos) als argument mee").arg(folder));
        return std::nullopt;
    }
    const shell::SettingsFileContents file = shell::readSettingsFile(choice.path, shell::kSettingsFormName);
    if (!file.ok) {
        say(file.error);
        return std::nullopt;
    }
    shell::WorkstationSettings settings(folder, QDate::currentDate());
    settings.applyEntries(file.entries);
    const std::optional<platform::DbSettings> database = shell::connectionSettings(settings);
    if (!database)
        say(QStringLiteral("het instellingenbestand %1 noemt geen database").arg(choice.path));
    return database;
}

// What applying the program's schema will do to the database, in Dutch; empty when it is current.
QString schemaUpgrade(platform::Db &db, const QList<platform::SchemaComponent> &schema)
{
    QStringList older;
    bool installed = false;
    for (const platform::SchemaComponent &c : schema) {
        const int stored = platform::schemaVersion(db, c.name);
        installed = installed || stored > 0;
        if (stored < c.latestVersion())
            older << QStringLiteral("%1 van versie %2 naar %3").arg(c.name).arg(stored).arg(c.latestVersion());
    }
    if (older.isEmpty())
        return {};
    if (!installed)
        return QStringLiteral("de database is leeg; de tabellen van het programma worden aangemaakt");
    return QStringLiteral("de tabellen van de database worden bijgewerkt naar deze versie van het programma: %1")
        .arg(older.join(QStringLiteral(", ")));
}

} // namespace

int runService(const QStringList &arguments, const QList<platform::SchemaComponent> &schema)
{
    QStringList rest = arguments;
    rest.removeAll(QStringLiteral("--service"));
    const bool once = rest.removeAll(QStringLiteral("--once")) > 0;
    const bool wasHeadless = headless();
    setHeadless(true);
    const QString folder = shell::programFolder();
    // Every line of the service goes to the daily log and to the standard error, where the terminal
    // of `--once` and the journal of the unit show it (the journal adds its own time). A line the
    // log could not take was written there already.
    shell::DailyLog log(folder);
    platform::setLogSink([&log](const QString &line) {
        if (log.Loggen(line)) {
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            std::fflush(stderr);
        }
    });
    const auto restoreSink = qScopeGuard([] { platform::setLogSink({}); });
    const std::optional<platform::DbSettings> database = serviceDatabase(folder, rest);
    if (!database) {
        setHeadless(wasHeadless);
        return 2;
    }
    std::optional<platform::Db> db;
    try {
        db.emplace(platform::Db::open(*database));
    } catch (const platform::DbError &e) {
        say(platform::connectionFailureText(*database, e.message()));
        setHeadless(wasHeadless);
        return 2;
    }
    try {
        if (const QString warning = platform::superuserWarning(*db); !warning.isEmpty())
            say(warning);
        // The tables brought up to date, as a workstation's connect does; said first, since it
        // changes the database every workstation uses.
        if (const QString upgrade = schemaUpgrade(*db, schema); !upgrade.isEmpty())
            say(upgrade);
        platform::applySchema(*db, schema);
    } catch (const platform::DbError &e) {
        say(QStringLiteral("de tabellen van de database konden niet worden bijgewerkt: ") + platform::failureText(e));
        setHeadless(wasHeadless);
        return 2;
    }
    db.reset();
    say(once ? QStringLiteral("gestart, voert de taken die aan de beurt zijn eenmaal uit") : QStringLiteral("gestart"));

    JobThread runner(*database, jobs(), RunnerKind::Service);
    QEventLoop loop;
    bool stopping = false;
    int failures = 0;
    // A stop breaks off the statement at work; one that came just between two statements (the
    // server ignores a cancel while a session waits for its next statement) is sent again.
    QTimer breakAgain;
    breakAgain.setInterval(kBreakAgainMilliseconds);
    QObject::connect(&breakAgain, &QTimer::timeout, [&] {
        if (runner.busy())
            runner.cancel();
    });
    // SIGTERM and SIGINT arrive as readable data (they are blocked in every thread of the service),
    // so stopping is an ordinary event: the statement at work is broken off and its unit of work
    // undone, and the service ends within seconds.
    const sigset_t stops = stopSignals();
    const int fd = ::signalfd(-1, &stops, SFD_CLOEXEC | SFD_NONBLOCK);
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        signalfd_siginfo info;
        while (::read(fd, &info, sizeof info) == sizeof info) {
        }
        say(runner.busy() ? QStringLiteral("stopt op verzoek; de taak die bezig is wordt afgebroken")
                          : QStringLiteral("stopt op verzoek"));
        stopping = true;
        runner.cancel();
        breakAgain.start();
        if (!runner.busy())
            loop.quit();
    });
    QObject::connect(&runner, &JobThread::finished, [&] {
        failures += runner.failures();
        if (once || stopping)
            loop.quit();
    });
    QTimer tick;
    tick.setInterval(kServiceTickSeconds * 1000);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!stopping && !runner.busy())
            runner.runDue();
    });
    runner.runDue();
    if (!once)
        tick.start();
    loop.exec();
    ::close(fd);
    say(failures > 0 ? QStringLiteral("gestopt; %1 taak(en) mislukt, zie hierboven").arg(failures) : QStringLiteral("gestopt"));
    setHeadless(wasHeadless);
    // A service stopped by its manager stopped as asked; a single run tells whether all went well.
    return once && failures > 0 ? 1 : 0;
}

void quietQtMessages()
{
    qInstallMessageHandler(criticalQtMessagesOnly);
}

int serviceMain(int argc, char **argv, const QList<platform::SchemaComponent> &schema)
{
    // Blocked before the first thread starts, so every thread leaves them to the service's loop.
    const sigset_t stops = stopSignals();
    ::pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    // No window is ever shown: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KavriZorvan"));
    QApplication::setOrganizationName(QStringLiteral("Kavri Zorvan"));
    return runService(QApplication::arguments().mid(1), schema);
}

} // namespace databaseside
