// The main window's commands of the positions, zone queues, sub-centrals and shift import,
// and the windows other parts open.
#include "services.h"
#include "shiftimport/frmhttpauthen.h"
#include "subcentrals/frmSubcentraleRitten.h"
#include "subcentrals/frmSubcentraleTransacties.h"

#include <shell/services.h>

namespace vehiclecomm {

void registerPositionCommands(shell::CommandRegistry &r)
{
    const QString owner = QStringLiteral("vehiclecomm");
    r.add({.objectName = QStringLiteral("actImportXMLRistaten"), .menu = QStringLiteral("&Koppelingen > Importeren"),
           .caption = QStringLiteral("XML ritstaten"), .category = QStringLiteral("SQL"),
           .hint = QStringLiteral("Importeren van XML ritstaten"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * { return makeShiftImportDialog(c.db(), c.company(), c.parent); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Overzichtstatusonderaannemers1"), .menu = QStringLiteral("Knoppenbalk > Planning"),
           .caption = QStringLiteral("Overzicht status onderaannemers / subcentrales"), .category = QStringLiteral("Agenda"),
           .right = QStringLiteral("actRittenscherm"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FSubcentraleRitten = new TFSubcentraleRitten(c.db(), c.company(),
                                                            [&host = c.host](QWidget *f) { host.dockForm(f); }, c.parent);
               return FSubcentraleRitten;
           },
           .owner = owner});
    // The dispatch screen's "Status transacties subcentrale" (the value: the ride).
    r.addWindow({.objectName = QStringLiteral("SubcentraleTransacties"), .open = [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        TFSubcentraleTransacties dialog(s.db(), s.company(), value.toInt(), parent);
        FSubcentraleTransacties = &dialog;
        dialog.exec();
        return QVariant(true);
    }, .owner = owner});
}

} // namespace vehiclecomm
