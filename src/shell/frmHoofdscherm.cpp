#include "frmHoofdscherm.h"
#include "formkit.h"

#include "activitylog.h"
#include "dailylog.h"
#include "datamodule.h"
#include "errorhandler.h"
#include "frmEersteStart.h"
#include "frmInstellingen.h"
#include "frmSplash.h"
#include "housekeeping.h"
#include "login.h"
#include "notifications.h"
#include "rights.h"
#include "frmStatusGebruikers.h"
#include "programfolder.h"
#include "services.h"

#include <softphone/services.h>

#include <platform/log.h>
#include <platform/messages.h>
#include <platform/procedures.h>
#include <platform/report/preview.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

shell::THoofdscherm *Hoofdscherm = nullptr;

namespace shell {

namespace {

constexpr int kPanelCount = 22;
constexpr int kPanelHint = 0, kPanelOnline = 6, kPanelIdle = 11, kPanelDownload = 13, kPanelMemory = 16,
              kPanelPageFile = 17, kPanelDistance = 19;

// The lookup dialog "Selecteer bedrijf" over the given companies.
std::optional<qint64> lookupCompany(QWidget *parent, const QList<CompanyRow> &rows)
{
    QList<QPair<QString, QVariantMap>> items;
    for (const CompanyRow &r : rows)
        items.append({r.bdr_bedrijfsnaam, {{QStringLiteral("bdr_id"), r.bdr_id}}});
    const QVariantMap chosen = pickFromList(parent, QStringLiteral("Selecteer bedrijf"), items);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.value(QStringLiteral("bdr_id")).toLongLong();
}

} // namespace

THoofdscherm::THoofdscherm(const StartOptions &options, QWidget *parent)
    : QMainWindow(parent), m_programFolder(options.programFolder), m_arguments(options.arguments)
{
    Hoofdscherm = this;
    setObjectName(QStringLiteral("Hoofdscherm"));
    resize(1200, 800);
    // The splash stays on top: it goes before a dialog of the start could hide behind it.
    companyLookup = [this](const QList<CompanyRow> &rows) {
        hideSplash();
        return lookupCompany(this, rows);
    };
    firstStartPrompt = [this] {
        hideSplash();
        return askFirstStart(this);
    };
    shutdownQuestion = [this] {
        return platform::showMessage(this, {platform::MessageKind::Question,
                                            QStringLiteral(" Afsluiten Kavri Zorvan\u00ae Business Suite"),
                                            QStringLiteral("Wenst u de software af te sluiten?"),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes})
            == QMessageBox::Yes;
    };

    Firsttime.setInterval(2000);
    Firsttime.setSingleShot(true);
    General.setInterval(1000);
    UDPLan.setInterval(30000);
    SessieTimer.setInterval(60000);
    Gebruikersrechtencontrole.setInterval(900000);
    connect(&Firsttime, &QTimer::timeout, this, &THoofdscherm::FirsttimeTimer);
    connect(&General, &QTimer::timeout, this, &THoofdscherm::GeneralTimer);
    connect(&UDPLan, &QTimer::timeout, this, &THoofdscherm::reconnectMessenger);
    connect(&SessieTimer, &QTimer::timeout, this, &THoofdscherm::SessieTimerTimer);
    connect(&Gebruikersrechtencontrole, &QTimer::timeout, this, &THoofdscherm::GebruikersrechtencontroleTimer);

    m_idle = std::make_unique<IdleWatcher>();
    buildWindow();
    buildServices();
    FormCreate();
    Gebruikersrechtencontrole.start();
}

THoofdscherm::~THoofdscherm()
{
    m_geo.reset();
    m_exceptionHandler.reset();
    m_dailyLog.reset();
    if (Hoofdscherm == this)
        Hoofdscherm = nullptr;
}

void THoofdscherm::buildWindow()
{
    Docking = new QTabWidget(this);
    Docking->setObjectName(QStringLiteral("Docking"));
    Docking->setDocumentMode(true);
    Docking->setTabsClosable(false);
    setCentralWidget(Docking);

    QMenu *systeem = menuBar()->addMenu(QStringLiteral("&Systeem"));
    actInloggen = systeem->addAction(QStringLiteral("Inloggen"));
    actInloggen->setObjectName(QStringLiteral("actInloggen"));
    actInloggen->setToolTip(QStringLiteral("Inloggen als nieuwe gebruiker"));
    actUitloggen = systeem->addAction(QStringLiteral("Uitloggen"));
    actUitloggen->setObjectName(QStringLiteral("actUitloggen"));
    actUitloggen->setToolTip(QStringLiteral("Uitloggen gebruiker"));
    actUitloggen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    actUitloggen->setVisible(false);
    actGebruikers = systeem->addAction(QStringLiteral("Gebruikers"));
    actGebruikers->setObjectName(QStringLiteral("actGebruikers"));
    actInstellingen = systeem->addAction(QStringLiteral("Instellingen"));
    actInstellingen->setObjectName(QStringLiteral("actInstellingen"));
    actPrinterInstellingen = systeem->addAction(QStringLiteral("Printer instellingen"));
    actPrinterInstellingen->setObjectName(QStringLiteral("actPrinterInstellingen"));
    actPopUp = systeem->addAction(QStringLiteral("Netwerkberichten"));
    actPopUp->setObjectName(QStringLiteral("actPopUp"));
    actPopUp->setCheckable(true);
    actPopUp->setChecked(true);
    systeem->addSeparator();
    actSluiten = systeem->addAction(QStringLiteral("Afsluiten"));
    actSluiten->setObjectName(QStringLiteral("actSluiten"));
    connect(actInloggen, &QAction::triggered, this, &THoofdscherm::startLogIn);
    connect(actUitloggen, &QAction::triggered, this, &THoofdscherm::actUitloggenExecute);
    connect(actGebruikers, &QAction::triggered, this, &THoofdscherm::actGebruikersExecute);
    addToActMenus(ActMenus, actInloggen, QStringLiteral("Beveiliging"));
    addToActMenus(ActMenus, actUitloggen, QStringLiteral("Beveiliging"));
    addToActMenus(ActMenus, actGebruikers, QStringLiteral("Beveiliging"));
    connect(actInstellingen, &QAction::triggered, this, &THoofdscherm::actInstellingenExecute);
    connect(actSluiten, &QAction::triggered, this, &THoofdscherm::actSluitenExecute);
    connect(actPrinterInstellingen, &QAction::triggered, this, &THoofdscherm::actPrinterInstellingenExecute);
    Beheer = menuBar()->addMenu(QStringLiteral("Beheer"));
    Beheer->setObjectName(QStringLiteral("Beheer"));
    buildCompanyActions(systeem);
    Rapporten = createReportsMenu(this);
    menuBar()->addMenu(Rapporten);
    actRapportAfdrukken = new QAction(QStringLiteral("Afdrukken"), this);
    actRapportAfdrukken->setObjectName(QStringLiteral("actRapportAfdrukken"));
    actRapportAfdrukken->setStatusTip(QStringLiteral("Afdrukken van een standaard rapport"));
    connect(actRapportAfdrukken, &QAction::triggered, this, &THoofdscherm::actRapportAfdrukkenExecute);
    Rapporten->addAction(actRapportAfdrukken);

    // The on-screen log: newest line first.
    auto *logDock = new QDockWidget(QStringLiteral("Logboek"), this);
    logDock->setObjectName(QStringLiteral("Logboek"));
    myLog = new QPlainTextEdit(logDock);
    myLog->setObjectName(QStringLiteral("myLog"));
    myLog->setReadOnly(true);
    logDock->setWidget(myLog);
    addDockWidget(Qt::BottomDockWidgetArea, logDock);
    ZorvanPopUpBox = new PopupBox(this);

    // The softphone account in use; its panel shows them, the password never in the clear.
    auto *account = new QWidget(this);
    account->setObjectName(QStringLiteral("softphoneAccount"));
    account->hide();
    const auto edit = [account](const char *name) {
        auto *e = new QLineEdit(account);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    STUNEditText = edit("STUNEditText");
    ProxyEditText = edit("ProxyEditText");
    ServerEditText = edit("ServerEditText");
    UserEditText = edit("UserEditText");
    PasswordEditText = edit("PasswordEditText");
    PasswordEditText->setEchoMode(QLineEdit::Password);

    for (int i = 0; i < kPanelCount; ++i) {
        QWidget *panel = nullptr;
        if (i == kPanelDownload || i == kPanelMemory || i == kPanelPageFile) {
            auto *bar = new QProgressBar(this);
            bar->setMaximumWidth(120);
            bar->setValue(0);
            panel = bar;
        } else {
            auto *label = new QLabel(this);
            if (i == kPanelIdle)
                label->setProperty("image", 0);
            panel = label;
        }
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        statusBar()->addWidget(panel, i == kPanelHint ? 1 : 0);
        m_panels.append(panel);
    }
}

QWidget *THoofdscherm::statusPanel(int index) const { return m_panels.value(index); }

void THoofdscherm::FormCreate()
{
    Zorvan = ZorvanInit(Zorvan);
    Gebruiker = GebruikerInit(Gebruiker);
    Zorvan.Online = true;
    Zorvan.YOSID = QStringLiteral("FFFFFFFFFF");
    Zorvan.Bedrijf = 0;
    StandaardBedrijf = 0;
    try {
        QDir::setCurrent(m_programFolder);
        if (!m_arguments.isEmpty() && m_arguments.first() == QLatin1String("OFFLINE"))
            Zorvan.Online = false;
        createWorkingFolders(m_programFolder);
        const QDir root(m_programFolder);
        V2MessengerIni = root.filePath(QStringLiteral("Gebruikers/V2Messenger.ini"));
        V2WaarschuwingenIni = root.filePath(QStringLiteral("Gebruikers/V2Waarschuwingen.ini"));
        ZorvanLogboek = dailyLogPath(m_programFolder, today());
        ZorvanExport = root.filePath(QStringLiteral("Export"));
        ZorvanLogboeken = root.filePath(QStringLiteral("Logboeken"));
        ZorvanRapporten = root.filePath(QStringLiteral("Rapporten"));
        ZorvanImport = root.filePath(QStringLiteral("Import"));
        ZorvanMacros = root.filePath(QStringLiteral("Macros"));
        ZorvanQueries = root.filePath(QStringLiteral("QDF"));
    } catch (...) {
        shell::handleException(this);
    }
    Beheer->menuAction()->setVisible(false);
    Uitschakelen();
}

void THoofdscherm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void THoofdscherm::FormShow()
{
    try {
        const WorkstationSettings *s = FInstellingen ? &FInstellingen->settings() : nullptr;
        if (s)
            ISOland = s->number(QStringLiteral("Standaardland")) == 1 ? QStringLiteral("BE") : QStringLiteral("NL");
        qobject_cast<QLabel *>(statusPanel(kPanelHint))->clear();
        softwareVersie = QCoreApplication::applicationVersion();
        setWindowTitle(QStringLiteral("Kavri Zorvan Business Suite - v") + softwareVersie
                       + servicePackSuffix(m_programFolder));
        OfflineRechten();
        if (s && s->isOn(QStringLiteral("P_AUTOMAAT")) && DM && !DM->connected()) {
            QApplication::processEvents();
            try {
                DM->connectDatabase();
            } catch (const std::exception &) {
                // retried by the first-time tick and the heartbeat
            }
        }
        Firsttime.start();
        KavriPlay(QStringLiteral("SIGNON"));
        softphoneStart();
    } catch (...) {
        shell::handleException(this);
    }
}

bool THoofdscherm::SplashUpdate(const QString &) { return true; }

qint64 THoofdscherm::SecondsIdle() const { return m_idle->secondsIdle(); }

bool THoofdscherm::MaakDatabaseKoppeling()
{
    SplashUpdate(QStringLiteral("Verbinding maken met SQL database"));
    QApplication::processEvents();
    if (FInstellingen)
        FInstellingen->VerbindingMakenClick();
    return DM && DM->connected();
}

void THoofdscherm::setConnectedCompany(const CompanyRow &row)
{
    Zorvan.Bedrijf = int(row.bdr_id);
    StandaardBedrijf = int(row.bdr_id);
    Zorvan.YOSID = row.bdr_yosid;
    RapportenMenu();
}

void THoofdscherm::applySelectedCompany(const CompanyRow &r)
{
    StandaardBedrijf = int(r.bdr_id);
    licCompany = r.bdr_bedrijfsnaam;
    AantalVervaldagen = r.bdr_vervaldagen;
    isMailserverdienst = r.bdr_mailserver == 1;
    email_postmaster = r.bdr_postmaster;
    email_postnaam = r.bdr_bedrijfsnaam;
    email_postmaster2 = r.bdr_postmaster1;
    email_postnaam2 = r.bdr_bedrijfsnaam1;
    email_smtp_wachtwoord = r.bdr_smtp_web_paswoord;
    email_smtp_inlognaam = r.bdr_smtp_web_inlognaam;
    email_smtp_poort = r.bdr_smtp_web_poort;
    email_smtp_server = r.bdr_smtp_server;
    email_tls = r.bdr_tls == 1;
    email_smtp_wachtwoord2 = r.bdr_smtp_web_paswoord1;
    email_smtp_inlognaam2 = r.bdr_smtp_web_inlognaam1;
    email_smtp_poort2 = r.bdr_smtp_web_poort1;
    email_smtp_server2 = r.bdr_smtp_server1;
    email_tls2 = r.bdr_tls1 == 1;
    email_smtp_inloggen = r.bdr_smtp_inloggen != 0;
    email_smtp_inloggen2 = r.bdr_smtp_inloggen1 != 0;
    facVervaldagen = r.bdr_vervaldagen;
}

std::optional<qint64> THoofdscherm::selectCompany(const QList<CompanyRow> &rows)
{
    const std::optional<qint64> chosen = companyLookup ? companyLookup(rows) : std::nullopt;
    if (!chosen)
        return std::nullopt;
    for (const CompanyRow &r : rows) {
        if (r.bdr_id == *chosen) {
            closeOtherForms();
            applySelectedCompany(r);
            RapportenMenu();
            return chosen;
        }
    }
    return std::nullopt;
}

int THoofdscherm::SelecteerStandaardBedrijf()
{
    try {
        selectCompany(activeCompanies(DM->ADO()));
    } catch (...) {
        shell::handleException(this);
    }
    return StandaardBedrijf;
}

void THoofdscherm::gtFileDownload1DownloadBegin()
{
    qobject_cast<QProgressBar *>(statusPanel(kPanelDownload))->setValue(0);
}

void THoofdscherm::gtFileDownload1DownloadProgress(qint64 received, qint64 total)
{
    auto *bar = qobject_cast<QProgressBar *>(statusPanel(kPanelDownload));
    // Percent of the whole, so files above 2 GB fit the bar as well.
    bar->setMaximum(100);
    bar->setValue(total > 0 ? int(qBound(qint64(0), received * 100 / total, qint64(100))) : 0);
}

void THoofdscherm::gtFileDownload1DownloadComplete()
{
    qobject_cast<QProgressBar *>(statusPanel(kPanelDownload))->setValue(0);
}

void THoofdscherm::gtFileDownload1DownloadError()
{
    platform::warning(this, QStringLiteral("Er is een probleem opgetreden tijdens het downloaden"));
    qobject_cast<QProgressBar *>(statusPanel(kPanelDownload))->setValue(0);
}

void THoofdscherm::WebPost1Error(const QString &errorText, int)
{
    if (FInstellingen && FInstellingen->settings().isOn(QStringLiteral("P_POPUP")))
        ZorvanPOPUP(QStringLiteral("Kavri Zorvan netwerkdiensten"), errorText);
}

void THoofdscherm::actInstellingenExecute()
{
    if (Gebruiker.Groep == 100 || !FInstellingen)
        return;
    FInstellingen->exec();
}

void THoofdscherm::actSluitenExecute() { close(); }

void THoofdscherm::actPrinterInstellingenExecute()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Printer instellingen"));
    if (dialog.exec() == QDialog::Accepted)
        platform::report::setCurrentPrinter(printer.printerName());
}

// ---- timers ------------------------------------------------------------------------------

void THoofdscherm::FirsttimeTimer()
{
    if (geenprinter) {
        ZorvanPOPUP(QStringLiteral("Aandacht"), QStringLiteral("Er staat geen standaard printer ingesteld op deze computer"));
        geenprinter = false;
    }
    SessieTimer.start();
    Firsttime.stop();
    SplashUpdate(QStringLiteral("Laden helpdesk instellingen"));
    SplashUpdate(QStringLiteral("Laden netwerk instellingen"));
    SplashUpdate(QStringLiteral("Inschakelen TNCP protocol"));
    auto *online = qobject_cast<QLabel *>(statusPanel(kPanelOnline));
    if (Zorvan.Online) {
        online->setText(QStringLiteral("ONLINE"));
        UDPLan.start();
    } else {
        online->setText(QStringLiteral("OFFLINE"));
    }
    const WorkstationSettings *s = FInstellingen ? &FInstellingen->settings() : nullptr;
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
    if (Zorvan.Ingelogd)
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
    ZorvanLogboek = dailyLogPath(m_programFolder, today());
    m_dailyLog->refresh();
    const WorkstationSettings *s = FInstellingen ? &FInstellingen->settings() : nullptr;
    if (s && s->isOn(QStringLiteral("P_AUTOMAAT")) && DM && !DM->connected()) {
        QApplication::processEvents();
        try {
            DM->connectDatabase();
        } catch (const std::exception &) {
            // tried again on the next tick
        }
    }
}

void THoofdscherm::SessieTimerTimer()
{
    SessieTimer.stop();
    try {
        if (Zorvan.Ingelogd)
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
        if (Zorvan.Ingelogd)
            refreshRights();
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

void THoofdscherm::closeOtherForms()
{
    // Docked module forms live in the docking station, not as windows of their own.
    for (int i = Docking->count() - 1; i >= 0; --i)
        if (QWidget *page = Docking->widget(i))
            page->close();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget *w = *it;
        if (w == this || !w->isVisible())
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isModal())
            dialog->reject();
        else
            w->close();
    }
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
    if (Zorvan.Ingelogd) {
        try {
            registerWorkstationSession(0);
        } catch (...) {
            shell::handleException(this);
        }
        try {
            StatusMeldingen(status::LoggedOut, status::loggedOut(Gebruiker.Gebruikersnaam));
        } catch (...) {
            shell::handleException(this);
        }
        actInloggen->setVisible(true);
        actGebruikers->setVisible(true);
        actUitloggen->setVisible(false);
        Gebruiker.Actief = false;
        Zorvan.Ingelogd = false;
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

void THoofdscherm::showAlert(const QString &text) { platform::logLine(text); }

void THoofdscherm::startLogIn() { actInloggenExecute(); }

void THoofdscherm::actInloggenExecute()
{
    if (!DM || !DM->connected())
        return;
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
    if (!Zorvan.Ingelogd)
        actInloggenExecute();
    return Zorvan.Ingelogd;
}

void THoofdscherm::actGebruikersExecute()
{
    if (!DM || !DM->connected())
        return;
    TFStatusGebruikers form(DM->ADO(), this);
    form.exec();
}

void THoofdscherm::registerWorkstationSession(int status)
{
    const QString procedure = QStringLiteral("PortaalInloggenComputer");
    if (!DM || !DM->connected())
        return;
    platform::callProcedure(DM->ADO(), procedure,
                            {{QStringLiteral("gebruiker"), Gebruiker.Gebruiker},
                             {QStringLiteral("status"), status},
                             {QStringLiteral("computer"), computerName()}});
}

void THoofdscherm::reconnectMessenger() { platform::logLine(QStringLiteral("Messenger: opnieuw verbinden")); }

void THoofdscherm::closeMessengerSocket() { platform::logLine(QStringLiteral("Messenger: verbinding gesloten")); }

void THoofdscherm::refreshRights()
{
    if (!DM || !DM->connected())
        return;
    if (!applyUserRights(*this, DM->ADO()))
        actUitloggenExecute();
}

void THoofdscherm::Uitschakelen() { switchModuleMenus(*this, false); }

void THoofdscherm::OfflineRechten() { shell::OfflineRechten(this, Zorvan.Online); }


// ---- daily log, exception handler, activity logs and notifications -----------------------

namespace {

const WorkstationSettings *workstationSettings() { return FInstellingen ? &FInstellingen->settings() : nullptr; }

bool settingOn(const QString &name, bool whenAbsent)
{
    const WorkstationSettings *s = workstationSettings();
    return s ? s->isOn(name) : whenAbsent;
}

} // namespace

void THoofdscherm::buildServices()
{
    m_dailyLog = std::make_unique<DailyLog>(m_programFolder, [this] { return Gebruiker.Gebruiker; });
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
            p.actPopUp = actPopUp->isChecked();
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
    hooks.closeConnection = [] {
        if (DM)
            DM->closeDatabase();
    };
    hooks.openConnection = [] {
        if (!DM)
            throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("Geen databaseverbinding"));
        DM->connectDatabase();
        if (!DM->connected())
            throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("Geen databaseverbinding"));
    };
    hooks.logOut = [this] {
        Zorvan.Ingelogd = false;
        actUitloggen->trigger();
    };
    hooks.Berichtmaken = [this](int status, int type, const QString &tekst) { Berichtmaken(status, type, tekst); };
    hooks.userName = [this] { return Gebruiker.Gebruikersnaam; };
    hooks.soapServiceAddress = [] {
        const WorkstationSettings *s = workstationSettings();
        return s ? s->text(QStringLiteral("SoapAdres")) : QString();
    };
    hooks.stuurEmail = [] { return settingOn(QStringLiteral("StuurEmail"), true); };
    m_exceptionHandler = std::make_unique<ExceptionHandler>(std::move(hooks));
    m_exceptionHandler->installAsApplicationHandler();
}

bool THoofdscherm::Loggen(const QString &tekst) { return m_dailyLog->Loggen(tekst); }

bool THoofdscherm::LogTransactie(int ritstaat, int rit, int wagen, int chauffeur, int code, const QString &opmerking)
{
    if (!DM || !DM->connected())
        return false;
    return shell::LogTransactie(DM->ADO(), Gebruiker.Gebruiker, ritstaat, rit, wagen, chauffeur, code, opmerking, this);
}

bool THoofdscherm::Berichtmaken(int Status, int BerichtType, const QString &Tekst)
{
    if (!DM || !DM->connected())
        return false;
    return shell::Berichtmaken(DM->ADO(), Zorvan.Bedrijf, Status, BerichtType, Tekst, this);
}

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

ReportContext THoofdscherm::reportContext()
{
    ReportContext c;
    c.db = DM && DM->connected() ? &DM->ADO() : nullptr;
    c.programFolder = m_programFolder;
    c.StandaardBedrijf = StandaardBedrijf;
    c.fields = static_cast<const ReportFields &>(*this);
    if (const WorkstationSettings *s = workstationSettings()) {
        c.PDFFacturen = s->text(QStringLiteral("PDFFacturen"));
        c.PDFOrders = s->text(QStringLiteral("PDFOrders"));
        c.PDFOffertes = s->text(QStringLiteral("PDFOffertes"));
        c.PDFTaxibonnen = s->text(QStringLiteral("PDFTaxibonnen"));
    }
    c.parent = this;
    return c;
}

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

// ---- distances and geocoding ---------------------------------------------------------------

namespace {

// The company's map settings. The constants table comes with the company settings; while
// a database lacks it (or the company's row), the geo services work with neutral values.
struct CompanyMapConstants {
    double con_cor_perc_km = 0;
    double con_cor_perc_minuten = 0;
    int con_google_bing = 0;
    QString con_bing_key;
};

CompanyMapConstants companyMapConstants(platform::Db &db, int company)
{
    CompanyMapConstants c;
    if (!db.tableExists(QStringLiteral("constanten")))
        return c;
    QSqlQuery q = db.exec(QStringLiteral("select con_cor_perc_km, con_cor_perc_minuten, con_google_bing, con_bing_key"
                                         " from constanten where con_bdr_id = :Bedrijf"),
                          {{QStringLiteral(":Bedrijf"), company}});
    if (q.next()) {
        c.con_cor_perc_km = q.value(0).toDouble();
        c.con_cor_perc_minuten = q.value(1).toDouble();
        c.con_google_bing = q.value(2).toInt();
        c.con_bing_key = q.value(3).toString();
    }
    return c;
}

} // namespace

intake::GeoSettings THoofdscherm::geoSettings()
{
    intake::GeoSettings g;
    g.StandaardBedrijf = StandaardBedrijf;
    g.Online = Zorvan.Online;
    if (DM && DM->connected()) {
        const CompanyMapConstants c = companyMapConstants(DM->ADO(), StandaardBedrijf);
        g.cor_afstand = c.con_cor_perc_km;
        g.cor_tijd = c.con_cor_perc_minuten;
        g.isBing = c.con_google_bing == 1;
        g.isZeruRurere = c.con_google_bing == 2;
        g.bingmapsKey = c.con_bing_key;
    }
    g.ShortGPS = ShortGPS;
    g.P_POPUP = settingOn(QStringLiteral("P_POPUP"), true);
    if (const WorkstationSettings *s = workstationSettings()) {
        g.googleMapsAdres = s->text(QStringLiteral("googleMapsAdres"));
        g.bingMapsAdres = s->text(QStringLiteral("bingMapsAdres"));
        g.oudeGeocoderSleutel = s->text(QStringLiteral("oudeGeocoderSleutel"));
    }
    return g;
}

intake::GeoServices &THoofdscherm::geo()
{
    platform::Db *db = DM ? &DM->ADO() : nullptr;
    if (!db)
        throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("Geen databaseverbinding"));
    // A reconnect makes a new connection object: the services follow it.
    if (!m_geo || m_geoDb != db) {
        intake::GeoHooks hooks;
        hooks.parent = this;
        hooks.popup = [this](const QString &kop, const QString &bericht) { ZorvanPOPUP(kop, bericht); };
        hooks.logboek = [this](const QString &regel) { InvoegenLogboek(regel); };
        hooks.activity = [this](bool animated, int imageIndex) {
            QWidget *panel = statusPanel(kPanelDistance);
            panel->setProperty("animated", animated);
            panel->setProperty("image", imageIndex);
        };
        m_geo = std::make_unique<intake::GeoServices>(*db, geoSettings(), std::move(hooks));
        m_geoDb = db;
    } else {
        m_geo->settings() = geoSettings();
    }
    return *m_geo;
}

