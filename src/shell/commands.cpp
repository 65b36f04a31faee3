// The shell's commands of the main window: log-in and log-out, the settings, the companies
// and constants, the reports and the emergency stop.
#include <shell/company/frmBedrijf.h>
#include <shell/company/frmConstanten.h>
#include <shell/company/frmPeriodes.h>
#include <shell/host/commands.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/reports/frmStandaardrapporten.h>
#include <shell/dashboards/frmDashboards.h>
#include <shell/reports/periodreports.h>
#include <shell/start/frmNoodstop.h>

namespace shell {

namespace {

// A command that runs a method of the main window itself.
std::function<QWidget *(ModuleContext &)> mainWindow(void (THoofdscherm::*method)())
{
    return [method](ModuleContext &) -> QWidget * {
        if (Hoofdscherm)
            (Hoofdscherm->*method)();
        return nullptr;
    };
}

QWidget *openBedrijf(ModuleContext &c)
{
    showBedrijf(c.parent);
    return nullptr;
}

QWidget *openConstanten(ModuleContext &c)
{
    showConstanten(c.parent);
    return nullptr;
}

QWidget *openStandaardrapporten(ModuleContext &c)
{
    Host &host = c.host;
    auto *form = new TFStandaardrapporten([&host] { return host.reportContext(); }, [&host] { host.RapportenMenu(); },
                                          c.parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

} // namespace

void registerCommands(CommandRegistry &r)
{
    r.addMenu({.path = QStringLiteral("&Systeem"), .order = 0});
    r.addMenu({.path = QStringLiteral("&Stamgegevens"), .objectName = QStringLiteral("AdvStamgegevens1"), .order = 1});
    r.addMenu({.path = QStringLiteral("&Tabellen"), .objectName = QStringLiteral("AdvTabellen1"), .order = 2});
    r.addMenu({.path = QStringLiteral("Beheer"), .objectName = QStringLiteral("Beheer"), .order = 5, .visible = false});
    r.addMenu({.path = QStringLiteral("Rapporte&n"), .order = 7});
    r.addMenu({.path = QStringLiteral("&Help"), .order = 15});
    r.addMenu({.path = QStringLiteral("&Systeem > Systeemtaken"), .objectName = QStringLiteral("AdvBeheerSoftware1")});

    const Guards none = Guard::None;
    r.add({.objectName = QStringLiteral("actInloggen"), .menu = QStringLiteral("&Systeem"),
           .caption = QStringLiteral("Inloggen"), .category = QStringLiteral("Beveiliging"),
           .hint = QStringLiteral("Inloggen als nieuwe gebruiker"), .guards = none, .show = Show::Run,
           .open = mainWindow(&THoofdscherm::actInloggenExecute), .owner = QStringLiteral("shell"), .order = 0});
    r.add({.objectName = QStringLiteral("actUitloggen"), .menu = QStringLiteral("&Systeem"),
           .caption = QStringLiteral("Uitloggen"), .category = QStringLiteral("Beveiliging"),
           .shortcut = QStringLiteral("Ctrl+U"), .hint = QStringLiteral("Uitloggen gebruiker"), .guards = none,
           .show = Show::Run, .open = mainWindow(&THoofdscherm::actUitloggenExecute), .visible = false,
           .owner = QStringLiteral("shell"), .order = 1});
    r.add({.objectName = QStringLiteral("actGebruikers"), .menu = QStringLiteral("&Systeem"),
           .caption = QStringLiteral("Gebruikers"), .category = QStringLiteral("Beveiliging"), .guards = none,
           .show = Show::Run, .open = mainWindow(&THoofdscherm::actGebruikersExecute),
           .owner = QStringLiteral("shell"), .order = 2});
    r.add({.objectName = QStringLiteral("actInstellingen"), .menu = QStringLiteral("&Systeem"),
           .caption = QStringLiteral("Instellingen"), .guards = none, .show = Show::Run,
           .open = mainWindow(&THoofdscherm::actInstellingenExecute), .owner = QStringLiteral("shell"), .order = 3});
    r.add({.objectName = QStringLiteral("actPrinterInstellingen"), .menu = QStringLiteral("&Systeem"),
           .caption = QStringLiteral("Printer instellingen"), .guards = none, .show = Show::Run,
           .open = mainWindow(&THoofdscherm::actPrinterInstellingenExecute), .owner = QStringLiteral("shell"),
           .order = 4});
    r.add({.objectName = QStringLiteral("actPopUp"), .menu = QStringLiteral("&Systeem"),
           .caption = QStringLiteral("Netwerkberichten"), .guards = none, .show = Show::Run, .checkable = true,
           .checked = true, .owner = QStringLiteral("shell"), .order = 5});
    r.add({.objectName = QStringLiteral("actConstanten"), .menu = QStringLiteral("&Systeem > Systeemtaken"),
           .caption = QStringLiteral("Constanten"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+C"), .right = QStringLiteral("AdvBeheerSoftware1"),
           .show = Show::Run, .open = openConstanten, .owner = QStringLiteral("shell"), .order = 6});
    r.add({.objectName = QStringLiteral("actSluiten"), .menu = QStringLiteral("&Systeem"),
           .caption = QStringLiteral("Afsluiten"), .guards = none, .show = Show::Run,
           .open = mainWindow(&THoofdscherm::actSluitenExecute), .separatorBefore = true,
           .owner = QStringLiteral("shell"), .order = 7});

    r.add({.objectName = QStringLiteral("ActBedrijven"), .menu = QStringLiteral("&Stamgegevens"),
           .caption = QStringLiteral("Bedrijfsinstellingen"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+B"), .show = Show::Run, .open = openBedrijf,
           .owner = QStringLiteral("shell")});
    // The company choice has no menu item; Ctrl+Alt+B reaches "Bedrijfsinstellingen".
    r.add({.objectName = QStringLiteral("actBedrijf"), .caption = QStringLiteral("Bedrijf"),
           .category = QStringLiteral("Basisbestanden"), .show = Show::Run,
           .open = mainWindow(&THoofdscherm::actBedrijfExecute), .visible = false, .owner = QStringLiteral("shell")});

    r.addMenu({.path = QStringLiteral("&Tabellen > Overige tabellen"),
                .objectName = QStringLiteral("AdvOverigeTabellen1")});
    r.add({.objectName = QStringLiteral("Instellenperiodes2"), .menu = QStringLiteral("&Tabellen > Overige tabellen"),
           .caption = QStringLiteral("Instellen boekingsperiodes"), .show = Show::Modal,
           .open = [](ModuleContext &c) -> QWidget * { return new TFPeriodes(c.db(), c.company(), c.parent); },
           .owner = QStringLiteral("shell")});

    r.add({.objectName = QStringLiteral("actOpmaken"), .menu = QStringLiteral("Rapporte&n"),
           .caption = QStringLiteral("Instellingen"), .category = QStringLiteral("Rapporten"), .show = Show::Docked,
           .open = openStandaardrapporten, .owner = QStringLiteral("shell"), .order = 90});
    r.add({.objectName = QStringLiteral("actRapportAfdrukken"), .menu = QStringLiteral("Rapporte&n"),
           .caption = QStringLiteral("Afdrukken"), .hint = QStringLiteral("Afdrukken van een standaard rapport"),
           .guards = none, .show = Show::Run, .open = mainWindow(&THoofdscherm::actRapportAfdrukkenExecute),
           .owner = QStringLiteral("shell"), .order = 91});

    r.add({.objectName = QStringLiteral("actNoodstop"), .menu = QStringLiteral("&Help"),
           .caption = QStringLiteral("Noodstop"), .category = QStringLiteral("Help"),
           .shortcut = QStringLiteral("Shift+F4"), .guards = none, .show = Show::Run,
           .open = [](ModuleContext &) -> QWidget * {
               if (FNoodstop)
                   FNoodstop->exec();
               return nullptr;
           },
           .owner = QStringLiteral("shell")});
    registerDashboardCommands(r);
    registerPeriodReportCommands(r);
}

} // namespace shell
