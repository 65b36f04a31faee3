// The planning-route windows of the route generator, by command and by window id.
#include "windows.h"

#include "frmDragDropRoutes.h"
#include "frmDynamischeRoute.h"
#include "frmRealiteit.h"
#include "frmRouteTijden.h"

#include <shell/services.h>

namespace routegenerator {

void registerOpenRideWindows(shell::CommandRegistry &r)
{
    // Ordered ahead: the route generator's submenu leads the group-transport menu, "Verzamelen" first.
    r.add({.objectName = QStringLiteral("actDynamisch"), .menu = QStringLiteral("&Groepsvervoer > Route generator"),
           .caption = QStringLiteral("Verzamelen"), .category = QStringLiteral("Agenda"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FDynamischeRoute = new TFDynamischeRoute(c.db(), c.company(), c.session.userId(), c.parent);
               return FDynamischeRoute;
           },
           .owner = QStringLiteral("routegenerator"), .order = -1});
    r.add({.objectName = QStringLiteral("Routesmuteren1"), .menu = QStringLiteral("Knoppenbalk > Planning"),
           .caption = QStringLiteral("Routes muteren - reizigers verplaatsen"), .category = QStringLiteral("Agenda"),
           .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FRoutesVerplaatsenDragDrop = new TFRoutesVerplaatsenDragDrop(c.db(), c.company(), c.parent);
               return FRoutesVerplaatsenDragDrop;
           },
           .owner = QStringLiteral("routegenerator")});
    // Value: the trip sheet (lsn_id); answers true once the window was shown.
    r.addWindow({.id = shell::WindowIds::Realiteit,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     FRealiteit = new TFRealiteit(s.db(), s.company(), value.toInt(), parent);
                     FRealiteit->exec();
                     delete FRealiteit;
                     return true;
                 },
                 .owner = QStringLiteral("routegenerator"), .noRight = shell::NoRight::Detail});
    // Value: {lsn_id, pla_id, ...} of the trip-sheet screen's analyses (the sheet first); answers
    // true once the analysis was shown.
    r.addWindow({.id = shell::WindowIds::RouteTijden,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     FRouteTijden = new TFRouteTijden(s.db(), s.company(), parent);
                     FRouteTijden->myritstaat = value.toList().value(0).toInt();
                     FRouteTijden->exec();
                     delete FRouteTijden;
                     return true;
                 },
                 .owner = QStringLiteral("routegenerator"), .noRight = shell::NoRight::Detail});
}

} // namespace routegenerator
