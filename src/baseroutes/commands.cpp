// The base routes' commands of the main window and the windows other parts open by their id.
#include "places/frmDagbestedingen.h"
#include "places/frmLocaties.h"
#include "places/frmOpdrachtgevers.h"
#include "places/frmSchoolVakanties.h"
#include "places/frmWoonhuizen.h"
#include "routes/frmBasisRoostersScholen.h"
#include "travellers/frmOpnemenInRoute.h"
#include "travellers/frmSchoolRoosterInplannen.h"
#include "travellers/frminstellingenPerReiziger.h"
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

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace baseroutes {

namespace {
// A docked maintenance page of group transport: its "Koppelen" docks it in the host.
template <typename Form>
QWidget *dockedPage(shell::ModuleContext &c, QPointer<Form> &global)
{
    auto *form = new Form(c.db(), c.company(), c.parent);
    form->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
    form->setWindowFlag(Qt::Window);
    global = form;
    return form;
}
} // namespace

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
    r.add({.objectName = QStringLiteral("Visualisatiebezettingwagensperdag1"), .menu = QStringLiteral("&Groepsvervoer > Visualisatie"),
           .caption = QStringLiteral("Visualisatie bezetting wagens per dag"), .category = QStringLiteral("Groepsvervoer"),
           .show = Show::Run,
           .open = [dayView](shell::ModuleContext &c) -> QWidget * {
               return dayView(Fvisgrp, c, [](shell::ModuleContext &m) { return new TFvisgrp(m.db(), m.company(), false, m.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Visualisatiebezettingwagensperdagsimulatie1"),
           .menu = QStringLiteral("&Groepsvervoer > Visualisatie"),
           .caption = QStringLiteral("Visualisatie bezetting wagens per dag (simulatie)"), .category = QStringLiteral("Groepsvervoer"),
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
    const QString group = QStringLiteral("&Groepsvervoer");
    r.add({.objectName = QStringLiteral("actInplannen"), .menu = group, .caption = QStringLiteral("Inplannen reizigers"),
           .category = QStringLiteral("Groepsvervoer"), .hint = QStringLiteral("Inplannen groepsvervoer"),
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * { return dockedPage(c, FSchoolRoosterInplannen); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actOpnemenRoute"), .menu = group, .caption = QStringLiteral("Reizigers bewerken"),
           .category = QStringLiteral("Groepsvervoer"), .hint = QStringLiteral("Reizigers opnemen in route"),
           .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FOpnemenInRoute = new TFOpnemenInRoute(c.db(), c.company(), c.parent);
               return FOpnemenInRoute;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actOpdrachtgevers"), .menu = group, .caption = QStringLiteral("Opdrachtgevers"),
           .category = QStringLiteral("Groepsvervoer"), .hint = QStringLiteral("Onderhoud opdrachtgevers"),
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * { return dockedPage(c, FOpdrachtgevers); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actScholen"), .menu = group, .caption = QStringLiteral("Locaties / scholen"),
           .category = QStringLiteral("Groepsvervoer"), .hint = QStringLiteral("Onderhoud scholen of locaties"),
           .show = Show::Docked, .open = [](shell::ModuleContext &c) -> QWidget * { return dockedPage(c, FLocaties); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actVakanties"), .menu = group, .caption = QStringLiteral("Vakanties"),
           .category = QStringLiteral("Groepsvervoer"), .hint = QStringLiteral("Onderhoud vakanties"),
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * { return dockedPage(c, FSchoolVakanties); },
           .owner = owner, .menuCaption = QStringLiteral("Beheer vakanties per locatie")});
    r.add({.objectName = QStringLiteral("Accomodaties1"), .menu = QStringLiteral("&Tabellen > Locaties / Straten / Adressen"),
           .caption = QStringLiteral("Accomodaties"), .category = QStringLiteral("Basisbestanden"),
           .hint = QStringLiteral("Onderhoud woonhuizen en accomodaties"), .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * { return dockedPage(c, FWoonhuizen); },
           .owner = owner});
    // The value is a traveller (rei_id) of the company; the dialog keeps his places.
    r.addWindow({.id = shell::WindowIds::Dagbestedingen,
                 .open = [](QWidget *parent, const QVariant &traveller) {
                     shell::Session &s = shell::session();
                     QDialog dialog(parent);
                     dialog.setObjectName(QStringLiteral("DlgDagbestedingen"));
                     dialog.setWindowTitle(QStringLiteral("Overzicht dagbestedingen en woonhuizen"));
                     dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
                     auto *layout = new QVBoxLayout(&dialog);
                     FDagbestedingen = new TFDagbestedingen(s.db(), s.company(), traveller.toInt(), &dialog);
                     layout->addWidget(FDagbestedingen);
                     auto *close = new QPushButton(QStringLiteral("Sluiten"), &dialog);
                     close->setObjectName(QStringLiteral("BtnSluit"));
                     QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
                     layout->addWidget(close);
                     dialog.exec();
                     delete FDagbestedingen.data();
                     return QVariant(true);
                 },
                 .owner = owner, .noRight = shell::NoRight::Detail});
    // The value is a list {roo_id, rei_id}: the traveller's row of the route is edited and saved;
    // answers false when he has no row there.
    r.addWindow({.id = shell::WindowIds::InstellingenPerReiziger,
                 .open = [](QWidget *parent, const QVariant &value) {
                     const QVariantList v = value.toList();
                     if (v.size() != 2)
                         return QVariant(false);
                     shell::Session &s = shell::session();
                     TFinstellingenPerReiziger dialog(s.db(), s.company(), parent);
                     FinstellingenPerReiziger = &dialog;
                     const bool found = dialog.open(v.at(0).toInt(), v.at(1).toInt());
                     if (found)
                         dialog.exec();
                     FinstellingenPerReiziger = nullptr;
                     return QVariant(found);
                 },
                 .owner = owner, .noRight = shell::NoRight::Detail});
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
                 .owner = owner, .noRight = shell::NoRight::Detail});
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
                 .owner = owner, .noRight = shell::NoRight::Detail});
    // The driving route of a route day on the map; the value: [roo_id, weekday 0..6].
    r.addWindow({.id = shell::WindowIds::RouteKaart,
                 .open = [](QWidget *parent, const QVariant &value) {
                     const QVariantList v = value.toList();
                     shell::Session &s = shell::session();
                     showRouteMap(parent, s.db(), s.company(), v.value(0).toInt(), v.value(1).toInt());
                     return QVariant(true);
                 },
                 .owner = owner, .noRight = shell::NoRight::Detail});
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
                 .owner = owner, .noRight = shell::NoRight::Detail});
    // The norm details of a route; the value: roo_id.
    r.addWindow({.id = shell::WindowIds::DetailsNormering,
                 .open = [](QWidget *parent, const QVariant &route) {
                     shell::Session &s = shell::session();
                     return QVariant(showNormDetails(parent, s.db(), s.company(), route.toInt()));
                 },
                 .owner = owner, .noRight = shell::NoRight::Detail});
    // The routes of one traveller in group transport, printed; the value: rei_id.
    r.addWindow({.id = shell::WindowIds::AdrukkenGroepsvervoer,
                 .open = [](QWidget *parent, const QVariant &traveller) {
                     shell::Session &s = shell::session();
                     return QVariant(showTravellerRoutes(parent, s.db(), s.company(), traveller.toInt()));
                 },
                 .owner = owner, .noRight = shell::NoRight::Print});
    // Sending the planning of the coming days to drivers and to escorts; no value.
    r.addWindow({.id = shell::WindowIds::VerzendenPlanningChauffeurs,
                 .open = [](QWidget *parent, const QVariant &) {
                     shell::Session &s = shell::session();
                     TFverzendenPlanningChauffeurs dialog(s.db(), s.company(), s.emaladres_gebruiker, parent);
                     dialog.exec();
                     return QVariant(true);
                 },
                 .owner = owner, .noRight = shell::NoRight::Compose});
    r.addWindow({.id = shell::WindowIds::VerzendenPlanningBegeleiders,
                 .open = [](QWidget *parent, const QVariant &) {
                     shell::Session &s = shell::session();
                     TFverzendenPlanningBegeleiders dialog(s.db(), s.company(), parent);
                     dialog.exec();
                     return QVariant(true);
                 },
                 .owner = owner, .noRight = shell::NoRight::Compose});
}

} // namespace baseroutes
