#pragma once

// The pins of the live map and the stops map, and the map pages' shared settings.
#include "gpslist.h"

#include <platform/ui/mappage.h>

#include <QVariantMap>

namespace vehiclecomm {

// One numbered pin per vehicle with the map switch on, coloured by its state; its window
// holds the vehicle's data. `statusWithRoute`: the status text carries the route (GPS screen).
QList<platform::ui::MapMarker> liveMapMarkers(const QList<GpsVehicle> &vehicles, bool statusWithRoute);

// "lat,lng" text (con_map_center) to a point; nothing when it is not one.
std::optional<platform::ui::MapPoint> parsePoint(const QString &text);

// The options of a map page: tiles from the workstation's map tile address, the centre of
// the company (con_map_center) and the zoom.
platform::ui::MapPage::Options mapOptions(const QString &center, int zoom, bool clustering);

// Clustering is fixed when a page is made: a new page with `options` takes the place of
// `page` in its parent's layout. Gives the new page.
platform::ui::MapPage *renewMapPage(platform::ui::MapPage *page, const platform::ui::MapPage::Options &options);

// A stop of the stops map: pick-up and drop-off order numbers and positions.
struct MapStop {
    int instap = 0, uitstap = 0;
    double ophLat = 0, ophLon = 0, bestLat = 0, bestLon = 0;
};
// Two pins per stop: the pick-up labelled by its order ("-2" for 0), the drop-off by its order
// + 50 (or as is with `geen50`; "-3" for 0); ids give the stacking order 1, 2, 3, ...
QList<platform::ui::MapMarker> stopMarkers(const QList<MapStop> &stops, bool geen50);
// The centre: the first stop's pick-up (richting 0) or drop-off (1); nothing otherwise.
std::optional<platform::ui::MapPoint> stopsCenter(const QList<MapStop> &stops, int richting);

} // namespace vehiclecomm
