// The shell's commands of the main window: log-in and log-out, the settings, the companies
// and constants, the reports and the emergency stop.
#include <shell/company/frmBedrijf.h>
#include <shell/company/frmConstanten.h>
#include <shell/company/frmPeriodes.h>
#include <shell/host/commands.h>
#include <shell/host/docking.h>
#include <shell/lists/frmHtmlOnderhoud.h>
#include <shell/lists/frmPortaalInstellingen.h>
#include <shell/lists/frmMaintenanceLists.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/reports/frmStandaardrapporten.h>
#include <shell/dashboards/frmDashboards.h>
#include <shell/dashboards/ridemapcommand.h>
#include <shell/reports/periodreports.h>
#include <shell/reports/customerreports.h>
#include <shell/reports/budgetreports.h>
#include <shell/reports/frmRouteReports.h>
#include <shell/start/frmNoodstop.h>

#include <QDir>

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

void registerLists(CommandRegistry &r)
{
    const QString owner = QStringLiteral("shell");
    r.add({.objectName = QStringLiteral("actTaakplanner"), .menu = QStringLiteral("Bestand > Systeemtaken > Beheer"),
           .caption = QStringLiteral("Taakplanner"), .category = QStringLiteral("Communicatie"), .show = Show::Docked,
           .open = [](ModuleContext &c) -> QWidget * {
               return dockedForm(FTaakplanner, c, new TFTaakplanner(c.db(), c.session.userId(), c.parent));
           },
           .alsoIn = {QStringLiteral("&Stamgegevens")}, .owner = owner});
    r.add({.objectName = QStringLiteral("actLogboek"), .menu = QStringLiteral("&Communicatie"),
           .caption = QStringLiteral("Logboek"), .category = QStringLiteral("Communicatie"),
           .shortcut = QStringLiteral("Ctrl+Q"), .show = Show::Docked,
           .open = [](ModuleContext &c) -> QWidget * {
               return dockedForm(FLogboekSysteem, c, new TFLogboekSysteem(c.db(), c.company(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Ritfiltersinstellen1"), .menu = QStringLiteral("&Tabellen > Vervoersinstellingen"),
           .caption = QStringLiteral("Ritfilters instellen"), .category = QStringLiteral("Basisbestanden"),
           .show = Show::Docked,
           .open = [](ModuleContext &c) -> QWidget * {
               return dockedForm(FSchermfilters, c, new TFSchermfilters(c.db(), c.company(), c.session.userId(), c.parent));
           },
           .owner = owner});
    const QString communicatie = QStringLiteral("&Tabellen > Communicatie instellingen");
    r.add({.objectName = QStringLiteral("KavriZorvanOnline1"), .menu = communicatie,
           .caption = QStringLiteral("Kavri Zorvan Online (boekingsportaal)"), .category = QStringLiteral("Communicatie"),
           .show = Show::Docked,
           .open = [](ModuleContext &c) -> QWidget * { return dockedForm(Fhtml, c, new TFhtml(c.db(), c.parent)); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("StandaardHTML1"), .menu = communicatie,
           .caption = QStringLiteral("Standaard HTML"), .category = QStringLiteral("Communicatie"), .show = Show::Modal,
           .open = [](ModuleContext &c) -> QWidget * {
               FHtmlOnderhoud = new TFHtmlOnderhoud(c.db(), c.parent);
               return FHtmlOnderhoud;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Standaardopmerkingen1"), .menu = communicatie,
           .caption = QStringLiteral("Standaard opmerkingen"), .category = QStringLiteral("Communicatie"),
           .show = Show::Docked,
           .open = [](ModuleContext &c) -> QWidget * {
               return dockedForm(FOpmerkingen, c, new TFOpmerkingen(c.db(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Onderhoudwerkboekjes1"), .menu = QStringLiteral("&Tabellen > Overige tabellen"),
           .caption = QStringLiteral("Onderhoud werkboekjes"), .category = QStringLiteral("Basisbestanden"),
           .show = Show::DockedReuse,
           .open = [](ModuleContext &c) -> QWidget * {
               return dockedForm(FWerkmappen, c, new TFWerkmappen(c.db(), c.company(), c.parent));
           },
           .owner = owner});
}

// The shell's commands that open nothing yet.
void registerPlannedShellCommands(CommandRegistry &r)
{
    // "Lijsten" of the workshop has no effect.
    r.add({.objectName = QStringLiteral("actWPAfdrukken"), .menu = QStringLiteral("&Werkplaatsen"),
           .caption = QStringLiteral("Lijsten"), .category = QStringLiteral("Werkplaats"), .show = Show::Run,
           .owner = QStringLiteral("fleet")});
}

} // namespace

void registerCommands(CommandRegistry &r)
{
    // The main menu, in its order, with the object names the rights find them by.
    const std::pair<const char *, const char *> top[] = {
        {"Bestand", "AdvBestand1"},           {"&Stamgegevens", "AdvStamgegevens1"},
        {"&Tabellen", "AdvTabellen1"},        {"&Planning", "AdvPlanning1"},
        {"&Diensten", "AdvDiensten1"},        {"&Roosters", "AdvRoosterplanning1"},
        {"&Administratie", "AdvAdministratie1"}, {"Rapporte&n", "AdvRapporten1"},
        {"Gra&fieken", "advGrafieken1"},      {"&Communicatie", "AdvCommunicatie1"},
        {"&Groepsvervoer", "advGroepsvervoer2"}, {"Rouwvervoer", "AdvRouwVervoer1"},
        {"&Werkplaatsen", "AdvWerkplaats1"},  {"&Verhuur", "AdvVerhuur1"},
        {"&Koppelingen", "AdvKoppelingen1"},  {"&Help", "AdvHelp1"},
    };
    int place = 0;
    for (const auto &[path, name] : top)
        r.addMenu({.path = QString::fromUtf8(path), .objectName = QString::fromLatin1(name), .order = place++});
    r.addMenu({.path = QStringLiteral("Bestand > Systeemtaken"), .objectName = QStringLiteral("AdvBeheerSoftware1")});
    r.addMenu({.path = QStringLiteral("Bestand > Systeemtaken > Beheer"), .objectName = QStringLiteral("Beheer"),
               .visible = false});
    r.addMenu({.path = QStringLiteral("&Tabellen > Declaraties zorgverzekeringen"),
               .objectName = QStringLiteral("AdvVektisParameters1")});
    r.addMenu({.path = QStringLiteral("&Koppelingen > Datacommunicatie"), .objectName = QStringLiteral("AdvDatacom1")});
    r.addMenu({.path = QStringLiteral("&Koppelingen > Exporteren"), .objectName = QStringLiteral("AdvExporteren1")});
    r.addMenu({.path = QStringLiteral("&Koppelingen > Importeren"), .objectName = QStringLiteral("AdvImporteren1")});

    const Guards none = Guard::None;
    r.add({.objectName = QStringLiteral("actInloggen"), .menu = QStringLiteral("Bestand"),
           .caption = QStringLiteral("Inloggen"), .category = QStringLiteral("Beveiliging"),
           .hint = QStringLiteral("Inloggen als nieuwe gebruiker"), .guards = none, .show = Show::Run,
           .open = mainWindow(&THoofdscherm::actInloggenExecute), .owner = QStringLiteral("shell"), .order = 0});
    r.add({.objectName = QStringLiteral("actUitloggen"), .menu = QStringLiteral("Bestand"),
           .caption = QStringLiteral("Uitloggen"), .category = QStringLiteral("Beveiliging"),
           .shortcut = QStringLiteral("Ctrl+U"), .hint = QStringLiteral("Uitloggen gebruiker"), .guards = none,
           .show = Show::Run, .open = mainWindow(&THoofdscherm::actUitloggenExecute), .visible = false,
           .owner = QStringLiteral("shell"), .order = 1});
    r.add({.objectName = QStringLiteral("actGebruikers"), .menu = QStringLiteral("Bestand"),
           .caption = QStringLiteral("Gebruikers"), .category = QStringLiteral("Beveiliging"), .guards = none,
           .show = Show::Run, .open = mainWindow(&THoofdscherm::actGebruikersExecute),
           .owner = QStringLiteral("shell"), .order = 2});
    // The workstation settings open without a log-in: the connection is made from them. Like
    // every action of the window their use can be taken away per user.
    r.add({.objectName = QStringLiteral("actInstellingen"), .menu = QStringLiteral("Bestand"),
           .caption = QStringLiteral("Instellingen"), .category = QStringLiteral("Instellingen"), .guards = none, .show = Show::Run,
           .open = mainWindow(&THoofdscherm::actInstellingenExecute), .owner = QStringLiteral("shell"), .order = 3});
    // The printer set-up is a plain menu item of the workstation, no action: no right names it.
    r.add({.objectName = QStringLiteral("actPrinterInstellingen"), .menu = QStringLiteral("Bestand"),
           .caption = QStringLiteral("Printer instellingen"), .guards = none, .show = Show::Run,
           .open = mainWindow(&THoofdscherm::actPrinterInstellingenExecute), .owner = QStringLiteral("shell"),
           .order = 4});
    r.add({.objectName = QStringLiteral("actPopUp"), .menu = QStringLiteral("Bestand"),
           .caption = QStringLiteral("Netwerkberichten"), .guards = none, .show = Show::Run, .checkable = true,
           .checked = true, .owner = QStringLiteral("shell"), .order = 5});
    r.add({.objectName = QStringLiteral("actConstanten"), .menu = QStringLiteral("Bestand > Systeemtaken"),
           .caption = QStringLiteral("Constanten"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+C"), .right = QStringLiteral("AdvBeheerSoftware1"),
           .show = Show::Run, .open = openConstanten, .owner = QStringLiteral("shell"), .order = 6});
    // Closing the program is never taken away: the window's own close runs the same shutdown.
    r.add({.objectName = QStringLiteral("actSluiten"), .menu = QStringLiteral("Bestand"),
           .caption = QStringLiteral("Afsluiten"), .guards = none, .show = Show::Run,
           .open = mainWindow(&THoofdscherm::actSluitenExecute), .separatorBefore = true,
           .owner = QStringLiteral("shell"), .order = 7});

    r.add({.objectName = QStringLiteral("ActBedrijven"), .menu = QStringLiteral("&Stamgegevens"),
           .caption = QStringLiteral("Bedrijfsinstellingen"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+B"), .show = Show::Run, .open = openBedrijf,
           .owner = QStringLiteral("shell")});
    // The company choice is a hidden item: its shortcut stays off while it is hidden, so
    // Ctrl+Alt+B reaches "Bedrijfsinstellingen".
    r.add({.objectName = QStringLiteral("actBedrijf"), .menu = QStringLiteral("Bestand"), .caption = QStringLiteral("Bedrijf"),
           .category = QStringLiteral("Basisbestanden"), .shortcut = QStringLiteral("Ctrl+Alt+B"), .show = Show::Run,
           .open = mainWindow(&THoofdscherm::actBedrijfExecute), .visible = false, .owner = QStringLiteral("shell")});

    r.addMenu({.path = QStringLiteral("&Tabellen > Overige tabellen"),
                .objectName = QStringLiteral("AdvOverigeTabellen1")});
    // A menu item whose right is the user's section right on the periods (por_periodes).
    r.add({.objectName = QStringLiteral("Instellenperiodes2"), .menu = QStringLiteral("&Tabellen > Overige tabellen"),
           .caption = QStringLiteral("Instellen boekingsperiodes"), .show = Show::Modal,
           .open = [](ModuleContext &c) -> QWidget * { return new TFPeriodes(c.db(), c.company(), c.parent); },
           .owner = QStringLiteral("shell")});

    r.add({.objectName = QStringLiteral("actOpmaken"), .menu = QStringLiteral("Rapporte&n"),
           .caption = QStringLiteral("Instellingen"), .category = QStringLiteral("Rapporten"), .show = Show::Docked,
           .open = openStandaardrapporten, .owner = QStringLiteral("shell"), .order = 90});
    // Printing a report layout needs no log-in, but its use can be taken away per user.
    r.add({.objectName = QStringLiteral("actRapportAfdrukken"), .menu = QStringLiteral("Rapporte&n"),
           .caption = QStringLiteral("Afdrukken"), .category = QStringLiteral("Rapporten"), .hint = QStringLiteral("Afdrukken van een standaard rapport"),
           .guards = none, .show = Show::Run, .open = mainWindow(&THoofdscherm::actRapportAfdrukkenExecute),
           .owner = QStringLiteral("shell"), .order = 91});

    r.add({.objectName = QStringLiteral("Portaalinstellingen1"), .menu = QStringLiteral("Bestand > Systeemtaken"),
           .caption = QStringLiteral("Portaal instellingen"), .category = QStringLiteral("Instellingen"),
           .show = Show::Modal,
           .open = [](ModuleContext &c) -> QWidget * {
               FPortaalInstellingen = new TFPortaalInstellingen(
                   c.db(), c.company(), QDir(c.session.programFolder()).filePath(QStringLiteral("Rapporten")), c.parent);
               return FPortaalInstellingen;
           },
           .owner = QStringLiteral("shell")});

    registerLists(r);
    registerPlannedShellCommands(r);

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
    registerCustomerReportCommands(r);
    registerBudgetCommands(r);
    registerRouteReportCommands(r);
    registerRideMapCommand(r);
}

} // namespace shell
