#pragma once

#include "companies.h"
#include "reports.h"
#include "session.h"

#include <intake/geo/services.h>

#include <QDate>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QWebEngineView;

namespace platform {
class Db;
}

namespace shell {

class DailyLog;
class ExceptionHandler;
class IdleWatcher;
class PopupBox;
class PopupNotifier;
class SoundPlayer;
class Speaker;
class TDM;
class TFInstellingen;

// What the program entry hands the main window: the program folder and the command line
// (without the program name).
struct StartOptions {
    QString programFolder;
    QStringList arguments;
};

// The main window of the program. Its public fields are the hand-over channel between the
// subsystems; it lives for the whole run. The report fields (`rap_type`, the ranges) are
// set by a module right before it calls one of the report methods.
class THoofdscherm final : public QMainWindow, public ReportFields {
    Q_OBJECT
public:
    explicit THoofdscherm(const StartOptions &options, QWidget *parent = nullptr);
    ~THoofdscherm() override;

    // ---- session and hand-over fields -------------------------------------------------
    ZorvanSecurity Zorvan;
    ZorvanUser Gebruiker;
    int StandaardBedrijf = 0;
    bool NietsDoen = false;
    QString ISOland = QStringLiteral("NL");
    bool isChangedRitaanvraag = false;
    bool isHistorieRit = false, isRouwRit = false, isInstapritRit = false, isVerplaatsing = false;
    int isInstapritSleutel = 0, isVerplaatsingRit = 0, DoorstuurRit = 0;
    int OvergenomenRit = 0;
    int SipDebiteur = 0;
    int ZoekDebiteurResultaat = 0, ZoekDebiteurAdresResultaat = 0;
    QString ZoekDebiteurNaamResultaat;
    int Toewijswagen = 0;
    int SubcentraleRitnummer = 0;
    bool isSubCentrale = false, isSubCentraleMutatie = false;
    int isSubCentraleNummer = 0;
    bool RouteActief = false;
    int RoutenummerActief = 0, RitnummerActief = 0;
    int OngedaanMakenRit = 0, OngedaanMakenRoute = 0, OngedaanMakenRitstaat = 0, OngedaanMakenWagen = 0,
        OngedaanMakenbedrijf = 0;
    bool Single = false;
    int OvergenomenIndienstnemen = 0, OvergenomenIndienstnemenChauffeur = 0;
    bool RoosterOvernemen = false;
    int TransactiesRit = 0, TransactiesRitstaat = 0;
    int OpenstaandeRitstaat = 0, OpenstaandeRitstaatWagen = 0, OpenstaandeRitstaatChauffeur = 0;
    bool VektisRitstaat = false;
    int VektisRitstaatNummer = 0;
    int ExtraKosten = 0;
    int AantalVervaldagen = 7;
    int facVervaldagen = 0;
    QString licCompany;
    int SpecifiekedatumJaar = 0, SpecifiekedatumMaand = 0, SpecifiekedatumDag = 0;
    QString email_postmaster, email_postnaam, email_smtp_server, email_smtp_inlognaam, email_smtp_wachtwoord;
    int email_smtp_poort = 0;
    bool email_tls = false, email_smtp_inloggen = false;
    QString email_postmaster2, email_postnaam2, email_smtp_server2, email_smtp_inlognaam2, email_smtp_wachtwoord2;
    int email_smtp_poort2 = 0;
    bool email_tls2 = false, email_smtp_inloggen2 = false;
    bool isMailserverdienst = false;
    QString MijnEmailadres, emaladres_gebruiker;
    QString redenloosmelden;
    QString softwareVersie;
    bool isBing = true;
    QString bingmapsKey, googleKey;
    int ETGemSnelheid = 40, ETGemSnelheidAfstand = 110, ETLangeAfstand = 10;
    double cor_afstand = 0, cor_tijd = 0;
    bool ShortGPS = false;
    bool isWeekoptimalisatie = false;
    bool Dagplanningverwijderen = false;
    QString xafb_thumb;
    bool geenprinter = false;
    bool ZorvanStoppen = false;
    int FoutenTeller = 0;
    QString ZorvanLogboek;
    QString ZorvanExport, ZorvanLogboeken, ZorvanRapporten, ZorvanImport, ZorvanMacros, ZorvanQueries;
    QString tcpipontvangen, laatsteUDPPakket, LaatstePopup;
    int sprakers = 0, pauzers = 0, loos = 0;
    bool FConnected = false;
    // State files of the two side panels (messages and warnings).
    QString V2MessengerIni, V2WaarschuwingenIni;

