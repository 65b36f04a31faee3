#pragma once

namespace shell {
class CommandRegistry;
}

namespace personnel {

// The roster commands of the main window ("Basisroosters", "Uurroosters", "Inroosteren",
// "Afdrukken", "Activiteiten verloning", "Groepen") and the roster windows: "Vakanties" (the value:
// a chf_id), "SelectieRoostersAfdrukken" (a list of start date, end date, first and last staff
// number) and "InvoerenRooster" (a uur_id, 0 for a new entry; answers the stored uur_id).
void registerRosterCommands(shell::CommandRegistry &registry);

} // namespace personnel
