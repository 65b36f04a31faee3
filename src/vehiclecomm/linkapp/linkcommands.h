#pragma once

namespace shell { class CommandRegistry; }

namespace vehiclecomm {
void registerLinkCommands(shell::CommandRegistry &registry);
}
