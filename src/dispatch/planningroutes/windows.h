#pragma once

#include "../routenorm.h"

namespace shell {
class CommandRegistry;
}

namespace dispatch {

// Registers the planning-route dialogs under their window ids.
// `geocode` finds the positions of the rides' addresses for the optimisation.
void registerPlanningRouteWindows(shell::CommandRegistry &registry, const routes::Geocoder &geocode);

} // namespace dispatch
