#include "frmHoofdscherm.h"
#include "notifications.h"
#include "switches.h"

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
#include <platform/report/preview.h>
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

shell::THoofdscherm *Hoofdscherm = nullptr;

// The layouts that come with the program live in a resource of this static library.
static void initReportResources()
{
    Q_INIT_RESOURCE(reports);
}

namespace shell {

namespace {

// The path prefix of the tool bar's drop-down menus in the command table.
const QString kToolbarMenus = QStringLiteral("Knoppenbalk");

constexpr int kPanelCount = 22;
constexpr int kPanelHint = 0, kPanelOnline = 6, kPanelIdle = 11, kPanelDownload = 13, kPanelMemory = 16,
              kPanelPageFile = 17, kPanelDistance = 19;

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
    setHost(this);
    setObjectName(QStringLiteral("Hoofdscherm"));
    // Within the display, leaving room for the window frame.
    QSize size(1200, 800);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() - QSize(16, 48));
    resize(size);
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
    buildWindow();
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

void THoofdscherm::buildWindow()
{
    Docking = new QTabWidget(this);
    Docking->setObjectName(QStringLiteral("Docking"));
    Docking->setDocumentMode(true);
    Docking->setTabsClosable(false);
    setCentralWidget(Docking);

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
    addDockWidget(Qt::BottomDockWidgetArea, logDock);
    ZorvanPopUpBox = new PopupBox(this);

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

// ---- commands ------------------------------------------------------------------------------

QMenu *THoofdscherm::menuAt(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    if (QMenu *known = m_menus.value(path))
        return known;
    // Captions may hold a slash ("Locaties / Straten / Adressen"): the path's steps are " > ".
    const QString separator = QStringLiteral(" > ");
    const qsizetype last = path.lastIndexOf(separator);
    const QString caption = last < 0 ? path : path.mid(last + separator.size());
    QMenu *menu = nullptr;
    if (path == kToolbarMenus) {
        // Never shown itself: it holds the tool bar's drop-down menus.
        menu = new QMenu(caption, this);
    } else if (last >= 0 && path.left(last) == kToolbarMenus) {
        menu = new QMenu(caption, menuAt(kToolbarMenus));
        auto *button = new QToolButton(Hoofdschermknoppenbalk);
        button->setObjectName(QStringLiteral("BtnMenu") + QString(caption).remove(QLatin1Char('&')));
        button->setText(caption);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        if (caption == QLatin1String("Planning"))
            button->setToolTip(QStringLiteral("Planningsondersteuning"));
        Hoofdschermknoppenbalk->addWidget(button);
    } else if (last < 0) {
        menu = menuBar()->addMenu(caption);
    } else {
        QMenu *parentMenu = menuAt(path.left(last));
        // A submenu the window made itself (the reports menu's groups) takes the commands too.
        for (QAction *action : parentMenu->actions())
            if (action->menu() && action->text() == caption)
                menu = action->menu();
        if (!menu)
            menu = parentMenu->addMenu(caption);
    }
    m_menus.insert(path, menu);
    return menu;
}

void THoofdscherm::buildCommands()
{
    CommandRegistry &registry = commandRegistry();
    // The menu bar's menus first, in their order; submenus come where their first command is.
    QList<MenuSpec> topMenus;
    for (const MenuSpec &spec : registry.menus())
        if (!spec.path.contains(QStringLiteral(" > ")))
            topMenus.append(spec);
    std::stable_sort(topMenus.begin(), topMenus.end(), [](const MenuSpec &a, const MenuSpec &b) { return a.order < b.order; });
    for (const MenuSpec &spec : topMenus) {
        if (spec.path == Rapporten->title()) {
            menuBar()->addMenu(Rapporten);
            m_menus.insert(spec.path, Rapporten);
        } else {
            menuAt(spec.path);
        }
    }

    QList<const Command *> ordered;
    for (const Command &c : registry.commands())
        ordered.append(&c);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Command *a, const Command *b) { return a->order < b->order; });
    for (const Command *c : ordered) {
        auto *a = new QAction(c->caption, this);
        a->setObjectName(c->objectName);
        // The menu item's own caption; the tool bar keeps the action's.
        if (!c->menuCaption.isEmpty()) {
            a->setText(c->menuCaption);
            a->setIconText(c->caption);
        }
        if (!c->shortcut.isEmpty())
            a->setShortcut(QKeySequence(c->shortcut));
        if (!c->hint.isEmpty()) {
            a->setToolTip(c->hint);
            a->setStatusTip(c->hint);
        }
        a->setCheckable(c->checkable);
        a->setChecked(c->checked);
        a->setVisible(c->visible);
        const QString name = c->objectName;
        if (!c->checkable)
            connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
        QStringList places = c->alsoIn;
        if (!c->menu.isEmpty())
            places.prepend(c->menu);
        for (const QString &place : places) {
            QMenu *menu = menuAt(place);
            if (c->separatorBefore)
                menu->addSeparator();
            menu->addAction(a);
        }
        if (places.isEmpty())
            addAction(a);   // a shortcut or a hidden action: it still belongs to the window
        if (c->toolbar) {
            Hoofdschermknoppenbalk->addAction(a);
            if (!c->toolbarCaption.isEmpty())
                if (QWidget *button = Hoofdschermknoppenbalk->widgetForAction(a))
                    button->setProperty("text", c->toolbarCaption);
        }
        if (!c->category.isEmpty())
            addToActMenus(ActMenus, a, c->category);
        m_actions.insert(c->objectName, a);
    }
    ModuleContext context{this, *this, session()};
    for (const PanelSpec &spec : registry.panels()) {
        auto *dock = new QDockWidget(spec.title, this);
        dock->setObjectName(spec.objectName);
        // A panel scrolls inside its dock, so the panels side by side never make the main
        // window taller than a 1366x768 display.
        auto *scroll = new QScrollArea(dock);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(spec.create(context));
        dock->setWidget(scroll);
        addDockWidget(Qt::RightDockWidgetArea, dock);
        if (const auto shown = spec.shown) {
            const auto follow = [dock, shown] { dock->setVisible(shown(session())); };
            follow();
            connect(&session(), &Session::connectionChanged, dock, follow);
            connect(&session(), &Session::companyChanged, dock, follow);
            connect(&session(), &Session::constantsChanged, dock, follow);
        }
    }
    for (const MenuSpec &spec : registry.menus()) {
        QMenu *menu = menuAt(spec.path);
        if (!spec.objectName.isEmpty())
            menu->setObjectName(spec.objectName);
        menu->menuAction()->setVisible(spec.visible);
    }
}

