#include "services.h"

#include <shell/services.h>

#include <platform/log.h>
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

namespace dispatch {

void UpdateAgenda()
{
    // The dispatch screen comes with the dispatch module; until then no screen is open to
    // refresh, which is said once in the log.
    static bool said = false;
    if (!said) {
        said = true;
        platform::logLine(platform::serviceNotAvailableText(QStringLiteral("vernieuwen rittenscherm")));
    }
}

} // namespace dispatch
