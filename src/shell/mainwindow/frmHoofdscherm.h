#pragma once

#include <shell/host/commands.h>
#include <shell/host/host.h>
#include <shell/host/session.h>

#include <platform/prompts.h>

#include <QDate>
#include <QHash>
#include <QSet>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QToolBar;

namespace shell {

class DailyLog;
class ExceptionHandler;
class IdleWatcher;
class PopupBox;
class PopupNotifier;
class SoundPlayer;
class Speaker;

// The shutdown question with its own two buttons: Yes closes, No keeps the program running.
platform::MessageRequest shutdownRequest();

// The web portal's address that logs the user in at once: the portal's base address with
// autoconnect, the installation id, the login name and the user id, in that order.
QString portalAutoConnectAddress(const QString &base, const QString &yosid, const QString &login, int userId);

// The explanation of a status bar panel's indicator; empty for a panel without one.
QString statusPanelHelp(int panel);

// What the program entry hands the main window: the program folder and the command line
// (without the program name).
struct StartOptions {
    QString programFolder;
    QStringList arguments;
    // The installed program that an update replaces; empty: the running executable.
    QString programFile;
};

// Closes every top-level window but the main one, the newest first; a modal dialog is cancelled.
void closeOtherWindows(QWidget *mainWindow);

// The main window of the program and the program's host: the services every part calls
// (logs, notifications, docking, the module guards, reports) and the menus and tool bar,
// built from the command registry. The session holds what the workstation is doing.
class THoofdscherm final : public QMainWindow, public Host {
    Q_OBJECT
public:
    explicit THoofdscherm(const StartOptions &options, QWidget *parent = nullptr);
    ~THoofdscherm() override;

    bool NietsDoen = false;
    QString ZorvanLogboek;
    QString LaatstePopup;

    // No default printer is set; the first timer tick tells the user once. The print layer is
    // asked on the first question, not while the program starts.
    bool noPrinter();
    void setNoPrinter(bool none) { geenprinter = none; }
    // The user confirmed the shutdown.
    bool stopping() const { return ZorvanStoppen; }
    // The database version recorded in the connected database (empty when none is recorded).
    const QString &databaseVersion() const { return myZorvanDatabaseVersie; }
    void setDatabaseVersion(const QString &version) { myZorvanDatabaseVersie = version; }

    const QString &programFolder() const { return session().programFolder(); }
    const QStringList &arguments() const { return session().arguments(); }
    // The installed program file, whose folder an update from the update folder replaces.
    const QString &programFile() const { return m_programFile; }

    // Progress texts of the start; nothing is shown.
    bool SplashUpdate(const QString &text);
    // Whole seconds since the last keyboard or mouse input to the program.
    qint64 SecondsIdle() const;
    // Unrecognised exceptions since start (the exception handler counts them).
    int FoutenTeller() const;

    // The company selection dialog over all active companies; returns the active company.
    int SelecteerStandaardBedrijf();

    // Events of the file download (panel 13 follows it) and the error of the HTTP post.
    void gtFileDownload1DownloadBegin();
    void gtFileDownload1DownloadProgress(qint64 received, qint64 total);
    void gtFileDownload1DownloadComplete();
    void gtFileDownload1DownloadError();
    void WebPost1Error(const QString &errorText, int errorCode);

    void actInstellingenExecute();
    void actSluitenExecute();
    // "Printer instellingen": the printer set-up dialog; the choice becomes the current printer.
    void actPrinterInstellingenExecute();

