// The main window's timers, its closing and the log-in, users and rights.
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

#include <platform/failuretext.h>
#include <platform/ui/formkit.h>

#include <platform/dberror.h>

#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/procedures.h>
#include <platform/report/frmPreview.h>
#include <platform/utils/checks.h>

#include <QAction>
#include <QScreen>
#include <QScrollArea>
#include <QApplication>
#include <QScopedValueRollback>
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

#include <utility>

namespace shell {

// ---- timers ------------------------------------------------------------------------------

void THoofdscherm::FirsttimeTimer()
{
    if (noPrinter()) {
        ZorvanPOPUP(QStringLiteral("Aandacht"), QStringLiteral("Er staat geen standaard printer ingesteld op deze computer"));
        geenprinter = false;
    }
    if (decimalIsPoint && !decimalIsPoint())
        ZorvanPOPUP(QStringLiteral("Aandacht"), QStringLiteral("Landinstellingen staan niet ingesteld op decimale punt"));
    SessieTimer.start();
    Firsttime.stop();
    SplashUpdate(QStringLiteral("Laden helpdesk instellingen"));
    SplashUpdate(QStringLiteral("Laden netwerk instellingen"));
    SplashUpdate(QStringLiteral("Inschakelen TNCP protocol"));
    m_onlineShown = true;
    showOnlineState();
    if (session().Zorvan.Online)
        UDPLan.start();
    const WorkstationSettings *s = &session().settings();
    if (s && s->isOn(QStringLiteral("P_AUTOMAAT")) && DM && !DM->connected()) {
        SplashUpdate(QStringLiteral("Verbinding maken met SQL database"));
        QApplication::processEvents();
        if (FInstellingen)
            FInstellingen->VerbindingMakenClick();
    }
    if (s && s->isOn(QStringLiteral("P_SPRAAK")))
        SplashUpdate(QStringLiteral("Laden spraaktechnologie instellingen"));
    hideSplash();
    QApplication::processEvents();
    General.start();
    if (session().Zorvan.Ingelogd)
        return;
    if (DM && DM->connected())
        startLogIn();
}

void THoofdscherm::GeneralTimer()
{
    General.stop();
    struct Restart {
        QTimer &timer;
        ~Restart() { timer.start(); }
    } restart{General};

    if (QWidget *messenger = statusPanel(kPanelMessenger); messenger->property("dark").toBool()) {
        messenger->setProperty("dark", false);
        messenger->setStyleSheet(QString());
    }
    auto *idle = qobject_cast<QLabel *>(statusPanel(kPanelIdle));
    if (SecondsIdle() <= 10) {
        NietsDoen = false;
        idle->setProperty("image", 0);
        idle->setProperty("animated", false);
        idle->setText(QString());
    } else {
        NietsDoen = true;
        idle->setProperty("image", 1);
        idle->setProperty("animated", true);
        idle->setText(QStringLiteral("Inactief"));
    }
    const MemoryFigures memory = readMemInfo();
    if (memory.valid) {
        auto *physical = qobject_cast<QProgressBar *>(statusPanel(kPanelMemory));
        auto *swap = qobject_cast<QProgressBar *>(statusPanel(kPanelPageFile));
        // A bar with maximum 0 would turn into a busy indicator: a machine without swap shows 0 of 1.
        const auto show = [](QProgressBar *bar, qint64 total, qint64 used) {
            bar->setMaximum(int(qBound(qint64(1), total, qint64(INT_MAX))));
            bar->setValue(int(qBound(qint64(0), used, qint64(INT_MAX))));
        };
        show(physical, memory.physicalTotal, memory.physicalTotal - memory.physicalFree);
        show(swap, memory.swapTotal, memory.swapTotal - memory.swapFree);
    }
    ZorvanLogboek = dailyLogPath(programFolder(), today());
    m_dailyLog->refresh();
    const bool beat = ++m_heartbeatTicks >= kHeartbeatTicks;
    if (beat) {
        m_heartbeatTicks = 0;
        checkServer();
    }
    // With automatic connection on, a closed connection is tried every tick; a connection the
    // program lost is tried at every check of the server as well, whatever that setting says.
    const bool retry = automaticConnection() || (m_connectionLost && beat);
    if (retry && DM && !DM->connected() && !m_exceptionHandler->reconnecting()) {
        QApplication::processEvents();
        try {
            DM->connectDatabase();
            m_serverAwayLogged = false;
        } catch (const std::exception &e) {
            // Tried again later; the log says it once, not at every attempt.
            if (!std::exchange(m_serverAwayLogged, true))
                Loggen(QStringLiteral("De database is niet bereikbaar; het programma probeert het %1 opnieuw: ")
                           .arg(retryInterval(retrySeconds()))
                       + platform::failureText(e));
        }
    }
}

bool THoofdscherm::automaticConnection() const
{
    const WorkstationSettings *s = &session().settings();
    return s && s->isOn(QStringLiteral("P_AUTOMAAT"));
}

int THoofdscherm::retrySeconds() const
{
    return (automaticConnection() ? 1 : kHeartbeatTicks) * General.interval() / 1000;
}

void THoofdscherm::checkServer()
{
    // An embedded database does not go away; a server connection that nothing uses is found
    // dead only by a statement.
    if (!DM || !DM->connected() || DM->ADO().engine() != platform::Engine::PostgreSQL
        || m_exceptionHandler->reconnecting())
        return;
    try {
        DM->ADO().scalar(QStringLiteral("select 1"));
    } catch (const platform::DbError &e) {
        if (e.kind() != platform::DbFailure::ConnectionBroken)
            return;
        if (session().Zorvan.Ingelogd) {
            // The user is logged out and told, as when a command of his had found it; the
            // heartbeat ticks on while the message is shown, so the retries it speaks of go on.
            General.start();
            shell::handleException(this);
            return;
        }
        Loggen(QStringLiteral("De verbinding met de databaseserver werd verbroken: ") + platform::failureText(e));
        m_connectionLost = true;
        DM->closeDatabase();
    }
}

void THoofdscherm::showOnlineState()
{
    if (!m_onlineShown)
        return;
    const bool online = session().Zorvan.Online && DM && DM->connected();
    qobject_cast<QLabel *>(statusPanel(kPanelOnline))->setText(online ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE"));
}

void THoofdscherm::SessieTimerTimer()
{
    SessieTimer.stop();
    try {
        if (session().Zorvan.Ingelogd)
            registerWorkstationSession(1);
    } catch (...) {
        shell::handleException(this);
    }
    SessieTimer.start();
}

void THoofdscherm::GebruikersrechtencontroleTimer()
{
    Gebruikersrechtencontrole.stop();
    try {
        if (session().Zorvan.Ingelogd) {
            refreshRights();
            if (session().Zorvan.Ingelogd && messagingHooks().afterLogIn)
                messagingHooks().afterLogIn(this, true);
        }
    } catch (...) {
        shell::handleException(this);
    }
    Gebruikersrechtencontrole.start();
}

// ---- shutdown ----------------------------------------------------------------------------

void THoofdscherm::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void closeOtherWindows(QWidget *mainWindow)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget *w = *it;
        if (w == mainWindow || !w->isVisible())
            continue;
        // Without a known main window, no main window closes.
        if (!mainWindow && qobject_cast<QMainWindow *>(w))
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isModal())
            dialog->reject();
        else
            w->close();
    }
}

