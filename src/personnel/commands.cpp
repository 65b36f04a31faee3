// What personnel offers the shell's forms.
#include "services.h"

#include <shell/services.h>

namespace personnel {

void registerServices(shell::OwnerServices &o)
{
    o.activities = [](platform::Db &db, int) { return activities(db); };
    o.baseRosters = baseRosters;
    o.activeDrivers = activeDrivers;
}

} // namespace personnel