QAction *THoofdscherm::action(const QString &objectName) const { return m_actions.value(objectName); }

void THoofdscherm::runCommand(const QString &objectName)
{
    const Command *command = commandRegistry().find(objectName);
    if (!command || !mayRunCommand(*command))
        return;
    try {
        openCommandForm(*command);
    } catch (...) {
        handleException(this);
    }
}

void THoofdscherm::openCommandForm(const Command &command)
{
    ModuleContext context{this, *this, session()};
    if (command.show == Show::Run || !command.open) {
        if (command.open)
            command.open(context);
        return;
    }
    QPointer<QObject> &instance = commandRegistry().instance(command.objectName);
    const bool closeFirst = command.show == Show::Docked || command.show == Show::Floating
        || command.show == Show::ModalCloseFirst;
    if (closeFirst && instance) {
        if (auto *open = qobject_cast<QWidget *>(instance.data()))
            open->close();
        // A form that frees itself on close is gone once the pending events ran.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool created = false;
    if (!instance) {
        QWidget *form = command.open(context);
        if (!form)
            return;
        instance = form;
        created = true;
    }
    auto *form = qobject_cast<QWidget *>(instance.data());
    if (!form)
        return;
    switch (command.show) {
    case Show::Modal:
    case Show::ModalCloseFirst:
        if (auto *dialog = qobject_cast<QDialog *>(form))
            dialog->exec();
        else {
            form->setWindowModality(Qt::ApplicationModal);
            form->show();
        }
        // A modal form lives for its command only.
        if (instance)
            delete instance.data();
        break;
    case Show::Docked:
    case Show::DockedReuse:
        form->show();
        // A new form is docked through its own "Koppelen", so its two buttons follow.
        if (created) {
            auto *dock = form->findChild<QPushButton *>(QStringLiteral("BtnDock"));
            if (dock && dock->isEnabled())
                dock->click();
            else
                dockForm(form);
        }
        else if (Docking->indexOf(form) >= 0)
            Docking->setCurrentWidget(form);
        else
            form->raise();
        break;
    case Show::Floating:
        form->show();
        form->raise();
        break;
    case Show::Run:
        break;
    }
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
        // What the printing layer would raise on its first print: reported by the first tick.
        if (!platform::report::defaultPrinterAvailable())
            geenprinter = true;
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

// ---- timers ------------------------------------------------------------------------------

void THoofdscherm::FirsttimeTimer()
{
    if (geenprinter) {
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
    auto *online = qobject_cast<QLabel *>(statusPanel(kPanelOnline));
    if (session().Zorvan.Online) {
        online->setText(QStringLiteral("ONLINE"));
        UDPLan.start();
    } else {
        online->setText(QStringLiteral("OFFLINE"));
    }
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
    const WorkstationSettings *s = &session().settings();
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
    if (session().Zorvan.Ingelogd) {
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
    TFStatusGebruikers form(DM->ADO(), this);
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

// The messenger client comes with the vehicle communication; until then its timer only notes that.
void THoofdscherm::reconnectMessenger() { platform::noteServiceNotAvailable(QStringLiteral("Messenger")); }

void THoofdscherm::closeMessengerSocket() { platform::noteServiceNotAvailable(QStringLiteral("Messenger")); }

void THoofdscherm::refreshRights()
{
    if (!DM || !DM->connected())
        return;
    if (!applyUserRights(*this, DM->ADO()))
        actUitloggenExecute();
}

void THoofdscherm::Uitschakelen() { switchModuleMenus(*this, false); }

void THoofdscherm::OfflineRechten() { shell::OfflineRechten(this, session().Zorvan.Online); }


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
        session().Zorvan.Ingelogd = false;
        if (!DM || !DM->connected()) {
            // Nothing can be written while the connection is gone; the session row is marked
            // stale at this workstation's next start.
            session().Gebruiker.Actief = false;
            Uitschakelen();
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