    // ---- the host's services ------------------------------------------------------------------
    QWidget *mainWidget() override { return this; }
    bool userIdle() const override { return NietsDoen; }
    bool Loggen(const QString &tekst) override;
    void InvoegenLogboek(const QString &Bericht) override;
    bool ZorvanPOPUP(const QString &kop, const QString &bericht) override;
    bool KavriPlay(const QString &SND) override;
    void ZorvanSpeak(const QString &text) override;
    void showAlert(const QString &text) override;
    void showDistanceActivity(bool animated, int imageIndex) override;
    void showLastMessage(const QString &text) override;
    QString lastMessage() const override;
    void showMessengerActivity() override;
    bool passModuleGuards(const ModuleGuards &guards) override;
    bool InloggenModule() override;
    void dockForm(QWidget *form) override;
    void closeOtherForms() override;
    bool MaakDatabaseKoppeling() override;
    std::optional<qint64> chooseCompany(const QList<CompanyRow> &rows) override;
    std::optional<FirstStartInput> askFirstStart() override;
    bool RapportenMenu() override;
    bool DoShowReport(const QString &Filename) override;
    bool DoShowInvoice(const QString &Filename) override;
    bool DoShowRouwRapport(const QString &Filename) override;
    bool DoPrintInvoice(const QString &Filename) override;
    bool DoShowInvoiceAsPDF(const QString &Filename, int nummer, int klant) override;
    bool DoShowOrderAsPDF(const QString &Filename, int nummer, int klant) override;
    bool DoShowOfferteAsPDF(const QString &Filename, int nummer, int klant) override;
    bool DoShowPlanningAsPDF(const QString &Filename, int nummer, int chauffeur) override;
    QString DoShowTaxibonAsPDF(const QString &Filename, int nummer, int klant) override;

    // The application's exception handler (installed for the whole run).
    ExceptionHandler &exceptionHandler() { return *m_exceptionHandler; }
    DailyLog &dailyLog() { return *m_dailyLog; }
    QPlainTextEdit *myLog = nullptr;
    PopupBox *ZorvanPopUpBox = nullptr;
    void actRapportAfdrukkenExecute();
    QMenu *Rapporten = nullptr;

    // ---- the on-screen log, the status bar and the portal button ----------------------------
    // "Logboek bekijken": today's log file into the on-screen log (nothing when it is missing).
    void LogboekBekijkenClick();
    // "Wis berichten": empties the on-screen log; the file stays.
    void WisBerichtenClick();
    // "Afdrukken": asks, then prints the on-screen log.
    void AfdrukkenLogboekClick();
    // A click on a status bar panel: panels 9 to 11 explain their indicator.
    void statusPanelClicked(int panel);
    // "Tivor+": the web portal in a browser in kiosk mode, logged in as the user; nothing offline.
    void PortaalClick();
    // Tests replace these: printing lines of text, and starting a program with its arguments.
    std::function<void(const QStringList &)> printLines;
    std::function<bool(const QString &, const QStringList &)> startProgram;

    // ---- commands -------------------------------------------------------------------------------
    // Runs a command of the registry: its guards, then its form in its show variant.
    void runCommand(const QString &objectName);
    // The command's guards, then the rights the user's log-in left on its action.
    bool mayRunCommand(const Command &command) override;
    // Takes, once the user's rights are applied, which commands they leave the user: a command
    // whose action, or every menu that offers it, they switched off or hid. Forgotten at log-out.
    void rememberCommandRights();
    void forgetCommandRights();
    // Log-out switches off the actions of the commands that need a log-in; log-in back on.
    void switchLogInCommands(bool on);
    // The action of a command or of the main window; null when there is none.
    QAction *action(const QString &objectName) const;
    // The actions whose rights can be set per user, each with its category.
    QList<QAction *> ActMenus;
    QToolBar *Hoofdschermknoppenbalk = nullptr;

    // The timers of the main window and their handlers.
    QTimer Firsttime, General, UDPLan, SessieTimer, Gebruikersrechtencontrole;
    void FirsttimeTimer();
    void GeneralTimer();
    void SessieTimerTimer();
    void GebruikersrechtencontroleTimer();

    // Docking station of the module forms.
    QTabWidget *Docking = nullptr;
    // The bottom bar with the last message line (bold, one line).
    QLabel *LaatsteBericht = nullptr;
    // The status bar's panels 0..21.
    QWidget *statusPanel(int index) const;
    IdleWatcher *idleWatcher() const { return m_idle.get(); }

    // Tests replace these: the lookup dialog "Selecteer bedrijf" (returns the chosen bdr_id),
    // the first-start dialog, the shutdown question and the clock of the daily log.
    std::function<std::optional<qint64>(const QList<CompanyRow> &)> companyLookup;
    std::function<std::optional<FirstStartInput>()> firstStartPrompt;
    std::function<bool()> shutdownQuestion;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // Whether the system's decimal separator is a point (tests give the answer).
    std::function<bool()> decimalIsPoint;

    // The log-in of a module command when nobody is logged in (tests replace it); empty: the
    // log-in library over the open connection. True when somebody is logged in afterwards.
    std::function<bool()> moduleLogIn;

