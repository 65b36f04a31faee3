#include "services.h"

#include <platform/messages.h>

namespace dispatch {

bool showRideDetails(QWidget *owner, int rit)
{
    Q_UNUSED(rit);
    // The dispatch screen and its ride window come with the dispatch module.
    return platform::serviceNotAvailable(owner, QStringLiteral("details van de ritopdracht"));
}

} // namespace dispatch
