#pragma once

namespace shell {
class CommandRegistry;
}

namespace routegenerator {

// The commands and windows of the planning routes made from open rides: "actDynamisch",
// "Routesmuteren1", and the windows Realiteit and RouteTijden.
void registerOpenRideWindows(shell::CommandRegistry &r);

} // namespace routegenerator
