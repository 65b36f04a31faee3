// The main window's commands whose forms come with parts of the program that are not built
// yet. Each keeps its place, caption, shortcut, guards and rights in the table, and says
// plainly which module is missing; when the part comes, its registration replaces the row.
#include "plannedcommands.h"

namespace shell {

namespace {
constexpr Show D = Show::Docked, F = Show::Floating, M = Show::Modal,
               MC = Show::ModalCloseFirst, X = Show::Run;
} // namespace

void registerPlannedCommands(CommandRegistry &r)
{
    // Dispatch: the screens beside the dispatch screen.
    addPlanned(r, QStringLiteral("dispatch"),
               {
               });

    // Route engine, route generator and transport analysis.
    addPlanned(r, QStringLiteral("routes"),
               {
                   // The analyses' forms carry each other's captions; the message names the
                   // item the user chose.
                   {"Analyseafstandsberekening1", "&Diensten > Analyses",
                    "Analyse en afstandsberekening vervoersbewegingen (van A naar B)", "Diensten", "", M},
                   {"Exportvervoersbewegingen1", "&Diensten > Analyses",
                    "Export van vervoersbewegingen per route / per betalende instantie", "Diensten", "", M},
                   {"Exportvervoersanalysegroepsvervoer1", "&Diensten > Analyses",
                    "Export vervoersanalyse groepsvervoer per betalende instantie", "Diensten", "", M},
                   {"Vervoersanalyse1", "&Koppelingen > Exporteren", "Vervoersanalyse", "SQL", "", M},
               });
}

} // namespace shell
