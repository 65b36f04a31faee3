#pragma once

namespace shell {

class CommandRegistry;
struct ModuleContext;

// "Overzicht opdrachten actueel rittenscherm of komende 24 uur": takes the ride set, geocodes
// both ends of each ride with a progress bar, and shows them on the positions map.
void openRideMap(ModuleContext &context);

void registerRideMapCommand(CommandRegistry &registry);

} // namespace shell
