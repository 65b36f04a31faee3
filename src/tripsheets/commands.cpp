// The trip sheets' commands of the main window.
#include "services.h"

#include "frmDienstgegevens.h"
#include "frmIndienstnemen.h"

#include <dispatch/services.h>
#include <shell/services.h>

#include <platform/log.h>
#include <platform/prompts.h>

namespace tripsheets {

void refreshOpenServices()
{
    if (FDienstgegevens) {
        FDienstgegevens->Sluiten();
        FDienstgegevens->Openen();
    }
}

void refreshDispatchScreen() { dispatch::UpdateAgenda(); }

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    const QString owner = QStringLiteral("tripsheets");
    const QString diensten = QStringLiteral("&Diensten");
    r.addMenu({.path = diensten, .objectName = QStringLiteral("AdvDiensten1"), .order = 4});
    r.add({.objectName = QStringLiteral("actDienstgegevens"), .menu = diensten, .caption = QStringLiteral("Dienstgegevens"),
           .category = QStringLiteral("Diensten"), .shortcut = QStringLiteral("F5"), .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FDienstgegevens = new TFDienstgegevens(c.db(), c.company(), c.parent);
               return FDienstgegevens;
           },
           .toolbar = true, .toolbarCaption = QStringLiteral("Diensten"), .owner = owner, .order = 10});
    r.add({.objectName = QStringLiteral("actIndienstnemen"), .menu = diensten, .caption = QStringLiteral("In dienst nemen"),
           .category = QStringLiteral("Diensten"), .shortcut = QStringLiteral("F6"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               actIndienstnemenExecute(c.parent);
               refreshDispatchScreen();
           },
           .owner = owner, .order = 20});
}

} // namespace tripsheets