intake::ZorvanAfstandVia THoofdscherm::AfstandsberekeningVia(const intake::ZorvanAfstandVia &myrecord, bool GPS)
{
    return geo().AfstandsberekeningVia(myrecord, GPS);
}

intake::myKilometers THoofdscherm::OpvragenAfstand(const QString &Van, const QString &Naar)
{
    return geo().OpvragenAfstand(Van, Naar);
}

intake::ZorvanAfstandVia THoofdscherm::EasyCalculatorDistance(const intake::ZorvanAfstandVia &myrecord)
{
    return geo().EasyCalculatorDistance(myrecord);
}

intake::myKilometers THoofdscherm::ZoekKilometers(const QString &zoeksleutel)
{
    return geo().ZoekKilometers(zoeksleutel);
}

intake::myKilometers THoofdscherm::ZoekGPSKilometers(const intake::ZorvanAfstandVia &myRecord)
{
    return geo().ZoekGPSKilometers(myRecord);
}

bool THoofdscherm::ZoekKilometersInvoegen(const intake::myKilometers &zoeksleutel)
{
    return geo().ZoekKilometersInvoegen(zoeksleutel);
}

intake::myLatLong THoofdscherm::OpvragenLatLong(const QString &Van) { return geo().OpvragenLatLong(Van); }

