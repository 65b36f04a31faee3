#include <platform/passwords.h>
#include <shell/settings/datamodule.h>
#include <shell/settings/frmAdministratie.h>
#include <shell/start/frmDatabaseVersie.h>
#include <platform/ui/frmDatumSelectie.h>
#include <shell/dialogs/frmDebiteurMemo.h>
#include <platform/ui/frmEvengeduld.h>
#include <shell/start/frmEersteStart.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/settings/frmInstellingen.h>
#include <shell/start/frmNoodstop.h>
#include <shell/start/frmSplash.h>
#include <shell/start/housekeeping.h>
#include <shell/mainwindow/notifications.h>
#include <shell/start/programfolder.h>
#include <shell/services.h>
#include <shell/schema.h>
#include <shell/settings/settingsfile.h>
#include <shell/start/startup.h>
#include <shell/diagnostics/application.h>

#include <platform/log.h>
#include <platform/serveraddress.h>
#include <platform/prompts.h>
#include <platform/procedures.h>
#include <platform/schema.h>

#include <app/programschema.h>
#include <app/registration.h>

#include <testsupport.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <unistd.h>

using namespace shell;

namespace {


// A program folder of its own, the message boxes recorded, the dialogs answered by the test.
class StartTest : public testing::Test {
protected:
    QTemporaryDir dir;
    platform::PromptRecorder boxes;
    QStringList logLines;
    platform::LogSink previousSink;

    int firstStartCalls = 0;
    std::function<void()> onFirstStart;   // runs when the first start is asked
    std::optional<FirstStartInput> firstStartAnswer =
        FirstStartInput{"Taxi Centrale", "beheer", "Geheim-123", "Geheim-123"};
    QList<QList<CompanyRow>> lookups;
    std::optional<qint64> lookupAnswer;
    int shutdownQuestions = 0;
    bool shutdownAnswer = true;
    // Every log-in dialog of the library that opens is cancelled at once.
    platform::ModalDialogCanceller loginCanceller{QStringLiteral("FfrmLoginForm")};

    void SetUp() override
    {
        previousSink = platform::setLogSink([this](const QString &line) { logLines << line; });
    }

    void TearDown() override
    {
        endProgram();
        platform::setLogSink(previousSink);
    }

    QString folder() const { return dir.path(); }
    QString dbFile() const { return QDir(folder()).filePath("zorvan.sqlite"); }

    void writeSettings(const QMap<QString, QString> &entries)
    {
        ASSERT_EQ(writeSettingsFile(QDir(folder()).filePath("p_parameters.xml"), "FInstellingen", entries), QString());
    }

    // Companies in the embedded database before the program starts.
    QList<qint64> seedCompanies(const QList<QStringList> &rows)
    {
        platform::DbSettings s;
        s.file = dbFile();
        platform::Db db = platform::Db::open(s);
        platform::applySchema(db, app::programSchema());
        QList<qint64> ids;
        for (const QStringList &r : rows)
            ids << db.insert("insert into bedrijven (bdr_bedrijfsnaam, bdr_yosid, bdr_pincode, bdr_postmaster,"
                             " bdr_smtp_web_poort, bdr_tls, bdr_vervaldagen) values (:n, :y, :p, :m, 587, 1, 14)"
                             " returning bdr_id",
                             {{":n", r[0]}, {":y", r[1]}, {":p", r[2]}, {":m", r[0].toLower() + "@example.nl"}});
        // A database in use has somebody to log in: the first start is not offered.
        if (!ids.isEmpty())
            db.exec("insert into portaal (por_inlogcode, por_paswoord, por_naam, por_bedrijf) values ('beheer', :h, 'Beheer', :b)",
                    {{":h", platform::hashPassword("Geheim-123")}, {":b", ids.first()}});
        return ids;
    }

    QString folderOverride;   // empty: the test's folder

    void start(const QStringList &arguments = {})
    {
        StartHooks hooks;
        hooks.prepareMainWindow = [this](THoofdscherm &w) {
            w.firstStartPrompt = [this] {
                ++firstStartCalls;
                if (onFirstStart)
                    onFirstStart();
                return firstStartAnswer;
            };
            w.companyLookup = [this](const QList<CompanyRow> &rows) { lookups << rows; return lookupAnswer; };
            w.shutdownQuestion = [this] { ++shutdownQuestions; return shutdownAnswer; };
        };
        app::registerProgram();
        startProgram({folderOverride.isEmpty() ? folder() : folderOverride, arguments}, app::programSchema(), hooks);
    }

    platform::Db &db() { return DM->ADO(); }
};

} // namespace

