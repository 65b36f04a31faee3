#pragma once

// The actions the planner windows share: opening a ride or its route, the SMS to the planned
// driver, choosing a driver and moving a ride to him, and recomputing the staff signals.
#include <personnel/services.h>

#include <optional>

class QWidget;
namespace platform { class Db; }

namespace planningviews {

// Double click on a ride: the ride request form for a single ride; the route information
// for a route, over the planner's period. Nothing for a ride that is gone.
void openRideOrRoute(QWidget *parent, platform::Db &db, int company, int rideId, const QDateTime &minDatum,
                     const QDateTime &maxDatum);
// "SMS verzenden": the proposal, the SMS dialog, the placeholders, the gateway and log 81.
// `withLastDigits` also fills [C].
void sendSmsToPlannedDriver(QWidget *parent, platform::Db &db, int company, int rideId, bool withLastDigits);
// The lookup "Selecteer chauffeur" over the company's active drivers (of one department when
// given), by name.
std::optional<personnel::PlannerDriver> chooseDriver(QWidget *parent, platform::Db &db, int company,
                                                     std::optional<int> department = std::nullopt);
// Double click on a bar of a driver planner: asks, lets a driver be chosen and moves the ride
// or its whole route to him. True when something was moved.
bool moveRideToOtherDriver(QWidget *parent, platform::Db &db, int company, int rideId,
                           std::optional<int> department = std::nullopt);
// "Wenst u vooraf de signaallijsten bij te werken?" and, on Yes, the signal refresh.
bool askSignalRefresh(QWidget *parent, platform::Db &db);

} // namespace planningviews
