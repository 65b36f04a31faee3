// What vehicle communication offers the shell's forms.
#include "services.h"

#include <shell/services.h>

namespace vehiclecomm {

void registerServices(shell::OwnerServices &o)
{
    o.subcentrals = subcentrals;
    o.purgeCommandQueue = purgeCommandQueue;
    // The reconnect tick runs from the start; it connects only once the program runs online
    // with a user logged in.
    messengerClient().start();
}

} // namespace vehiclecomm
