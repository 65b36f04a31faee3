#include <shell/diagnostics/dailylog.h>
#include <shell/settings/datamodule.h>
#include <shell/diagnostics/errorhandler.h>
#include <shell/start/frmEersteStart.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/settings/frmInstellingen.h>
#include <shell/mainwindow/notifications.h>
#include <shell/reports/reportregister.h>
#include <shell/services.h>
#include <shell/settings/settingsfile.h>
#include <shell/start/startup.h>

#include <intake/geo/services.h>
#include <shell/settings/softphonesettings.h>

#include <platform/dberror.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/schema.h>

#include <app/programschema.h>
#include <app/registration.h>

#include <testsupport.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace shell;

namespace {

// A started program over its own folder and embedded database, with one company that the
// connection chooses; the boxes are recorded and the shutdown question answered Yes.
class WiringTest : public testing::Test {
protected:
    QTemporaryDir dir;
    platform::PromptRecorder boxes;
    platform::LogSink previousSink;
    qint64 company = 0;
    // The handler's log-out offers the log-in again: cancel it.
    platform::ModalDialogCanceller loginCanceller{QStringLiteral("FfrmLoginForm")};

    void SetUp() override { previousSink = platform::setLogSink({}); }

    void TearDown() override
    {
        endProgram();
        platform::setLogSink(previousSink);
    }

    QString folder() const { return dir.path(); }
    QString dbFile() const { return QDir(folder()).filePath("zorvan.sqlite"); }

    platform::Db openFile()
    {
        platform::DbSettings s;
        s.file = dbFile();
        return platform::Db::open(s);
    }

    // The company and registered layouts (of the company unless they name another) before
    // the program starts.
    void seed(const QList<ReportRow> &reports = {})
    {
        platform::Db db = openFile();
        platform::applySchema(db, app::programSchema());
        company = db.insert("insert into bedrijven (bdr_bedrijfsnaam, bdr_yosid, bdr_pincode) values ('Eigen', '', '')"
                            " returning bdr_id");
        for (ReportRow r : reports) {
            if (r.rap_bdr_id == 0)
                r.rap_bdr_id = int(company);
            insertReport(db, r);
        }
    }

    void start()
    {
        StartHooks hooks;
        hooks.prepareMainWindow = [](THoofdscherm &w) {
            w.shutdownQuestion = [] { return true; };
            w.firstStartPrompt = [] { return std::optional<FirstStartInput>(); };
            w.companyLookup = [](const QList<CompanyRow> &) { return std::optional<qint64>(); };
        };
        app::registerProgram();
        startProgram({folder(), {}}, app::programSchema(), hooks);
    }

    // Every line written to the daily logs of the folder.
    QString dailyLogs() const
    {
        QString all;
        QDirIterator it(QDir(folder()).filePath("Logboeken"), {"*.log"}, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(f.readAll());
        }
        return all;
    }
};

} // namespace

TEST_F(WiringTest, PlatformLogLinesReachTheDailyLogWithTheUserId)
{
    start();
    shell::session().Gebruiker.Gebruiker = 42;
    platform::logLine("regel van een onderliggende laag");
    Hoofdscherm->GeneralTimer();   // the heartbeat keeps the current file
    EXPECT_TRUE(Hoofdscherm->Loggen("regel van het hoofdscherm"));
    const QString text = dailyLogs();
    EXPECT_TRUE(text.contains("regel van een onderliggende laag"));
    EXPECT_TRUE(text.contains(QRegularExpression("0042 \\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d: regel van het hoofdscherm")));
    EXPECT_EQ(Hoofdscherm->dailyLog().ZorvanLogboek(),
              Hoofdscherm->dailyLog().fileFor(QDate::currentDate()));
}

TEST_F(WiringTest, ABrokenConnectionReachesTheHandlerWhichReconnectsAndLogsOut)
{
    seed();
    start();
    ASSERT_TRUE(DM->connected());
    shell::session().Zorvan.Ingelogd = true;
    int loggedOut = 0;
    QObject::connect(Hoofdscherm->action("actUitloggen"), &QAction::triggered, [&] { ++loggedOut; });

    shell::handleException(nullptr, std::make_exception_ptr(platform::DbError(
                                        platform::DbFailure::ConnectionBroken, "server closed the connection unexpectedly")));
    EXPECT_EQ(Hoofdscherm->exceptionHandler().appliedCases(), QList<int>{1});
    EXPECT_TRUE(DM->connected()) << "the handler opened the connection again";
    EXPECT_FALSE(shell::session().Zorvan.Ingelogd);
    EXPECT_EQ(loggedOut, 1);

    // Not a known case: counted, logged and shown.
    // Not a known case: counted once, in the main window's counter, logged and shown in one box.
    const int before = Hoofdscherm->FoutenTeller();
    boxes.messages.clear();
    try {
        throw std::runtime_error("onverwachte fout in een module");
    } catch (...) {
        shell::handleException(Hoofdscherm);
    }
    EXPECT_EQ(Hoofdscherm->FoutenTeller(), before + 1);
    EXPECT_EQ(Hoofdscherm->exceptionHandler().FoutenTeller(), Hoofdscherm->FoutenTeller());
    EXPECT_TRUE(dailyLogs().contains("onverwachte fout in een module"));
    // StuurEmail is on by default: the report to the helpdesk is offered (and declined here).
    EXPECT_TRUE(boxes.contains("wenst u de informatie over deze fout door te sturen naar de Kavri Zorvan Helpdesk?"));
    EXPECT_FALSE(boxes.contains(platform::serviceNotAvailableText("Foutrapport naar de Kavri Zorvan Helpdesk")));
}