void THoofdscherm::closeOtherForms()
{
    // Docked module forms live in the docking station, not as windows of their own.
    for (int i = Docking->count() - 1; i >= 0; --i)
        if (QWidget *page = Docking->widget(i))
            page->close();
    closeOtherWindows(this);
}

bool THoofdscherm::FormCloseQuery()
{
    // The softphone settings are written before the question, so they hold even when the
    // close is refused and the program is later ended another way.
    softphoneEnd();
    ZorvanStoppen = false;
    ZorvanStoppen = shutdownQuestion ? shutdownQuestion() : true;
    if (!ZorvanStoppen)
        return false;
    // Only now the session ends: a refused shutdown leaves the workstation registered.
    if (session().Zorvan.Ingelogd) {
        saveUserLayout();
        try {
            registerWorkstationSession(0);
        } catch (...) {
            shell::handleException(this);
        }
        try {
            StatusMeldingen(status::LoggedOut, status::loggedOut(session().Gebruiker.Gebruikersnaam));
        } catch (...) {
            shell::handleException(this);
        }
        for (const char *name : {"actInloggen", "actGebruikers"})
            if (QAction *a = action(QString::fromLatin1(name)))
                a->setVisible(true);
        if (QAction *a = action(QStringLiteral("actUitloggen")))
            a->setVisible(false);
        session().Gebruiker.Actief = false;
        session().Zorvan.Ingelogd = false;
    }
    General.stop();
    closeMessengerSocket();
    Firsttime.stop();
    UDPLan.stop();
    closeOtherForms();
    if (DM && DM->connected()) {
        QApplication::processEvents();
        try {
            DM->closeDatabase();
        } catch (...) {
            shell::handleException(this);
        }
    }
    if (FInstellingen)
        FInstellingen->saveAtProgramEnd();
    return true;
}

