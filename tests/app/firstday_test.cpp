// A new office's first day, from an empty database to its first completed ride, the way a new
// user goes: the first start (on the embedded database, or on an empty server database chosen
// in the settings window and kept with "Bewaren"), a tariff, a vehicle and a driver in their
// windows, the vehicle taken into service, a ride priced and saved in the ride request, then
// assigned, boarded and completed from the dispatch screen, and found on its trip sheet.
#include "newoffice.h"

#include <messaging/notices.h>
#include <planningviews/frmvisplanning.h>
#include <rideadmin/frmNoteerritten.h>
#include <vehiclecomm/services.h>

#include <platform/ui/screenfit.h>

#include <QAbstractButton>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class FirstDayTest : public NewOfficeTest {};

TEST_P(FirstDayTest, ANewOfficeTakesPricesAndDrivesItsFirstRideWithoutHelp)
{
    ASSERT_NO_FATAL_FAILURE(openNewOffice());
    ASSERT_NO_FATAL_FAILURE(addTaxiTariff());
    ASSERT_NO_FATAL_FAILURE(addVehicleAndDriver());
    int sheet = 0;
    ASSERT_NO_FATAL_FAILURE(takeIntoService(sheet));

    // The ride: addresses typed, the tariff chosen, then the kilometres; priced before saving.
    int ride = 0;
    QString shownPrice;
    ASSERT_NO_FATAL_FAILURE(takeRide(ride, shownPrice, [](intake::TFRitaanvraagVerkort &form) {
        // The first start gave the office a kilometre tariff, which a new ride takes.
        EXPECT_EQ(form.Tarieven->currentText(), QStringLiteral("Standaard kilometertarief"));
    }));
    EXPECT_EQ(shownPrice, QStringLiteral("29,00"));   // 12 km at 2,00 and 5,00 to start
    EXPECT_DOUBLE_EQ(db().scalar("select pla_bedrag from planning where pla_id = :r", {{":r", ride}}).toDouble(), 29.0);

    // The dispatch screen: assigned to the vehicle in service.
    ASSERT_NO_FATAL_FAILURE(assignRide(ride, sheet));

    // The vehicle planner plans waiting rides: the ride its vehicle took is no bar there, and its
    // search does not find it.
    bool planned = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(planningviews::Fvisplanning);
        planningviews::TFvisplanning &planner = *planningviews::Fvisplanning;
        const auto closeAfter = qScopeGuard([&planner] { planner.reject(); });
        ASSERT_TRUE(planner.Openen());
        EXPECT_EQ(planner.planner()->model().barById(ride), nullptr);
        planner.Zoeksleutel->setText(QStringLiteral("Neude"));
        planner.Zoeken();
        EXPECT_EQ(planner.DBGrid1->rowCount(), 0);
        planned = true;
    });
    Hoofdscherm->runCommand(QStringLiteral("actVisueel"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(planned);

    // Boarded and completed; found on its trip sheet.
    boardAndComplete(ride, sheet);
}

// On a 1366x768 display with a window manager's frame, every window the first day meets lies
// within the screen, frame included, with its buttons on it; a docked list leaves its record
// room, and a wide docked list leaves the side panels their width.
class SmallScreenTest : public FirstDayTest {
protected:
    const platform::ScreenRoom room{QRect(0, 0, 1366, 768), QMargins(1, 22, 1, 4)};
    void SetUp() override { platform::setScreenRoomForTests(room); }
    void TearDown() override
    {
        FirstDayTest::TearDown();
        platform::setScreenRoomForTests(std::nullopt);
    }

    // Why the window does not fit: larger than the screen with its frame, or buttons outside
    // it. (Where it lies is the placing rule's, tested on its own: the test platform moves
    // windows by a frame of its own.)
    QString misfit(QWidget *window) const
    {
        QApplication::processEvents();
        const QSize outer = window->size().grownBy(room.frame);
        if (outer.width() > room.available.width() || outer.height() > room.available.height())
            return QStringLiteral("%1 is %2x%3 with its frame").arg(window->objectName()).arg(outer.width()).arg(outer.height());
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            bool scrolls = false;   // a button of a scrolled page is reached by scrolling
            for (QWidget *p = b->parentWidget(); p && p != window; p = p->parentWidget())
                scrolls = scrolls || qobject_cast<QAbstractScrollArea *>(p);
            if (!scrolls && b->isVisibleTo(window) && !b->text().isEmpty()
                && !window->rect().contains(QRect(b->mapTo(window, QPoint(0, 0)), b->size())))
                return window->objectName() + QStringLiteral(": button outside: ") + b->text();
        }
        return {};
    }
};