TEST_F(WiringTest, ServicesThatAreNotThereYetAreLoggedOnceAndNeverShownUnasked)
{
    seed();
    // A configured softphone account: the start registers it by itself.
    SoftphoneSettings ini(SoftphoneSettings::pathIn(folder()));
    SipAccountSettings account;
    account.Server = "sip.example.nl";
    account.User = "1001";
    ini.setActiveAccount(account);
    ASSERT_TRUE(ini.save());
    start();
    // The messenger's reconnect timer, run a few times.
    int ticks = 0;
    QObject::connect(&Hoofdscherm->UDPLan, &QTimer::timeout, [&ticks] { ++ticks; });
    Hoofdscherm->UDPLan.setInterval(0);
    Hoofdscherm->UDPLan.start();
    while (ticks < 5)
        QCoreApplication::processEvents();
    Hoofdscherm->UDPLan.stop();
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front().text.toStdString();
    const QString logs = dailyLogs();
    EXPECT_FALSE(logs.contains("Messenger: opnieuw verbinden"));
    EXPECT_LE(logs.count(platform::serviceNotAvailableText("Messenger")), 1);
    EXPECT_LE(logs.count(platform::serviceNotAvailableText("Softphone")), 1);
}

TEST_F(WiringTest, AConfirmedShutdownTellsTheOtherWorkstationsTheUserLeft)
{
    seed();
    start();
    ASSERT_EQ(shell::session().Zorvan.Bedrijf, company);
    shell::session().Zorvan.Ingelogd = true;
    shell::session().Gebruiker.Gebruikersnaam = "Jan";
    // The shutdown ends the messenger client through its owner, reconnect tick and all.
    QList<bool> messengerCloses;
    shell::owners().closeMessenger = [&](bool programEnds) { messengerCloses << programEnds; };
    const auto forgetHook = qScopeGuard([] { shell::owners().closeMessenger = {}; });
    EXPECT_TRUE(Hoofdscherm->close());
    EXPECT_EQ(messengerCloses, QList<bool>{true});
    EXPECT_FALSE(dailyLogs().contains(platform::serviceNotAvailableText("Messenger")));

    platform::Db db = openFile();
    EXPECT_EQ(db.scalar("select count(*) from statusmeldingen where mel_status = 4001"
                        " and mel_opmerking = 'Jan heeft zich afgemeld' and mel_actief = 1 and mel_type = 1")
                  .toInt(),
              1);
}

TEST_F(WiringTest, ScreenLogPopupsAndTransactionsGoThroughTheMainWindow)
{
    seed();
    start();
    Hoofdscherm->InvoegenLogboek("01-02 10:00 - eerste");
    Hoofdscherm->InvoegenLogboek("01-02 10:01 - tweede");
    EXPECT_EQ(Hoofdscherm->myLog->toPlainText(), "01-02 10:01 - tweede\n01-02 10:00 - eerste");

    Hoofdscherm->ZorvanPOPUP("Aandacht", "Wagen 12 vrij");
    ASSERT_EQ(Hoofdscherm->ZorvanPopUpBox->messages().size(), 1);
    EXPECT_EQ(Hoofdscherm->LaatstePopup, "Wagen 12 vrij");
    Hoofdscherm->action("actPopUp")->setChecked(false);   // "Netwerkberichten" off
    EXPECT_EQ(Hoofdscherm->action("actPopUp")->toolTip(), "Messenger uitschakelen");
    Hoofdscherm->ZorvanPOPUP("Aandacht", "Wagen 13 vrij");
    EXPECT_EQ(Hoofdscherm->ZorvanPopUpBox->messages().size(), 1);
    Hoofdscherm->action("actPopUp")->setChecked(true);
    EXPECT_EQ(Hoofdscherm->action("actPopUp")->toolTip(), "Messenger inschakelen");
    Hoofdscherm->action("actPopUp")->setChecked(false);

    shell::session().Gebruiker.Gebruiker = 7;
    EXPECT_TRUE(Hoofdscherm->LogTransactie(0, 55, 12, 3, 20, "toegewezen"));
    EXPECT_EQ(DM->ADO().scalar("select count(*) from transacties where tra_gebruiker = 7 and tra_rit = 55").toInt(), 1);
    EXPECT_TRUE(Hoofdscherm->StatusMeldingen(4004, "bericht"));
}

