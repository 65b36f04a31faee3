// The log-in and log-out of the main window, through the real log-in library: the test's
// script runs inside the library's modal dialog and types as a user would.
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/mainwindow/notifications.h>
#include <shell/users/login.h>
#include <shell/users/rights.h>
#include <shell/services.h>
#include <shell/users/frmStatusGebruikers.h>
#include <shell/users/users.h>
#include <shell/company/constants.h>
#include <shell/settings/datamodule.h>
#include <shell/start/startup.h>
#include <shell/start/programupdate.h>

#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/schema.h>

#include <app/programschema.h>
#include <app/registration.h>

#include <testsupport.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Db;
using platform::Engine;
using shell::THoofdscherm;

namespace {

const QString kInvalid = QStringLiteral("Voer een geldige inlognaam of wachtwoord in a.u.b.");

// What one log-in dialog should see: typed attempts in turn, each answered; the last one
// either gets in or, when `cancel` is set, the dialog is left with "AFBREKEN".
struct Typing {
    explicit Typing(QList<QPair<QString, QString>> typed, bool leave = false)
        : attempts(std::move(typed)), cancel(leave) {}
    QList<QPair<QString, QString>> attempts;
    bool cancel = false;
    QStringList boxes;   // texts of the boxes the attempts raised
};

void answerNextBox(QStringList *texts)
{
    QTimer::singleShot(0, [texts] {
        if (auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            texts->append(mb->text());
            mb->button(QMessageBox::Ok)->click();
        }
    });
}

// Arms the script for the next log-in dialog. With `tries` above one the script waits for
// the dialog that long (in steps of 10 ms), for a log-in that other work goes before.
void whenDialogOpens(Typing *typing, int tries = 1)
{
    QTimer::singleShot(tries > 1 ? 10 : 0, [typing, tries] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("FfrmLoginForm")) {
            if (tries > 1)
                whenDialogOpens(typing, tries - 1);
            else
                ADD_FAILURE() << "no log-in dialog";
            return;
        }
        QPointer<QDialog> guard(dialog);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("edtInlognaam"));
        auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("edtWachtwoord"));
        for (const auto &[login, pw] : typing->attempts) {
            if (!guard)
                break;
            name->clear();
            password->clear();
            QTest::keyClicks(name, login);
            QTest::keyClicks(password, pw);
            answerNextBox(&typing->boxes);
            QTest::keyClick(password, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        if (guard && guard->isVisible()) {
            if (!typing->cancel)
                ADD_FAILURE() << "the dialog stayed open";
            QTest::mouseClick(guard->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
        }
    });
}

class LoginFlowTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    std::optional<Db> db;
    QString pgDatabase;
    std::unique_ptr<THoofdscherm> w;
    QList<QPair<bool, bool>> checks;   // database check windows: version notice, back-up notice
    qint64 noord = 0, zuid = 0;

    void SetUp() override
    {
        if (GetParam() == Engine::SQLite) {
            db.emplace(platform::openTestDatabase(Engine::SQLite, dir.path()));
        } else {
            // The library connects by server and database name, so the test gets a database of its own.
            platform::DbSettings s = platform::testServerSettings();
            pgDatabase = QStringLiteral("zu_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate());
            Db::open(s).execScript(QStringLiteral("create database %1;").arg(pgDatabase));
            s.database = pgDatabase;
            s.schema.clear();
            db.emplace(Db::open(s));
        }
        platform::applySchema(*db, app::programSchema());
        noord = db->insert("insert into bedrijven (bdr_bedrijfsnaam, bdr_postmaster, bdr_smtp_web_poort, bdr_tls,"
                           " bdr_vervaldagen) values ('Noord', 'noord@example.nl', 465, 1, 14) returning bdr_id");
        zuid = db->insert("insert into bedrijven (bdr_bedrijfsnaam, bdr_postmaster, bdr_vervaldagen)"
                          " values ('Zuid', 'zuid@example.nl', 30) returning bdr_id");
        app::registerProgram();
        w = std::make_unique<THoofdscherm>(shell::StartOptions{dir.path(), {}});
        shell::session().Zorvan.Bedrijf = int(noord);
        w->showDatabaseCheck = [this](bool version, bool backup) { checks.append({version, backup}); };
    }

    void TearDown() override
    {
        w.reset();
        db.reset();
        if (!pgDatabase.isEmpty())
            Db::open(platform::testServerSettings())
                .execScript(QStringLiteral("drop database if exists %1 with (force);").arg(pgDatabase));
    }

    qint64 addUser(const QString &login, const QString &password, const QString &name, qint64 company, int active = 1)
    {
        QVariantMap row = shell::newUserDefaults(int(company));
        row.insert("por_inlogcode", login);
        row.insert("por_naam", name);
        row.insert("por_actief", active);
        row.insert("por_email", login + "@example.nl");
        return shell::saveUser(*db, row, password);
    }

    void logIn(Typing &typing)
    {
        whenDialogOpens(&typing);
        shell::logIn(*w, *db);
    }

    QStringList statusMessages(int code)
    {
        QStringList out;
        QSqlQuery q = db->exec("select mel_opmerking from statusmeldingen where mel_status = :c order by mel_opmerking",
                               {{":c", code}});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    int sessionStatus(qint64 user)
    {
        const QVariant v = db->scalar("select ing_status from ingelogd where ing_por_id = :u", {{":u", user}});
        return v.isValid() ? v.toInt() : -1;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, LoginFlowTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

TEST_P(LoginFlowTest, RightPasswordLogsInWithTheUsersCompany)
{
    const qint64 piet = addUser("o'piet", "x' or '1'='1", "Piet", zuid);
    Typing typing{{{"O'PIET", "x' or '1'='1"}}};
    logIn(typing);
    EXPECT_TRUE(typing.boxes.isEmpty()) << typing.boxes.join("|").toStdString();
    ASSERT_TRUE(shell::session().Zorvan.Ingelogd);
    EXPECT_TRUE(shell::session().Gebruiker.Actief);
    EXPECT_EQ(shell::session().Gebruiker.Gebruiker, piet);
    EXPECT_EQ(shell::session().Gebruiker.Gebruikersnaam, "Piet");
    EXPECT_EQ(shell::session().company(), zuid);
    EXPECT_EQ(shell::session().MijnEmailadres, "o'piet@example.nl");
    EXPECT_EQ(shell::session().mailAccount(1).postmaster, "zuid@example.nl");
    EXPECT_EQ(shell::session().AantalVervaldagen, 30);
    EXPECT_EQ(sessionStatus(piet), 1);
    EXPECT_EQ(statusMessages(4000), QStringList{"Piet heeft zich aangemeld"});
    EXPECT_TRUE(QDir(dir.path()).exists(QStringLiteral("Temp/%1").arg(piet))) << "below the start's own Temp";
    EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("temp")));
    EXPECT_FALSE(w->action("actInloggen")->isVisible());
    EXPECT_TRUE(w->action("actUitloggen")->isVisible());
    EXPECT_TRUE(w->action("actGebruikers")->isVisible());
    EXPECT_TRUE(checks.isEmpty()) << "the installed schema recorded the version this program expects";
    EXPECT_EQ(w->databaseVersion(), shell::ZorvanDatabaseVersie);
    EXPECT_TRUE(w->Gebruikersrechtencontrole.isActive());

    // "Gebruikers" shows who is logged in, read as the window shows.
    shell::TFStatusGebruikers status(*db, shell::session().company());
    status.show();
    ASSERT_EQ(status.Grid->rowCount(), 1);
    EXPECT_EQ(status.Grid->item(0, 0)->text() + " " + status.Grid->item(0, 1)->text(), "Ingelogd Piet");
}

TEST_P(LoginFlowTest, WrongPasswordInactiveUserAndCancelStayLoggedOut)
{
    addUser("piet", "geheim", "Piet", noord);
    addUser("oud", "geheim", "Oud", noord, 0);
    Typing typing{{{"piet", "GEHEIM"}, {"' or '1'='1", "' or '1'='1"}}, true};
    logIn(typing);
    EXPECT_EQ(typing.boxes, (QStringList{kInvalid, kInvalid}));
    EXPECT_FALSE(shell::session().Zorvan.Ingelogd);

    Typing inactive{{{"oud", "geheim"}}};
    logIn(inactive);
    EXPECT_FALSE(shell::session().Zorvan.Ingelogd);
    EXPECT_FALSE(shell::session().Gebruiker.Actief);
    EXPECT_TRUE(w->action("actInloggen")->isVisible());
    EXPECT_FALSE(w->action("actUitloggen")->isVisible());
    EXPECT_FALSE(w->action("actGebruikers")->isVisible());
    EXPECT_EQ(db->scalar("select count(*) from ingelogd").toInt(), 0);
    EXPECT_TRUE(statusMessages(4000).isEmpty());
    EXPECT_EQ(shell::session().company(), 0) << "untouched";
}

TEST_P(LoginFlowTest, SwitchingUserRegistersBothAndAppliesTheNextUsersRights)
{
    const qint64 piet = addUser("piet", "p", "Piet", noord);
    const qint64 klaas = addUser("klaas", "k", "Klaas", zuid);
    auto *planbord = new QAction("Planbord", w.get());
    planbord->setObjectName("actRittenscherm");
    shell::addToActMenus(w->ActMenus, planbord, "Planning");
    db->exec("insert into beveiliging (bev_por_id, bev_naam_component, bev_visible, bev_enabled)"
             " values (:u, 'actRittenscherm', 1, 0)",
             {{":u", piet}});

    Typing first{{{"piet", "p"}}};
    logIn(first);
    ASSERT_TRUE(shell::session().Zorvan.Ingelogd);
    EXPECT_FALSE(planbord->isEnabled());

    // The softphone stops at every log-out, also when the next user logs in at once.
    int softphoneStops = 0;
    shell::owners().softphoneLogOut = [&] { ++softphoneStops; };
    QList<bool> messengerCloses;
    shell::owners().closeMessenger = [&](bool programEnds) { messengerCloses << programEnds; };
    const auto forgetHook = qScopeGuard([] {
        shell::owners().softphoneLogOut = {};
        shell::owners().closeMessenger = {};
    });

    Typing second{{{"klaas", "k"}}};
    whenDialogOpens(&second);
    shell::logOut(*w, *db, {});
    EXPECT_EQ(softphoneStops, 1);
    EXPECT_EQ(messengerCloses, QList<bool>{false}) << "the messenger closes its connection; its tick stays";
    ASSERT_TRUE(shell::session().Zorvan.Ingelogd);
    EXPECT_EQ(shell::session().Gebruiker.Gebruiker, klaas);
    EXPECT_EQ(sessionStatus(piet), 0);
    EXPECT_EQ(sessionStatus(klaas), 1);
    EXPECT_EQ(statusMessages(4001), QStringList{"Piet heeft zich afgemeld"});
    EXPECT_EQ(statusMessages(4000), (QStringList{"Klaas heeft zich aangemeld", "Piet heeft zich aangemeld"}));
    EXPECT_TRUE(planbord->isEnabled()) << "Piet's rights are gone";
    EXPECT_EQ(shell::session().company(), zuid) << "Klaas works in his own company";
    EXPECT_TRUE(checks.isEmpty()) << "a current version and no recorded back-up date show nothing";

    // Cancelling the next log-in leaves the program logged out.
    Typing none{{}, true};
    whenDialogOpens(&none);
    shell::logOut(*w, *db, {});
    EXPECT_EQ(softphoneStops, 2);
    EXPECT_FALSE(shell::session().Zorvan.Ingelogd);
    EXPECT_EQ(sessionStatus(klaas), 0);
    EXPECT_TRUE(w->action("actInloggen")->isVisible());
    EXPECT_FALSE(w->action("actUitloggen")->isVisible());
}

TEST_P(LoginFlowTest, RefreshFollowsChangedRightsAndAMissingUserIsTold)
{
    const qint64 piet = addUser("piet", "p", "Piet", noord);
    // The tariffs' command, as the program registers it (a stand-in where it does not).
    QAction *tarieven = w->action("actTarieven");
    if (!tarieven) {
        tarieven = new QAction("Tarieven", w.get());
        tarieven->setObjectName("actTarieven");
        shell::addToActMenus(w->ActMenus, tarieven, "Tabellen");
    }
    Typing typing{{{"piet", "p"}}};
    logIn(typing);
    ASSERT_TRUE(shell::session().Zorvan.Ingelogd);
    EXPECT_TRUE(tarieven->isEnabled());

    db->exec("update portaal set por_tabellen = 0 where por_id = :u", {{":u", piet}});
    EXPECT_TRUE(shell::applyUserRights(*w, *db));
    EXPECT_FALSE(tarieven->isEnabled());
    db->exec("update portaal set por_tabellen = 1 where por_id = :u", {{":u", piet}});
    db->exec("insert into beveiliging (bev_por_id, bev_naam_component, bev_visible, bev_enabled)"
             " values (:u, 'actTarieven', 1, 0)", {{":u", piet}});
    EXPECT_TRUE(shell::applyUserRights(*w, *db));
    EXPECT_TRUE(tarieven->isVisible());
    EXPECT_FALSE(tarieven->isEnabled()) << "the row greys out what the section rights allow";
    db->exec("delete from beveiliging where bev_por_id = :u", {{":u", piet}});
    EXPECT_TRUE(shell::applyUserRights(*w, *db));
    EXPECT_TRUE(tarieven->isEnabled()) << "a removed row takes effect at the next refresh";

    platform::PromptRecorder recorder;
    db->exec("delete from portaal where por_id = :u", {{":u", piet}});
    EXPECT_FALSE(shell::applyUserRights(*w, *db));
    EXPECT_TRUE(recorder.contains("Er is een probleem met uw gebruikersrechten, raadpleeg uw systeembeheerder"
                                  " voor meer informatie."));
}

TEST_P(LoginFlowTest, AnOlderRecordedVersionOrAnOldBackUpShowsTheCheckWindow)
{
    const qint64 piet = addUser("piet", "p", "Piet", noord);
    addUser("klaas", "k", "Klaas", noord);
    db->exec("insert into databaseinstellingen (dat_versie, dat_datum) values ('9.0.3.483', :d)",
             {{":d", QDateTime::currentDateTime().addDays(1)}});
    Typing first{{{"piet", "p"}}};
    logIn(first);
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0], qMakePair(true, false));
    EXPECT_EQ(w->databaseVersion(), "9.0.3.483");

    // A newer version, one that sorts before the expected one as text, passes; an eight days
    // old back-up of the user's company shows the back-up notice at the switch.
    db->exec("insert into databaseinstellingen (dat_versie, dat_datum) values ('10.0.0.1', :d)",
             {{":d", QDateTime::currentDateTime().addDays(2)}});
    shell::ensureConstantsRow(*db, int(noord));
    db->exec("update constanten set con_backup = :b where con_bdr_id = :c",
             {{":b", QDateTime(QDate::currentDate().addDays(-8), QTime(12, 0))}, {":c", noord}});
    checks.clear();
    Typing second{{{"klaas", "k"}}};
    whenDialogOpens(&second);
    shell::logOut(*w, *db, {});
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0], qMakePair(false, true));
    EXPECT_EQ(sessionStatus(piet), 0);
}

