#include "services.h"

#include "frmSoftphonePanel.h"

#include <shell/services.h>

#include <QPointer>
#include <QPushButton>

namespace softphone {

namespace {
QPointer<TSoftphonePanel> panel;
}

void registerCommands(shell::CommandRegistry &registry)
{
    registry.addPanel({.objectName = QStringLiteral("AdvSipPaneel"),
                       .title = QStringLiteral("Telefooncentrale (VOIP)"),
                       .create = [](shell::ModuleContext &ctx) -> QWidget * {
                           panel = new TSoftphonePanel(ctx.parent);
                           return panel.data();
                       },
                       .owner = QStringLiteral("softphone")});
    // Another window places a call with the number: through the dial pad, and only while the
    // client is active. The answer tells whether the call was offered.
    registry.addWindow({.id = shell::WindowIds::SoftphoneBellen,
                        .open = [](QWidget *, const QVariant &number) -> QVariant {
                            if (!panel || !panel->SipClient || !panel->SipClient->Active())
                                return false;
                            panel->PhoneEdit->setText(number.toString());
                            panel->CallBtn->click();
                            return true;
                        },
                        .owner = QStringLiteral("softphone"), .noRight = shell::NoRight::Compose});
}

} // namespace softphone
