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
#include <platform/ui/screenfit.h>

#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/procedures.h>
#include <platform/report/frmPreview.h>
#include <platform/utils/checks.h>

#include <QAction>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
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
#include <QPointer>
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

shell::THoofdscherm *Hoofdscherm = nullptr;

// The layouts that come with the program live in a resource of this static library.
static void initReportResources()
{
    Q_INIT_RESOURCE(reports);
}

namespace shell {

namespace {

// The lookup dialog "Selecteer bedrijf" over the given companies.
std::optional<qint64> lookupCompany(QWidget *parent, const QList<CompanyRow> &rows)
{
    QList<QPair<QString, QVariantMap>> items;
    for (const CompanyRow &r : rows)
        items.append({r.bdr_bedrijfsnaam, {{QStringLiteral("bdr_id"), r.bdr_id}}});
    const QVariantMap chosen = platform::pickFromList(parent, QStringLiteral("Selecteer bedrijf"), items);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.value(QStringLiteral("bdr_id")).toLongLong();
}

} // namespace

platform::MessageRequest shutdownRequest()
{
    platform::MessageRequest r{platform::MessageKind::Question,
                               QStringLiteral(" Afsluiten Kavri Zorvan\u00ae Business Suite"),
                               QStringLiteral("Wenst u de software af te sluiten?"),
                               platform::Button::Yes | platform::Button::No, platform::Button::Yes};
    r.buttonTexts = {{platform::Button::Yes, QStringLiteral("Alle communicatie en software afsluiten")},
                     {platform::Button::No, QStringLiteral("Afbreken, software niet afsluiten")}};
    return r;
}

THoofdscherm::THoofdscherm(const StartOptions &options, QWidget *parent) : QMainWindow(parent)
{
    Hoofdscherm = this;
    session().setProgramFolder(options.programFolder, options.arguments);
    m_programFile = options.programFile.isEmpty() ? QCoreApplication::applicationFilePath() : options.programFile;
    setHost(this);
    setObjectName(QStringLiteral("Hoofdscherm"));
    // The splash stays on top: it goes before a dialog of the start could hide behind it.
    companyLookup = [this](const QList<CompanyRow> &rows) {
        hideSplash();
        return lookupCompany(this, rows);
    };
    firstStartPrompt = [this] {
        hideSplash();
        return shell::askFirstStart(this);
    };
    shutdownQuestion = [this] { return platform::showMessage(this, shutdownRequest()) == platform::Button::Yes; };
    decimalIsPoint = [] { return platform::DecimalIsPunt(); };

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
    connect(&session(), &Session::connectionChanged, this, [this](bool connected) {
        // Who closed the connection logged why: the attempts to open it again stay out of the log.
        if (!connected)
            m_serverAwayLogged = true;
        else {
            m_connectionLost = false;
            if (m_exceptionHandler)
                m_exceptionHandler->connectionBack();
        }
        showOnlineState();
    });
    buildWindow();
    // The whole screen, frame included, until the user's own layout is restored at log-in.
    platform::fitToScreen(this, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    buildServices();
    FormCreate();
    Gebruikersrechtencontrole.start();
}

THoofdscherm::~THoofdscherm()
{
    setHost(nullptr);
    m_exceptionHandler.reset();
    m_dailyLog.reset();
    if (Hoofdscherm == this)
        Hoofdscherm = nullptr;
}

namespace {
// The screen height below which the log starts beside the docked forms rather than under them.
constexpr int kRoomForBottomLog = 900;

// A docked form is the active window while it is the current page of the active main window.
// The window system tells the pages when the main window becomes active or stops being so
// (to the page that is visible); a change of page it does not see, so the station tells it:
// the page left is deactivated and the page chosen activated, as a window of its own would
// be. A form's set-up on becoming the active window so runs docked as it runs undocked.
void tellPagesWhenCurrent(QTabWidget *station)
{
    QObject::connect(station, &QTabWidget::currentChanged, station,
                     [station, was = QPointer<QWidget>()](int) mutable {
                         QWidget *now = station->currentWidget();
                         if (now == was)
                             return;
                         if (station->isActiveWindow()) {
                             // A page undocked meanwhile is a window of its own: the window system tells it.
                             if (was && station->indexOf(was) >= 0) {
                                 QEvent left(QEvent::WindowDeactivate);
                                 QCoreApplication::sendEvent(was, &left);
                             }
                             if (now) {
                                 QEvent chosen(QEvent::WindowActivate);
                                 QCoreApplication::sendEvent(now, &chosen);
                             }
                         }
                         was = now;
                     });
}
} // namespace

void THoofdscherm::buildWindow()
{
    Docking = new QTabWidget(this);
    Docking->setObjectName(QStringLiteral("Docking"));
    Docking->setDocumentMode(true);
    Docking->setTabsClosable(false);
    tellPagesWhenCurrent(Docking);
    setCentralWidget(Docking);
    // The last docked form gone, the side panels are as wide as before the first came.
    connect(
        Docking, &QTabWidget::currentChanged, this,
        [this] {
            if (Docking->count() > 0 || m_panelWidths.isEmpty())
                return;
            QList<QDockWidget *> docks;
            QList<int> widths;
            for (auto it = m_panelWidths.cbegin(); it != m_panelWidths.cend(); ++it)
                if (auto *dock = findChild<QDockWidget *>(it.key(), Qt::FindDirectChildrenOnly); dock && dock->isVisible()) {
                    docks << dock;
                    widths << it.value();
                }
            m_panelWidths.clear();
            resizeDocks(docks, widths, Qt::Horizontal);
        },
        Qt::QueuedConnection);

    Rapporten = createReportsMenu(this);
    Hoofdschermknoppenbalk = new QToolBar(QStringLiteral("Hoofdschermknoppenbalk"), this);
    Hoofdschermknoppenbalk->setObjectName(QStringLiteral("Hoofdschermknoppenbalk"));
    addToolBar(Hoofdschermknoppenbalk);
    QAction *portal = Hoofdschermknoppenbalk->addAction(QStringLiteral("Tivor+"));
    portal->setObjectName(QStringLiteral("BtnTivor"));
    portal->setToolTip(QStringLiteral("Inloggen Kavri Zorvan Tivor+ portaal"));
    connect(portal, &QAction::triggered, this, &THoofdscherm::PortaalClick);
    printLines = [](const QStringList &lines) { PrintTStrings(lines); };
    startProgram = [](const QString &program, const QStringList &args) {
        return QProcess::startDetached(program, args);
    };
    buildCommands();
    Hoofdschermknoppenbalk->setVisible(!Hoofdschermknoppenbalk->actions().isEmpty());

    // The on-screen log: newest line first.
    auto *logDock = new QDockWidget(QStringLiteral("Logboek"), this);
    logDock->setObjectName(QStringLiteral("Logboek"));
    auto *logPage = new QWidget(logDock);
    auto *logLayout = new QVBoxLayout(logPage);
    logLayout->setContentsMargins(0, 0, 0, 0);
    auto *logTools = new QToolBar(logPage);
    logTools->setObjectName(QStringLiteral("LogboekKnoppen"));
    const auto logButton = [this, logTools](const char *name, const QString &caption, const QString &hint,
                                            void (THoofdscherm::*handler)()) {
        QAction *a = logTools->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, handler);
    };
    logButton("BtnLogboekBekijken", QStringLiteral("Logboek bekijken"), QStringLiteral("Logboek bekijken"),
              &THoofdscherm::LogboekBekijkenClick);
    logButton("BtnWisBerichten", QStringLiteral("Wis berichten"), QStringLiteral("Wis berichten"),
              &THoofdscherm::WisBerichtenClick);
    logButton("BtnAfdrukkenLogboek", QStringLiteral("Afdrukken"), QStringLiteral("Afdrukken logboek"),
              &THoofdscherm::AfdrukkenLogboekClick);
    logLayout->addWidget(logTools);
    myLog = new QPlainTextEdit(logPage);
    myLog->setObjectName(QStringLiteral("myLog"));
    myLog->setReadOnly(true);
    logLayout->addWidget(myLog, 1);
    logDock->setWidget(logPage);
    // A few lines of the log; the docked forms take the rest. On a laptop's screen a log along
    // the bottom would leave a docked form's list a row or two: it starts in the side column,
    // under the panels, until the user puts it elsewhere (the layout is kept per user).
    if (platform::screenRoom(this).available.height() < kRoomForBottomLog) {
        addDockWidget(Qt::RightDockWidgetArea, logDock);
    } else {
        addDockWidget(Qt::BottomDockWidgetArea, logDock);
        resizeDocks({logDock}, {160}, Qt::Vertical);
    }
    ZorvanPopUpBox = new PopupBox(this);

    // The last message, along the bottom in the status bar's row: a bar of its own would take
    // the height a docked form needs on a small screen.
    LaatsteBericht = new QLabel(this);
    LaatsteBericht->setObjectName(QStringLiteral("LaatsteBericht"));
    QFont bold = LaatsteBericht->font();
    bold.setBold(true);
    LaatsteBericht->setFont(bold);
    LaatsteBericht->setTextFormat(Qt::PlainText);
    LaatsteBericht->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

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
        if (!statusPanelHelp(i).isEmpty() || i == kPanelHint)
            panel->installEventFilter(this);
        statusBar()->addWidget(panel, i == kPanelHint ? 1 : 0);
        m_panels.append(panel);
        if (i == kPanelHint)
            statusBar()->addWidget(LaatsteBericht, 3);
    }
}

