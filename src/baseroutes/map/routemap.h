#pragma once

#include "routestops.h"

#include <platform/ui/mappage.h>

namespace baseroutes {

// The map page of a route day: centred on the company's map centre, with the workstation's tiles.
platform::ui::MapPage::Options routeMapOptions();

// Draws the route's start, stops and end as numbered markers joined by a line in their order;
// a stop without a known position is left out. Every text goes into the page as a literal.
void drawRouteStops(platform::ui::MapPage &page, const RouteStops &stops);

} // namespace baseroutes
