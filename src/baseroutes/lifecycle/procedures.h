#pragma once

#include <QDate>
#include <QString>

namespace platform { class Db; }

namespace baseroutes {

// The database procedures of the base routes, registered by name with the db layer. Each runs
// in one transaction; the route is found by its key alone and its company is its own
// (roo_xmltag), as the procedures of the database were.
//   PROC_ROUTENORMERING {roo_id}: the route's rides
//   Route_uitschakelen {roo_id}, Route_uitschakelen_datum {roo_id, datum}: removing them
//   PROC_ROUTE_AFWIJKINGENV2 {roo_id}: saving the planners' changes of them
//   PROC_ROUTE_AFWIJKINGEN_TERUGZETTENV2 {roo_id}: putting those changes back
void registerProcedures();

// PROC_ROUTENORMERING: writes the route's rides for every day from its start date up to its
// processing date (never past its end date) on which it runs: its weekdays, in the weeks of its
// week rule, outside the holidays of its location. Each day is one planning route of waiting
// rides with a new route number: a head ride that stands for the vehicle's trip (position 1)
// and a ride per traveller of that weekday in his period who is not reported ill, with the
// normed stops, times and figures, the day's vehicle, driver and escort and the route's tariffs;
// the rides are priced. A day that already holds rides of the route is left as it is. Gives the
// number of rides written.
int writeRouteRides(platform::Db &db, int rooId);
// The same for the days from `from` to `to` (never past the route's end date).
int writeRouteRidesBetween(platform::Db &db, int rooId, const QDate &from, const QDate &to);

// Route_uitschakelen and Route_uitschakelen_datum: removes the route's waiting rides that were
// not processed yet (from `from` on when it is valid); rides under way, done or processed stay.
// Gives the number removed.
int removeRouteRides(platform::Db &db, int rooId, const QDate &from = {});

// PROC_ROUTE_AFWIJKINGENV2: saves, per day and traveller row, the planned vehicle, driver and
// escort of those of the route's waiting rides where they differ from the route's own for that
// day; a ride that no longer differs drops its saved row. Gives the number saved.
int saveRouteDeviations(platform::Db &db, int rooId);

// PROC_ROUTE_AFWIJKINGEN_TERUGZETTENV2: puts the saved changes back onto the route's waiting
// rides of the same day and traveller row. The saved rows stay. Gives the number of rides changed.
int restoreRouteDeviations(platform::Db &db, int rooId);

// Deletes the route's saved changes (the planners' planning is not kept).
void dropRouteDeviations(platform::Db &db, int rooId);

} // namespace baseroutes
