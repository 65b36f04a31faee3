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
               });
}

} // namespace shell