    // The choice in the selection dialog: the active company and its mail settings.
    void applySelectedCompany(const CompanyRow &row);
    // The selection dialog over given rows; the chosen bdr_id, nothing when cancelled.
    std::optional<qint64> selectCompany(const QList<CompanyRow> &rows);

    // ---- log-in, users and rights ---------------------------------------------------------
    // The full log-in (actInloggen), the log-out with the offer to log in again (actUitloggen)
    // and the users' status (actGebruikers).
    void actInloggenExecute();
    void actUitloggenExecute();
    void actGebruikersExecute();
    // Shows the database check window with its version or its back-up notice (tests replace it).
    std::function<void(bool versionNotice, bool backupNotice)> showDatabaseCheck;

    // "Bedrijf": the company choice after the log-in and company guards.
    void actBedrijfExecute();

    // The logged-out and logged-in states of the module menus.
    void Uitschakelen();
    void Inschakelen();

    // The user's window layout (the main window's size and place, its panels and tool bars),
    // kept per user in the program folder's "Gebruikers" folder: saved when the user leaves,
    // restored when he logs in.
    QString userLayoutFile() const;
    void saveUserLayout();
    void restoreUserLayout();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class TFInstellingen;

    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void buildWindow();
    void buildCommands();
    QMenu *menuAt(const QString &path);
    void openCommandForm(const Command &command);
    // The side panels' widths while no form is docked, given back once the last docked form is
    // gone: a wide form may squeeze them, it does not keep them narrow.
    QHash<QString, int> m_panelWidths;

    void buildServices();
    void softphoneStart();
    void softphoneEnd();
    void LoadAccountInfo();
    void SaveAccountInfo();

    // ---- calls into parts of the program that other work provides ----------------------
    void startLogIn();                                             // actInloggen (log-in)
    void registerWorkstationSession(int status);                   // PortaalInloggenComputer
    void reconnectMessenger();                                     // UDPLan tick
    void closeMessengerSocket();
    void refreshRights();                                          // rights refresh
    void OfflineRechten();                                         // online state of the actions
    // Every few seconds of the general timer: a statement on the server connection, so a
    // server that went away is found while nobody works (and the user told) at once.
    void checkServer();
    // The workstation connects by itself (setting P_AUTOMAAT): at start, and every tick after a loss.
    bool automaticConnection() const;
    // How many seconds apart a closed connection is tried again, as the outage message says it.
    int retrySeconds() const;
    // Panel 6: "ONLINE" while the program runs online and the database is reachable.
    void showOnlineState();

    QString softwareVersie;
    std::optional<bool> geenprinter;
    bool ZorvanStoppen = false;
    QString myZorvanDatabaseVersie;
    QString m_programFile;
    // The folders under the program folder, set at start.
    QString ZorvanExport, ZorvanLogboeken, ZorvanRapporten, ZorvanImport, ZorvanMacros, ZorvanQueries;
    QString tcpipontvangen, laatsteUDPPakket;
    int sprakers = 0, pauzers = 0, loos = 0;
    // State files of the two side panels (messages and warnings).
    QString V2MessengerIni, V2WaarschuwingenIni;

    static constexpr int kHeartbeatTicks = 5;
    int m_heartbeatTicks = 0;
    bool m_onlineShown = false;       // panel 6 shows the state from the first tick on
    bool m_serverAwayLogged = false;  // the log said once that the database cannot be reached
    // The connection went away (found by a statement or the check above): the heartbeat opens it
    // again at every check of the server until it is back, whatever the setting of connecting
    // at start says.
    bool m_connectionLost = false;
    bool m_shown = false;
    bool m_loggingIn = false;         // a log-in dialog is open: the start-up's own log-in waits
    std::unique_ptr<IdleWatcher> m_idle;
    QList<QWidget *> m_panels;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_actions;
    QSet<QString> m_deniedCommands;
    std::unique_ptr<DailyLog> m_dailyLog;
    std::unique_ptr<ExceptionHandler> m_exceptionHandler;
    std::unique_ptr<PopupNotifier> m_popup;
    SoundPlayer *m_sound = nullptr;
    Speaker *m_speaker = nullptr;
};

} // namespace shell

extern shell::THoofdscherm *Hoofdscherm;