TEST_F(StartTest, FirstStartOnAFreshFolderCreatesTheCompanyAndConnectsToIt)
{
    start();
    ASSERT_NE(Hoofdscherm, nullptr);
    EXPECT_TRUE(Hoofdscherm->isVisible());
    EXPECT_EQ(firstStartCalls, 1);
    ASSERT_TRUE(DM->connected());
    EXPECT_TRUE(QFileInfo::exists(dbFile()));
    EXPECT_EQ(platform::schemaVersion(db(), "shell"), shell::schema().latestVersion());
    const qint64 company = db().scalar("select bdr_id from bedrijven").toLongLong();
    EXPECT_GT(company, 0);
    EXPECT_EQ(shell::session().company(), company);
    EXPECT_EQ(shell::session().Zorvan.Bedrijf, company);
    EXPECT_EQ(shell::session().Zorvan.YOSID, QString()) << "the row's installation id (empty settings)";
    EXPECT_TRUE(lookups.isEmpty());
    EXPECT_TRUE(platform::verifyPassword(db().scalar("select por_paswoord from portaal").toString(), "Geheim-123"));

    // A new installation: the defaults are written as its settings file, and nothing is shown.
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front().text.toStdString();
    const SettingsFileContents written = readSettingsFile(QDir(folder()).filePath("p_parameters.xml"), "FInstellingen");
    EXPECT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_FALSE(written.entries.isEmpty());
    // The layouts that come with the program are in its Rapporten folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Rapporten/zrv_ovr_Overzicht_rapporten.qr3")));
    EXPECT_EQ(shell::recordedDatabaseVersion(db()), shell::ZorvanDatabaseVersie);
    for (const QString &f : workingFolders())
        EXPECT_TRUE(QDir(folder()).exists(f)) << f.toStdString();
    EXPECT_TRUE(Hoofdscherm->windowTitle().startsWith("Kavri Zorvan Business Suite - v"));
    EXPECT_TRUE(Hoofdscherm->windowTitle().endsWith(" SP5"));
    EXPECT_TRUE(shell::session().Zorvan.Online);
    EXPECT_FALSE(shell::session().Zorvan.Ingelogd);
    EXPECT_EQ(Hoofdscherm->ZorvanLogboek,
              QDir(folder()).filePath("Logboeken/P_" + QDate::currentDate().toString("yyyyMMdd") + ".log"));
    EXPECT_TRUE(Hoofdscherm->Firsttime.isActive());
    EXPECT_FALSE(Hoofdscherm->General.isActive());
    EXPECT_TRUE(Hoofdscherm->Gebruikersrechtencontrole.isActive());

    Hoofdscherm->close();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("p_parameters.xml")));
    endProgram();

    // The next start reads the written file without a word.
    start();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(DM->connected());
}

TEST_F(StartTest, AShippedLayoutTheOfficeChangedIsKept)
{
    const QString layout = QDir(folder()).filePath("Rapporten/zrv_ovr_Overzicht_rapporten.qr3");
    ASSERT_TRUE(QDir(folder()).mkpath("Rapporten"));
    {
        QFile f(layout);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<eigen/>");
    }
    start();
    QFile f(layout);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<eigen/>");
}

TEST_F(StartTest, CancelledFirstStartLeavesNoCompanyAndAsksAgainAtTheNextConnect)
{
    firstStartAnswer.reset();
    start();
    EXPECT_EQ(firstStartCalls, 1);
    ASSERT_TRUE(DM->connected());
    EXPECT_EQ(shell::session().company(), 0);
    EXPECT_EQ(db().scalar("select count(*) from bedrijven").toInt(), 0);
    firstStartAnswer = FirstStartInput{"Taxi", "a", "b", "b"};
    EXPECT_TRUE(Hoofdscherm->MaakDatabaseKoppeling());
    EXPECT_EQ(firstStartCalls, 2);
    EXPECT_GT(shell::session().company(), 0);
}

TEST_F(StartTest, TheRealFirstStartDialogRefusesIncompleteInput)
{
    TFEersteStart dialog;
    dialog.Bedrijfsnaam->setText("Taxi");
    dialog.Inlognaam->setText("beheer");
    dialog.BtnOkClick();
    EXPECT_EQ(boxes.lastText(), "Voer een geldig wachtwoord in voor deze gebruiker");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.Wachtwoord->setText("x");
    dialog.WachtwoordHerhalen->setText("x");
    dialog.BtnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Wachtwoord->echoMode(), QLineEdit::Password);
}

TEST_F(StartTest, CompanyChoiceWithNoneOneOrSeveralMatchingRows)
{
    const QList<qint64> ids = seedCompanies({{"Zuid", "YOS1", "11"}, {"Noord", "YOS1", "11"}, {"Enig", "YOS2", "22"}});
    writeSettings({{"P_YOSID.Text", "YOS9"}, {"P_PINCODE.Text", "99"}});
    start();
    EXPECT_TRUE(DM->connected());
    EXPECT_EQ(firstStartCalls, 0) << "the database has companies";
    EXPECT_EQ(shell::session().company(), 0) << "no matching row";
    EXPECT_TRUE(lookups.isEmpty());

    FInstellingen->setValue("P_YOSID", "YOS2");
    FInstellingen->setValue("P_PINCODE", "22");
    FInstellingen->VerbindingMakenClick();
    EXPECT_EQ(shell::session().company(), ids[2]) << "one matching row, no dialog";
    EXPECT_EQ(shell::session().Zorvan.YOSID, "YOS2");
    EXPECT_TRUE(lookups.isEmpty());

    FInstellingen->setValue("P_YOSID", "YOS1");
    FInstellingen->setValue("P_PINCODE", "11");
    lookupAnswer = ids[0];   // Zuid, the second row by name
    FInstellingen->VerbindingMakenClick();
    ASSERT_EQ(lookups.size(), 1);
    ASSERT_EQ(lookups[0].size(), 2);
    EXPECT_EQ(lookups[0][0].bdr_bedrijfsnaam, "Noord");
    EXPECT_EQ(shell::session().company(), ids[0]);
    EXPECT_EQ(shell::session().Zorvan.Bedrijf, ids[0]);
    EXPECT_EQ(shell::session().licCompany, "Zuid");
    EXPECT_EQ(shell::session().mailAccount(1).postmaster, "zuid@example.nl");
    EXPECT_EQ(shell::session().mailAccount(1).smtpPoort, 587);
    EXPECT_TRUE(shell::session().mailAccount(1).tls);
    EXPECT_EQ(shell::session().AantalVervaldagen, 14);

    lookupAnswer.reset();
    FInstellingen->VerbindingMakenClick();
    EXPECT_EQ(lookups.size(), 2) << "several rows: the dialog again at every connect";
    EXPECT_EQ(shell::session().company(), ids[1]) << "cancelled: the first row by name";
}

