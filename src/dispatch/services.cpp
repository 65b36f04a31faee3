#include "services.h"

#include <shell/services.h>

#include <platform/prompts.h>

namespace dispatch {

bool showRideDetails(QWidget *owner, int rit)
{
    Q_UNUSED(rit);
    // The dispatch screen and its ride window come with the dispatch module.
    return platform::serviceNotAvailable(owner, QStringLiteral("details van de ritopdracht"));
}

bool ToonRitopdracht(int rit)
{
    try {
        showRideDetails(shell::host().mainWidget(), rit);
    } catch (...) {
        shell::handleException();
    }
    return false;
}

} // namespace dispatch