TEST_P(SmallScreenTest, EveryWindowOfTheFirstDayFitsWithItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(openNewOffice());
    shell::THoofdscherm &window = *Hoofdscherm;
    EXPECT_TRUE(misfit(&window).isEmpty()) << misfit(&window).toStdString();

    // The log starts beside the panels, not under the docked forms: the invoice screen's list
    // then shows rows, not one.
    auto *log = window.findChild<QDockWidget *>(QStringLiteral("Logboek"));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(window.dockWidgetArea(log), Qt::RightDockWidgetArea);
    window.runCommand(QStringLiteral("actfacturen"));
    QApplication::processEvents();
    ASSERT_GT(window.Docking->count(), 0);
    auto *invoices = window.Docking->currentWidget()->findChild<QTableView *>(QStringLiteral("Lijst"));
    ASSERT_NE(invoices, nullptr);
    EXPECT_GE(invoices->viewport()->height(), 6 * invoices->verticalHeader()->defaultSectionSize())
        << invoices->viewport()->height();
    window.closeOtherForms();

    // A docked list: its record beside the list has the room its fields ask, or a third.
    for (const char *list : {"actWagens", "actTarieven", "Straten1"}) {
        SCOPED_TRACE(list);
        window.runCommand(QString::fromLatin1(list));
        QApplication::processEvents();
        ASSERT_GT(window.Docking->count(), 0);
        QWidget *form = window.Docking->currentWidget();
        auto *body = form->findChild<QSplitter *>();
        ASSERT_NE(body, nullptr);
        auto *detail = qobject_cast<QScrollArea *>(body->widget(1));
        ASSERT_NE(detail, nullptr);
        EXPECT_GE(detail->width(), std::min(detail->widget()->sizeHint().width(), body->width() / 3) - 2)
            << detail->width() << " of " << body->width();
        window.closeOtherForms();
    }

    // A wide docked list keeps the side panels as wide as they were.
    QWidget *panels = window.findChild<QDockWidget *>(QStringLiteral("BerichtenV2"));
    ASSERT_NE(panels, nullptr);
    const int panelWidth = panels->width();
    window.runCommand(QStringLiteral("actNoteerritten"));
    ASSERT_TRUE(rideadmin::FNoteerritten);
    QApplication::processEvents();
    EXPECT_TRUE(misfit(&window).isEmpty()) << misfit(&window).toStdString();
    EXPECT_EQ(panels->width(), panelWidth);
    EXPECT_TRUE(window.rect().contains(QRect(panels->mapTo(&window, QPoint(0, 0)), panels->size())));

    // The ride form, as a new ride and as a standing ride's form.
    QStringList misfits;
    int opened = 0;
    const auto measure = [&] {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(FRitaanvraagVerkort);
            ++opened;
            misfits << misfit(FRitaanvraagVerkort);
            for (const char *name : {"Opslaan", "Sluiten"}) {
                const QList<QPushButton *> buttons = FRitaanvraagVerkort->findChildren<QPushButton *>();
                const bool shown = std::any_of(buttons.begin(), buttons.end(), [name](QPushButton *b) {
                    return b->text() == QLatin1String(name) && b->isVisible();
                });
                if (!shown)
                    misfits << QStringLiteral("no %1").arg(QLatin1String(name));
            }
            FRitaanvraagVerkort->reject();
        });
    };
    measure();
    window.runCommand(QStringLiteral("actRitaanvraag"));
    measure();
    QTest::mouseClick(rideadmin::FNoteerritten->BtnInsertRecord, Qt::LeftButton);
    EXPECT_EQ(opened, 2);
    window.closeOtherForms();

    // The planner.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(planningviews::Fvisplanning);
        ++opened;
        misfits << misfit(planningviews::Fvisplanning);
        planningviews::Fvisplanning->reject();
    });
    window.runCommand(QStringLiteral("actVisueel"));
    QApplication::processEvents();   // shown free, as the workstation may set it
    EXPECT_EQ(opened, 3) << prompts.lastText().toStdString();
    misfits.removeAll(QString());
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SmallScreenTest, testing::Values(platform::Engine::SQLite),
                         [](const auto &info) { return platform::engineTestName(info.param); });