TEST_F(StartTest, ReconnectChoosesTheInstallationsCompanyAgainUnlessTheCompanyFormIsOpen)
{
    const QList<qint64> ids = seedCompanies({{"Eigen", "YOS1", "11"}, {"Ander", "YOS2", "22"}});
    writeSettings({{"P_YOSID.Text", "YOS1"}, {"P_PINCODE.Text", "11"}});
    start();
    ASSERT_EQ(shell::session().company(), ids[0]);

    lookupAnswer = ids[1];
    EXPECT_EQ(Hoofdscherm->SelecteerStandaardBedrijf(), ids[1]);
    EXPECT_EQ(lookups.last().size(), 2) << "the action offers every active company";
    EXPECT_EQ(shell::session().licCompany, "Ander");

    DM->ADOBedrijfOpen = true;
    EXPECT_TRUE(Hoofdscherm->MaakDatabaseKoppeling());
    EXPECT_EQ(shell::session().company(), ids[1]) << "the company form keeps its company";
    DM->ADOBedrijfOpen = false;
    EXPECT_TRUE(Hoofdscherm->MaakDatabaseKoppeling());
    EXPECT_EQ(shell::session().company(), ids[0]);

    // A lost connection comes back on the heartbeat while automatic connection is on.
    DM->closeDatabase();
    shell::session().setCompanyId(ids[1]);
    Hoofdscherm->GeneralTimer();
    EXPECT_TRUE(DM->connected());
    EXPECT_EQ(shell::session().company(), ids[0]);
    EXPECT_TRUE(Hoofdscherm->General.isActive());

    FInstellingen->setValue("P_AUTOMAAT", false);
    DM->closeDatabase();
    Hoofdscherm->GeneralTimer();
    EXPECT_FALSE(DM->connected());
}

TEST_F(StartTest, AnEmptyPostgreSQLServerStaysUnconnectedWithoutAMessage)
{
    writeSettings({{"P_ENGINE.ItemIndex", "1"}, {"P_SQLSERVER.Text", ""}});
    start();
    EXPECT_FALSE(DM->connected());
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_FALSE(Hoofdscherm->MaakDatabaseKoppeling());
    Hoofdscherm->FirsttimeTimer();
    EXPECT_TRUE(boxes.messages.empty()) << "no log-in without a connection";
}

TEST_F(StartTest, FirstTimeTickStartsTheTimersAndTheLogIn)
{
    seedCompanies({{"Eigen", "", ""}});
    start();
    // The log-in dialog of the library opens; cancelling it leaves the program logged out.
    Hoofdscherm->FirsttimeTimer();
    EXPECT_EQ(loginCanceller.cancelled(), 1);
    EXPECT_FALSE(shell::session().Zorvan.Ingelogd);
    EXPECT_FALSE(Hoofdscherm->Firsttime.isActive());
    EXPECT_TRUE(Hoofdscherm->General.isActive());
    EXPECT_TRUE(Hoofdscherm->SessieTimer.isActive());
    EXPECT_TRUE(Hoofdscherm->UDPLan.isActive());
    EXPECT_EQ(qobject_cast<QLabel *>(Hoofdscherm->statusPanel(6))->text(), "ONLINE");

    boxes.messages.clear();
    shell::session().Zorvan.Ingelogd = true;
    Hoofdscherm->FirsttimeTimer();
    EXPECT_TRUE(boxes.messages.empty()) << "somebody logged in already: no second log-in";
}

// The splash that the program's entry shows before the start stays over the start, goes at the
// first tick, and closes on a double click; the end of the program takes it away.
TEST_F(StartTest, TheSplashStaysOverTheStartUntilTheFirstTick)
{
    seedCompanies({{"Eigen", "", ""}});
    new TFSplash;
    FSplash->show();
    EXPECT_TRUE(FSplash->Label->isVisible());
    EXPECT_TRUE(FSplash->geometry().contains(FSplash->screen()->geometry().center()));
    start();
    EXPECT_TRUE(FSplash->isVisible());
    Hoofdscherm->FirsttimeTimer();
    ASSERT_NE(FSplash, nullptr);
    EXPECT_FALSE(FSplash->isVisible());
    endProgram();
    EXPECT_EQ(FSplash, nullptr);

    new TFSplash;
    FSplash->show();
    QTest::mouseDClick(FSplash->Picture, Qt::LeftButton);
    EXPECT_FALSE(FSplash->isVisible());
    delete FSplash;
}

TEST_F(StartTest, OfflineOnlyInCapitals)
{
    start({"OFFLINE"});
    EXPECT_FALSE(shell::session().Zorvan.Online);
    Hoofdscherm->FirsttimeTimer();
    EXPECT_EQ(qobject_cast<QLabel *>(Hoofdscherm->statusPanel(6))->text(), "OFFLINE");
    EXPECT_FALSE(Hoofdscherm->UDPLan.isActive());
    endProgram();
    start({"offline"});
    EXPECT_TRUE(shell::session().Zorvan.Online);
}

TEST_F(StartTest, HeartbeatMarksIdlenessRollsTheLogOverAndShowsMemory)
{
    start();
    Hoofdscherm->idleWatcher()->setLastInputAgo(11000);
    Hoofdscherm->GeneralTimer();
    EXPECT_TRUE(Hoofdscherm->NietsDoen);
    EXPECT_EQ(Hoofdscherm->statusPanel(11)->property("image").toInt(), 1);
    QTest::keyClick(Hoofdscherm, Qt::Key_Shift);
    Hoofdscherm->GeneralTimer();
    EXPECT_FALSE(Hoofdscherm->NietsDoen);
    EXPECT_EQ(Hoofdscherm->statusPanel(11)->property("image").toInt(), 0);
    Hoofdscherm->idleWatcher()->setLastInputAgo(10000);
    Hoofdscherm->GeneralTimer();
    EXPECT_FALSE(Hoofdscherm->NietsDoen) << "ten seconds is not yet idle";

    Hoofdscherm->today = [] { return QDate(2027, 1, 1); };
    Hoofdscherm->GeneralTimer();
    EXPECT_TRUE(Hoofdscherm->ZorvanLogboek.endsWith("Logboeken/P_20270101.log"));
    auto *memory = qobject_cast<QProgressBar *>(Hoofdscherm->statusPanel(16));
    EXPECT_GT(memory->maximum(), 0);
    EXPECT_GT(memory->value(), 0);
    EXPECT_TRUE(Hoofdscherm->General.isActive());
}

