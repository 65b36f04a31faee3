#pragma once

#include "../request/ridevalues.h"

#include <QDateTime>

namespace intake {

// The whole minutes between two moments, whichever comes first.
int waitingMinutes(const QDateTime &start, const QDateTime &end);

inline const QString kWeekendQuestion = QStringLiteral("Bezorging valt in weekend, aanpassen naar volgende werkdag?");

// True when the delivery window starts on a Saturday or a Sunday.
bool deliveryInWeekend(const RideValues &ride);
// Moves both ends of the delivery window to the Monday after its start, each keeping its
// own time of day.
void moveDeliveryToMonday(RideValues &ride);

} // namespace intake
