// The base routes' commands of the main window and the windows other parts open by their id.
#include "routes/frmBasisRoostersScholen.h"
#include "routes/frmPaarsInfo.h"
#include "routes/routeinfo.h"
#include "services.h"
#include "dayview/frmvisgrp.h"
#include "map/frmRouteTraject.h"
#include "movements/frmVervoerPerReiziger.h"
#include "normedit/frmNormeringAanpassen.h"
#include "reports/routereports.h"
#include "sending/frmverzendenPlanning.h"
#include "settings/frmonderhoudRoutes.h"

#include <shell/services.h>

namespace baseroutes {

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    const QString owner = QStringLiteral("baseroutes");
    r.add({.objectName = QStringLiteral("actBasisroosters"), .menu = QStringLiteral("&Groepsvervoer"),
           .caption = QStringLiteral("Basisroutes"), .category = QStringLiteral("Groepsvervoer"),
           .hint = QStringLiteral("Onderhoud routes voor groepsvervoer"), .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               auto *form = new TFBasisRoostersScholen(c.db(), c.company(), c.parent);
               form->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
               form->setWindowFlag(Qt::Window);
               FBasisRoostersScholen = form;
               return form;
           },
           .owner = owner});
    // The day views show as a free window when the workstation asks for it, else modally.
    const auto dayView = [](auto &global, shell::ModuleContext &c, auto make) -> QWidget * {
        if (!global)
            global = make(c);
        global->MinDatum = global->MaxDatum = QDateTime(QDate::currentDate(), QTime(0, 0));
        if (shell::session().settings().isOn(QStringLiteral("Loskoppelen"))) {
            global->setAttribute(Qt::WA_DeleteOnClose);
            global->show();
            return global;
        }
        const std::unique_ptr<std::remove_reference_t<decltype(*global)>> owned(global.data());
        owned->exec();
        return nullptr;
    };
    r.add({.objectName = QStringLiteral("Visualisatiegroepsvervoer1"), .menu = QStringLiteral("&Groepsvervoer > Visualisatie"),
           .caption = QStringLiteral("Visualisatie groepsvervoer per dag"), .category = QStringLiteral("Groepsvervoer"),
           .show = Show::Run,
           .open = [dayView](shell::ModuleContext &c) -> QWidget * {
               return dayView(Fvisgrp, c, [](shell::ModuleContext &m) { return new TFvisgrp(m.db(), m.company(), false, m.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Visualisatiegroepsvervoersimulatie1"), .menu = QStringLiteral("&Groepsvervoer > Visualisatie"),
           .caption = QStringLiteral("Visualisatie groepsvervoer (simulatie)"), .category = QStringLiteral("Groepsvervoer"),
           .show = Show::Run,
           .open = [dayView](shell::ModuleContext &c) -> QWidget * {
               return dayView(Fvisgrpsimul, c, [](shell::ModuleContext &m) { return new TFvisgrpsimul(m.db(), m.company(), m.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("InstellingenGroepsvervoer1"), .menu = QStringLiteral("&Groepsvervoer"),
           .caption = QStringLiteral("Instellingen"), .category = QStringLiteral("Groepsvervoer"),
           .hint = QStringLiteral("Onderhoud tarieven en acties van de routes"), .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FonderhoudRoutes = new TFonderhoudRoutes(c.db(), c.company(), c.parent);
               return FonderhoudRoutes;
           },
           .owner = owner});
    // The value is the base route (roo_id) of a trip sheet; another company's route shows nothing.
    r.addWindow({.id = shell::WindowIds::PaarsInfo,
                 .open = [](QWidget *parent, const QVariant &route) {
                     shell::Session &s = shell::session();
                     TFPaarsInfo window(s.db(), s.company(), parent);
                     FPaarsInfo = &window;
                     window.route = route.toInt();
                     window.exec();
                     FPaarsInfo = nullptr;
                     return QVariant(true);
                 },
                 .owner = owner});
    // The manual editing of a route day's norm times; the value: [roo_id, weekday 0..6].
    r.addWindow({.id = shell::WindowIds::RichttijdenWijzigen,
                 .open = [](QWidget *parent, const QVariant &value) {
                     const QVariantList v = value.toList();
                     shell::Session &s = shell::session();
                     TFNormeringAanpassen dialog(s.db(), s.company(), parent);
                     FNormeringAanpassen = &dialog;
                     dialog.rooster = v.value(0).toInt();
                     dialog.dag = v.value(1).toInt();
                     dialog.Openen();
                     dialog.exec();
                     return QVariant(true);
                 },
                 .owner = owner});
    // The driving route of a route day on the map; the value: [roo_id, weekday 0..6].
    r.addWindow({.id = shell::WindowIds::RouteKaart,
                 .open = [](QWidget *parent, const QVariant &value) {
                     const QVariantList v = value.toList();
                     shell::Session &s = shell::session();
                     showRouteMap(parent, s.db(), s.company(), v.value(0).toInt(), v.value(1).toInt());
                     return QVariant(true);
                 },
                 .owner = owner});
    // The fixed transport movements of a traveller; the value: rei_id.
    r.addWindow({.id = shell::WindowIds::VervoerPerReiziger,
                 .open = [](QWidget *parent, const QVariant &traveller) {
                     shell::Session &s = shell::session();
                     TFVervoerPerReiziger dialog(s.db(), s.company(), parent);
                     FVervoerPerReiziger = &dialog;
                     dialog.Debiteur = traveller.toInt();
                     dialog.Openen();
                     dialog.exec();
                     return QVariant(true);
                 },
                 .owner = owner});
    // The norm details of a route; the value: roo_id.
    r.addWindow({.id = shell::WindowIds::DetailsNormering,
                 .open = [](QWidget *parent, const QVariant &route) {
                     shell::Session &s = shell::session();
                     return QVariant(showNormDetails(parent, s.db(), s.company(), route.toInt()));
                 },
                 .owner = owner});
    // The routes of one traveller in group transport, printed; the value: rei_id.
    r.addWindow({.id = shell::WindowIds::AdrukkenGroepsvervoer,
                 .open = [](QWidget *parent, const QVariant &traveller) {
                     shell::Session &s = shell::session();
                     return QVariant(showTravellerRoutes(parent, s.db(), s.company(), traveller.toInt()));
                 },
                 .owner = owner});
    // Sending the planning of the coming days to drivers and to escorts; no value.
    r.addWindow({.id = shell::WindowIds::VerzendenPlanningChauffeurs,
                 .open = [](QWidget *parent, const QVariant &) {
                     shell::Session &s = shell::session();
                     TFverzendenPlanningChauffeurs dialog(s.db(), s.company(), s.emaladres_gebruiker, parent);
                     dialog.exec();
                     return QVariant(true);
                 },
                 .owner = owner});
    r.addWindow({.id = shell::WindowIds::VerzendenPlanningBegeleiders,
                 .open = [](QWidget *parent, const QVariant &) {
                     shell::Session &s = shell::session();
                     TFverzendenPlanningBegeleiders dialog(s.db(), s.company(), parent);
                     dialog.exec();
                     return QVariant(true);
                 },
                 .owner = owner});
}

} // namespace baseroutes
