#pragma once

#include "rowdata.h"

#include <QSet>
#include <QString>

namespace dispatch {

// The state of the current ride (none when the list is empty) and of the current vehicle that
// the screen enables its commands by. Letters compare exactly; an empty value is 0.
struct RideState {
    bool present = false;
    QString pla_status, pla_soortrit, pla_soortvervoer, pla_telefoon;
    int pla_route = 0, pla_van = 0, pla_naar = 0, pla_ntr = 0, pla_combineren = 0, pla_planning_kavri = 0;
    int pla_subcentrale = 0;
    int pla_id = 0;
    static RideState fromRow(const RowData &row);
};

struct VehicleState {
    bool present = false;
    QString lsn_actie;
    int wag_dat_id = 0;
    int lsn_wag_id = 0;
    static VehicleState fromRow(const RowData &row);
};

// The ride commands (by the object names of their actions) enabled for the ride, with the
// combination mode of the screen.
QSet<QString> enabledRideCommands(const RideState &ride, bool routeActief);
// The noted-ride commands as a click in the ride grid decides them, without the status test.
QSet<QString> clickedNotedRideCommands(const RideState &ride);
// The three noted-ride commands the click decides.
QSet<QString> notedRideCommands();
// The vehicle commands enabled for the vehicle (and the current ride, for the two combined ones).
QSet<QString> enabledVehicleCommands(const VehicleState &vehicle, const RideState &ride);
// Every command name either table knows, so the screen can disable the others.
QSet<QString> rideCommandNames();
QSet<QString> vehicleCommandNames();

// The popup of the search panel's result grid for its current row (none: nothing enabled).
QSet<QString> enabledSearchCommands(const RowData *row);
QSet<QString> searchCommandNames();

// The combination tab's buttons for the current ride of the route list.
QSet<QString> enabledRouteCommands(const RideState &routeRide);

} // namespace dispatch
