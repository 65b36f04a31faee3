#pragma once

#include <QString>
#include <QVariantMap>

class QWidget;

namespace intake {

// The windows of addresses that other forms open: the map of one address, the route of a
// ride with the traffic along it, and the railway departures. Each is modal and frees
// itself; each refuses to open (with the system's message) while the program is offline.

// "Locatie van een adres": the map of an address (street with house number, and city). The
// window takes the opener's size when an opener is given.
void openAddressMap(QWidget *opener, const QString &street, const QString &city);

// "Overzicht route": the route between two addresses with the traffic incidents between
// them; `trafficFlow` starts with the traffic layer on.
struct RouteAddress {
    QString straat;   // street and house number
    QString postcode, stad, land;
};
// `waypoints`: the stops of the route image as "wp.0=...&wp.1=..."; empty: from and to.
void openRouteOverview(QWidget *opener, const RouteAddress &from, const RouteAddress &to, bool trafficFlow,
                       const QString &waypoints = {});

// "Nederlandse Spoorwegen": the departures at a station; an empty `nss_code` preselects the
// company's default station.
void openRailwayTimetable(QWidget *opener, const QString &nss_code = QString());

// "Onderhoud via punten ritaanvraag" for a saved ride: its stops and legs. `ride` holds the
// ride's column values as the form edits them; the dialog sets pla_via and, on "Overnemen",
// pla_bloktijd, pla_tussenstops, pla_km_sqr and pla_minuten in it.
void openViaPoints(QWidget *opener, int rideId, QVariantMap &ride);

// "Adressen per machtiging" in choice mode: the chosen address of the authorisation goes into
// the pickup or the destination of `ride` (an empty country becomes "NL"); false when the
// user chose none.
bool takeAuthorisationAddress(QWidget *opener, int machtiging, bool pickup, QVariantMap &ride);
// The same dialog for maintenance (the debtor form).
void maintainAuthorisationAddresses(QWidget *opener, int machtiging);

} // namespace intake