// The user's window layout comes back at his next start.
TEST_P(FirstDayTest, TheWindowLayoutIsKeptBetweenStartsPerUser)
{
    ASSERT_NO_FATAL_FAILURE(openNewOffice());
    const auto logDock = [] { return Hoofdscherm->findChild<QDockWidget *>(QStringLiteral("Logboek")); };
    const auto panelDock = [] { return Hoofdscherm->findChild<QDockWidget *>(QStringLiteral("BerichtenV2")); };
    Hoofdscherm->resize(700, 600);
    Hoofdscherm->resizeDocks({logDock()}, {250}, Qt::Vertical);
    Hoofdscherm->resizeDocks({panelDock()}, {300}, Qt::Horizontal);
    QApplication::processEvents();
    const QSize window = Hoofdscherm->size();
    const int log = logDock()->height(), panel = panelDock()->width();
    Hoofdscherm->shutdownQuestion = [] { return true; };
    Hoofdscherm->close();
    const QString file = Hoofdscherm->userLayoutFile();
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("Hoofdscherm_"))) << file.toStdString();
    EXPECT_EQ(QFileInfo(file).dir().dirName(), QStringLiteral("Gebruikers"));
    shell::endProgram();

    start();
    ASSERT_TRUE(DM && DM->connected());
    EXPECT_NE(Hoofdscherm->size(), window);   // nobody logged in yet: the whole screen
    logIn(QStringLiteral("beheer"), QStringLiteral("Geheim-123"));
    ASSERT_TRUE(shell::session().Zorvan.Ingelogd);
    QApplication::processEvents();
    EXPECT_EQ(Hoofdscherm->size(), window);
    EXPECT_EQ(logDock()->height(), log);
    EXPECT_EQ(panelDock()->width(), panel);
}

// The bottom bar repeats the last message of the vehicles and goes blank at log-out; the
// messenger's panel of the status bar darkens while data arrive and lightens at the next tick.
TEST_P(FirstDayTest, TheBottomBarShowsTheLastMessageAndTheMessengerPanelFlashes)
{
    ASSERT_NO_FATAL_FAILURE(openNewOffice());
    shell::THoofdscherm &window = *Hoofdscherm;
    ASSERT_NE(window.LaatsteBericht, nullptr);
    EXPECT_TRUE(window.LaatsteBericht->font().bold());
    messaging::noticeBoard().append(QStringLiteral("JvMessenger"), {{}, QStringLiteral("Chauffeur verzoekt om spraak in wagen 7")});
    EXPECT_EQ(window.LaatsteBericht->text(), QStringLiteral("Chauffeur verzoekt om spraak in wagen 7"));
    EXPECT_TRUE(window.LaatsteBericht->isVisible());

    QWidget *messenger = window.statusPanel(14);
    emit vehiclecomm::messengerClient().dataArrived();
    EXPECT_TRUE(messenger->property("dark").toBool());
    window.GeneralTimer();
    EXPECT_FALSE(messenger->property("dark").toBool());

    platform::ModalDialogCanceller cancelLogIn{QStringLiteral("FfrmLoginForm")};
    window.runCommand(QStringLiteral("actUitloggen"));
    EXPECT_TRUE(window.LaatsteBericht->text().isEmpty());
    messaging::noticeBoard().clearAll();
}

