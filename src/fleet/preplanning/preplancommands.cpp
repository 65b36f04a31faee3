// The pre-planning's command of the main window.
#include "frmDagplanningWagens.h"

#include <shell/host/docking.h>
#include <shell/services.h>

namespace fleet {

void registerPreplanningCommands(shell::CommandRegistry &r)
{
    r.add({.objectName = QStringLiteral("actVoorplanningWagens"), .menu = QStringLiteral("&Planning"),
           .caption = QStringLiteral("Voorplanning wagens"), .category = QStringLiteral("Diensten"),
           .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FDagplanningWagens = new TFDagplanningWagens(c.db(), c.company(), c.session.programFolder(), c.parent);
               return FDagplanningWagens;
           },
           .owner = QStringLiteral("fleet")});
}

} // namespace fleet