    // ---- what the rest of the program calls --------------------------------------------
    const QString &programFolder() const { return m_programFolder; }
    const QStringList &arguments() const { return m_arguments; }

    // Opens the connection (closing an open one first); true when it is open afterwards.
    bool MaakDatabaseKoppeling();
    // The company selection dialog over all active companies; returns StandaardBedrijf.
    int SelecteerStandaardBedrijf();
    // Progress texts of the start; nothing is shown.
    bool SplashUpdate(const QString &text);
    // Whole seconds since the last keyboard or mouse input to the program.
    qint64 SecondsIdle() const;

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

    // ---- daily log, exception handling, activity logs and notifications -----------------
    // One line in the daily log; true when it reached the file.
    bool Loggen(const QString &tekst);
    // The application's exception handler (installed for the whole run).
    ExceptionHandler &exceptionHandler() { return *m_exceptionHandler; }
    DailyLog &dailyLog() { return *m_dailyLog; }
    // A `transacties` row for the logged-in user; false when it was not written.
    bool LogTransactie(int ritstaat, int rit, int wagen, int chauffeur, int code, const QString &opmerking);
    // A status message row for the connected company (relayed to the other workstations).
    bool Berichtmaken(int Status, int BerichtType, const QString &Tekst);
    // The same with type 1, the only type this system writes.
    bool StatusMeldingen(int Status, const QString &Tekst) { return Berichtmaken(Status, 1, Tekst); }
    // The first line of the on-screen log (page "Logboek").
    void InvoegenLogboek(const QString &Bericht);
    bool ZorvanPOPUP(const QString &kop, const QString &bericht);
    bool KavriPlay(const QString &SND);
    void ZorvanSpeak(const QString &text);
    QPlainTextEdit *myLog = nullptr;
    PopupBox *ZorvanPopUpBox = nullptr;
    // "Netwerkberichten": pop-up messages of the network shown.
    QAction *actPopUp = nullptr;

    // ---- reports -----------------------------------------------------------------------
    // The context of a report call: the connection, the folders, the company and the fields.
    ReportContext reportContext();
    // Rebuilds the report submenus for the active company; callers ignore the result.
    bool RapportenMenu();
    QMenu *Rapporten = nullptr;
    QAction *actRapportAfdrukken = nullptr, *actPrinterInstellingen = nullptr;
    bool DoShowReport(const QString &Filename);
    bool DoShowInvoice(const QString &Filename);
    bool DoShowRouwRapport(const QString &Filename);
    bool DoPrintInvoice(const QString &Filename);
    bool DoShowInvoiceAsPDF(const QString &Filename, int nummer, int klant);
    bool DoShowOrderAsPDF(const QString &Filename, int nummer, int klant);
    bool DoShowOfferteAsPDF(const QString &Filename, int nummer, int klant);
    bool DoShowPlanningAsPDF(const QString &Filename, int nummer, int chauffeur);
    QString DoShowTaxibonAsPDF(const QString &Filename, int nummer, int klant);
    void actRapportAfdrukkenExecute();