TEST_P(LoginFlowTest, InstallAndUpgradeRecordTheExpectedVersion)
{
    EXPECT_EQ(shell::recordedDatabaseVersion(*db), shell::ZorvanDatabaseVersie);
    EXPECT_EQ(db->scalar("select count(*) from databaseinstellingen").toInt(), 1);
    platform::applySchema(*db, app::programSchema());
    EXPECT_EQ(db->scalar("select count(*) from databaseinstellingen").toInt(), 1) << "current: nothing added";

    // A database upgraded by this program from an older one gets the expected version on top.
    db->exec("update databaseinstellingen set dat_versie = '9.0.2.999'");
    platform::applySchema(*db, app::programSchema());
    EXPECT_EQ(shell::recordedDatabaseVersion(*db), shell::ZorvanDatabaseVersie);
    EXPECT_EQ(db->scalar("select count(*) from databaseinstellingen").toInt(), 2);
}

TEST_P(LoginFlowTest, AQueryFileIsOfferedAndTheTabletModeFollowsTheSetting)
{
    addUser("piet", "p", "Piet", noord);
    addUser("klaas", "k", "Klaas", noord);
    w.reset();
    w = std::make_unique<THoofdscherm>(shell::StartOptions{dir.path(), {QStringLiteral("/data/Omzet.Qdf")}});
    w->showDatabaseCheck = [this](bool version, bool backup) { checks.append({version, backup}); };
    shell::session().settings().setValue("iZorvan", true);
    QStringList logLines;
    const platform::LogSink previous = platform::setLogSink([&logLines](const QString &l) { logLines << l; });
    platform::PromptRecorder recorder;
    recorder.answers = {platform::Button::Yes};
    // The tablet start window opens modally after each log-in; it is closed as a user would.
    int tabletShown = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&tabletShown] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("FKavriZorvanDashboard") && top->isVisible()) {
                ++tabletShown;
                static_cast<QDialog *>(top)->reject();
            }
    });
    closer.start(20);
    shell::session().setConnection(&*db);
    const auto disconnect = qScopeGuard([] { shell::session().setConnection(nullptr); });

    Typing first{{{"piet", "p"}}};
    logIn(first);
    ASSERT_TRUE(shell::session().Zorvan.Ingelogd);
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].text, "Wenst u de query omzet.qdf uit te voeren?");
    EXPECT_EQ(recorder.messages[0].kind, platform::MessageKind::Question);
    // The user said Yes: the SQL window opens and says the file named is not there.
    EXPECT_EQ(recorder.messages[1].text, "Het query bestand kan niet gelezen worden: /data/Omzet.Qdf");
    EXPECT_EQ(tabletShown, 1);

    // A user switch runs the tablet mode again, offers no query and tells nobody.
    recorder.messages.clear();
    Typing second{{{"klaas", "k"}}};
    whenDialogOpens(&second);
    shell::logOut(*w, *db, {});
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(tabletShown, 2);
    platform::setLogSink(previous);

    EXPECT_EQ(shell::queryFileArgument({"rapport.qdf"}), "rapport.qdf");
    EXPECT_EQ(shell::queryFileArgument({"OFFLINE", "rapport.qdf"}), QString());
    EXPECT_EQ(shell::queryFileArgument({}), QString());
}