// The office's first user made the office: every administrator's task is his to run.
TEST_P(FirstDayTest, TheFirstUserMayRunTheAdministratorsTasks)
{
    ASSERT_NO_FATAL_FAILURE(openNewOffice());
    QStringList refused;
    int tasks = 0;
    for (const shell::Command &c : shell::commandRegistry().commands()) {
        if (!c.menu.startsWith(QLatin1String("Bestand > Systeemtaken")))
            continue;
        ++tasks;
        prompts.messages.clear();
        if (!Hoofdscherm->mayRunCommand(c))
            refused << c.objectName + QStringLiteral(": ") + prompts.lastText();
    }
    EXPECT_GE(tasks, 10);
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, FirstDayTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

// The shared server goes away while a user works: the next command says so once, the user is
// logged out, and "Inloggen" goes to the log-in dialog at once.
class ServerLossTest : public FirstDayTest {};

TEST_P(ServerLossTest, ACommandAfterTheServerWentAwaySaysSoOnceAndInloggenGoesToTheLogIn)
{
    start();
    const platform::DbSettings server = platform::testServerSettings();
    const QString database = emptyServerDatabase();
    firstStartAnswer = shell::FirstStartInput{QStringLiteral("Taxi Noord"), QStringLiteral("beheer"),
                                              QStringLiteral("Geheim-123"), QStringLiteral("Geheim-123")};
    chooseServer(database);
    ASSERT_TRUE(DM->connected());
    shell::Session &session = shell::session();
    logIn(QStringLiteral("beheer"), QStringLiteral("Geheim-123"));
    ASSERT_TRUE(session.Zorvan.Ingelogd);

    // The server refuses new connections and ends the program's own: it is gone for this
    // workstation until it takes connections again.
    platform::Db admin = platform::Db::open(server);
    admin.execScript(QStringLiteral("alter database %1 allow_connections false;").arg(database));
    const QVariant pid = db().scalar("select pg_backend_pid()");
    admin.scalar("select pg_terminate_backend(:pid)", {{":pid", pid}});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return admin.scalar("select count(*) from pg_stat_activity where pid = :pid", {{":pid", pid}}).toInt() == 0;
    }));
    struct Reopen {
        platform::Db &admin;
        QString database;
        ~Reopen() { admin.execScript(QStringLiteral("alter database %1 allow_connections true;").arg(database)); }
    } reopen{admin, database};

    prompts.messages.clear();
    Hoofdscherm->runCommand(QStringLiteral("actWagens"));
    ASSERT_FALSE(prompts.messages.empty()) << "the program went quiet";
    EXPECT_TRUE(prompts.messages.front().text.startsWith(
        QStringLiteral("De verbinding met de databaseserver werd verbroken. U werd afgemeld")))
        << prompts.messages.front().text.toStdString();
    EXPECT_FALSE(session.Zorvan.Ingelogd);
    EXPECT_EQ(prompts.messages.size(), 1u) << "told once";

    // The server is back; the heartbeat reconnects. "Inloggen" brings up the log-in dialog at
    // once, without the outage told again, and what the user types goes into its name box.
    admin.execScript(QStringLiteral("alter database %1 allow_connections true;").arg(database));
    for (int tick = 0; tick < 5 && !DM->connected(); ++tick)
        Hoofdscherm->GeneralTimer();
    ASSERT_TRUE(DM->connected());
    prompts.messages.clear();
    bool shown = false;
    int waited = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("FfrmLoginForm") || shown)
            return;
        // The activation the dialog asks for arrives with the window system's next events.
        if (QGuiApplication::focusWindow() != dialog->windowHandle() && ++waited < 200)
            return;
        shown = true;
        const auto closeAfter = qScopeGuard([dialog] { dialog->reject(); });
        EXPECT_TRUE(prompts.messages.empty()) << prompts.lastText().toStdString();
        EXPECT_EQ(QGuiApplication::focusWindow(), dialog->windowHandle());
        QWidget *keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        QTest::keyClicks(keys, QStringLiteral("beheer"));
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("edtInlognaam"))->text(), QStringLiteral("beheer"));
    });
    poll.start();
    Hoofdscherm->runCommand(QStringLiteral("actInloggen"));
    EXPECT_TRUE(shown) << "no log-in dialog";
}

