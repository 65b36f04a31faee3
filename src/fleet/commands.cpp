// What the fleet offers the shell's forms.
#include "services.h"

#include <shell/services.h>

namespace fleet {

void registerServices(shell::OwnerServices &o) { o.activeVehicles = activeVehicles; }

} // namespace fleet