    // ---- distances and geocoding -------------------------------------------------------
    // The geo services over the open connection, their settings refreshed from the session,
    // the company's constants and the workstation settings. Throws the db layer's error
    // when there is no connection.
    intake::GeoServices &geo();
    intake::GeoSettings geoSettings();
    intake::ZorvanAfstandVia AfstandsberekeningVia(const intake::ZorvanAfstandVia &myrecord, bool GPS);
    intake::myKilometers OpvragenAfstand(const QString &Van, const QString &Naar);
    intake::ZorvanAfstandVia EasyCalculatorDistance(const intake::ZorvanAfstandVia &myrecord);
    intake::myKilometers ZoekKilometers(const QString &zoeksleutel);
    intake::myKilometers ZoekGPSKilometers(const intake::ZorvanAfstandVia &myRecord);
    bool ZoekKilometersInvoegen(const intake::myKilometers &zoeksleutel);
    intake::myLatLong OpvragenLatLong(const QString &Van);
    intake::myLatLong OpvragenLatLongBing(const QString &Straat, const QString &postcode, const QString &stad,
                                          const QString &land);
    void BtnZeruRurereClick();

    // ---- softphone account ---------------------------------------------------------------
    // The account in use (not shown; the password edit is masked).
    QLineEdit *STUNEditText = nullptr, *ProxyEditText = nullptr, *ServerEditText = nullptr,
              *UserEditText = nullptr, *PasswordEditText = nullptr;
    // The dial panel's number, kept in [CALL] Phone of the softphone settings file.
    QString PhoneNumber;
    // Reads the account in use, the stored accounts and the audio devices of the softphone
    // settings file into these fields and the settings form; exceptions go to the handler.
    void LoadAccountInfo();
    // Writes the account in use and the audio devices back.
    void SaveAccountInfo();
    // The SIP client's local port, from [SIP] LocalPort.
    int SipLocalPort = 5075;

    // The timers of the main window and their handlers.
    QTimer Firsttime, General, UDPLan, SessieTimer, Gebruikersrechtencontrole;
    void FirsttimeTimer();
    void GeneralTimer();
    void SessieTimerTimer();
    void GebruikersrechtencontroleTimer();

    // Docking station of the module forms.
    QTabWidget *Docking = nullptr;
    // The status bar's panels 0..21.
    QWidget *statusPanel(int index) const;
    IdleWatcher *idleWatcher() const { return m_idle.get(); }

    // Tests replace these: the lookup dialog "Selecteer bedrijf" (returns the chosen bdr_id),
    // the first-start dialog, the shutdown question and the clock of the daily log.
    std::function<std::optional<qint64>(const QList<CompanyRow> &)> companyLookup;
    std::function<std::optional<FirstStartInput>()> firstStartPrompt;
    std::function<bool()> shutdownQuestion;
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // Applies a company row chosen by the connection: Zorvan.Bedrijf, StandaardBedrijf, Zorvan.YOSID.
    void setConnectedCompany(const CompanyRow &row);
    // The choice in the selection dialog: the active company and its mail settings.
    void applySelectedCompany(const CompanyRow &row);
    // The selection dialog over given rows; the chosen bdr_id, nothing when cancelled.
    std::optional<qint64> selectCompany(const QList<CompanyRow> &rows);

    QAction *actInloggen = nullptr, *actUitloggen = nullptr, *actGebruikers = nullptr,
            *actInstellingen = nullptr, *actSluiten = nullptr;
    QMenu *Beheer = nullptr;

    // ---- log-in, users and rights ---------------------------------------------------------
    // The full log-in (actInloggen), the log-out with the offer to log in again (actUitloggen)
    // and the users' status (actGebruikers).
    void actInloggenExecute();
    void actUitloggenExecute();
    void actGebruikersExecute();
    // The log-in of a module action when nobody is logged in: the full log-in, so the user
    // works with his own rights and company. True when somebody is logged in afterwards.
    bool InloggenModule();
    // The actions whose rights can be set per user, each with its category.
    QList<QAction *> ActMenus;
    QString myZorvanDatabaseVersie;
    bool isZeruRurere = false;
    QString xafb;
    // The log-in checks and section switches of the logged-in user.
    bool por_con_wag_apk = false, por_con_wag_vergunning = false, por_con_wag_taxameter = false,
         por_con_wag_onderhoud = false, por_con_per_vergunning = false, por_con_per_opleiding = false,
         por_con_per_contract = false, por_con_klachten = false, por_con_per_documenten = false,
         por_con_personeelsdossier = false, por_con_rouwvervoer = false, por_con_rouwvervoer_alarm = false;
    // Shows the database check window with its version or its back-up notice (tests replace it).
    std::function<void(bool versionNotice, bool backupNotice)> showDatabaseCheck;

