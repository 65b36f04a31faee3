#pragma once

namespace shell { class CommandRegistry; }

namespace intake::tariffs {

// The main window's commands of the tariff and code-table windows and of the calculator.
void registerCommands(shell::CommandRegistry &registry);

} // namespace intake::tariffs
