#include "services.h"

#include "frmSoftphonePanel.h"

#include <shell/services.h>

namespace softphone {

void registerCommands(shell::CommandRegistry &registry)
{
    registry.addPanel({.objectName = QStringLiteral("AdvSipPaneel"),
                       .title = QStringLiteral("Telefooncentrale (VOIP)"),
                       .create = [](shell::ModuleContext &ctx) -> QWidget * { return new TSoftphonePanel(ctx.parent); },
                       .owner = QStringLiteral("softphone")});
}

} // namespace softphone
