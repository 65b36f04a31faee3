#pragma once

#include <shell/host/commands.h>

namespace shell {

// The commands of parts of the program that have no forms yet (each says so when chosen).
void registerPlannedCommands(CommandRegistry &registry);

} // namespace shell
