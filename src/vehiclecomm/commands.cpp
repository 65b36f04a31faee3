// What vehicle communication offers the shell's forms.
#include "services.h"
#include "positions/history.h"

#include <shell/services.h>

namespace vehiclecomm {

void registerServices(shell::OwnerServices &o)
{
    o.subcentrals = subcentrals;
    o.activeSubcentrals = activeSubcentrals;
    o.purgeCommandQueue = purgeCommandQueue;
    o.purgeOldPositions = [](platform::Db &db) { purgeOldPositions(db, shell::session().company()); };
    // The reconnect tick runs from the start; it connects only once the program runs online
    // with a user logged in.
    messengerClient().start();
    o.closeMessenger = [](bool programEnds) {
        if (programEnds)
            messengerClient().stop();
        else
            messengerClient().close();
    };
    // The client lives as long as the program: it tells whichever main window there is.
    static const bool flashes = [] {
        QObject::connect(&messengerClient(), &MessengerClient::dataArrived, &messengerClient(),
                         [] { shell::host().showMessengerActivity(); });
        return true;
    }();
    Q_UNUSED(flashes);
}

} // namespace vehiclecomm
