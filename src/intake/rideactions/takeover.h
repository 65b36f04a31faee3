#pragma once

#include "../request/ridevalues.h"

namespace intake {

// Takes a past booking over into the ride being taken: its addresses, passengers, distance,
// kinds, authorisation and amounts. The ride keeps its own date, times, debtor and tariff;
// it becomes an ordinary waiting ride unless it was completed already. For a care ride the
// distance is rounded to whole kilometres, halves to even, at least 1.
void takeOverBooking(RideValues &ride, const RideValues &booking);

// The columns of a booking that a take-over reads.
QStringList takeOverColumns();

} // namespace intake
