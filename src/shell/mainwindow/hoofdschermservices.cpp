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
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QWebEngineView>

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
    s.Startbrowser = w.findChild<QWebEngineView *>(QStringLiteral("Startbrowser"));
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
