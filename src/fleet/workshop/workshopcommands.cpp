// The workshop's commands of the main window.
#include "frmOnderhoudPlanning.h"
#include "workshopforms.h"

#include <shell/services.h>

namespace fleet {

void registerWorkshopCommands(shell::CommandRegistry &r)
{
    const QString owner = QStringLiteral("fleet");
    const QString menu = QStringLiteral("&Werkplaatsen");
    const QString category = QStringLiteral("Werkplaats");
    // A maintenance list docks through the host, and is known by its global while it is open.
    const auto docked = [](auto &global, auto *form) -> QWidget * {
        form->setDocking([](QWidget *f) { shell::host().dockForm(f); });
        global = form;
        return form;
    };
    r.add({.objectName = QStringLiteral("actWerkplaatsen"), .menu = menu, .caption = QStringLiteral("Werkplaatsen"),
           .category = category, .show = shell::Show::Docked,
           .open = [docked](shell::ModuleContext &c) { return docked(FWerkplaatsen, new TFWerkplaatsen(c.db(), c.company(), c.parent)); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actWPplanning"), .menu = menu, .caption = QStringLiteral("Planning"),
           .category = category, .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FOnderhoudPlanning = new TFOnderhoudPlanning(
                   c.db(), {c.company(), c.session.userId(), c.session.facVervaldagen, c.session.programFolder()}, c.parent);
               return FOnderhoudPlanning;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actWPOnderhoud"), .menu = menu, .caption = QStringLiteral("Werkzaamheden"),
           .category = category, .show = shell::Show::Docked,
           .open = [docked](shell::ModuleContext &c) { return docked(FOWerkzaamheden, new TFOWerkzaamheden(c.db(), c.company(), c.parent)); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actWPSchades"), .menu = menu, .caption = QStringLiteral("Schades"),
           .category = category, .show = shell::Show::Docked,
           .open = [docked](shell::ModuleContext &c) {
               return docked(FSchadeMeldingen, new TFSchadeMeldingen(c.db(), c.company(), c.session.programFolder(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actStoringen"), .menu = menu, .caption = QStringLiteral("Storingen"),
           .category = category, .show = shell::Show::Docked,
           .open = [docked](shell::ModuleContext &c) {
               return docked(FStoring, new TFStoring(c.db(), c.company(), c.session.programFolder(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actOnderdelen"), .menu = menu, .caption = QStringLiteral("Onderdelen"),
           .category = category, .show = shell::Show::Docked,
           .open = [docked](shell::ModuleContext &c) { return docked(FOnderdelen, new TFOnderdelen(c.db(), c.company(), c.parent)); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actSchema"), .menu = menu, .caption = QStringLiteral("Schema"),
           .category = category, .show = shell::Show::Docked,
           .open = [docked](shell::ModuleContext &c) {
               return docked(FOnderhoudSoorten, new TFOnderhoudSoorten(c.db(), c.company(), c.parent));
           },
           .owner = owner});
}

} // namespace fleet
