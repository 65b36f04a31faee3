#pragma once

namespace shell { class CommandRegistry; }

namespace vehiclecomm {
void registerDeviceCommands(shell::CommandRegistry &registry);
}
