// The time registration's commands of the main window.
#include "services.h"

#include "frmAnalyseTijden.h"
#include "frmTijdsverantwoording.h"

#include <shell/services.h>

namespace timeregistration {

void registerCommands(shell::CommandRegistry &r)
{
    const QString owner = QStringLiteral("timeregistration");
    r.add({.objectName = QStringLiteral("actTijdsverantwoording"), .menu = QStringLiteral("&Diensten"),
           .caption = QStringLiteral("Verloning"), .category = QStringLiteral("Diensten"),
           .shortcut = QStringLiteral("Ctrl+T"), .right = QStringLiteral("actTijdsverantwoording"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FTijdsverantwoording = new TFTijdsverantwoording(c.db(), c.company(), c.parent);
               return FTijdsverantwoording;
           },
           .toolbar = true, .owner = owner, .order = 15});
    // The minute analysis of one sheet, for the trip-sheet screen; the value is the sheet.
    r.addWindow({.objectName = QStringLiteral("AnalyseTijden"), .open = [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        openAnalysis(parent, s.db(), s.company(), value.toInt());
        return QVariant(true);
    }, .owner = owner});
}

} // namespace timeregistration
