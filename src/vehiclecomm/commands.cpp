// What vehicle communication offers the shell's forms.
#include "services.h"

#include <shell/services.h>

namespace vehiclecomm {

void registerServices(shell::OwnerServices &o)
{
    o.subcentrals = subcentrals;
    o.purgeCommandQueue = purgeCommandQueue;
}

} // namespace vehiclecomm