intake::myLatLong THoofdscherm::OpvragenLatLongBing(const QString &Straat, const QString &postcode,
                                                    const QString &stad, const QString &land)
{
    return geo().OpvragenLatLongBing(Straat, postcode, stad, land);
}

void THoofdscherm::BtnZeruRurereClick() { geo().BtnZeruRurereClick(); }

// ---- softphone account -----------------------------------------------------------------------

void THoofdscherm::softphoneStart()
{
    softphone::SoftphoneSettings ini(softphone::SoftphoneSettings::pathIn(m_programFolder));
    PhoneNumber = ini.phone(PhoneNumber);
    SipLocalPort = ini.localPort(SipLocalPort);
    if (FInstellingen)
        FInstellingen->fillAudioDevices();
    LoadAccountInfo();
    if (!ServerEditText->text().isEmpty() && !UserEditText->text().isEmpty() && FInstellingen)
        FInstellingen->OnlineMenuClick();
}

void THoofdscherm::softphoneEnd()
{
    try {
        softphone::SoftphoneSettings ini(softphone::SoftphoneSettings::pathIn(m_programFolder));
        ini.setPhone(PhoneNumber);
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
        const softphone::SoftphoneSettings ini(softphone::SoftphoneSettings::pathIn(m_programFolder));
        const softphone::SipAccountSettings active = ini.activeAccount();
        STUNEditText->setText(active.STUN);
        ProxyEditText->setText(active.Proxy);
        ServerEditText->setText(active.Server);
        UserEditText->setText(active.User);
        PasswordEditText->setText(active.Password);
        if (!FInstellingen)
            return;
        FInstellingen->AccountList->clear();
        if (!active.Server.isEmpty())
            FInstellingen->addAccountRow(active.Server, active.User);
        for (const softphone::SipAccountSettings &a : ini.storedAccounts()) {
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
    softphone::SoftphoneSettings ini(softphone::SoftphoneSettings::pathIn(m_programFolder));
    softphone::SipAccountSettings active;
    active.STUN = STUNEditText->text();
    active.Server = ServerEditText->text();
    active.Proxy = ProxyEditText->text();
    active.User = UserEditText->text();
    active.Password = PasswordEditText->text();
    ini.setActiveAccount(active);
    if (FInstellingen)
        ini.setAudio(FInstellingen->waveInDevice->currentText(), FInstellingen->waveOutDevice->currentText(),
                     FInstellingen->waveRingDevice->currentText());
    if (!ini.save())
        Loggen(QStringLiteral("Softphone instellingen konden niet worden bewaard: ") + ini.path());
}

} // namespace shell

namespace shell {

ReportContext currentReportContext() { return Hoofdscherm ? Hoofdscherm->reportContext() : ReportContext{}; }

bool refreshReportsMenu() { return Hoofdscherm && Hoofdscherm->RapportenMenu(); }

} // namespace shell
