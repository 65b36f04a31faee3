#pragma once

// What the map windows are handed to show a generated route.

#include "elements.h"

#include <platform/db.h>

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace routegenerator {

// The batch's routes that have a vehicle: route number and "alias - route".
QList<std::pair<int, QString>> mapRoutes(platform::Db &db, int company, int batch);

enum class MapView { None, Stops, DrivingRoute };
struct RouteMap {
    MapView view = MapView::None;
    QVariantMap value; // for the stops map or the driving-route page
};
// A route of more than five elements goes to the stops map, a shorter one to the driving-route
// page (start at the first pickup, waypoints by position, end at the garage or the last drop-off).
RouteMap routeMap(platform::Db &db, int company, int batch, int route);

// The route's addresses in their visiting order for the map of the waypoints: "wp.0" the
// vehicle's start, then every element's pickup at its boarding number and its drop-off at its
// alighting number; the map is centred on the vehicle's start.
struct Waypoint {
    int number = 0;
    QString address;   // street, number and city
    double lat = 0, lon = 0; // 0 and 0: the address could not be located
};
struct WaypointRoute {
    QList<Waypoint> waypoints;   // as the elements are read: wp.0 first, then pickup and drop-off per element
    double centerLat = 0, centerLon = 0;
};
// Empty when the route has no elements with a vehicle of the batch. An address stored without
// coordinates (an element added by hand) is located by `geocode`, as a map service places a
// waypoint by its address.
std::optional<WaypointRoute> routeWaypoints(platform::Db &db, int company, int batch, int route, const Geocoder &geocode = {});
// "wp.0=Garageweg 1 Zeist&wp.1=...": the waypoints as the route-image request names them.
QString waypointText(const WaypointRoute &route);
// The waypoints the map places, in the order the route visits them (by their numbers); one
// without a position cannot be placed.
QList<Waypoint> placedWaypoints(const WaypointRoute &route);
// Every waypoint named in the order the route visits them, "wp.3 Schoolweg 2 Utrecht", with
// " (niet gevonden)" after one the map cannot place.
QStringList waypointNames(const WaypointRoute &route);

} // namespace routegenerator
