// From the key to the painted window: the program started as its main() starts it, on a prepared
// office, its user logged in through the log-in dialog; then a screen's key is pressed on the
// main window and the time runs until the event loop first waits after the screen's list (or,
// for the ride form, the form itself) was painted: the window as the user sees it. CPU time and
// the memory the opening adds are read beside it. The screen is closed and opened again: the
// first opening of the session, and the warm ones after it. The floor of the same run is Qt
// making and painting a bare list of the screen list's size, docked as the screens dock.
//
//   keytopaint_bench prepare <folder> sqlite|postgresql [small]
//       An office's year (tests/support/officeyear.h) in <folder>: zorvan.sqlite, or a database
//       on the server that ZORVAN_TEST_PG names (named after the folder) with the folder's
//       settings file pointing at it.
//   keytopaint_bench measure <folder> facturen|klanten|planbord|ritaanvraag [warm openings]
//       Prints one line "keytopaint <screen> name=value ..." with the times in ms (wall and CPU),
//       the memory in MB (resident and the process's own), and the load average.
// Run as the test build runs every benchmark (ZORVAN_BENCH_TINY), it prepares a small office on
// each engine and, when a display is at hand (DISPLAY), opens each screen once on it, each in a
// process of its own, to keep itself working.
//
// The database side's jobs are not started (on SQLite the program runs them at start): their
// runs would change the office between two measurements. bench/keytopaint.sh runs it under a
// virtual display.
#include <app/programschema.h>
#include <app/registration.h>
#include <dispatch/frmRittenscherm.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <invoicing/debtors/frmDebiteuren.h>
#include <invoicing/invoices/frmFactuurverwerking.h>
#include <shell/diagnostics/application.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/services.h>
#include <shell/settings/settingsfile.h>
#include <shell/settings/workstationsettings.h>
#include <shell/start/programfolder.h>
#include <shell/start/startup.h>

#include <platform/db.h>
#include <platform/schema.h>
#include <platform/ui/datetimetyping.h>
#include <platform/ui/dialogs.h>
#include <platform/utils/allocator.h>
#include <platform/utils/timeutils.h>

#include <officeyear.h>

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

const QString kUser = QStringLiteral("beheer");
const QString kPassword = QStringLiteral("Geheim-123");
const QString kInstallation = QStringLiteral("YOS1");
const QString kPin = QStringLiteral("1234");

// The server database of an office prepared in `folder`.
QString serverDatabase(const QString &folder)
{
    return QStringLiteral("zorvan_kantoor_%1").arg(qHash(QDir(folder).absolutePath()), 8, 16, QLatin1Char('0'));
}

int fail(const QString &why)
{
    std::fprintf(stderr, "keytopaint: %s\n", qPrintable(why));
    return 1;
}

// ---- prepare ---------------------------------------------------------------------------------

platform::DbSettings testServer()
{
    const QUrl url(qEnvironmentVariable("ZORVAN_TEST_PG"));
    platform::DbSettings s;
    s.engine = platform::Engine::PostgreSQL;
    s.host = url.host();
    s.port = url.port(5432);
    s.database = url.path().mid(1);
    s.user = url.userName();
    s.password = url.password();
    return s;
}

