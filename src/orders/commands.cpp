// The commands of orders, quotes and articles, and the windows other parts open by id.
#include "services.h"

#include <shell/services.h>

namespace orders {

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    shell::addPlanned(
        r, QStringLiteral("orders"),
        {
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

} // namespace orders