// A newer program in the update folder is offered at the full log-in only; on Yes its files
// replace the installed ones and the program asks to close.
TEST_P(LoginFlowTest, ANewerProgramInTheUpdateFolderIsInstalledAtLogIn)
{
    addUser("piet", "p", "Piet", noord);
    const QString updates = dir.filePath("updates");
    const QString install = dir.filePath("install");
    ASSERT_TRUE(QDir().mkpath(updates));
    ASSERT_TRUE(QDir().mkpath(install));
    const auto write = [](const QString &path, const QByteArray &data) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    };
    const QByteArray newProgram = QByteArray(shell::kProgramVersionMark) + "999.0" + QByteArray(1, '\0');
    ASSERT_TRUE(write(updates + "/KavriZorvan", newProgram));
    ASSERT_TRUE(write(install + "/KavriZorvan", "installed"));
    w.reset();
    w = std::make_unique<THoofdscherm>(shell::StartOptions{dir.path(), {}, install + "/KavriZorvan"});
    w->showDatabaseCheck = [this](bool version, bool backup) { checks.append({version, backup}); };
    int closeAsked = 0;
    w->shutdownQuestion = [&closeAsked] { ++closeAsked; return false; };
    const QString previousFolder = shell::session().settings().text("UpdateLocatie");
    shell::session().settings().setValue("UpdateLocatie", updates);
    const auto restore = qScopeGuard([previousFolder] {
        shell::session().settings().setValue("UpdateLocatie", previousFolder);
    });
    shell::session().setConnection(&*db);
    const auto disconnect = qScopeGuard([] { shell::session().setConnection(nullptr); });
    platform::PromptRecorder recorder;

    // No: nothing is copied and the program stays open.
    recorder.answers = {platform::Button::No};
    Typing first{{{"piet", "p"}}};
    logIn(first);
    ASSERT_TRUE(shell::session().Zorvan.Ingelogd);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Er is een update beschikbaar van uw software, installeren?");
    EXPECT_EQ(recorder.messages[0].caption, "Controle updates");
    EXPECT_EQ(recorder.messages[0].kind, platform::MessageKind::Question);
    EXPECT_EQ(recorder.messages[0].defaultButton, platform::Button::No);
    EXPECT_EQ(closeAsked, 0);

    // A user switch does not offer it.
    recorder.messages.clear();
    Typing second{{{"piet", "p"}}};
    whenDialogOpens(&second);
    shell::logOut(*w, *db, {});
    EXPECT_TRUE(recorder.messages.empty());

    // Yes: the files are copied, the user is told to start again and the program closes.
    recorder.answers = {platform::Button::Yes};
    Typing third{{{"piet", "p"}}};
    logIn(third);
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[1].text, "Kavri Zorvan update werd geplaatst, herstart de software");
    EXPECT_EQ(closeAsked, 1);
    QFile installed(install + "/KavriZorvan");
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), newProgram);
}

