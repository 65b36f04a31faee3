#include "registration.h"

#include <intake/services.h>
#include <shell/services.h>
#include <softphone/services.h>
#include <webservices/services.h>

namespace app {

void registerProgram()
{
    shell::CommandRegistry &registry = shell::commandRegistry();
    registry.clear();
    shell::owners() = {};
    shell::registerCommands(registry);
    intake::registerCommands(registry);
    intake::registerServices(shell::owners());
    webservices::registerServices(shell::owners());
    softphone::registerServices(shell::owners());
}

} // namespace app