// Nobody works while the server goes away: within a few ticks of the main window's timer the
// workstation finds out, logs the user out, says so once and offers the log-in again.
TEST_P(ServerLossTest, AnIdleWorkstationFindsTheServerGoneAndSaysSoOnce)
{
    start();
    const QString database = emptyServerDatabase();
    firstStartAnswer = shell::FirstStartInput{QStringLiteral("Taxi Noord"), QStringLiteral("beheer"),
                                              QStringLiteral("Geheim-123"), QStringLiteral("Geheim-123")};
    chooseServer(database);
    ASSERT_TRUE(DM->connected());
    shell::Session &session = shell::session();
    logIn(QStringLiteral("beheer"), QStringLiteral("Geheim-123"));
    ASSERT_TRUE(session.Zorvan.Ingelogd);
    shell::THoofdscherm &window = *Hoofdscherm;
    const auto online = [&window] { return qobject_cast<QLabel *>(window.statusPanel(6))->text(); };
    window.FirsttimeTimer();
    EXPECT_EQ(online(), QStringLiteral("ONLINE"));
    // A workstation that does not connect by itself: the check of the server retries.
    session.settings().setValue(QStringLiteral("P_AUTOMAAT"), false);

    platform::Db admin = platform::Db::open(platform::testServerSettings());
    admin.execScript(QStringLiteral("alter database %1 allow_connections false;").arg(database));
    struct Reopen {
        platform::Db &admin;
        QString database;
        ~Reopen() { admin.execScript(QStringLiteral("alter database %1 allow_connections true;").arg(database)); }
    } reopen{admin, database};
    const QVariant pid = db().scalar("select pg_backend_pid()");
    admin.scalar("select pg_terminate_backend(:pid)", {{":pid", pid}});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return admin.scalar("select count(*) from pg_stat_activity where pid = :pid", {{":pid", pid}}).toInt() == 0;
    }));

    prompts.messages.clear();
    for (int tick = 0; tick < 5 && prompts.messages.empty(); ++tick)
        window.GeneralTimer();
    ASSERT_EQ(prompts.messages.size(), 1u) << "the idle workstation did not notice";
    EXPECT_TRUE(prompts.messages.front().text.startsWith(QStringLiteral("De verbinding met de databaseserver werd verbroken")))
        << prompts.messages.front().text.toStdString();
    // It says how often the program tries again: at every check of the server.
    EXPECT_TRUE(prompts.messages.front().text.endsWith(
        QStringLiteral("De server is nog niet bereikbaar: het programma probeert de verbinding elke 5 seconden opnieuw.")))
        << prompts.messages.front().text.toStdString();
    EXPECT_FALSE(session.Zorvan.Ingelogd);
    EXPECT_TRUE(window.action(QStringLiteral("actInloggen"))->isVisible());
    EXPECT_FALSE(window.action(QStringLiteral("actUitloggen"))->isVisible());
    EXPECT_FALSE(window.action(QStringLiteral("actGebruikers"))->isVisible());
    EXPECT_EQ(online(), QStringLiteral("OFFLINE"));

    // While the server stays away the timer keeps trying: nothing more is said, and the daily
    // log tells why in Dutch, not at every attempt, and without the server's English.
    for (int tick = 0; tick < 12; ++tick)
        window.GeneralTimer();
    EXPECT_EQ(prompts.messages.size(), 1u);
    QFile log(window.ZorvanLogboek);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString written = QString::fromUtf8(log.readAll());
    const QString why = QStringLiteral("De database %1 neemt op dit ogenblik geen verbindingen aan.").arg(database);
    EXPECT_EQ(written.count(why), 1) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("accepting"))) << written.toStdString();

    // Back: the timer connects again and the panel follows.
    admin.execScript(QStringLiteral("alter database %1 allow_connections true;").arg(database));
    for (int tick = 0; tick < 5 && !DM->connected(); ++tick)
        window.GeneralTimer();
    EXPECT_TRUE(DM->connected()) << "not within five seconds' ticks";
    EXPECT_EQ(online(), QStringLiteral("ONLINE"));
}

// A server is what this test loses: it runs where the test server is set.
QList<platform::Engine> serverEngines()
{
    QList<platform::Engine> out;
    for (const platform::Engine e : platform::testEngines())
        if (e == platform::Engine::PostgreSQL)
            out << e;
    return out;
}
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ServerLossTest);
INSTANTIATE_TEST_SUITE_P(Engines, ServerLossTest, testing::ValuesIn(serverEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

} // namespace
