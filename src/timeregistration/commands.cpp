// The time registration's commands of the main window.
#include "services.h"

#include <shell/services.h>

namespace timeregistration {

void registerCommands(shell::CommandRegistry &registry)
{
    Q_UNUSED(registry);
}

} // namespace timeregistration
