#pragma once

namespace shell {
class CommandRegistry;
}

namespace shell::admin {

// The administrator's system tasks of the menu Systeemtaken > Beheer: the clean-ups and the
// re-offers of rides handed back to outside sources.
void registerCommands(CommandRegistry &registry);

} // namespace shell::admin
