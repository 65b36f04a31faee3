// What orders offers the shell's forms.
#include "services.h"

#include <shell/services.h>

namespace orders {

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    const char *admin = "AdvAdministratie1";
    const char *tabellen = "&Tabellen > Administratie orders / facturen";
    shell::addPlanned(
        r, QStringLiteral("orders"),
        {
            {"Actorders", "&Administratie", "Orders", "Administratie", "Ctrl+O", Show::Docked, "Orderverwerking", admin,
             true, false, "", true},
            {"actOffertes", "&Administratie", "Offertes", "Administratie", "", Show::Docked, "", admin, true, false, "",
             true},
            {"actArtikelen", tabellen, "Artikelen", "Administratie", "Ctrl+L", Show::Docked, "", admin, true, false,
             "&Verhuur"},
            {"actGroepen", tabellen, "Groepen", "Verhuur", "", Show::Docked, "Artikelgroepen", "", false, false,
             "&Verhuur"},
            {"actMagazijnen", tabellen, "Magazijnen", "Basisbestanden", "", Show::Docked, "", "actMagazijnen", false,
             true},
            {"Tarieflijsten1", tabellen, "Tarieflijsten", "Basisbestanden", "", Show::Docked},
            {"actLeveranciers", "&Stamgegevens", "Leveranciers", "Basisbestanden", "Ctrl+Alt+L", Show::Docked, "",
             "actLeveranciers", false, true, "", true},
            {"actRouwIntake", "Rouwvervoer", "Aanvraag", "Rouwvervoer", "", Show::Modal, "Aanvraag nieuwe opdracht",
             "", false, false, "", false, "", "Aanvraag nieuwe opdracht"},
            {"actRouwOverzicht", "Rouwvervoer", "Opdrachten", "Rouwvervoer", "", Show::Docked, "Onderhoud opdrachten",
             "", false, false, "", false, "", "Onderhoud opdrachten"},
            {"actHandelingen", "Rouwvervoer", "Handelingen", "Rouwvervoer", "", Show::Modal,
             "Handelingen / werkzaamheden", "", false, false, "", false, "", "Handelingen / werkzaamheden"},
            {"actRouwformulieren", "Rouwvervoer", "Formulieren", "Rouwvervoer", "", Show::Modal,
             "Standaard formulieren", "", false, false, "", false, "", "Standaard formulieren"},
            {"Begrafenisondernemers1", "Rouwvervoer", "Begrafenisondernemers", "Rouwvervoer", "", Show::Docked,
             "Begrafenisondernemers per debiteur / opdrachtgever"},
            {"Planbordwerkzaamheden1", "Rouwvervoer", "Planbord werkzaamheden", "Rouwvervoer", "", Show::Docked},
            {"Opdrachtenpersubcentrale1", "Rouwvervoer", "Opdrachten per subcentrale", "Rouwvervoer", "", Show::Modal,
             "Overzicht opdrachten per subcentrale"},
            {"Omzetpersubcentrale1", "Rouwvervoer", "Omzet per subcentrale", "Rouwvervoer", "", Show::Modal,
             "Overzicht omzet per subcentrale"},
        });
}

void registerServices(shell::OwnerServices &o)
{
    o.articles = articles;
    o.funeralActions = [](platform::Db &db, int) { return funeralActions(db); };
}

} // namespace orders
