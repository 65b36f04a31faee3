// A new office's first day, from an empty database to its first completed ride, the way a new
// user goes: the first start (on the embedded database, or on an empty server database chosen
// in the settings window and kept with "Bewaren"), a tariff, a vehicle and a driver in their
// windows, the vehicle taken into service, a ride priced and saved in the ride request, then
// assigned, boarded and completed from the dispatch screen, and found on its trip sheet.
#include <app/programschema.h>
#include <app/registration.h>
#include <dispatch/assign/frmToewijzenRit.h>
#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>
#include <fleet/frmWagens.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <messaging/notices.h>
#include <planningviews/frmvisplanning.h>
#include <rideadmin/frmNoteerritten.h>
#include <intake/tariffs/frmBedrijfsTarieven.h>
#include <personnel/frmPersoneel.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/services.h>
#include <shell/settings/datamodule.h>
#include <shell/settings/frmInstellingen.h>
#include <shell/settings/workstationsettings.h>
#include <shell/start/startup.h>
#include <tripsheets/frmIndienstnemen.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/screenfit.h>

#include <testsupport.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QScrollArea>
#include <QSplitter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FirstDayTest : public testing::TestWithParam<platform::Engine> {
protected:
    QTemporaryDir dir;
    platform::PromptRecorder prompts;
    std::optional<shell::FirstStartInput> firstStartAnswer;

    void TearDown() override { shell::endProgram(); }

    void start()
    {
        shell::StartHooks hooks;
        hooks.prepareMainWindow = [this](shell::THoofdscherm &w) {
            w.firstStartPrompt = [this] { return firstStartAnswer; };
        };
        app::registerProgram();
        shell::startProgram({dir.path(), {}}, app::programSchema(), hooks);
    }

    // An empty database on the test server, as the office's administrator makes it.
    static QString emptyServerDatabase()
    {
        const QString name = QStringLiteral("zt_firstday_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate() & 0xffffff);
        platform::Db admin = platform::Db::open(platform::testServerSettings());
        admin.execScript(QStringLiteral("create database %1;").arg(name));
        platform::dropTestDatabaseAtExit(name);
        return name;
    }

    // The settings window's Database page set to the server database, kept with "Bewaren".
    void chooseServer(const QString &database)
    {
        const platform::DbSettings server = platform::testServerSettings();
        FInstellingen->setValue("P_ENGINE", int(shell::kEnginePostgreSQL));
        FInstellingen->setValue("P_SQLSERVER", QStringLiteral("%1:%2").arg(server.host).arg(server.port));
        FInstellingen->setValue("P_DATABASE", database);
        FInstellingen->setValue("P_INLOGNAAM", server.user);
        FInstellingen->setValue("P_PASWOORD", server.password);
        prompts.answers = {platform::Button::Yes};
        prompts.textAnswers = {QStringLiteral("kantoor")};
        FInstellingen->BtnSaveClick();
    }

    platform::Db &db() { return DM->ADO(); }
    int number(const char *sql, const QVariantMap &binds = {}) { return db().scalar(QString::fromUtf8(sql), binds).toInt(); }

    static bool select(QTableView *grid, dispatch::ListModel *model, const char *column, int value)
    {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->row(r).integer(QString::fromLatin1(column)) == value) {
                grid->setCurrentIndex(model->index(r, 0));
                return true;
            }
        return false;
    }

    // Logs in through the log-in dialog as a user types it, however long the dialog takes to
    // come up.
    void logIn(const QString &name, const QString &password)
    {
        bool typed = false;
        QPointer<QDialog> first;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String("FfrmLoginForm"))
                return;
            if (first && dialog != first)
                ADD_FAILURE() << "a second log-in dialog opened over the first";
            if (typed) {   // refused: the dialog would wait for another try
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
                return;
            }
            typed = true;
            first = dialog;
            // On a busy machine the start-up's own log-in comes while this dialog is open: it
            // waits, instead of opening a second dialog over this one.
            Hoofdscherm->FirsttimeTimer();
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edtInlognaam")), name);
            auto *secret = dialog->findChild<QLineEdit *>(QStringLiteral("edtWachtwoord"));
            QTest::keyClicks(secret, password);
            QTest::keyClick(secret, Qt::Key_Return);
        });
        poll.start();
        Hoofdscherm->runCommand(QStringLiteral("actInloggen"));
        poll.stop();
        QCoreApplication::processEvents();
        EXPECT_TRUE(typed) << "no log-in dialog";
    }

    static void type(QWidget *editor, const QString &text)
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->clear();
        QTest::keyClicks(editor, text);
    }

    // A new office on the engine of the test: the first start (on the embedded database, or on
    // an empty server database chosen in the settings window), and its first user logged in.
    void openNewOffice()
    {
        const shell::FirstStartInput office{QStringLiteral("Taxi Noord"), QStringLiteral("beheer"),
                                            QStringLiteral("Geheim-123"), QStringLiteral("Geheim-123")};
        if (GetParam() == platform::Engine::SQLite) {
            firstStartAnswer = office;
            start();
        } else {
            // The first start offers an embedded database: "Annuleren". The server is then chosen
            // on the settings window's Database page and kept with "Bewaren".
            start();
            ASSERT_FALSE(DM->connected() && shell::companyCount(db()) > 0);
            firstStartAnswer = office;
            chooseServer(emptyServerDatabase());
        }
        ASSERT_TRUE(DM && DM->connected()) << prompts.lastText().toStdString();
        ASSERT_EQ(db().engine(), GetParam());
        ASSERT_EQ(shell::companyCount(db()), 1);
        ASSERT_GT(shell::session().company(), 0);
        logIn(office.loginName, office.password);
        ASSERT_TRUE(shell::session().Zorvan.Ingelogd) << prompts.lastText().toStdString();
        prompts.messages.clear();
    }
};