TEST_F(WiringTest, TheReportsMenuIsFilledFromTheCompanysRegisterAtConnect)
{
    ASSERT_TRUE(QDir(folder()).mkpath("Rapporten"));
    ReportRow layout;
    layout.rap_omschrijving = "Omzet per maand";
    layout.rap_locatie = QDir(folder()).filePath("Rapporten/zrv_exp_Omzet_per_maand.qr3");
    layout.rap_soort = 10;
    QFile file(layout.rap_locatie);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ReportRow otherCompany = layout;
    otherCompany.rap_omschrijving = "Van een ander bedrijf";
    otherCompany.rap_bdr_id = 999;
    seed({layout, otherCompany});
    start();
    ASSERT_NE(Hoofdscherm->Rapporten, nullptr);
    EXPECT_TRUE(Hoofdscherm->menuBar()->actions().contains(Hoofdscherm->Rapporten->menuAction()));
    QMenu *group = reportSubmenu(Hoofdscherm->Rapporten, 10);
    ASSERT_NE(group, nullptr);
    QStringList captions;
    for (QAction *a : group->actions())
        captions << a->text();
    EXPECT_TRUE(captions.contains("Omzet per maand"));
    EXPECT_FALSE(captions.contains("Van een ander bedrijf"));
    EXPECT_TRUE(group->menuAction()->isVisible());

    // A module's report call takes the main window's fields and PDF folders.
    host().reportFields().rap_type = TZorvanRapport::Facturen;
    host().reportFields().rap_factuur_vanaf = 100;
    const ReportContext c = host().reportContext();
    EXPECT_EQ(c.fields.rap_type, TZorvanRapport::Facturen);
    EXPECT_EQ(c.fields.rap_factuur_vanaf, 100);
    EXPECT_EQ(c.StandaardBedrijf, company);
    EXPECT_EQ(c.PDFFacturen, FInstellingen->settings().text("PDFFacturen"));
    EXPECT_EQ(c.db, &DM->ADO());
}

TEST_F(WiringTest, ADistanceThroughTheMainWindowComesFromTheCache)
{
    seed();
    start();
    shell::session().Zorvan.Online = false;   // nothing may go to the web
    DM->ADO().exec("insert into vastekilometers (vki_postcode_van, vki_postcode_naar, vki_kilometers, vki_minuten,"
                   " vki_bdr_id) values ('1234AB', '5678CD', 12.5, 17, :b)",
                   {{":b", company}});
    intake::ZorvanAfstandVia ride;
    ride.oph_postcode = "1234 AB";
    ride.best_postcode = "5678 CD";
    const intake::ZorvanAfstandVia r = intake::geo().AfstandsberekeningVia(ride, false);
    EXPECT_DOUBLE_EQ(r.Afstand, 12.5);
    EXPECT_EQ(r.Minuten, 17);
    EXPECT_DOUBLE_EQ(intake::geo().ZoekKilometers("1234ab5678cd").Afstand, 12.5);
}

TEST_F(WiringTest, GeoSettingsComeFromTheCompanysConstantsWhenThereAreAny)
{
    seed();
    start();
    DM->ADO().exec("delete from constanten where con_bdr_id = :b", {{":b", company}});
    shell::session().reloadConstants();
    intake::GeoSettings g = intake::geoSettings();
    EXPECT_EQ(g.StandaardBedrijf, company);
    EXPECT_EQ(g.cor_afstand, 0) << "no constants row: neutral values";
    EXPECT_FALSE(g.isBing);
    EXPECT_FALSE(g.isZeruRurere);
    EXPECT_EQ(g.googleMapsAdres, "http://maps.googleapis.com");
    EXPECT_EQ(g.bingMapsAdres, "http://dev.virtualearth.net");

    DM->ADO().exec("insert into constanten (con_bdr_id, con_cor_perc_km, con_cor_perc_minuten, con_google_bing,"
                   " con_bing_key) values (:b, 10, 5, 2, 'sleutel')", {{":b", company}});
    shell::session().reloadConstants();
    g = intake::geoSettings();
    EXPECT_EQ(double(g.cor_afstand), 10);
    EXPECT_EQ(double(g.cor_tijd), 5);
    EXPECT_TRUE(g.isZeruRurere);
    EXPECT_FALSE(g.isBing);
    EXPECT_EQ(g.bingmapsKey, "sleutel");
}