int prepare(const QString &folder, const QString &engine, bool small)
{
    QDir().mkpath(folder);
    platform::DbSettings s;
    // The workstation's settings, as the settings window keeps them: the installation's code and
    // pin, which choose its company at each connection, and for a server, the server.
    shell::WorkstationSettings settings(folder, QDate::currentDate());
    settings.setValue(QStringLiteral("P_YOSID"), kInstallation);
    settings.setValue(QStringLiteral("P_PINCODE"), kPin);
    if (engine == QLatin1String("sqlite")) {
        s.file = QDir(folder).filePath(QStringLiteral("zorvan.sqlite"));
        QFile::remove(s.file);
    } else if (engine == QLatin1String("postgresql")) {
        if (qEnvironmentVariableIsEmpty("ZORVAN_TEST_PG"))
            return fail(QStringLiteral("ZORVAN_TEST_PG names no server"));
        s = testServer();
        platform::Db::open(s).execScript(
            QStringLiteral("drop database if exists %1;\ncreate database %1;").arg(serverDatabase(folder)));
        settings.setValue(QStringLiteral("P_ENGINE"), int(shell::kEnginePostgreSQL));
        settings.setValue(QStringLiteral("P_SQLSERVER"), QStringLiteral("%1:%2").arg(s.host).arg(s.port));
        settings.setValue(QStringLiteral("P_DATABASE"), serverDatabase(folder));
        settings.setValue(QStringLiteral("P_INLOGNAAM"), s.user);
        settings.setValue(QStringLiteral("P_PASWOORD"), s.password);
        s.database = serverDatabase(folder);
    } else {
        return fail(QStringLiteral("no engine ") + engine);
    }
    const QString error = shell::writeSettingsFile(QDir(folder).filePath(QString::fromLatin1(shell::kSettingsFileName)),
                                                   QStringLiteral("FInstellingen"), settings.entries());
    if (!error.isEmpty())
        return fail(error);
    platform::Db db = platform::Db::open(s);
    platform::applySchema(db, app::programSchema());
    const int company = int(shell::createFirstCompany(db, {QStringLiteral("Taxi Kantoor"), kUser, kPassword, kPassword},
                                                     kInstallation, kPin));
    shell::ensureConstantsRow(db, company);
    const testsupport::OfficeYear y = testsupport::fillOfficeYear(
        db, company, small ? testsupport::OfficeYearSize::small() : testsupport::OfficeYearSize());
    std::printf("keytopaint: %s office prepared in %s: %d rides, %d invoices a month, %d waiting to be billed\n",
                qPrintable(engine), qPrintable(folder), y.size.rides, y.invoicesPerMonth, y.waitingRides);
    return 0;
}

// ---- measure ---------------------------------------------------------------------------------

struct Sample {
    double wallMs = 0, cpuMs = 0, rssMb = 0, anonMb = 0;
};

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Resident memory, and the process's own part of it (without mapped files), in MB.
std::pair<double, double> memoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double rss = 0, anon = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
            else if (line.startsWith("RssAnon:"))
                anon = line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    return {rss, anon};
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2) : QString();
}

// Runs events until the event loop has nothing left to do.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// Watches the paints from `start` on: done once `target` (asked at each paint) answers true for a
// painted widget, at the moment the event loop next waits.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(std::function<bool(QWidget *)> target) : m_target(std::move(target))
    {
        qApp->installEventFilter(this);
        m_blocking = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_painted && !m_done) {
                m_done = true;
                m_sample.wallMs = m_clock.nsecsElapsed() / 1e6;
                m_sample.cpuMs = cpuMs() - m_cpu;
                const auto [rss, anon] = memoryMb();
                m_sample.rssMb = rss - m_rss;
                m_sample.anonMb = anon - m_anon;
                m_loop.quit();
            }
        });
    }
    ~PaintWatch() override
    {
        qApp->removeEventFilter(this);
        disconnect(m_blocking);
    }

    void start()
    {
        const auto [rss, anon] = memoryMb();
        m_rss = rss;
        m_anon = anon;
        m_cpu = cpuMs();
        m_clock.start();
    }

    // Runs the event loop until the target was painted; false after the time allowed.
    bool wait(int ms)
    {
        if (!m_done) {
            QTimer::singleShot(ms, &m_loop, &QEventLoop::quit);
            m_loop.exec();
        }
        return m_done;
    }
    bool done() const { return m_done; }
    const Sample &sample() const { return m_sample; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType() && m_target(static_cast<QWidget *>(watched)))
            m_painted = true;
        return false;
    }

private:
    std::function<bool(QWidget *)> m_target;
    QMetaObject::Connection m_blocking;
    QEventLoop m_loop;
    QElapsedTimer m_clock;
    double m_cpu = 0, m_rss = 0, m_anon = 0;
    bool m_painted = false, m_done = false;
    Sample m_sample;
};

// Whether `w` is the viewport of a list inside `screen` that shows rows.
bool listWithRows(QWidget *w, QWidget *screen)
{
    if (!screen || !w->parentWidget())
        return false;
    auto *view = qobject_cast<QAbstractItemView *>(w->parentWidget());
    return view && view->viewport() == w && view->model() && view->model()->rowCount() > 0 && screen->isAncestorOf(view);
}

struct Screen {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<QWidget *()> window;
    bool modal = false;   // the form waits for its user inside the key's handling
};

QWidget *invoices() { return FFactuurverwerking.data(); }
QWidget *debtors() { return FDebiteuren.data(); }
QWidget *dispatchScreen() { return FRittenscherm.data(); }
QWidget *rideForm() { return FRitaanvraagVerkort.data(); }

