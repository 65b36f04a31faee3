#include "services.h"

#include "frmDatabasetaken.h"

#include <shell/host/commands.h>

namespace databaseside {

void registerCommands(shell::CommandRegistry &r)
{
    // Beside the company constants: who may change those may see and start the jobs.
    r.add({.objectName = QStringLiteral("actDatabasetaken"), .menu = QStringLiteral("Bestand > Systeemtaken"),
           .caption = QStringLiteral("Databasetaken"), .category = QStringLiteral("Basisbestanden"),
           .hint = QStringLiteral("Taken van de database: laatste uitvoeringen, nu uitvoeren"),
           .right = QStringLiteral("AdvBeheerSoftware1"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * { return new TFDatabasetaken(c.db(), c.company(), c.parent); },
           .owner = QStringLiteral("databaseside")});
}

} // namespace databaseside