// ---- calls into other parts of the program ---------------------------------------------

void THoofdscherm::startLogIn() { actInloggenExecute(); }

void THoofdscherm::actInloggenExecute()
{
    // One log-in at a time: a second dialog over the first (the start-up's log-in coming while
    // the user's is open) would, when cancelled, log out the user the first one just let in.
    if (!DM || !DM->connected() || m_loggingIn)
        return;
    const QScopedValueRollback busy(m_loggingIn, true);
    try {
        logIn(*this, DM->ADO());
    } catch (...) {
        shell::handleException(this);
    }
}

void THoofdscherm::actUitloggenExecute()
{
    if (!DM || !DM->connected())
        return;
    try {
        logOut(*this, DM->ADO(), [this] { closeOtherForms(); });
    } catch (...) {
        shell::handleException(this);
    }
}

bool THoofdscherm::InloggenModule()
{
    // Only the log-in library: the user's rights, company and side panels stay as they are.
    if (session().Zorvan.Ingelogd)
        return true;
    if (moduleLogIn)
        return moduleLogIn();
    if (!DM || !DM->connected())
        return false;
    try {
        callLoginLibrary(*this, DM->ADO());
    } catch (...) {
        shell::handleException(this);
        return false;
    }
    return session().Zorvan.Ingelogd;
}

void THoofdscherm::actGebruikersExecute()
{
    if (!DM || !DM->connected())
        return;
    TFStatusGebruikers form(DM->ADO(), session().company(), this);
    form.exec();
}

void THoofdscherm::registerWorkstationSession(int status)
{
    const QString procedure = QStringLiteral("PortaalInloggenComputer");
    if (!DM || !DM->connected())
        return;
    platform::callProcedure(DM->ADO(), procedure,
                            {{QStringLiteral("gebruiker"), session().Gebruiker.Gebruiker},
                             {QStringLiteral("status"), status},
                             {QStringLiteral("computer"), computerName()}});
}

// The messenger client of the vehicle communication reconnects on its own tick; the main
// window's tick puts the indicators of panels 9 to 11 at rest.
void THoofdscherm::reconnectMessenger()
{
    for (int panel : {9, 10, 11}) {
        statusPanel(panel)->setProperty("animated", false);
        statusPanel(panel)->setProperty("image", 0);
    }
}

void THoofdscherm::closeMessengerSocket()
{
    if (const auto closeMessenger = owners().closeMessenger)
        closeMessenger(true);
}

void THoofdscherm::refreshRights()
{
    if (!DM || !DM->connected())
        return;
    if (!applyUserRights(*this, DM->ADO()))
        actUitloggenExecute();
}

void THoofdscherm::Uitschakelen() { switchModuleMenus(*this, false); }

void THoofdscherm::OfflineRechten() { shell::OfflineRechten(this, session().Zorvan.Online); }

} // namespace shell
