#pragma once

// The rides a vehicle's terminal holds, and taking one back out of it.
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace vehiclecomm {

struct TerminalRide {
    int pla_id = 0, pla_lsn = 0, pla_bdr_id = 0, pla_route = 0, pla_van = 0, pla_com_status = 0;
    QString pla_status, pla_telefoon, pla_tekst;
    QDateTime pla_datum, pla_tijdstip;
    QString pickup, destination;   // street, number, addition, postcode, city, country
};

// The vehicle's rides on its open trip sheet that are neither waiting, completed nor a no-show,
// latest assignment first.
QList<TerminalRide> terminalRides(platform::Db &db, int company, int wagId);
// Only a ride on its way that is not a route's head ride can be taken out.
bool mayTakeOut(const TerminalRide &ride);

struct TakeOutResult {
    std::optional<QString> refusal;   // nothing was changed
    bool pushed = false;
};
// OngedaanMaken: the ride goes back to waiting without vehicle, driver or route, the terminal
// is told through the command queue and the app by a push, the trip sheet is recomputed.
// The ride changes only while it is still on its way with this vehicle: a ride another
// workstation changed meanwhile is refused and nothing is written.
TakeOutResult OngedaanMaken(platform::Db &db, int rit, int lsn, int bedrijf, int route, int wagen);

} // namespace vehiclecomm
