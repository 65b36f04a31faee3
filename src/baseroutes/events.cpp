#include "events.h"

#include <shell/services.h>

namespace baseroutes {

RouteEvents &events()
{
    static RouteEvents instance;
    return instance;
}

void announceRouteChanged(int routeId) { emit events().routesChanged(routeId); }

void announceRides(int routeId)
{
    emit events().ridesChanged(routeId);
    emit shell::session().ridesChanged(0);
}

} // namespace baseroutes
