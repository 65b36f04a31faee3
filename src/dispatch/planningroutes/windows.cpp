// The planning-route windows of the dispatch screen, by id for every opener.
#include "windows.h"

#include "frmHernormeren.h"
#include "frmOnderhoudRoute.h"
#include "frmOptimaliserenVanRoute.h"
#include "frmRouteInformatie.h"
#include "frmRouteInstappers.h"
#include "frmRoutesMaken.h"
#include "frmVerzendenOpdrachtgever.h"
#include "optimise.h"
#include "worksheet.h"

#include <intake/geo/services.h>
#include <intake/services.h>
#include <shell/services.h>

#include <platform/atomicfile.h>
#include <platform/exceptions.h>

#include <QDir>

namespace dispatch {

void keepEngineTexts(const QList<std::pair<QString, QString>> &files)
{
    if (!shell::session().settings().isOn(QStringLiteral("RouteberekeningBewaren")))
        return;
    const QString folder = QDir(shell::session().programFolder()).filePath(QStringLiteral("Logboeken"));
    QDir().mkpath(folder);
    for (const auto &[name, text] : files)
        platform::writeOwnerOnlyFileAtomically(QDir(folder).filePath(name), text.toUtf8());
}

namespace {

// A leg between two addresses from the distance calculation, without GPS.
planningroutes::LegResult addressLeg(const planningroutes::Address &from, const planningroutes::Address &to)
{
    const intake::RoadLeg leg = intake::roadLegBetween({from.straat, from.nummer, {}, from.postcode, from.stad, from.land},
                                                       {to.straat, to.nummer, {}, to.postcode, to.stad, to.land});
    return {platform::Decimal::fromDouble(leg.km), leg.minutes};
}

} // namespace

void registerPlanningRouteWindows(shell::CommandRegistry &r, const routes::Geocoder &geocode)
{
    // "Overzicht planning routes", the work sheet of the drivers or escorts of a period, for the
    // menus, the dispatch screen and the plannings mailed to the staff; the value as
    // workSheetValue makes it. Previewed, or with "pdf" written to that file when it lists rides;
    // answers whether it was shown or written.
    r.addWindow({.id = shell::WindowIds::PlanningRoutesPerChauffeur,
                 // The reason it names no command: it is the print of several commands (the four
                 // menu prints, the dispatch screen's, the two sendings of plannings), each of which
                 // asks its own right before it opens the sheet.
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     const QVariantMap v = value.toMap();
                     const planningroutes::WorkSheetRequest request = planningroutes::workSheetRequest(v);
                     const QString pdf = v.value(QStringLiteral("pdf")).toString();
                     if (!pdf.isEmpty())
                         return planningroutes::writeWorkSheetPdf(s.db(), s.company(), request, pdf);
                     return planningroutes::previewWorkSheet(parent, s.db(), s.company(), request);
                 },
                 .owner = QStringLiteral("dispatch"), .noRight = shell::NoRight::Print});
    // Value: the route number; answers whether rides were written into it.
    r.addWindow({.id = shell::WindowIds::RouteInstappers,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     TFRouteInstappers dialog(s.db(), s.company(), parent);
                     dialog.routenummer = value.toInt();
                     FRouteInstappers = &dialog;
                     const bool written = dialog.exec() == QDialog::Accepted;
                     FRouteInstappers = nullptr;
                     if (written)
                         emit s.ridesChanged(0);
                     return written;
                 },
                 .owner = QStringLiteral("dispatch"), .noRight = shell::NoRight::Detail});
    // The actual data of completed rides for their ordering parties.
    r.add({.objectName = QStringLiteral("actRealiteitVerzenden"), .menu = QStringLiteral("&Diensten"),
           .caption = QStringLiteral("Afsluiten bij opdrachtgever"), .category = QStringLiteral("Administratie"),
           .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FVerzendenOpdrachtgever = new TFVerzendenOpdrachtgever(c.db(), c.company(), c.parent);
               return FVerzendenOpdrachtgever;
           },
           .owner = QStringLiteral("dispatch")});
    // Value {routenummer, ritnummer, wagen, chauffeur, chauffeursnaam, xritnummer}; answers
    // whether a button did its work.
    r.addWindow({.id = shell::WindowIds::Hernormeren,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     const QVariantMap v = value.toMap();
                     const int route = v.value(QStringLiteral("routenummer")).toInt();
                     const int ride = v.value(QStringLiteral("xritnummer")).toInt();
                     // The route of the dialog is normed, also when the dispatch screen shows another.
                     TFHernormeren dialog(
                         s.db(), s.company(), addressLeg,
                         [parent, route, ride](int normtype) {
                             if (normsScreenRoute(route))
                                 return shell::openWindow(shell::WindowIds::NormeerDeTijden, QStringLiteral("normeren route"),
                                                          parent, normtype)
                                     .toBool();
                             return normRouteOf(parent, route, ride);
                         },
                         parent);
                     dialog.routenummer = route;
                     dialog.ritnummer = v.value(QStringLiteral("ritnummer")).toInt();
                     dialog.wagen = v.value(QStringLiteral("wagen")).toInt();
                     dialog.chauffeur = v.value(QStringLiteral("chauffeur")).toInt();
                     dialog.chauffeursnaam = v.value(QStringLiteral("chauffeursnaam")).toString();
                     dialog.xritnummer = v.value(QStringLiteral("xritnummer")).toInt();
                     try {
                         dialog.prepare();
                     } catch (...) {
                         platform::handleException(parent);
                         return false;
                     }
                     FHernormeren = &dialog;
                     const bool done = dialog.exec() == QDialog::Accepted;
                     FHernormeren = nullptr;
                     if (done)
                         emit s.ridesChanged(dialog.xritnummer);
                     return done;
                 },
                 .owner = QStringLiteral("dispatch"), .noRight = shell::NoRight::Detail});
    // Value: the route number; answers whether new positions were saved.
    r.addWindow({.id = shell::WindowIds::OnderhoudRoute,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     if (value.toInt() <= 0)
                         return false;
                     TFOnderhoudRoute dialog(s.db(), s.company(), value.toInt(), parent);
                     FOnderhoudRoute = &dialog;
                     const bool saved = dialog.exec() == QDialog::Accepted;
                     FOnderhoudRoute = nullptr;
                     return saved;
                 },
                 .owner = QStringLiteral("dispatch"), .noRight = shell::NoRight::Detail});
    // Value: the route number; answers whether the engine's order was written. The pop-up says
    // what happened, also when nothing could be written.
    r.addWindow({.id = shell::WindowIds::OptimaliserenVanRoute,
                 .open = [geocode](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     planningroutes::OptimiseOutcome outcome;
                     try {
                         // The form shows the run and is gone when it ends, however it ends.
                         TFOptimaliserenVanRoute form(parent);
                         form.show();
                         const int rides = value.toInt() > 0 ? int(routes::routeRides(s.db(), s.company(), value.toInt()).size()) : 0;
                         outcome = planningroutes::optimisePlanningRoute(s.db(), s.company(), value.toInt(), s.Zorvan.Online,
                                                                         form.following(geocode, rides));
                         if (outcome.ok)
                             form.written();
                         if (!outcome.request.isEmpty())
                             keepEngineTexts({{QStringLiteral("route_request.txt"), outcome.request},
                                          {QStringLiteral("route_result.txt"), outcome.result}});
                     } catch (...) {
                         platform::handleException(parent);
                         return false;
                     }
                     if (outcome.ok)
                         emit s.ridesChanged(0);
                     shell::host().ZorvanPOPUP(QStringLiteral("Route optimalisering"), outcome.message);
                     return outcome.ok;
                 },
                 .owner = QStringLiteral("dispatch"), .noRight = shell::NoRight::Detail});
    // No value; answers true when a route was composed.
    r.addWindow({.id = shell::WindowIds::RoutesMaken,
                 .open = [](QWidget *parent, const QVariant &) -> QVariant {
                     shell::Session &s = shell::session();
                     TFRoutesMaken dialog(s.db(), s.company(), parent);
                     FRoutesMaken = &dialog;
                     const bool composed = dialog.exec() == QDialog::Accepted;
                     FRoutesMaken = nullptr;
                     return composed;
                 },
                 .owner = QStringLiteral("dispatch"), .noRight = shell::NoRight::Detail});
    // Value {ritnummer, wagen, datum}: the ride to add, its planned vehicle and its moment;
    // answers the route it joined, 0 when none.
    r.addWindow({.id = shell::WindowIds::RoutesOpzoeken,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     const QVariantMap v = value.toMap();
                     TFRoutesOpzoeken dialog(s.db(), s.company(), parent);
                     dialog.ritnummer = v.value(QStringLiteral("ritnummer")).toInt();
                     dialog.wagen = v.value(QStringLiteral("wagen")).toInt();
                     dialog.datum = v.value(QStringLiteral("datum")).toDateTime();
                     dialog.EnkelPlanningWagen->setChecked(dialog.wagen > 0);
                     FRoutesOpzoeken = &dialog;
                     const bool added = dialog.exec() == QDialog::Accepted;
                     FRoutesOpzoeken = nullptr;
                     return added ? dialog.route : 0;
                 },
                 .owner = QStringLiteral("dispatch"), .noRight = shell::NoRight::Lookup});
    // Value [route, MinDatum, MaxDatum]; answers whether the dialog changed the route. The
    // route's head is brought up to date afterwards, whoever opened it.
    r.addWindow({.id = shell::WindowIds::RouteInformatie,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     const QVariantList v = value.toList();
                     const int route = v.value(0).toInt();
                     if (route <= 0)
                         return false;
                     bool changed = false;
                     {
                         TFRouteInformatie dialog(s.db(), s.company(), route, parent);
                         dialog.MinDatum = v.value(1).toDateTime();
                         dialog.MaxDatum = v.value(2).toDateTime();
                         FRouteInformatie = &dialog;
                         dialog.exec();
                         FRouteInformatie = nullptr;
                         changed = dialog.gewijzigd;
                     }
                     try {
                         intake::updateRouteHead(s.db(), s.company(), route);
                     } catch (...) {
                         platform::handleException(parent);
                     }
                     return changed;
                 },
                 .owner = QStringLiteral("dispatch"), .noRight = shell::NoRight::Detail});
}

} // namespace dispatch