TEST_F(StartTest, RefusedShutdownKeepsEverythingAndTheSession)
{
    // The log-out registration is read back from its table: a stand-in procedure would outlive
    // the test and serve the tests after it.
    start();
    shell::session().Zorvan.Ingelogd = true;
    shell::session().Gebruiker.Actief = true;
    shell::session().Gebruiker.Gebruikersnaam = "Jan";
    QDialog modal(Hoofdscherm);
    modal.setModal(true);
    modal.show();

    shutdownAnswer = false;
    EXPECT_FALSE(Hoofdscherm->close());
    EXPECT_EQ(shutdownQuestions, 1);
    EXPECT_TRUE(Hoofdscherm->isVisible());
    EXPECT_TRUE(modal.isVisible());
    EXPECT_TRUE(DM->connected());
    EXPECT_TRUE(shell::session().Zorvan.Ingelogd);
    EXPECT_EQ(db().scalar("select count(*) from ingelogd where ing_status = 0").toInt(), 0)
        << "the session stays registered";

    shutdownAnswer = true;
    EXPECT_TRUE(Hoofdscherm->close());
    EXPECT_TRUE(Hoofdscherm->stopping());
    {
        platform::DbSettings file;
        file.file = dbFile();
        platform::Db closed = platform::Db::open(file);
        EXPECT_EQ(closed.scalar("select count(*) from ingelogd where ing_status = 0").toInt(), 1);
    }
    EXPECT_FALSE(shell::session().Zorvan.Ingelogd);
    EXPECT_FALSE(shell::session().Gebruiker.Actief);
    EXPECT_FALSE(modal.isVisible());
    EXPECT_EQ(modal.result(), QDialog::Rejected);
    EXPECT_FALSE(DM->connected());
    EXPECT_FALSE(Hoofdscherm->General.isActive());
    EXPECT_FALSE(Hoofdscherm->UDPLan.isActive());
}

