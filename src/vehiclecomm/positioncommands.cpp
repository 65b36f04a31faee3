// The main window's commands of the positions, zone queues, sub-centrals and shift import,
// and the windows other parts open.
#include "services.h"
#include "shiftimport/frmhttpauthen.h"
#include "subcentrals/frmPartners.h"
#include "subcentrals/frmSubcentraleRitten.h"
#include "subcentrals/frmSubcentraleTransacties.h"

#include <shell/host/docking.h>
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
    r.add({.objectName = QStringLiteral("Onderhoudsubcentrales1"), .menu = QStringLiteral("&Tabellen > Vervoersinstellingen"),
           .caption = QStringLiteral("Onderhoud subcentrales"), .category = QStringLiteral("Basisbestanden"),
           .show = shell::Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FSubcentrales, [&c] { return new TFSubcentrales(c.db(), c.company(), c.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("KavrinetOnline1"), .menu = QStringLiteral("&Tabellen > Communicatie instellingen"),
           .caption = QStringLiteral("Kavrinet Online (landelijk portaal)"), .category = QStringLiteral("Communicatie"),
           .hint = QStringLiteral("Instellingen landelijk boekingsportaal"), .show = shell::Show::Run,
           .open = [](shell::ModuleContext &c) { shell::openDockedForm(FKavrinet, [&c] { return new TFKavrinet(c.db(), c.parent); }); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Taxibedrijvenonderaannemers1"), .menu = QStringLiteral("&Tabellen > Vervoersinstellingen"),
           .caption = QStringLiteral("Taxibedrijven / onderaannemers"), .category = QStringLiteral("Basisbestanden"),
           .hint = QStringLiteral("Onderhoud taxibedrijven en onderaannemers"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FTaxibedrijven = new TFTaxibedrijven(c.db(), c.parent);
               FTaxibedrijven->setAttribute(Qt::WA_DeleteOnClose);
               return FTaxibedrijven;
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