// A new office as a user meets it: the start on an empty folder, the first-start dialog, the
// log-in, the log-out and the log-in of another user. Nothing is shown that was not asked for.
TEST(ProgramRun, FirstStartLogInAndAnotherUserShowNothingUnasked)
{
    QTemporaryDir dir;
    platform::PromptRecorder boxes;
    int checks = 0;
    shell::StartHooks hooks;
    hooks.prepareMainWindow = [&checks](THoofdscherm &w) {
        w.firstStartPrompt = [] {
            return std::optional<shell::FirstStartInput>(
                shell::FirstStartInput{"Taxi Test", "beheer", "Geheim-123", "Geheim-123"});
        };
        w.shutdownQuestion = [] { return true; };
        w.showDatabaseCheck = [&checks](bool, bool) { ++checks; };
        w.decimalIsPoint = [] { return true; };
    };
    app::registerProgram();
    shell::startProgram({dir.path(), {}}, app::programSchema(), hooks);
    ASSERT_TRUE(DM->connected());
    const auto strayWindows = [] {
        QStringList names;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != Hoofdscherm && top != static_cast<QWidget *>(Hoofdscherm->ZorvanPopUpBox))
                names << top->metaObject()->className() + QStringLiteral(" ") + top->windowTitle();
        return names;
    };

    Typing first{{{"beheer", "Geheim-123"}}};
    whenDialogOpens(&first, 500);   // the first tick handles pending events before its log-in
    Hoofdscherm->FirsttimeTimer();
    ASSERT_TRUE(shell::session().Zorvan.Ingelogd);
    EXPECT_TRUE(first.boxes.isEmpty());
    QVariantMap klaas = shell::newUserDefaults(shell::session().company());
    klaas.insert("por_inlogcode", "klaas");
    klaas.insert("por_naam", "Klaas");
    shell::saveUser(DM->ADO(), klaas, "Klaas-456");

    Typing second{{{"klaas", "Klaas-456"}}};
    whenDialogOpens(&second);
    Hoofdscherm->actUitloggenExecute();
    ASSERT_TRUE(shell::session().Zorvan.Ingelogd);
    EXPECT_EQ(shell::session().Gebruiker.Gebruikersnaam, "Klaas");

    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front().caption.toStdString() << ": "
                                        << boxes.messages.front().text.toStdString();
    EXPECT_EQ(checks, 0) << "the database check window";
    EXPECT_TRUE(strayWindows().isEmpty()) << strayWindows().join(", ").toStdString();
    // A pop-up, when there is one, is the missing printer the window's creation noted.
    if (!Hoofdscherm->LaatstePopup.isEmpty()) {
        EXPECT_EQ(Hoofdscherm->LaatstePopup, "Er staat geen standaard printer ingesteld op deze computer");
    }
    shell::endProgram();
}

TEST(DatabaseChecks, VersionNumberOrderAndBackupAge)
{
    EXPECT_TRUE(shell::databaseVersionIsCurrent("9.0.3.484"));
    EXPECT_TRUE(shell::databaseVersionIsCurrent("9.0.3.485"));
    EXPECT_FALSE(shell::databaseVersionIsCurrent("9.0.3.483"));
    EXPECT_TRUE(shell::databaseVersionIsCurrent("10.0.0.1")) << "compared as numbers";
    EXPECT_TRUE(shell::databaseVersionIsCurrent("9.0.10"));
    EXPECT_FALSE(shell::databaseVersionIsCurrent("9.0.3"));
    EXPECT_FALSE(shell::databaseVersionIsCurrent(""));
    const QDate today(2024, 5, 20);
    EXPECT_FALSE(shell::backupIsOverdue(today.addDays(-7), today));
    EXPECT_TRUE(shell::backupIsOverdue(today.addDays(-8), today));
    EXPECT_FALSE(shell::backupIsOverdue(QDate(), today)) << "no back-up date recorded";
}

} // namespace
