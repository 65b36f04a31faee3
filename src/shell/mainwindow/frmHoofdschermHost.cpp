// The main window as the program's host: logs, notifications, sounds, reports and the softphone.
#include "frmHoofdscherm.h"
#include "notifications.h"
#include "switches.h"
#include "statuspanels.h"

#include <shell/diagnostics/activitylog.h>
#include <shell/diagnostics/application.h>
#include <shell/diagnostics/dailylog.h>
#include <shell/diagnostics/errorhandler.h>
#include <shell/host/messaginghooks.h>
#include <shell/host/ownerservices.h>
#include <shell/settings/datamodule.h>
#include <shell/settings/frmInstellingen.h>
#include <shell/settings/softphonesettings.h>
#include <shell/start/frmEersteStart.h>
#include <shell/start/frmSplash.h>
#include <shell/start/housekeeping.h>
#include <shell/start/programfolder.h>
#include <shell/users/frmStatusGebruikers.h>
#include <shell/users/login.h>
#include <shell/users/rights.h>

#include <platform/ui/formkit.h>

#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/procedures.h>
#include <platform/report/frmPreview.h>
#include <platform/utils/checks.h>

#include <QAction>
#include <QScreen>
#include <QScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolBar>
#include <QFile>
#include <QProcess>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell {

// ---- daily log, exception handler, activity logs and notifications -----------------------

namespace {

const WorkstationSettings *workstationSettings() { return &session().settings(); }

bool settingOn(const QString &name, bool whenAbsent)
{
    const WorkstationSettings *s = workstationSettings();
    return s ? s->isOn(name) : whenAbsent;
}

} // namespace

void THoofdscherm::buildServices()
{
    m_dailyLog = std::make_unique<DailyLog>(programFolder(), [this] { return session().Gebruiker.Gebruiker; });
    m_dailyLog->installAsPlatformSink();

    m_sound = new SoundPlayer(
        []() -> std::optional<bool> {
            if (const WorkstationSettings *s = workstationSettings())
                return s->isOn(QStringLiteral("Geluid"));
            return std::nullopt;
        },
        this);
    m_speaker = new Speaker(this);
    m_popup = std::make_unique<PopupNotifier>(
        ZorvanPopUpBox,
        [this] {
            PopupSettings p;
            p.P_POPUP = settingOn(QStringLiteral("P_POPUP"), true);
            const QAction *popUp = action(QStringLiteral("actPopUp"));
            p.actPopUp = !popUp || popUp->isChecked();
            p.AutoVerbergen = settingOn(QStringLiteral("AutoVerbergen"), true);
            p.P_SPRAAK = settingOn(QStringLiteral("P_SPRAAK"), false);
            return p;
        },
        [this](const QString &text) { ZorvanSpeak(text); }, [this](const QString &snd) { return KavriPlay(snd); });

    ExceptionHandlerHooks hooks;
    hooks.Loggen = [this](const QString &tekst) { return Loggen(tekst); };
    hooks.ZorvanPOPUP = [this](const QString &kop, const QString &bericht) { return ZorvanPOPUP(kop, bericht); };
    hooks.dialogParent = [this]() -> QWidget * { return this; };
    hooks.closeOtherForms = [this] { closeOtherForms(); };
    hooks.closeConnection = [this] {
        m_connectionLost = true;
        if (DM)
            DM->closeDatabase();
    };
    hooks.retrySeconds = [this] { return retrySeconds(); };
    hooks.openConnection = [] {
        if (!DM)
            throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("Geen databaseverbinding"));
        DM->connectDatabase();
        if (!DM->connected())
            throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("Geen databaseverbinding"));
    };
    hooks.logOut = [this] {
        session().Zorvan.Ingelogd = false;
        if (!DM || !DM->connected()) {
            // Nothing can be written while the connection is gone; the session row is marked
            // stale at this workstation's next connect.
            endSession(*this, [this] { closeOtherForms(); });
            return;
        }
        if (QAction *a = action(QStringLiteral("actUitloggen")))
            a->trigger();
        else
            actUitloggenExecute();
    };
    hooks.Berichtmaken = [this](int status, int type, const QString &tekst) { Berichtmaken(status, type, tekst); };
    hooks.userName = [this] { return session().Gebruiker.Gebruikersnaam; };
    hooks.soapServiceAddress = [] {
        const WorkstationSettings *s = workstationSettings();
        return s ? s->text(QStringLiteral("SoapAdres")) : QString();
    };
    hooks.stuurEmail = [] { return settingOn(QStringLiteral("StuurEmail"), true); };
    if (messagingHooks().StuurEmailToBugHelpdesk)
        hooks.StuurEmailToBugHelpdesk = [](const QString &bericht, const QString &locatie) {
            return messagingHooks().StuurEmailToBugHelpdesk(bericht, locatie);
        };
    m_exceptionHandler = std::make_unique<ExceptionHandler>(std::move(hooks));
    m_exceptionHandler->installAsApplicationHandler();
}

bool THoofdscherm::Loggen(const QString &tekst) { return m_dailyLog->Loggen(tekst); }

void THoofdscherm::InvoegenLogboek(const QString &Bericht) { shell::InvoegenLogboek(myLog, Bericht); }

bool THoofdscherm::ZorvanPOPUP(const QString &kop, const QString &bericht)
{
    const bool shown = m_popup->ZorvanPOPUP(kop, bericht);
    LaatstePopup = m_popup->LaatstePopup();
    return shown;
}

bool THoofdscherm::KavriPlay(const QString &SND) { return m_sound->KavriPlay(SND); }

void THoofdscherm::ZorvanSpeak(const QString &text) { m_speaker->ZorvanSpeak(text); }