TEST_F(StartTest, DamagedSettingsConnectNowhereAndOfferTheDatabasePage)
{
    const QString path = QDir(folder()).filePath("p_parameters.xml");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Configuration><FInstellingen>kapot");
    }
    start();
    EXPECT_TRUE(boxes.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(boxes.contains("Er wordt geen verbinding met een database gemaakt"));
    const auto fileText = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_FALSE(FInstellingen->loadError().isEmpty());
    // No new empty embedded database splits this workstation off the shared one.
    EXPECT_FALSE(DM->connected());
    EXPECT_FALSE(QFileInfo::exists(dbFile()));
    EXPECT_EQ(firstStartCalls, 0);
    Hoofdscherm->GeneralTimer();
    EXPECT_FALSE(DM->connected()) << "nor does the heartbeat connect anywhere";
    ASSERT_TRUE(QTest::qWaitFor([] { return FInstellingen->isVisible(); }));
    auto *pages = FInstellingen->findChild<QTabWidget *>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Database");
    EXPECT_EQ(fileText(), "<Configuration><FInstellingen>kapot") << "not overwritten behind the user's back";
    // The user fills in the page and closes the window: that saves.
    FInstellingen->setValue("P_DATABASEBESTAND", dbFile());
    FInstellingen->hide();
    const SettingsFileContents read = readSettingsFile(path, "FInstellingen");
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(StartTest, AProgramFolderThatCannotBeWrittenIsNamed)
{
    // A file where the folder should be: no user, root included, can write into it.
    {
        QFile blocker(QDir(folder()).filePath("geblokkeerd"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    folderOverride = QDir(folder()).filePath("geblokkeerd/home");
    start();
    EXPECT_TRUE(boxes.contains("In de programmamap " + QDir::toNativeSeparators(folderOverride) + " kan niet worden geschreven"))
        << (boxes.messages.empty() ? std::string() : boxes.lastText().toStdString());
    EXPECT_FALSE(DM->connected());
}

TEST_F(StartTest, TestVerbindingAnswersEitherWayAndClosesNoWindow)
{
    // Nothing listens on port 1: the wrong port of a real office.
    writeSettings({{"P_ENGINE.ItemIndex", "1"}, {"P_SQLSERVER.Text", "127.0.0.1:1"},
                   {"P_DATABASE.Text", "zorvan"}});
    start();
    EXPECT_FALSE(DM->connected());
    FInstellingen->show();
    auto *button = FInstellingen->findChild<QPushButton *>("VerbindingMaken");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Test verbinding");
    boxes.messages.clear();
    button->click();
    EXPECT_EQ(boxes.lastText(), "Er kon geen verbinding met de database worden gemaakt.\n\nDe databaseserver 127.0.0.1:1 neemt"
                                " geen verbinding aan: draait de server, en klopt het adres?");
    // The daily log says it in Dutch too; the server's English stays out of it.
    QFile log(Hoofdscherm->ZorvanLogboek);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString written = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(written.contains("Test verbinding: De databaseserver 127.0.0.1:1 neemt geen verbinding aan")) << written.toStdString();
    EXPECT_FALSE(written.contains("refused", Qt::CaseInsensitive)) << written.toStdString();
    EXPECT_TRUE(FInstellingen->isVisible()) << "a connection that was never made closes no window";
    EXPECT_TRUE(Hoofdscherm->isVisible());

    FInstellingen->setValue("P_ENGINE", int(kEngineSQLite));
    FInstellingen->setValue("P_DATABASEBESTAND", dbFile());
    firstStartAnswer.reset();
    button->click();
    EXPECT_EQ(boxes.lastText(), "De verbinding met de database is gelukt.");
    EXPECT_FALSE(DM->connected()) << "a test leaves the live connection as it was";
    FInstellingen->hide();
}

TEST_F(StartTest, TheSqlPageShowsResultsAndErrors)
{
    seedCompanies({{"Eigen", "", ""}});
    start();
    ASSERT_TRUE(DM->connected());
    FInstellingen->setSettingsRight(true);
    QPlainTextEdit *sql = FInstellingen->SQL;
    ASSERT_NE(sql, nullptr);
    const auto run = [&](const QString &statement) {
        sql->setPlainText(statement);
        boxes.answers = {platform::Button::Yes};
        FInstellingen->SQLUitvoerenClick();
        return boxes.lastText();
    };
    const QString rows = run("select bdr_bedrijfsnaam from bedrijven");
    EXPECT_TRUE(rows.startsWith("De opdracht gaf 1 rij(en).")) << rows.toStdString();
    EXPECT_TRUE(rows.contains("bdr_bedrijfsnaam\nEigen")) << rows.toStdString();
    EXPECT_EQ(run("update bedrijven set bdr_telefoon = '1'"), "Uw opdracht werd uitgevoerd in de database: 1 rij(en) gewijzigd.");
    EXPECT_TRUE(run("select * from bestaat_niet").startsWith("De database heeft de opdracht geweigerd:\n\n"));
}

TEST_F(StartTest, TerminationLogsOutAndAStaleSessionIsMarkedAtTheNextStart)
{
    seedCompanies({{"Eigen", "", ""}});
    start();
    ASSERT_TRUE(DM->connected());
    const QVariantMap now{{":c", computerName()}};
    // A session left marked "logged in" by a killed program of this workstation.
    db().exec("insert into ingelogd (ing_por_id, ing_status, ing_computer) values (77, 1, :c)", now);
    DM->closeDatabase();
    DM->connectDatabase();
    EXPECT_EQ(db().scalar("select ing_status from ingelogd where ing_por_id = 77").toInt(), 0);

    // Logged in, the program is told to terminate.
    shell::session().Gebruiker.Gebruiker = 5;
    shell::session().Gebruiker.Gebruikersnaam = "Jan";
    shell::session().Gebruiker.Actief = true;
    shell::session().Zorvan.Ingelogd = true;
    platform::callProcedure(db(), "PortaalInloggenComputer",
                            {{"gebruiker", shell::session().Gebruiker.Gebruiker}, {"status", 1}, {"computer", computerName()}});
    shutdownAnswer = false;   // nobody is asked
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Hoofdscherm->isVisible(); }));
    EXPECT_EQ(shutdownQuestions, 0);
    platform::DbSettings file;
    file.file = dbFile();
    platform::Db after = platform::Db::open(file);
    EXPECT_EQ(after.scalar("select ing_status from ingelogd where ing_por_id = 5").toInt(), 0);
    EXPECT_FALSE(shell::session().Zorvan.Ingelogd);
}

TEST_F(StartTest, SwitchingTheDatabaseLogsOutWhereTheLogInWas)
{
    seedCompanies({{"Eigen", "", ""}});
    start();
    ASSERT_TRUE(DM->connected());
    shell::session().Gebruiker.Gebruiker = 1;
    shell::session().Gebruiker.Gebruikersnaam = "Jan";
    shell::session().Gebruiker.Actief = true;
    shell::session().Zorvan.Ingelogd = true;
    platform::callProcedure(db(), "PortaalInloggenComputer",
                            {{"gebruiker", shell::session().Gebruiker.Gebruiker}, {"status", 1}, {"computer", computerName()}});

    const QString other = QDir(folder()).filePath("ander.sqlite");
    {
        platform::DbSettings s;
        s.file = other;
        platform::Db db2 = platform::Db::open(s);
        platform::applySchema(db2, app::programSchema());
    }
    FInstellingen->setValue("P_DATABASEBESTAND", other);
    DM->connectDatabase();
    EXPECT_EQ(db().settings().file, other);
    EXPECT_EQ(db().scalar("select count(*) from ingelogd").toInt(), 0) << "the other database's user 1 is somebody else";
    EXPECT_FALSE(shell::session().Zorvan.Ingelogd);
    platform::DbSettings first;
    first.file = dbFile();
    platform::Db before = platform::Db::open(first);
    EXPECT_EQ(before.scalar("select ing_status from ingelogd where ing_por_id = 1").toInt(), 0);
}

TEST_F(StartTest, SettingsSurviveARestartAndNamedConfigurationsStartFromTheCommandLine)
{
    start();
    FInstellingen->setValue("P_POPUP", false);
    FInstellingen->setValue("P_PASWOORD", "s3cret");
    FInstellingen->setValue("Standaardland", 1);
    boxes.textAnswers = {QStringLiteral("  Nacht Dienst ")};
    boxes.answers = {platform::Button::Yes};
    FInstellingen->BtnSaveClick();
    const QString named = QDir(folder()).filePath("YOS/nacht dienst.yos");
    EXPECT_EQ(FInstellingen->settingsFilePath(), named);
    ASSERT_TRUE(QFileInfo::exists(named));
    EXPECT_EQ(qobject_cast<QLineEdit *>(FInstellingen->control("P_PASWOORD"))->echoMode(), QLineEdit::Password);
    endProgram();

    start({named});
    EXPECT_FALSE(FInstellingen->settings().isOn("P_POPUP"));
    EXPECT_EQ(FInstellingen->settings().text("P_PASWOORD"), "s3cret");
    EXPECT_FALSE(qobject_cast<QCheckBox *>(FInstellingen->control("P_POPUP"))->isChecked());
    EXPECT_EQ(shell::session().ISOland, "BE");
    EXPECT_EQ(shell::session().Gebruiker.DatabaseWachtwoord, "s3cret");
}

TEST_F(StartTest, BewarenMakesTheWorkstationUseTheShownDatabaseAtOnceAndAfterARestart)
{
    start();
    ASSERT_TRUE(DM->connected());
    const QString other = QDir(folder()).filePath("tweede.db");
    FInstellingen->setValue("P_DATABASEBESTAND", other);
    boxes.textAnswers = {QStringLiteral("kantoor")};
    boxes.answers = {platform::Button::Yes};
    FInstellingen->BtnSaveClick();
    ASSERT_TRUE(DM->connected());
    EXPECT_EQ(db().settings().file, other);
    endProgram();

    start();   // no named configuration on the command line
    ASSERT_TRUE(DM->connected());
    EXPECT_EQ(db().settings().file, other);
}

TEST_F(StartTest, AdministrationChooserOffersTheListedAdministrations)
{
    const QString second = QDir(folder()).filePath("tweede.xml");
    ASSERT_EQ(writeSettingsFile(second, "FInstellingen", {{"P_SPRAAK.Checked", "Y"}}), QString());
    QFile list(QDir(folder()).filePath("ZRMulticentrales.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("BDR2=Tweede\nBDR2PATH=" + second.toUtf8() + "\n");
    list.close();

    TFAdministratie chooser(parseAdministrations(QString("BDR2=Tweede\nBDR2PATH=") + second));
    EXPECT_FALSE(chooser.buttons[0]->isVisibleTo(&chooser));
    ASSERT_TRUE(chooser.buttons[1]->isVisibleTo(&chooser));
    EXPECT_EQ(chooser.buttons[1]->text(), "Tweede");
    chooser.buttons[1]->click();
    EXPECT_EQ(chooser.Instellingenpath, second);

    StartHooks hooks;
    hooks.prepareMainWindow = [this](THoofdscherm &w) { w.firstStartPrompt = [] { return std::nullopt; }; };
    hooks.chooseAdministration = [&](const QList<Administration> &a) { return a.value(0).path; };
    app::registerProgram();
    startProgram({folder(), {}}, app::programSchema(), hooks);
    EXPECT_EQ(FInstellingen->settingsFilePath(), second);
    EXPECT_TRUE(FInstellingen->settings().isOn("P_SPRAAK"));
}

TEST_F(StartTest, WithoutTheSettingsRightOnlyTheDatabasePageIsOffered)
{
    seedCompanies({{"Eigen", "", ""}});
    start();
    boxes.messages.clear();   // the missing settings file
    {
        platform::Db &d = db();
        d.execScript("insert into berichten (ber_bedrijf, ber_tekst) values (1, 'x');\n");
    }
    QTabWidget *pages = FInstellingen->pages;
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_EQ(pages->isTabVisible(i), pages->tabText(i) == "Database") << pages->tabText(i).toStdString();
    EXPECT_TRUE(FInstellingen->btnTestVerbinding->isEnabled());
    FInstellingen->VerwijderLogboekClick();
    FInstellingen->SQL->setPlainText("delete from berichten");
    FInstellingen->SQLUitvoerenClick();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(db().scalar("select count(*) from berichten").toInt(), 1);

    FInstellingen->setSettingsRight(true);
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_TRUE(pages->isTabVisible(i));
    FInstellingen->VerwijderLogboekClick();   // the question defaults to No
    EXPECT_EQ(boxes.messages.back().text, "Wenst u alle logboek berichten te verwijderen?");
    EXPECT_EQ(boxes.messages.back().defaultButton, platform::Button::No);
    EXPECT_EQ(db().scalar("select count(*) from berichten where ber_tekst = 'x'").toInt(), 1);
    boxes.answers = {platform::Button::Yes};
    FInstellingen->VerwijderLogboekClick();
    EXPECT_EQ(boxes.lastText(), "Alle logboek berichten werden verwijderd voor deze administratie");
    EXPECT_EQ(db().scalar("select count(*) from berichten where ber_tekst = 'x'").toInt(), 0);

    FInstellingen->SQL->clear();
    FInstellingen->SQLUitvoerenClick();
    EXPECT_EQ(boxes.lastText(), "Voer een instructie in om uit te voeren");
    FInstellingen->SQL->setPlainText("delete from berichten");
    boxes.answers = {platform::Button::Yes};
    FInstellingen->SQLUitvoerenClick();
    EXPECT_EQ(db().scalar("select count(*) from berichten").toInt(), 0);
    ASSERT_FALSE(Hoofdscherm->ZorvanPopUpBox->messages().isEmpty());
    EXPECT_TRUE(Hoofdscherm->ZorvanPopUpBox->messages().last().html.contains("Uw opdracht werd uitgevoerd in de database"));
    EXPECT_TRUE(Hoofdscherm->myLog->toPlainText().section('\n', 0, 0).endsWith(" - delete from berichten"));
}

TEST_F(StartTest, DownloadPanelAndNetworkErrors)
{
    start();
    boxes.messages.clear();
    auto *bar = qobject_cast<QProgressBar *>(Hoofdscherm->statusPanel(13));
    Hoofdscherm->gtFileDownload1DownloadBegin();
    Hoofdscherm->gtFileDownload1DownloadProgress(3000000000LL, 6000000000LL);
    EXPECT_EQ(bar->value() * 2, bar->maximum());
    Hoofdscherm->gtFileDownload1DownloadError();
    EXPECT_EQ(boxes.lastText(), "Er is een probleem opgetreden tijdens het downloaden");
    EXPECT_EQ(bar->value(), 0);

    Hoofdscherm->WebPost1Error("Gateway onbereikbaar", 500);
    ASSERT_EQ(Hoofdscherm->ZorvanPopUpBox->messages().size(), 1);
    EXPECT_TRUE(Hoofdscherm->ZorvanPopUpBox->messages().last().html.contains("Gateway onbereikbaar"));
    FInstellingen->setValue("P_POPUP", false);
    Hoofdscherm->WebPost1Error("Andere fout", 500);
    EXPECT_EQ(Hoofdscherm->ZorvanPopUpBox->messages().size(), 1);
}

TEST_F(StartTest, UsersOfGroup100DoNotOpenTheSettings)
{
    start();
    shell::session().Gebruiker.Groep = 100;
    Hoofdscherm->actInstellingenExecute();
    EXPECT_FALSE(FInstellingen->isVisible());
}

TEST_F(StartTest, StatementsEchoOnlyWithTheSqlDebugMarker)
{
    start();
    db().exec("select 1 as een");
    EXPECT_FALSE(Hoofdscherm->myLog->toPlainText().contains("select 1 as een"));
    QFile marker(QDir(folder()).filePath("sqldebug.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // The marker is looked for when the connection is made.
    db().exec("select 2 as twee");
    EXPECT_FALSE(Hoofdscherm->myLog->toPlainText().contains("select 2 as twee"));
    DM->connectDatabase();
    db().exec("select 2 as twee");
    EXPECT_TRUE(Hoofdscherm->myLog->toPlainText().contains("select 2 as twee"));
}

TEST_F(StartTest, SmallDialogs)
{
    start();
    platform::TFDatumSelectie picker;
    picker.Kalender->setSelectedDate(QDate(2016, 2, 29));
    picker.BtnSelecteerClick();
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    ASSERT_NE(FDatabaseVersie, nullptr);
    FDatabaseVersie->VersieMelding->setVisible(true);
    FDatabaseVersie->show();
    FDatabaseVersie->close();
    EXPECT_FALSE(FDatabaseVersie->VersieMelding->isVisibleTo(FDatabaseVersie));

    const qint64 debtor = db().insert("insert into reizigers (rei_bdr_id, rei_toelichting)"
                                      " values (:b, 'Rolstoel, bellen bij aankomst') returning rei_id",
                                      {{":b", shell::session().company()}});
    TFDebiteurMemo memo;
    memo.Openen(db(), int(debtor));
    EXPECT_EQ(memo.Toelichting->toPlainText(), "Rolstoel, bellen bij aankomst");

    auto *wait = new platform::TFEvengeduld;
    EXPECT_EQ(FEvengeduld, wait);
    EXPECT_EQ(wait->Status->text(), "...");
    wait->show();
    wait->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FEvengeduld, nullptr) << "closing frees it";

    ASSERT_NE(FNoodstop, nullptr);
    int stops = 0;
    FNoodstop->terminate = [&] { ++stops; };
    FNoodstop->BtnNoodstop->click();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(shutdownQuestions, 0) << "the emergency stop asks nothing";
}

namespace {

// The start on either engine: the embedded database of the folder, or an empty database of
// its own on the test server.
class StartOnEngineTest : public StartTest, public testing::WithParamInterface<platform::Engine> {
protected:
    // Settings that point at an empty database; its connection for the test to seed.
    platform::DbSettings emptyDatabase()
    {
        if (GetParam() == platform::Engine::SQLite) {
            platform::DbSettings s;
            s.file = dbFile();
            return s;
        }
        platform::DbSettings s = platform::testServerSettings();
        const QString name = QStringLiteral("zs_%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_databases);
        platform::Db::open(s).execScript(QStringLiteral("drop database if exists %1 with (force);\ncreate database %1;").arg(name));
        platform::dropTestDatabaseAtExit(name);
        s.database = name;
        writeSettings({{"P_ENGINE.ItemIndex", "1"},
                       {"P_SQLSERVER.Text", platform::serverAddressText({s.host, s.port})},
                       {"P_DATABASE.Text", s.database},
                       {"P_INLOGNAAM.Text", s.user},
                       {"P_PASWOORD.Text", s.password}});
        return s;
    }

private:
    int m_databases = 0;
};

} // namespace

TEST_P(StartOnEngineTest, AnEmptyDatabaseOffersTheFirstStart)
{
    emptyDatabase();
    start();
    ASSERT_TRUE(DM->connected());
    EXPECT_EQ(firstStartCalls, 1);
    EXPECT_EQ(db().scalar("select count(*) from bedrijven").toInt(), 1);
    EXPECT_TRUE(platform::verifyPassword(db().scalar("select por_paswoord from portaal where por_inlogcode = 'beheer'").toString(),
                                         "Geheim-123"));
    EXPECT_EQ(shell::session().company(), db().scalar("select bdr_id from bedrijven").toLongLong());
}

TEST_P(StartOnEngineTest, ACompanyWithoutUsersGetsItsFirstUser)
{
    {
        platform::Db seeded = platform::Db::open(emptyDatabase());
        platform::applySchema(seeded, app::programSchema());
        seeded.exec("insert into bedrijven (bdr_bedrijfsnaam, bdr_yosid, bdr_pincode) values ('Bestaand', '', '')");
    }
    onFirstStart = [] {
        // The dialog asks for the user only: the company is there.
        TFEersteStart dialog;
        EXPECT_EQ(dialog.Bedrijfsnaam->text(), "Bestaand");
        EXPECT_TRUE(dialog.Bedrijfsnaam->isReadOnly());
        auto *intro = dialog.findChild<QLabel *>();
        ASSERT_NE(intro, nullptr);
        EXPECT_TRUE(intro->text().startsWith("Er is nog geen gebruiker in de database.")) << intro->text().toStdString();
    };
    start();
    ASSERT_TRUE(DM->connected());
    EXPECT_EQ(firstStartCalls, 1);
    EXPECT_EQ(db().scalar("select count(*) from bedrijven").toInt(), 1) << "no second company";
    EXPECT_EQ(db().scalar("select por_bedrijf from portaal where por_inlogcode = 'beheer'").toLongLong(),
              db().scalar("select bdr_id from bedrijven").toLongLong());

    // With a company and a user, nothing is asked any more.
    DM->closeDatabase();
    DM->connectDatabase();
    EXPECT_EQ(firstStartCalls, 1);
}

// A login that is a superuser of the server is warned about at connecting: in a message once a
// run of the program, and in the daily log at every connect. The test server's login is one; an
// embedded database has no login.
TEST_P(StartOnEngineTest, ASuperuserLoginIsWarnedAboutAtConnecting)
{
    emptyDatabase();
    start();
    ASSERT_TRUE(DM->connected());
    const bool server = GetParam() == platform::Engine::PostgreSQL;
    const QString superuser = QStringLiteral("een superuser van de databaseserver");
    const auto warned = [&] {
        return std::count_if(boxes.messages.cbegin(), boxes.messages.cend(), [&](const auto &m) {
            return m.caption == QStringLiteral("Databaseverbinding") && m.text.contains(superuser);
        });
    };
    const auto logged = [&] {
        QFile log(Hoofdscherm->ZorvanLogboek);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).count(superuser) : 0;
    };
    EXPECT_EQ(warned(), server ? 1 : 0);
    EXPECT_EQ(logged(), server ? 1 : 0);
    DM->closeDatabase();
    DM->connectDatabase();
    EXPECT_EQ(warned(), server ? 1 : 0) << "once a run";
    EXPECT_EQ(logged(), server ? 2 : 0);
}

TEST_P(StartOnEngineTest, TheFirstStartDialogTakesTheSchemasLengthsAndTheLogInDialogsWord)
{
    emptyDatabase();
    std::optional<TFEersteStart> dialog;
    firstStartAnswer.reset();
    start();
    ASSERT_TRUE(DM->connected());
    dialog.emplace();
    auto *login = dialog->findChild<QLineEdit *>("Inlognaam");
    auto *company = dialog->findChild<QLineEdit *>("Bedrijfsnaam");
    ASSERT_NE(login, nullptr);
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(login->maxLength(), 20);
    EXPECT_EQ(company->maxLength(), 50);
    auto *form = dialog->findChild<QFormLayout *>();
    ASSERT_NE(form, nullptr);
    auto *label = qobject_cast<QLabel *>(form->labelForField(login));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Inlognaam") << "the log-in dialog's word";
}

INSTANTIATE_TEST_SUITE_P(Engines, StartOnEngineTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
TEST_F(StartTest, QtsOwnTextsAreDutchAndTheShutdownQuestionNamesItsTwoButtons)
{
    start();
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().remove('&'), "Ja");
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text().remove('&'), "Nee");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), "Annuleren");

    const platform::MessageRequest question = shutdownRequest();
    EXPECT_EQ(question.caption, QString::fromUtf8(" Afsluiten Kavri Zorvan\u00ae Business Suite"));
    EXPECT_EQ(question.text, "Wenst u de software af te sluiten?");
    EXPECT_EQ(question.defaultButton, platform::Button::Yes);
    const QList<QPair<platform::Button, QString>> captions{
        {platform::Button::Yes, "Alle communicatie en software afsluiten"},
        {platform::Button::No, "Afbreken, software niet afsluiten"}};
    EXPECT_EQ(question.buttonTexts, captions);
}

TEST_F(StartTest, FirstTickReportsAMissingPrinterAndADecimalComma)
{
    start();
    EXPECT_EQ(Hoofdscherm->noPrinter(), QPrinterInfo::defaultPrinter().isNull())
        << "a missing default printer is noted";
    Hoofdscherm->setNoPrinter(true);
    Hoofdscherm->decimalIsPoint = [] { return true; };
    Hoofdscherm->FirsttimeTimer();
    EXPECT_FALSE(Hoofdscherm->noPrinter());
    EXPECT_EQ(Hoofdscherm->LaatstePopup, "Er staat geen standaard printer ingesteld op deze computer");

    Hoofdscherm->decimalIsPoint = [] { return false; };
    Hoofdscherm->FirsttimeTimer();
    EXPECT_EQ(Hoofdscherm->LaatstePopup, "Landinstellingen staan niet ingesteld op decimale punt");
    EXPECT_TRUE(boxes.messages.empty()) << "pop-ups, not boxes";
}

TEST(WebEngine, RunAsRootTheProgramSwitchesTheSandboxOffItself)
{
    const QByteArray before = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    shell::prepareWebEngine();
    EXPECT_EQ(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), ::geteuid() == 0);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "0");
    shell::prepareWebEngine();
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), "0") << "a setting from outside is kept";
    if (before.isNull())
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    else
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", before);
}

TEST_F(StartTest, TheSettingsWindowFitsTheScreenAndKeepsItsWidthFromTabToTab)
{
    // A size stored by an earlier version that did not fit.
    writeSettings({{"Left", "0"}, {"Top", "0"}, {"Width", "1400"}, {"Height", "908"}});
    start();
    FInstellingen->setSettingsRight(true);
    FInstellingen->show();
    QCoreApplication::processEvents();
    const QRect screen = FInstellingen->screen()->availableGeometry();
    EXPECT_LE(FInstellingen->frameGeometry().height(), screen.height());
    EXPECT_LE(FInstellingen->frameGeometry().width(), screen.width());
    // However long a page is, the window needs no more than a 1366x768 screen offers.
    const QSize needed = FInstellingen->minimumSizeHint();
    EXPECT_LE(needed.height(), 700);
    EXPECT_LE(needed.width(), 1300);
    const int width = FInstellingen->width();
    QTabWidget *pages = FInstellingen->pages;
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_EQ(FInstellingen->width(), width) << pages->tabText(i).toStdString();
    }
    FInstellingen->hide();
}
