// The guards every module action runs, the docking station and the module menu switches.
#include "frmHoofdscherm.h"

#include <shell/company/sharedchecks.h>
#include <shell/mainwindow/switches.h>
#include <shell/settings/datamodule.h>
#include <shell/settings/frmInstellingen.h>
#include <shell/users/login.h>
#include <shell/users/rights.h>

#include <platform/prompts.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <platform/ui/webview.h>

namespace shell {

namespace {

// The right of an action or menu item: its enabled state, or its visible state when said so.
bool hasRight(const THoofdscherm &w, const ModuleGuards &guards)
{
    if (auto *a = w.findChild<QAction *>(guards.right))
        return guards.rightVisible ? a->isVisible() : a->isEnabled();
    if (auto *m = w.findChild<QMenu *>(guards.right))
        return guards.rightVisible ? m->menuAction()->isVisible() : m->menuAction()->isEnabled();
    return false;
}

void refuseRight(QWidget *parent)
{
    platform::error(parent, QStringLiteral("U heeft onvoldoende toegangsrechten voor deze functie"),
                    QStringLiteral("Controle gebruikersrechten"));
}

} // namespace

bool THoofdscherm::passModuleGuards(const ModuleGuards &guards)
{
    if (guards.rightFirst && !guards.right.isEmpty() && !hasRight(*this, guards)) {
        refuseRight(this);
        return false;
    }
    if (guards.logIn && !InloggenModule())
        return false;
    if (guards.company && session().Zorvan.Bedrijf == 0)
        MaakDatabaseKoppeling();
    // Without a connection no module can open, whatever the guards.
    if (!session().connected()) {
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Waarschuwing"),
                                     QStringLiteral("Niet toegestaan: controleer vooraf de instellingen, geen bedrijf actief"),
                                     platform::Button::Ok, platform::Button::Ok});
        return false;
    }
    if (!guards.right.isEmpty() && !hasRight(*this, guards)) {
        refuseRight(this);
        return false;
    }
    return true;
}

bool THoofdscherm::mayRunCommand(const Command &command)
{
    if (!Host::mayRunCommand(command))
        return false;
    if (m_deniedCommands.contains(command.objectName)) {
        refuseRight(this);
        return false;
    }
    return true;
}

namespace {

// Whether a menu and every menu above it are switched on and shown.
bool menuOpen(const QMenu *menu)
{
    for (const QWidget *w = menu; w; w = w->parentWidget())
        if (const auto *m = qobject_cast<const QMenu *>(w))
            if (!m->menuAction()->isEnabled() || !m->menuAction()->isVisible())
                return false;
    return true;
}

// Whether the user can reach the action as the rights left it.
bool reachable(const QAction *a, bool shownByDesign)
{
    if (!a->isEnabled() || (shownByDesign && !a->isVisible()))
        return false;
    bool inMenu = false;
    for (const QObject *o : a->associatedObjects()) {
        if (const auto *menu = qobject_cast<const QMenu *>(o)) {
            inMenu = true;
            if (menuOpen(menu))
                return true;
        } else if (qobject_cast<const QToolBar *>(o)) {
            return true;
        }
    }
    return !inMenu;
}

} // namespace

void THoofdscherm::rememberCommandRights()
{
    m_deniedCommands.clear();
    for (const Command &c : commandRegistry().commands())
        if (const QAction *a = action(c.objectName); a && !c.checkable && !reachable(a, c.visible))
            m_deniedCommands.insert(c.objectName);
}

void THoofdscherm::forgetCommandRights() { m_deniedCommands.clear(); }

void THoofdscherm::switchLogInCommands(bool on)
{
    // An action that is a command's right keeps the state the rights left it, so that the
    // right reads the same logged in or out; running such a command still asks for the log-in.
    QSet<QString> rights;
    for (const Command &c : commandRegistry().commands())
        rights.insert(c.right);
    for (const Command &c : commandRegistry().commands())
        if (c.guards.testFlag(Guard::LogIn) && !rights.contains(c.objectName))
            if (QAction *a = action(c.objectName))
                a->setEnabled(on);
}

bool THoofdscherm::MaakDatabaseKoppeling()
{
    SplashUpdate(QStringLiteral("Verbinding maken met SQL database"));
    QApplication::processEvents();
    if (FInstellingen)
        FInstellingen->VerbindingMakenClick();
    return session().connected();
}

void THoofdscherm::dockForm(QWidget *form)
{
    if (Docking->count() == 0) {
        m_panelWidths.clear();
        for (QDockWidget *dock : findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly))
            if (dock->isVisible() && !dock->isFloating() && dockWidgetArea(dock) != Qt::BottomDockWidgetArea
                && dockWidgetArea(dock) != Qt::TopDockWidgetArea)
                m_panelWidths.insert(dock->objectName(), dock->width());
    }
    if (Docking->indexOf(form) < 0)
        Docking->addTab(form, form->windowTitle());
    Docking->setCurrentWidget(form);
}

void THoofdscherm::actBedrijfExecute() { SelecteerStandaardBedrijf(); }

void THoofdscherm::Inschakelen() { switchModuleMenus(*this, true); }

MainWindowSwitches mainWindowSwitches(THoofdscherm &w)
{
    MainWindowSwitches s;
    s.LaatsteBericht = w.findChild<QLabel *>(QStringLiteral("LaatsteBericht"));
    s.Startbrowser = w.findChild<platform::ui::WebView *>(QStringLiteral("Startbrowser"));
    s.Hoofdschermknoppenbalk = w.Hoofdschermknoppenbalk;
    s.myLog = w.myLog;
    for (const char *name : {"actConstanten", "actKwaliteitsnormen", "actBedrijf", "Portaalinstellingen1"})
        if (QAction *a = w.action(QString::fromLatin1(name)))
            s.beheerActions.append(a);
    s.actSysteemscripts = w.action(QStringLiteral("actSysteemscripts"));
    s.Beheer = w.findChild<QMenu *>(QStringLiteral("Beheer"));
    for (const char *name : {"AdvStamgegevens1", "AdvTabellen1", "AdvPlanning1", "AdvDiensten1", "AdvAdministratie1",
                             "advGrafieken1", "AdvRapporten1", "AdvCommunicatie1", "advGroepsvervoer2",
                             "AdvRouwVervoer1", "AdvWerkplaats1", "AdvVerhuur1"})
        if (auto *m = w.findChild<QMenu *>(QString::fromLatin1(name)))
            s.mainMenus.append(m);
    s.Datacommunicatie = w.findChild<QMenu *>(QStringLiteral("AdvDatacom1"));
    return s;
}

} // namespace shell
