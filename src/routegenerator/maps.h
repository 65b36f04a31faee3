#pragma once

// What the map windows are handed to show a generated route.

#include <platform/db.h>

#include <QList>
#include <QVariantMap>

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

} // namespace routegenerator