// ---- reports -------------------------------------------------------------------------------

bool THoofdscherm::RapportenMenu()
{
    try {
        return shell::RapportenMenu(Rapporten, [this] { return reportContext(); });
    } catch (...) {
        shell::handleException(this);
        return false;
    }
}

bool THoofdscherm::DoShowReport(const QString &Filename) { return shell::DoShowReport(reportContext(), Filename); }
bool THoofdscherm::DoShowInvoice(const QString &Filename) { return shell::DoShowInvoice(reportContext(), Filename); }
bool THoofdscherm::DoShowRouwRapport(const QString &Filename)
{
    return shell::DoShowRouwRapport(reportContext(), Filename);
}
bool THoofdscherm::DoPrintInvoice(const QString &Filename) { return shell::DoPrintInvoice(reportContext(), Filename); }
bool THoofdscherm::DoShowInvoiceAsPDF(const QString &Filename, int nummer, int klant)
{
    return shell::DoShowInvoiceAsPDF(reportContext(), Filename, nummer, klant);
}
bool THoofdscherm::DoShowOrderAsPDF(const QString &Filename, int nummer, int klant)
{
    return shell::DoShowOrderAsPDF(reportContext(), Filename, nummer, klant);
}
bool THoofdscherm::DoShowOfferteAsPDF(const QString &Filename, int nummer, int klant)
{
    return shell::DoShowOfferteAsPDF(reportContext(), Filename, nummer, klant);
}
bool THoofdscherm::DoShowPlanningAsPDF(const QString &Filename, int nummer, int chauffeur)
{
    return shell::DoShowPlanningAsPDF(reportContext(), Filename, nummer, chauffeur);
}
QString THoofdscherm::DoShowTaxibonAsPDF(const QString &Filename, int nummer, int klant)
{
    return shell::DoShowTaxibonAsPDF(reportContext(), Filename, nummer, klant);
}

void THoofdscherm::actRapportAfdrukkenExecute() { RapportAfdrukken(reportContext()); }

void THoofdscherm::showAlert(const QString &text) { platform::logLine(text); }

void THoofdscherm::showDistanceActivity(bool animated, int imageIndex)
{
    QWidget *panel = statusPanel(kPanelDistance);
    panel->setProperty("animated", animated);
    panel->setProperty("image", imageIndex);
}

void THoofdscherm::showLastMessage(const QString &text)
{
    // One line: a message of several lines shows its lines side by side.
    LaatsteBericht->setText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
    LaatsteBericht->setToolTip(text);
}

QString THoofdscherm::lastMessage() const { return LaatsteBericht->text(); }

void THoofdscherm::showMessengerActivity()
{
    // Light again at the next tick of the general timer.
    QWidget *panel = statusPanel(kPanelMessenger);
    panel->setProperty("dark", true);
    panel->setStyleSheet(QStringLiteral("background-color: #303030;"));
}

// ---- softphone account -----------------------------------------------------------------------

void THoofdscherm::softphoneStart()
{
    Session &s = session();
    SoftphoneSettings ini(SoftphoneSettings::pathIn(programFolder()));
    s.PhoneNumber = ini.phone(s.PhoneNumber);
    s.SipLocalPort = ini.localPort(s.SipLocalPort);
    if (FInstellingen)
        FInstellingen->fillAudioDevices();
    LoadAccountInfo();
    if (!s.softphoneAccount.Server.isEmpty() && !s.softphoneAccount.User.isEmpty() && FInstellingen)
        FInstellingen->registerSoftphone(false);
}

void THoofdscherm::softphoneEnd()
{
    try {
        SoftphoneSettings ini(SoftphoneSettings::pathIn(programFolder()));
        ini.setPhone(session().PhoneNumber);
        if (!ini.save())
            Loggen(QStringLiteral("Softphone instellingen konden niet worden bewaard: ") + ini.path());
        SaveAccountInfo();
    } catch (...) {
        shell::handleException(this);
    }
}

void THoofdscherm::LoadAccountInfo()
{
    try {
        const SoftphoneSettings ini(SoftphoneSettings::pathIn(programFolder()));
        const SipAccountSettings active = ini.activeAccount();
        session().softphoneAccount = active;
        if (!FInstellingen)
            return;
        FInstellingen->AccountList->clear();
        if (!active.Server.isEmpty())
            FInstellingen->addAccountRow(active.Server, active.User);
        for (const SipAccountSettings &a : ini.storedAccounts()) {
            if (a.Server == active.Server && a.User == active.User)
                continue;
            FInstellingen->addAccountRow(a.Server, a.User);
        }
        const auto select = [](QComboBox *combo, const QString &name) {
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->itemText(i).trimmed() == name.trimmed()) {
                    combo->setCurrentIndex(i);
                    return;
                }
            }
        };
        select(FInstellingen->waveInDevice, ini.audioIn());
        select(FInstellingen->waveOutDevice, ini.audioOut());
        select(FInstellingen->waveRingDevice, ini.audioRing());
    } catch (...) {
        shell::handleException(this);
    }
}

void THoofdscherm::SaveAccountInfo()
{
    SoftphoneSettings ini(SoftphoneSettings::pathIn(programFolder()));
    ini.setActiveAccount(session().softphoneAccount);
    if (FInstellingen)
        ini.setAudio(FInstellingen->waveInDevice->currentText(), FInstellingen->waveOutDevice->currentText(),
                     FInstellingen->waveRingDevice->currentText());
    if (!ini.save())
        Loggen(QStringLiteral("Softphone instellingen konden niet worden bewaard: ") + ini.path());
}

} // namespace shell
