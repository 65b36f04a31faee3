#include "frmHoofdscherm.h"

#include "datamodule.h"
#include "frmEersteStart.h"
#include "frmInstellingen.h"
#include "frmSplash.h"
#include "housekeeping.h"
#include "login.h"
#include "rights.h"
#include "frmStatusGebruikers.h"
#include "programfolder.h"

#include <platform/log.h>
#include <platform/messages.h>
#include <platform/procedures.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

shell::THoofdscherm *Hoofdscherm = nullptr;

namespace shell {

namespace {

constexpr int kPanelCount = 22;
constexpr int kPanelHint = 0, kPanelOnline = 6, kPanelIdle = 11, kPanelDownload = 13, kPanelMemory = 16,
              kPanelPageFile = 17;

// The lookup dialog "Selecteer bedrijf" over the given companies.
std::optional<qint64> lookupCompany(QWidget *parent, const QList<CompanyRow> &rows)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Selecteer bedrijf"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *list = new QListWidget(&dialog);
    for (const CompanyRow &r : rows) {
        auto *item = new QListWidgetItem(r.bdr_bedrijfsnaam, list);
        item->setData(Qt::UserRole, r.bdr_id);
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    return list->currentItem()->data(Qt::UserRole).toLongLong();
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
    FormCreate();
    Gebruikersrechtencontrole.start();
}

THoofdscherm::~THoofdscherm()
{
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
    Beheer = menuBar()->addMenu(QStringLiteral("Beheer"));
    Beheer->setObjectName(QStringLiteral("Beheer"));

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
    } catch (const std::exception &e) {
        handleException(QStringLiteral("Starten hoofdscherm"), e);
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
        playSound(QStringLiteral("SIGNON"));
    } catch (const std::exception &e) {
        handleException(QStringLiteral("Tonen hoofdscherm"), e);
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
            return chosen;
        }
    }
    return std::nullopt;
}

int THoofdscherm::SelecteerStandaardBedrijf()
{
    try {
        selectCompany(activeCompanies(DM->ADO()));
    } catch (const std::exception &e) {
        handleException(QStringLiteral("Selecteer bedrijf"), e);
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
        showPopup(QStringLiteral("Kavri Zorvan netwerkdiensten"), errorText);
}

void THoofdscherm::actInstellingenExecute()
{
    if (Gebruiker.Groep == 100 || !FInstellingen)
        return;
    FInstellingen->exec();
}

void THoofdscherm::actSluitenExecute() { close(); }

// ---- timers ------------------------------------------------------------------------------

void THoofdscherm::FirsttimeTimer()
{
    if (geenprinter) {
        showPopup(QStringLiteral("Aandacht"), QStringLiteral("Er staat geen standaard printer ingesteld op deze computer"));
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
    } catch (const std::exception &e) {
        handleException(QStringLiteral("Sessieregistratie"), e);
    }
    SessieTimer.start();
}

void THoofdscherm::GebruikersrechtencontroleTimer()
{
    Gebruikersrechtencontrole.stop();
    try {
        if (Zorvan.Ingelogd)
            refreshRights();
    } catch (const std::exception &e) {
        handleException(QStringLiteral("Gebruikersrechten"), e);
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
    ZorvanStoppen = false;
    ZorvanStoppen = shutdownQuestion ? shutdownQuestion() : true;
    if (!ZorvanStoppen)
        return false;
    // Only now the session ends: a refused shutdown leaves the workstation registered.
    if (Zorvan.Ingelogd) {
        try {
            registerWorkstationSession(0);
        } catch (const std::exception &e) {
            handleException(QStringLiteral("Afmelden werkstation"), e);
        }
        try {
            writeStatusMessage(4001, Gebruiker.Gebruikersnaam + QStringLiteral(" heeft zich afgemeld"));
        } catch (const std::exception &e) {
            handleException(QStringLiteral("Statusmelding"), e);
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
        } catch (const std::exception &e) {
            handleException(QStringLiteral("Sluiten database"), e);
        }
    }
    if (FInstellingen)
        FInstellingen->saveAtProgramEnd();
    return true;
}

// ---- calls into other parts of the program ---------------------------------------------

void THoofdscherm::writeDailyLog(const QString &line) { platform::logLine(line); }

void THoofdscherm::handleException(const QString &where, const std::exception &error)
{
    platform::logLine(where + QStringLiteral(": ") + QString::fromUtf8(error.what()));
}

void THoofdscherm::writeStatusMessage(int code, const QString &text)
{
    platform::logLine(QStringLiteral("Statusmelding %1: %2").arg(code).arg(text));
}

void THoofdscherm::appendScreenLog(const QString &line) { platform::logLine(line); }

void THoofdscherm::showPopup(const QString &caption, const QString &text)
{
    platform::logLine(caption + QStringLiteral(": ") + text);
}

void THoofdscherm::showAlert(const QString &text) { platform::logLine(text); }

void THoofdscherm::playSound(const QString &name) { platform::logLine(QStringLiteral("Geluid: ") + name); }

void THoofdscherm::startLogIn() { actInloggenExecute(); }

void THoofdscherm::actInloggenExecute()
{
    if (!DM || !DM->connected())
        return;
    try {
        logIn(*this, DM->ADO());
    } catch (const std::exception &e) {
        handleException(QStringLiteral("Inloggen"), e);
    }
}

void THoofdscherm::actUitloggenExecute()
{
    if (!DM || !DM->connected())
        return;
    try {
        logOut(*this, DM->ADO(), [this] { closeOtherForms(); });
    } catch (const std::exception &e) {
        handleException(QStringLiteral("Uitloggen"), e);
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

} // namespace shell
