#pragma once

#include "ridevalues.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace intake {

// What a new ride's defaults depend on beside the clock.
struct NewRideInputs {
    QDateTime now;
    int company = 0;
    QString tempKey;            // the ride's temporary key (newTempKey())
    // The company's constants.
    int con_opteltijd = 0;      // minutes added to now for the ride's time
    QString con_stad, con_land;
    int con_contant = 0;        // the cash debtor
    int con_tarief = 0;         // the default tariff
    QString con_nss_code;       // the default railway station
    bool stationIsActive = false;   // con_nss_code is among the company's active stations
};

// Every column a new ride starts with: times at now plus the company's lead time, waiting
// status, ordinary ride, the zeroed needs and planning columns, the courier windows of today
// and tomorrow, the company's city and country, the cash debtor and the default tariff.
RideValues newRideDefaults(const NewRideInputs &in);

// The courier delivery day: tomorrow, or the Monday after when tomorrow falls in a weekend.
QDate courierDeliveryDay(const QDate &today);
// The courier windows: pickup today 08:30-16:30, delivery on the delivery day 08:30-16:30.
void putCourierWindows(RideValues &ride, const QDate &today);

} // namespace intake
