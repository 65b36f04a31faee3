#pragma once

#include "../routenorm.h"

class QWidget;

namespace shell {
class CommandRegistry;
}

namespace dispatch {

// Whether the dispatch screen's current ride is in `route`, so its norming norms that route.
bool normsScreenRoute(int route);
// Norms the route's times as the dispatch screen does (progress, messages); false when nothing
// was normed.
bool normRouteOf(QWidget *parent, int route, int ride);

// Registers the planning-route dialogs under their window ids; `geocode` finds the positions of the rides' addresses for the optimisation.
void registerPlanningRouteWindows(shell::CommandRegistry &registry, const routes::Geocoder &geocode);

} // namespace dispatch
