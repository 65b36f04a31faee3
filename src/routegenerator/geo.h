#pragma once

// The program's distance and geocoding services as the route generator asks them.

#include "elements.h"

#include <memory>

namespace routegenerator {

// The main window's distance service (its caches, the fast estimate, the routing service), then
// the web distance matrix at the workstation's map address; answers remembered for the run.
std::unique_ptr<routeengine::DistanceProvider> programDistances();
// The main window's geocoder: Bing with street and number, postcode and city, or the other
// service with the whole address in one line.
LatLong geocodeAddress(const Address &a);
// Sets the main window's fast straight-line estimate, which stays for the session.
void setFastEstimate(bool on);
// How the company shows routes: as the route image of its map service (its waypoints), else as
// the positions map or the driving-route page, which need the workstation to work online.
bool routesAsWaypoints();
bool workingOnline();

} // namespace routegenerator