const Screen kScreens[] = {
    {"facturen", Qt::Key_N, Qt::ControlModifier, invoices},
    {"klanten", Qt::Key_D, Qt::ControlModifier | Qt::AltModifier, debtors},
    {"planbord", Qt::Key_F3, Qt::NoModifier, dispatchScreen},
    {"ritaanvraag", Qt::Key_F2, Qt::NoModifier, rideForm, true},
};

void closeScreen(const Screen &s)
{
    if (QWidget *w = s.window()) {
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
    }
    settle();
}

// The key pressed on the main window as the window system brings it, after the loop has started
// to wait: a modal form then runs its own loop inside the key's handling, as for a user.
std::optional<Sample> open(const Screen &s)
{
    PaintWatch watch([&s](QWidget *w) {
        QWidget *screen = s.window();
        return s.modal ? screen && (w == screen || screen->isAncestorOf(w)) : listWithRows(w, screen);
    });
    QTimer::singleShot(0, Hoofdscherm, [&] {
        watch.start();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(Hoofdscherm), s.key, s.modifiers);
    });
    if (s.modal) {
        // The form's own loop runs inside the key: it is closed from there once painted.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (watch.done() && s.window() && s.window()->isVisible())
                closeScreen(s);
        });
        poll.start(5);
        watch.wait(60000);
        poll.stop();
        settle();
    } else {
        watch.wait(60000);
        closeScreen(s);
    }
    if (!watch.done()) {
        std::fprintf(stderr, "keytopaint: %s %s\n", s.name,
                     !s.window() ? "did not open" : s.window()->isVisible() ? "opened, its list not painted" : "opened hidden");
        return std::nullopt;
    }
    return watch.sample();
}

// Qt making a bare list of the screen list's size (100 rows of ten texts), docked in the main
// window as a screen docks, and painting it.
Sample floorList()
{
    QPointer<QWidget> form;
    PaintWatch watch([&form](QWidget *w) { return listWithRows(w, form); });
    QTimer::singleShot(0, Hoofdscherm, [&] {
        watch.start();
        form = new QWidget;
        form->setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(form);
        auto *model = new QStandardItemModel(100, 10, form);
        for (int r = 0; r < 100; ++r)
            for (int c = 0; c < 10; ++c)
                model->setItem(r, c, new QStandardItem(QStringLiteral("Tekst %1").arg(r * 100 + c)));
        auto *view = new QTableView(form);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->setModel(model);
        layout->addWidget(view);
        shell::host().dockForm(form);
    });
    watch.wait(60000);
    if (form)
        form->close();
    settle();
    return watch.sample();
}

// The log-in dialog as a user answers it, however long it takes to come up.
bool logIn()
{
    bool typed = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (typed || !dialog || dialog->objectName() != QLatin1String("FfrmLoginForm"))
            return;
        typed = true;
        Hoofdscherm->FirsttimeTimer();
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edtInlognaam")), kUser);
        auto *secret = dialog->findChild<QLineEdit *>(QStringLiteral("edtWachtwoord"));
        QTest::keyClicks(secret, kPassword);
        QTest::keyClick(secret, Qt::Key_Return);
    });
    poll.start();
    Hoofdscherm->runCommand(QStringLiteral("actInloggen"));
    poll.stop();
    settle();
    if (!typed)
        std::fprintf(stderr, "keytopaint: no log-in dialog came up\n");
    return typed && shell::session().Zorvan.Ingelogd;
}

QString line(const char *name, const Sample &s)
{
    return QStringLiteral(" %1_ms=%2 %1_cpu_ms=%3 %1_rss_mb=%4 %1_anon_mb=%5")
        .arg(QLatin1String(name))
        .arg(s.wallMs, 0, 'f', 1)
        .arg(s.cpuMs, 0, 'f', 1)
        .arg(s.rssMb, 0, 'f', 1)
        .arg(s.anonMb, 0, 'f', 1);
}

