// The route generator's commands of the main window.
#include "services.h"

#include "frmImportRouteElementen.h"
#include "openrides/windows.h"

#include <shell/services.h>

namespace routegenerator {

void registerCommands(shell::CommandRegistry &r)
{
    r.add({.objectName = QStringLiteral("actSamenstellen"), .menu = QStringLiteral("&Groepsvervoer > Route generator"),
           .caption = QStringLiteral("Samenstellen"), .category = QStringLiteral("Groepsvervoer"),
           .hint = QStringLiteral("Samenstellen van routes"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FImportRouteElementen = new TFImportRouteElementen(c.db(), c.company(), c.session.userId(), c.parent);
               return FImportRouteElementen;
           },
           .owner = QStringLiteral("routegenerator")});
    registerOpenRideWindows(r);
}

} // namespace routegenerator
