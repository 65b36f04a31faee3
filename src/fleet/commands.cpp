// The fleet's commands of the main window and what it offers the shell's forms.
#include "frmDatacom.h"
#include "frmWagens.h"
#include "fuel/frmBrandstof.h"
#include "services.h"
#include "rental/rentalwindows.h"
#include "rental/rentalstore.h"

#include <shell/host/docking.h>
#include <shell/services.h>

#include <QCoreApplication>

namespace fleet {

void registerWorkshopCommands(shell::CommandRegistry &registry);
void registerDeviceCommands(shell::CommandRegistry &registry);
void registerPreplanningCommands(shell::CommandRegistry &registry);

void registerCommands(shell::CommandRegistry &r)
{
    registerRentalCommands(r);
    registerWorkshopCommands(r);
    registerDeviceCommands(r);
    registerPreplanningCommands(r);
    const QString owner = QStringLiteral("fleet");
    r.add({.objectName = QStringLiteral("actWagens"), .menu = QStringLiteral("&Stamgegevens"),
           .caption = QStringLiteral("Wagenpark"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+W"), .show = shell::Show::Run,
           .open =
               [](shell::ModuleContext &c) {
                   shell::openDockedForm(FWagens, [&c] {
                       const shell::ConstantsRow &k = c.session.constants();
                       return new TFWagens(c.db(),
                                           {c.company(), c.session.userId(), k.text(QStringLiteral("con_stad")),
                                            k.text(QStringLiteral("con_land")),
                                            k.text(QStringLiteral("con_images_thumbnail"))},
                                           c.parent);
                   });
               },
           .toolbar = true, .owner = owner});
    r.add({.objectName = QStringLiteral("actBrandstof"), .menu = QStringLiteral("&Stamgegevens"),
           .caption = QStringLiteral("Brandstof"), .category = QStringLiteral("Basisbestanden"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FBrandstof = new TFBrandstof(c.db(), c.company(), c.session.programFolder(), c.parent);
               return FBrandstof;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Datacommunicatieleveranciers1"),
           .menu = QStringLiteral("&Tabellen > Vervoersinstellingen"),
           .caption = QStringLiteral("Datacommunicatie leveranciers"), .category = QStringLiteral("Basisbestanden"),
           .show = shell::Show::Run,
           .open = [](shell::ModuleContext &c) { shell::openDockedForm(FDatacom, [&c] { return new TFDatacom(c.db(), c.parent); }); },
           .owner = owner});
}

void registerServices(shell::OwnerServices &o)
{
    o.activeVehicles = activeVehicles;
    registerRentalProcedures();
}

} // namespace fleet