int measure(const QString &folder, const QString &screenName, int warm)
{
    const auto found = std::find_if(std::begin(kScreens), std::end(kScreens),
                                    [&](const Screen &s) { return screenName == QLatin1String(s.name); });
    if (found == std::end(kScreens))
        return fail(QStringLiteral("no screen ") + screenName);
    app::registerProgram();
    shell::startProgram({folder, {}}, app::programSchema());
    settle();
    if (!logIn())
        return fail(QStringLiteral("the log-in did not succeed"));
    Hoofdscherm->activateWindow();
    if (!QTest::qWaitForWindowActive(Hoofdscherm))
        return fail(QStringLiteral("the main window did not become active"));
    settle();
    const QString loadBefore = loadAverage();
    const std::optional<Sample> first = open(*found);
    if (!first)
        return fail(QStringLiteral("%1 was not painted within a minute").arg(screenName));
    QList<Sample> warmSamples;
    for (int i = 0; i < warm; ++i) {
        const std::optional<Sample> s = open(*found);
        if (!s)
            return fail(QStringLiteral("%1 was not painted within a minute").arg(screenName));
        warmSamples << *s;
    }
    Sample median;
    if (!warmSamples.isEmpty()) {
        std::sort(warmSamples.begin(), warmSamples.end(), [](const Sample &a, const Sample &b) { return a.wallMs < b.wallMs; });
        median.wallMs = warmSamples.at(warmSamples.size() / 2).wallMs;
        std::sort(warmSamples.begin(), warmSamples.end(), [](const Sample &a, const Sample &b) { return a.cpuMs < b.cpuMs; });
        median.cpuMs = warmSamples.at(warmSamples.size() / 2).cpuMs;
    }
    const Sample floor = floorList();
    std::printf("keytopaint %s engine=%s%s warm_ms=%.1f warm_cpu_ms=%.1f%s load=\"%s\" load_after=\"%s\"\n",
                found->name, platform::engineName(shell::session().db().engine()), qPrintable(line("first", *first)),
                median.wallMs, median.cpuMs, qPrintable(line("floor", floor)), qPrintable(loadBefore),
                qPrintable(loadAverage()));
    std::fflush(stdout);
    shell::endProgram();
    return 0;
}

// The test build's run: a small office on each engine, each screen opened once.
int selfCheck(const QString &program)
{
    QList<QString> engines{QStringLiteral("sqlite")};
    if (!qEnvironmentVariableIsEmpty("ZORVAN_TEST_PG"))
        engines << QStringLiteral("postgresql");
    for (const QString &engine : engines) {
        QTemporaryDir dir;
        const auto run = [&](const QStringList &args) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            if (!env.value(QStringLiteral("DISPLAY")).isEmpty())
                env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            p.start(program, args);
            return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        const auto dropServerDatabase = qScopeGuard([&] {
            if (engine == QLatin1String("postgresql"))
                platform::Db::open(testServer()).execScript(
                    QStringLiteral("drop database if exists %1;").arg(serverDatabase(dir.path())));
        });
        if (!run({QStringLiteral("prepare"), dir.path(), engine, QStringLiteral("small")}))
            return fail(QStringLiteral("the %1 office was not prepared").arg(engine));
        // Shortcuts reach the screens only on a window system: without a display the office is
        // prepared and no screen is opened.
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::fprintf(stderr, "keytopaint: no DISPLAY, the screens were not opened\n");
            continue;
        }
        for (const Screen &s : kScreens)
            if (!run({QStringLiteral("measure"), dir.path(), QLatin1String(s.name), QStringLiteral("1")}))
                return fail(QStringLiteral("%1 did not open on %2").arg(QLatin1String(s.name), engine));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    platform::pinSystemTimeZone();
    platform::keepFreedMemory();
    const QStringList args = [&] {
        QStringList a;
        for (int i = 1; i < argc; ++i)
            a << QString::fromLocal8Bit(argv[i]);
        return a;
    }();
    if (args.size() >= 3 && args[0] == QLatin1String("prepare")) {
        QCoreApplication app(argc, argv);
        return prepare(args[1], args[2], args.value(3) == QLatin1String("small"));
    }
    if (args.size() >= 3 && args[0] == QLatin1String("measure")) {
        shell::ZorvanApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("KavriZorvan"));
        QApplication::setOrganizationName(QStringLiteral("Kavri Zorvan"));
        platform::installDialogPrompts();
        platform::installDateTimeTyping();
        return measure(args[1], args[2], args.value(3, QStringLiteral("5")).toInt());
    }
    if (qEnvironmentVariableIsSet("ZORVAN_BENCH_TINY")) {
        QCoreApplication app(argc, argv);
        return selfCheck(QCoreApplication::applicationFilePath());
    }
    return fail(QStringLiteral("usage: keytopaint_bench prepare <folder> sqlite|postgresql [small]"
                               " | measure <folder> facturen|klanten|planbord|ritaanvraag [warm openings]"));
}
