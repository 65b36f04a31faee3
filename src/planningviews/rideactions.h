#pragma once

// What the planners change on rides. Each change takes the ride only from the state the
// planner showed it in, in the same statement, so a stale planner never moves a ride that
// another workstation assigned meanwhile; a refusal carries the message for the user.
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace planningviews {

// Refusal texts.
inline const QString kRideChanged =
    QStringLiteral("De rit is intussen gewijzigd of toegewezen en kan niet meer verplaatst worden");
inline const QString kRouteChanged = QStringLiteral(
    "Een rit van deze route is intussen gewijzigd of toegewezen; de route kan niet meer verplaatst worden");
inline const QString kRidePlannedMeanwhile =
    QStringLiteral("De rit is intussen gewijzigd of al ingepland; de planning werd niet bewaard");

// Plans a waiting ride (or every ride of its route) on another driver: the planned driver
// becomes the driver's number, automatic planning stays away (pla_nooitplannen 1) and the
// rows are marked changed (pla_cloud 2); the head ride of a group-transport route carries the
// driver's name. One transaction; refused (nothing written) when the ride, or a ride of its
// route, is no longer waiting. Writes transaction code 201 ("C: " + number) on success.
std::optional<QString> moveToDriver(platform::Db &db, int company, int rideId, int driverNumber,
                                    const QString &driverName);

// Gives a waiting ride without a planned vehicle its planned vehicle (key and fleet number);
// refused when the ride is no longer waiting and unplanned.
std::optional<QString> planOnVehicle(platform::Db &db, int company, int rideId, int wagId, int wagKavri);

// Turns a waiting single ride not made from a standing ride into a standing-ride template
// (kind "#"); writes transaction code 85 first. False when the ride no longer qualifies.
bool makeStandingRide(platform::Db &db, int company, int rideId);

} // namespace planningviews
