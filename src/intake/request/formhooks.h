#pragma once

#include "ridevalues.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

namespace intake {

// The ride request's side windows that other parts of the intake provide: the address block
// (registerAddressHooks) and the ride commands (registerRideActionHooks) fill their entries
// when the form is built (a test may put its own in their place).
// What follows a save (the courier split, the copies dialog) runs through rideSaved.
struct RequestFormHooks {
    // "VIA LOCATIES": the via points of the ride; the ride's pla_via and via totals follow.
    std::function<void(QWidget *parent, RideValues &ride, int rideId)> viaPoints;
    // "Zitplaatsvervoer": the travellers of seat transport (by the ride's temporary key).
    std::function<void(QWidget *parent, RideValues &ride, int rideId)> seats;
    // "Wachttijden": the waiting periods of the ride.
    std::function<void(QWidget *parent, RideValues &ride, int rideId)> waitingTimes;
    // "TIJDSVENSTERS": the courier time windows.
    std::function<void(QWidget *parent, RideValues &ride, int rideId)> courierWindows;
    // The freight lines of a saved courier ride on `page`: asked every second, `open` while
    // the page "Pakketdienst" is shown for a saved ride.
    std::function<void(QWidget *page, int rideId, bool open)> freightLines;
    // "Opzoeken via postcode / huisnummer combinatie" of the pickup or the destination.
    std::function<void(QWidget *parent, RideValues &ride, bool destination)> postcodeSearch;
    // The addresses of an authorisation: the chosen adressenpermachtiging row.
    std::function<std::optional<QVariantMap>(QWidget *parent, int mac_id)> authorisationAddress;
    // "Actuele vertrektijden" of a railway station.
    std::function<void(QWidget *parent, const QString &nss_code)> railwayDepartures;
};

RequestFormHooks &requestFormHooks();

} // namespace intake