TEST_F(WiringTest, SoftphoneAccountsRoundTripThroughTheSettingsFile)
{
    const QString ini = shell::SoftphoneSettings::pathIn(folder());
    {
        shell::SoftphoneSettings s(ini);
        s.setActiveAccount({"sip.a", "100", "geheim-a", "stun.a", "proxy.a"});
        s.setStoredAccounts({{"sip.a", "100", "geheim-a", "stun.a", "proxy.a"}, {"sip.b", "200", "geheim-b", "", ""}});
        s.setPhone("0612345678");
        s.setValue("SIP", "LocalPort", "5080");
        s.setAudio("Default", "Default", "Default");
        ASSERT_TRUE(s.save());
    }
    start();   // first display: the account is loaded and registering is tried, without a box
    EXPECT_EQ(shell::session().softphoneAccount.Server, "sip.a");
    EXPECT_EQ(shell::session().softphoneAccount.Password, "geheim-a");
    EXPECT_EQ(shell::session().PhoneNumber, "0612345678");
    EXPECT_EQ(shell::session().SipLocalPort, 5080);
    EXPECT_FALSE(boxes.contains(platform::serviceNotAvailableText("Softphone")))
        << "the account registers through the softphone panel; no box";
    QTreeWidget *list = FInstellingen->AccountList;
    ASSERT_EQ(list->topLevelItemCount(), 2) << "the active account once, then the other stored one";
    EXPECT_EQ(list->topLevelItem(0)->text(0), "sip.a");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "200");
    for (QComboBox *combo : {FInstellingen->waveOutDevice, FInstellingen->waveInDevice, FInstellingen->waveRingDevice}) {
        ASSERT_GE(combo->count(), 1);
        EXPECT_EQ(combo->itemText(0), "Default");
        EXPECT_EQ(combo->itemData(0).toInt(), -1);
    }
    // The devices chosen in the lists are those the softphone's calls and ring tone use.
    EXPECT_EQ(shell::session().SipAudioOut, "Default");
    FInstellingen->waveRingDevice->addItem("Headset", 0);
    FInstellingen->waveRingDevice->setCurrentText("Headset");
    EXPECT_EQ(shell::session().SipAudioRing, "Headset");
    FInstellingen->waveRingDevice->setCurrentIndex(0);
    EXPECT_EQ(shell::session().SipAudioRing, "Default");

    // "Nieuw": a duplicate writes nothing; a new account is stored but not made active.
    FInstellingen->sipAccountDialog = [](const shell::SipAccountSettings &) {
        return std::optional<shell::SipAccountSettings>({"sip.b", "200", "anders", "", ""});
    };
    FInstellingen->addActionExecute();
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(shell::SoftphoneSettings(ini).storedAccounts().at(1).Password, "geheim-b");
    FInstellingen->sipAccountDialog = [](const shell::SipAccountSettings &) {
        return std::optional<shell::SipAccountSettings>({"sip.c", "300", "geheim-c", "stun.c", ""});
    };
    FInstellingen->addActionExecute();
    EXPECT_EQ(list->topLevelItemCount(), 3);
    {
        const shell::SoftphoneSettings s(ini);
        EXPECT_EQ(s.value("ACCOUNT", "Count"), "3");
        EXPECT_EQ(s.storedAccounts().at(2), (shell::SipAccountSettings{"sip.c", "300", "geheim-c", "stun.c", ""}));
        EXPECT_EQ(s.activeAccount().Server, "sip.a");
    }

    // "Verwijder" of the active account: the first remaining row becomes the active one.
    boxes.answers = {platform::Button::Yes};
    list->setCurrentItem(list->topLevelItem(0));
    FInstellingen->deleteActionExecute();
    EXPECT_TRUE(boxes.contains("Verwijdereren account 100@sip.a ?"));
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(shell::session().softphoneAccount.Server, "sip.b");
    EXPECT_EQ(shell::session().softphoneAccount.Password, "geheim-b");

    // Shutdown writes the number and the account in use back, readable by the owner only.
    shell::session().PhoneNumber = "0201234567";
    EXPECT_TRUE(Hoofdscherm->close());
    const shell::SoftphoneSettings s(ini);
    EXPECT_EQ(s.phone(), "0201234567");
    EXPECT_EQ(s.activeAccount(), (shell::SipAccountSettings{"sip.b", "200", "geheim-b", "", ""}));
    EXPECT_EQ(s.value("ACCOUNT", "Count"), "2");
    EXPECT_EQ(QFile::permissions(ini) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    const QString logs = dailyLogs();
    EXPECT_FALSE(logs.contains("geheim")) << "a password reached the daily log";
}