QWidget *THoofdscherm::statusPanel(int index) const { return m_panels.value(index); }

QString statusPanelHelp(int panel)
{
    switch (panel) {
    case 9:
        return QStringLiteral("Wanneer deze led groen knippert is er communicatie met de RUD waargenomen op het Kavri"
                              " Zorvan netwerk.");
    case 10:
        return QStringLiteral("Wanneer deze led groen knippert is er communicatie met de TCP/IP diensten waargenomen op"
                              " het Kavri Zorvan netwerk.");
    case 11:
        return QStringLiteral("Wanneer deze led knippert zijn de controle systemen actief op Kavri Zorvan netwerk.");
    default:
        return {};
    }
}

QString portalAutoConnectAddress(const QString &base, const QString &yosid, const QString &login, int userId)
{
    QUrl url(base);
    QUrlQuery query;
    // Encoded, so a login name with "&" or "#" cannot change the other keys.
    query.addQueryItem(QStringLiteral("autoconnect"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("yos"), QString::fromLatin1(QUrl::toPercentEncoding(yosid)));
    query.addQueryItem(QStringLiteral("login"), QString::fromLatin1(QUrl::toPercentEncoding(login)));
    query.addQueryItem(QStringLiteral("id"), QString::number(userId));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

bool THoofdscherm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        if (const int panel = int(m_panels.indexOf(qobject_cast<QWidget *>(watched))); panel >= 0)
            statusPanelClicked(panel);
    // A double click on the hint panel opens the plug-in window.
    if (event->type() == QEvent::MouseButtonDblClick && m_panels.indexOf(qobject_cast<QWidget *>(watched)) == kPanelHint
        && commandRegistry().find(QStringLiteral("actKavriPlugin")))
        runCommand(QStringLiteral("actKavriPlugin"));
    return QMainWindow::eventFilter(watched, event);
}

void THoofdscherm::statusPanelClicked(int panel)
{
    const QString help = statusPanelHelp(panel);
    if (!help.isEmpty())
        platform::information(this, help);
}

void THoofdscherm::LogboekBekijkenClick()
{
    QFile file(ZorvanLogboek);
    if (ZorvanLogboek.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    myLog->setPlainText(QString::fromUtf8(file.readAll()));
}

void THoofdscherm::WisBerichtenClick() { myLog->clear(); }

void THoofdscherm::AfdrukkenLogboekClick()
{
    platform::MessageRequest ask{platform::MessageKind::Question, QStringLiteral("Afdrukken gegevens"),
                                 QStringLiteral("Wenst u het logboek af te drukken?"),
                                 platform::Button::Yes | platform::Button::No, platform::Button::No};
    if (platform::showMessage(this, ask) != platform::Button::Yes)
        return;
    try {
        printLines(myLog->toPlainText().split(QLatin1Char('\n')));
    } catch (...) {
        shell::handleException(this);
        return;
    }
    platform::information(this, QStringLiteral("Het logboek werd naar de printer verzonden"));
}

void THoofdscherm::PortaalClick()
{
    Session &s = session();
    if (!s.Zorvan.Online)
        return;
    const QString base = s.settings().text(QStringLiteral("PortaalAdres"));
    if (base.isEmpty()) {
        platform::information(this, QStringLiteral("Er is geen adres van het portaal ingesteld (PortaalAdres)"));
        return;
    }
    const QString address = portalAutoConnectAddress(base, s.Zorvan.YOSID, s.Gebruiker.Gebruikersnaam, s.Gebruiker.Gebruiker);
    const QString browser = s.settings().text(QStringLiteral("PortaalBrowser"));
    if (!startProgram(browser.isEmpty() ? QStringLiteral("firefox") : browser, {QStringLiteral("--kiosk"), address}))
        platform::warning(this, QStringLiteral("De browser kon niet worden gestart"), QStringLiteral("Foutmelding"));
}

namespace {
// Why the program folder cannot hold the database, the settings and the logs, empty when it
// can. Told at start: otherwise the program would stay unconnected with no word of why.
QString programFolderProblem(const QString &folder)
{
    QString why;
    if (!QFileInfo(folder).isDir()) {
        why = QStringLiteral("de map bestaat niet en kan niet worden aangemaakt");
    } else {
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".schrijftest-XXXXXX")));
        if (probe.open())
            return {};
        why = probe.errorString();
    }
    return QStringLiteral("In de programmamap %1 kan niet worden geschreven (%2). Het programma kan daar zijn database,"
                          " instellingen en logboeken niet bewaren en maakt geen verbinding. Kies een map waarin u mag"
                          " schrijven (bijvoorbeeld met de omgevingsvariabele ZORVAN_HOME) of pas de rechten van de map aan.")
        .arg(QDir::toNativeSeparators(folder), why);
}
} // namespace