TEST_P(FirstDayTest, ANewOfficeTakesPricesAndDrivesItsFirstRideWithoutHelp)
{
    ASSERT_NO_FATAL_FAILURE(openNewOffice());
    shell::Session &session = shell::session();
    shell::THoofdscherm &window = *Hoofdscherm;

    // A tariff: the VAT list offers the current Dutch rates.
    window.runCommand(QStringLiteral("actTarieven"));
    ASSERT_TRUE(FBedrijfsTarieven);
    intake::tariffs::TFBedrijfsTarieven &tariffs = *FBedrijfsTarieven;
    ASSERT_TRUE(tariffs.insertRow());
    platform::setEditorValue(tariffs.editor(QStringLiteral("bta_omschrijving")), QStringLiteral("Taxi"));
    tariffs.bta_soort->button(8)->click();
    auto *vat = qobject_cast<QComboBox *>(tariffs.editor(QStringLiteral("bta_btw_id")));
    ASSERT_NE(vat, nullptr);
    ASSERT_GE(vat->findText(QStringLiteral("BTW laag 9%")), 0);
    vat->setCurrentIndex(vat->findText(QStringLiteral("BTW laag 9%")));
    platform::setEditorValue(tariffs.editor(QStringLiteral("bta_bedrag")), 2.0);
    platform::setEditorValue(tariffs.editor(QStringLiteral("bta_extra")), 5.0);
    platform::setEditorValue(tariffs.editor(QStringLiteral("bta_km_grens")), 0.0);
    ASSERT_TRUE(tariffs.post()) << prompts.lastText().toStdString();
    window.closeOtherForms();

    // A vehicle and a driver whose licence runs another year.
    window.runCommand(QStringLiteral("actWagens"));
    ASSERT_TRUE(FWagens);
    ASSERT_TRUE(FWagens->insertRow());
    FWagens->setValue(QStringLiteral("wag_kavri"), 7);
    FWagens->setValue(QStringLiteral("wag_omschrijving"), QStringLiteral("Taxi"));
    FWagens->setValue(QStringLiteral("wag_kenteken"), QStringLiteral("AB-12-CD"));
    ASSERT_TRUE(FWagens->post()) << prompts.lastText().toStdString();
    window.closeOtherForms();
    window.runCommand(QStringLiteral("actStamPersoneel"));
    ASSERT_TRUE(Fpersoneel);
    ASSERT_TRUE(Fpersoneel->insertRow());
    Fpersoneel->setValue(QStringLiteral("chf_kavri"), 31);
    Fpersoneel->setValue(QStringLiteral("chf_naam"), QStringLiteral("Vries"));
    Fpersoneel->setValue(QStringLiteral("chf_voornaam"), QStringLiteral("Anna"));
    Fpersoneel->setValue(QStringLiteral("chf_vergunning"), QDateTime(QDate::currentDate().addYears(1), QTime(0, 0)));
    ASSERT_TRUE(Fpersoneel->post()) << prompts.lastText().toStdString();
    window.closeOtherForms();

    // Into service: both are offered, and the service lasts a working day.
    bool started = false;
    QTimer::singleShot(0, [&started] {
        ASSERT_TRUE(tripsheets::FIndienstnemen);
        tripsheets::TFIndienstnemen &form = *tripsheets::FIndienstnemen;
        const auto closeAfter = qScopeGuard([&form] {
            if (form.isVisible())
                form.reject();
        });
        ASSERT_EQ(form.Wagens->count(), 1);
        ASSERT_EQ(form.Chauffeurs->count(), 1);
        EXPECT_GT(form.Aanvang->dateTime().secsTo(form.Einde->dateTime()), 0);
        form.chooseVehicle(form.Wagens->item(0)->data(Qt::UserRole).toInt());
        form.chooseDriverInList(form.Chauffeurs->item(0)->data(Qt::UserRole).toInt());
        QTest::mouseClick(form.BtnDienstStarten, Qt::LeftButton);
        started = !form.isVisible();
    });
    window.runCommand(QStringLiteral("actIndienstnemen"));
    ASSERT_TRUE(started) << prompts.lastText().toStdString();
    const int sheet = number("select lsn_id from ritstaten where lsn_status = 0");
    ASSERT_GT(sheet, 0);

    // The ride: addresses typed, the tariff chosen, then the kilometres; priced before saving.
    QString shownPrice;
    bool saved = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(FRitaanvraagVerkort);
        intake::TFRitaanvraagVerkort &form = *FRitaanvraagVerkort;
        const auto closeAfter = qScopeGuard([&form] {
            if (form.isVisible())
                form.reject();
        });
        type(form.editor(QStringLiteral("pla_naam_reiziger")), QStringLiteral("Jansen"));
        type(form.editor(QStringLiteral("pla_ophstraat")), QStringLiteral("Neude"));
        type(form.editor(QStringLiteral("pla_ophnummer")), QStringLiteral("11"));
        type(form.editor(QStringLiteral("pla_ophstad")), QStringLiteral("Utrecht"));
        type(form.editor(QStringLiteral("pla_besstraat")), QStringLiteral("Stationsplein"));
        type(form.editor(QStringLiteral("pla_beststad")), QStringLiteral("Utrecht"));
        // The first start gave the office a kilometre tariff, which a new ride takes.
        EXPECT_EQ(form.Tarieven->currentText(), QStringLiteral("Standaard kilometertarief"));
        const int choice = form.Tarieven->findText(QStringLiteral("Taxi"), Qt::MatchStartsWith);
        ASSERT_GE(choice, 0) << "the new tariff is offered";
        form.Tarieven->setCurrentIndex(choice);
        emit form.Tarieven->activated(choice);
        auto *km = qobject_cast<QDoubleSpinBox *>(form.editor(QStringLiteral("pla_km_sqr")));
        ASSERT_NE(km, nullptr);
        km->setFocus();
        km->selectAll();
        QTest::keyClicks(km, QStringLiteral("12"));
        QTest::keyClick(km, Qt::Key_Tab);
        shownPrice = form.Bedrag->text();
        QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
        saved = !form.isVisible();
    });
    window.runCommand(QStringLiteral("actRitaanvraag"));
    ASSERT_TRUE(saved) << prompts.lastText().toStdString();
    EXPECT_EQ(shownPrice, QStringLiteral("29,00"));   // 12 km at 2,00 and 5,00 to start
    const int ride = number("select max(pla_id) from planning");
    ASSERT_GT(ride, 0);
    EXPECT_DOUBLE_EQ(db().scalar("select pla_bedrag from planning where pla_id = :r", {{":r", ride}}).toDouble(), 29.0);

    // The dispatch screen: assigned to the vehicle in service, boarded, completed.
    session.settings().setValue(QStringLiteral("WaarschuwenToewijzenTeVroeg"), false);
    window.runCommand(QStringLiteral("actRittenscherm"));
    ASSERT_TRUE(FRittenscherm);
    dispatch::TFRittenscherm &screen = *FRittenscherm;
    screen.setView(0);
    ASSERT_TRUE(select(screen.dbAgenda, screen.rides, "pla_id", ride));
    const int vehicle = number("select lsn_wag_id from ritstaten where lsn_id = :l", {{":l", sheet}});
    ASSERT_TRUE(select(screen.DBGridWagens, screen.vehicles, "wag_id", vehicle));
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(dispatch::FToewijzenRit);
        QTest::mouseClick(dispatch::FToewijzenRit->NuToewijzen, Qt::LeftButton);
    });
    screen.action(QStringLiteral("Toewijzenrit"))->trigger();
    const auto state = [&] {
        return db().scalar("select pla_status from planning where pla_id = :r", {{":r", ride}}).toString();
    };
    ASSERT_EQ(state(), QStringLiteral("T")) << prompts.lastText().toStdString();

    // The vehicle planner shows the assigned ride as a bar on its vehicle, and its search finds it.
    bool planned = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(planningviews::Fvisplanning);
        planningviews::TFvisplanning &planner = *planningviews::Fvisplanning;
        const auto closeAfter = qScopeGuard([&planner] { planner.reject(); });
        ASSERT_TRUE(planner.Openen());
        const platform::planner::Bar *bar = planner.planner()->model().barById(ride);
        ASSERT_NE(bar, nullptr) << "no bar for the assigned ride";
        ASSERT_EQ(planner.planner()->model().resources().size(), 1);
        EXPECT_EQ(planner.planner()->model().resources().first().name, QStringLiteral("7"));
        planner.Zoeksleutel->setText(QStringLiteral("Neude"));
        planner.Zoeken();
        ASSERT_EQ(planner.DBGrid1->rowCount(), 1);
        EXPECT_EQ(planner.DBGrid1->item(0, 0)->text().toInt(), ride);
        planned = true;
    });
    window.runCommand(QStringLiteral("actVisueel"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(planned);
    screen.setView(1);
    ASSERT_TRUE(select(screen.dbAgenda, screen.rides, "pla_id", ride));
    QTest::keyClick(screen.dbAgenda, Qt::Key_B);
    ASSERT_EQ(state(), QStringLiteral("K")) << prompts.lastText().toStdString();
    ASSERT_TRUE(select(screen.DBGridWagens, screen.vehicles, "wag_id", vehicle));
    screen.action(QStringLiteral("Ritvrijmelden"))->trigger();
    EXPECT_EQ(state(), QStringLiteral("V")) << prompts.lastText().toStdString();
    EXPECT_EQ(number("select pla_lsn from planning where pla_id = :r", {{":r", ride}}), sheet);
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
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("FfrmLoginForm") || shown)
            return;
        shown = true;
        EXPECT_TRUE(prompts.messages.empty()) << prompts.lastText().toStdString();
        EXPECT_EQ(QGuiApplication::focusWindow(), dialog->windowHandle());
        QWidget *keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        QTest::keyClicks(keys, QStringLiteral("beheer"));
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("edtInlognaam"))->text(), QStringLiteral("beheer"));
        dialog->reject();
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