    // ---- companies, constants and the module actions' guards ----------------------------------
    // The help number of the active module form (0 when none).
    int Wikinummer = 0;
    QMenu *AdvStamgegevens1 = nullptr, *AdvBeheerSoftware1 = nullptr;
    QAction *ActBedrijven = nullptr, *actConstanten = nullptr, *actBedrijf = nullptr;
    // "Bedrijfsinstellingen", "Constanten" and the hidden company choice "Bedrijf".
    void ActBedrijvenExecute();
    void actConstantenExecute();
    void actBedrijfExecute();
    // The guards of a module action, in order: somebody logged in, a company connected, and
    // the user's right (the named action or menu item enabled, or visible when said so).
    // False when the module must not open; each guard has said why, except a cancelled log-in.
    struct ModuleGuards {
        bool logIn = true;
        bool company = true;
        QString right;
        bool rightVisible = false;
    };
    bool passModuleGuards(const ModuleGuards &guards);
    // Puts a module form as a tab page into the docking station.
    void dockForm(QWidget *form);

    // ---- the shared checks and look-ups other modules call ---------------------------------
    // The ride detail window of one ride, modally; errors go to the exception handler.
    bool ToonRitopdracht(int rit);
    // Driver points for a ride; false (after the handler showed the error) when not written.
    bool PuntenSaldo(int rit, int punten, int chauffeur, const QString &omschrijving);
    // True only when the booking period of the date's month is open for the active company.
    bool CheckPeriode(const QDateTime &Datum);
    bool MupperControle(int Nummer);
    QString CheckKenmerkenPerReiziger(int reiziger);
    void SignalenPersoneel();
    QString ZoekWagen(const QString &y);
    // The debtor search: the chosen `rei_id` (also in ZoekDebiteurResultaat), or `waarde` when
    // the search was closed without a choice.
    int Zoeknaardebiteur(int waarde);
    // The task-event file of a ride for the outside ordering party, when the workstation sends them.
    bool StatusXMLPZN(const QString &trip, const QString &code, const QString &wagen, const QString &lat,
                      const QString &lon);
    void loadStringHtml(QWebEngineView *WebBrowser, const QString &HTMLCode);
    // The logged-out and logged-in states of the module menus.
    void Uitschakelen();
    void Inschakelen();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class TDM;
    friend class TFInstellingen;

    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void buildWindow();
    void closeOtherForms();
    void buildCompanyActions(QMenu *systeem);

    void buildServices();
    void softphoneStart();
    void softphoneEnd();

    // ---- calls into parts of the program that other work provides ----------------------
    // Each is one place the lead connects; until then they write through platform::logLine.
    void showAlert(const QString &text);                           // alert window
    void startLogIn();                                             // actInloggen (log-in)
    void registerWorkstationSession(int status);                   // PortaalInloggenComputer
    void reconnectMessenger();                                     // UDPLan tick
    void closeMessengerSocket();
    void refreshRights();                                          // rights refresh
    void OfflineRechten();                                         // online state of the actions

    QString m_programFolder;
    QStringList m_arguments;
    bool m_shown = false;
    bool m_closing = false;
    std::unique_ptr<IdleWatcher> m_idle;
    QList<QWidget *> m_panels;
    std::unique_ptr<DailyLog> m_dailyLog;
    std::unique_ptr<ExceptionHandler> m_exceptionHandler;
    std::unique_ptr<PopupNotifier> m_popup;
    SoundPlayer *m_sound = nullptr;
    Speaker *m_speaker = nullptr;
    std::unique_ptr<intake::GeoServices> m_geo;
    platform::Db *m_geoDb = nullptr;
};

} // namespace shell

extern shell::THoofdscherm *Hoofdscherm;