void THoofdscherm::FormCreate()
{
    session().Zorvan = ZorvanInit(session().Zorvan);
    session().Gebruiker = GebruikerInit(session().Gebruiker);
    session().Zorvan.Online = true;
    session().Zorvan.YOSID = QStringLiteral("FFFFFFFFFF");
    session().Zorvan.Bedrijf = 0;
    session().setCompanyId(0);
    try {
        QDir::setCurrent(programFolder());
        if (!arguments().isEmpty() && arguments().first() == QLatin1String("OFFLINE"))
            session().Zorvan.Online = false;
        createWorkingFolders(programFolder());
        const QString unwritable = programFolderProblem(programFolder());
        if (!unwritable.isEmpty()) {
            hideSplash();
            platform::warning(this, unwritable, QStringLiteral("Programmamap"));
        }
        initReportResources();
        installShippedReports(programFolder(), QStringLiteral(":/rapporten"));
        const QDir root(programFolder());
        V2MessengerIni = root.filePath(QStringLiteral("Gebruikers/V2Messenger.ini"));
        V2WaarschuwingenIni = root.filePath(QStringLiteral("Gebruikers/V2Waarschuwingen.ini"));
        ZorvanLogboek = dailyLogPath(programFolder(), today());
        ZorvanExport = root.filePath(QStringLiteral("Export"));
        ZorvanLogboeken = root.filePath(QStringLiteral("Logboeken"));
        ZorvanRapporten = root.filePath(QStringLiteral("Rapporten"));
        ZorvanImport = root.filePath(QStringLiteral("Import"));
        ZorvanMacros = root.filePath(QStringLiteral("Macros"));
        ZorvanQueries = root.filePath(QStringLiteral("QDF"));
    } catch (...) {
        shell::handleException(this);
    }
    Uitschakelen();
}

