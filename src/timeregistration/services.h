#pragma once

// What the other parts of the program may use of the time registration: the minute analysis
// of a sheet, and the registration of its windows.
#include "minutegrid.h"
#include "sheetactions.h"

namespace shell { class CommandRegistry; }

namespace timeregistration {

// The time registration's commands and the windows other parts open by id.
void registerCommands(shell::CommandRegistry &registry);

} // namespace timeregistration
