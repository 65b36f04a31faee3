#pragma once

namespace shell { class CommandRegistry; }

namespace messaging {

// The dialogs behind messaging's services (compose a mail or SMS, a Skype call request), as
// windows its services open by their id.
void registerDialogWindows(shell::CommandRegistry &registry);

} // namespace messaging