bool THoofdscherm::noPrinter()
{
    // What the printing layer would raise on its first print.
    if (!geenprinter)
        geenprinter = !platform::report::defaultPrinterAvailable();
    return *geenprinter;
}

QString THoofdscherm::userLayoutFile() const
{
    return QDir(programFolder()).filePath(QStringLiteral("Gebruikers/Hoofdscherm_%1.ini").arg(session().Gebruiker.Gebruiker));
}

void THoofdscherm::saveUserLayout()
{
    if (session().Gebruiker.Gebruiker <= 0)
        return;
    QSettings layout(userLayoutFile(), QSettings::IniFormat);
    layout.setValue(QStringLiteral("Hoofdscherm/geometrie"), saveGeometry());
    layout.setValue(QStringLiteral("Hoofdscherm/indeling"), saveState());
    layout.sync();
    if (layout.status() != QSettings::NoError)
        Loggen(QStringLiteral("De schermindeling kon niet worden bewaard: ") + userLayoutFile());
}

void THoofdscherm::restoreUserLayout()
{
    if (session().Gebruiker.Gebruiker <= 0 || !QFileInfo::exists(userLayoutFile()))
        return;
    const QSettings layout(userLayoutFile(), QSettings::IniFormat);
    restoreGeometry(layout.value(QStringLiteral("Hoofdscherm/geometrie")).toByteArray());
    restoreState(layout.value(QStringLiteral("Hoofdscherm/indeling")).toByteArray());
    // Kept on another screen perhaps: the window stays within this one.
    platform::keepOnScreen(this);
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
        const WorkstationSettings *s = &session().settings();
        session().ISOland = s->number(QStringLiteral("Standaardland")) == 1 ? QStringLiteral("BE") : QStringLiteral("NL");
        qobject_cast<QLabel *>(statusPanel(kPanelHint))->clear();
        softwareVersie = QCoreApplication::applicationVersion();
        setWindowTitle(QStringLiteral("Kavri Zorvan Business Suite - v") + softwareVersie
                       + servicePackSuffix(programFolder()));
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

void THoofdscherm::applySelectedCompany(const CompanyRow &r)
{
    Session &s = session();
    s.setCompany(r);
    s.licCompany = r.bdr_bedrijfsnaam;
    s.AantalVervaldagen = r.bdr_vervaldagen;
    s.facVervaldagen = r.bdr_vervaldagen;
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

std::optional<qint64> THoofdscherm::chooseCompany(const QList<CompanyRow> &rows) { return selectCompany(rows); }

std::optional<FirstStartInput> THoofdscherm::askFirstStart()
{
    return firstStartPrompt ? firstStartPrompt() : std::nullopt;
}

int THoofdscherm::FoutenTeller() const { return m_exceptionHandler ? m_exceptionHandler->FoutenTeller() : 0; }

int THoofdscherm::SelecteerStandaardBedrijf()
{
    try {
        selectCompany(activeCompanies(session().db()));
    } catch (...) {
        shell::handleException(this);
    }
    return session().company();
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
    if (session().settings().isOn(QStringLiteral("P_POPUP")))
        ZorvanPOPUP(QStringLiteral("Kavri Zorvan netwerkdiensten"), errorText);
}

void THoofdscherm::actInstellingenExecute()
{
    if (session().Gebruiker.Groep == 100 || !FInstellingen)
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

} // namespace shell
