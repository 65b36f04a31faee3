// What invoicing offers the shell's forms.
#include "services.h"

#include "accounts.h"
#include "frmBTW.h"
#include "frmGrootboeken.h"
#include "frmKostenplaatsen.h"

#include <shell/host/docking.h>
#include <shell/services.h>

namespace invoicing {

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    const QString owner = QStringLiteral("invoicing");
    const char *admin = "AdvAdministratie1";
    const char *beheer = "AdvBeheerSoftware1";
    const char *tabellen = "&Tabellen > Administratie orders / facturen";
    const char *vektis = "&Tabellen > Declaraties zorgverzekeringen";
    const char *boekhouding = "&Koppelingen > Boekhouding";
    shell::addPlanned(
        r, owner,
        {
            {"actfacturen", "&Administratie", "Facturen", "Administratie", "Ctrl+N", Show::Docked, "Factuurverwerking",
             admin, true, false, "", true},
            {"actBetalingen", "&Administratie", "Betalingen", "Administratie", "", Show::Docked, "", admin, true},
            {"actJournaalposten", "&Administratie", "Journaalposten", "Administratie", "Ctrl+J", Show::Docked, "", admin,
             true},
            {"ActVektisDeclaraties", "&Administratie", "Declaraties", "Administratie", "Ctrl+D", Show::Docked,
             "Declaraties zorgverzekeringen", "AdvVektisParameters1"},
            {"actStamDebiteuren", "&Stamgegevens", "Klanten", "Basisbestanden", "Ctrl+Alt+D", Show::Docked,
             "Debiteuren", "AdvStamgegevens1", true, false, "", true},
            {"ActVektisBasis", vektis, "Vektis", "Basisbestanden", "", Show::Docked, "Vektis parameters",
             "ActVektisDeclaraties", true},
            {"actVektisRetourCodes", vektis, "Retourcodes", "Basisbestanden", "Ctrl+Alt+E", Show::Docked,
             "Vektis retourcodes", "ActVektisDeclaraties", true},
            {"ActZorgverzekeraars", vektis, "Zorgverzekeraars", "Basisbestanden", "Ctrl+Alt+Z", Show::Docked, "",
             beheer},
            {"CSVformaat1", boekhouding, "CSV formaat", "Boekhouding", "", Show::Modal,
             "Exporteren journaalposten in CSV formaat"},
            {"actAfas", boekhouding, "Afas", "Boekhouding", "", Show::ModalCloseFirst},
            {"actBDO", boekhouding, "BDO", "Boekhouding", "", Show::ModalCloseFirst},
            {"actExact", boekhouding, "Exact", "Boekhouding", "", Show::ModalCloseFirst},
            {"actKing", boekhouding, "King", "Boekhouding", "", Show::ModalCloseFirst},
            {"actTrip", boekhouding, "Trip", "Boekhouding", "", Show::ModalCloseFirst},
        });
    const QString tables = QString::fromUtf8(tabellen);
    r.add({.objectName = QStringLiteral("actBTW"), .menu = tables, .caption = QStringLiteral("BTW"),
           .category = QStringLiteral("Administratie"), .shortcut = QStringLiteral("Ctrl+K"),
           .hint = QStringLiteral("Onderhoud BTW rekeningen"), .right = QString::fromUtf8(admin), .rightVisible = true,
           .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FBTW, [&c] { return new TFBTW(c.db(), c.company(), c.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actGrootboeken"), .menu = tables, .caption = QStringLiteral("Grootboeken"),
           .category = QStringLiteral("Basisbestanden"), .shortcut = QStringLiteral("Ctrl+Alt+G"),
           .hint = QStringLiteral("Onderhoud grootboeken"), .right = QStringLiteral("AdvStamgegevens1"),
           .rightVisible = true, .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FGrootboeken, [&c] { return new TFGrootboeken(c.db(), c.company(), c.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Kostenplaatsen1"), .menu = tables, .caption = QStringLiteral("Kostenplaatsen"),
           .category = QStringLiteral("Basisbestanden"), .hint = QStringLiteral("Onderhoud kostenplaatsen"),
           .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FKostenplaatsen, [&c] { return new TFKostenplaatsen(c.db(), c.parent); });
           },
           .owner = owner});
}

} // namespace invoicing
