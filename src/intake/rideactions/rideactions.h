#pragma once

#include "../request/ridevalues.h"

#include <platform/schema.h>

#include <QStringList>

#include <optional>

namespace platform { class Db; }

namespace intake {

// The tables of the actions around a ride: pallet kinds, planning routes and their counter.
platform::SchemaComponent rideActionsSchema();

// The named columns of the company's ride (names are this program's own, never typed);
// empty when the ride is not the company's.
std::optional<RideValues> readRideColumns(platform::Db &db, int company, int rideId, const QStringList &columns);

} // namespace intake
