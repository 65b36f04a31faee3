#pragma once

// Re-norming a planning route's head ride: the span of the trip with the driver's unloaded
// approach and return legs, and the unloaded kilometres of airport routes and single rides.

#include <platform/money.h>

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Db;
}

namespace dispatch::planningroutes {

struct Address {
    QString straat, nummer, postcode, stad, land;
};

struct LegResult {
    platform::Decimal km; // two decimals
    int minutes = 0;
};
// The driving distance and time between two addresses (0 / 0 when nothing was found).
using AddressLeg = std::function<LegResult(const Address &from, const Address &to)>;

// Which buttons the dialog offers for the route (or, with route 0, the single ride).
struct RenormButtons {
    bool standard = true;    // A1, A2
    bool groupModes = false; // N1 .. N7
    bool airport = false;    // N8
    bool single = false;     // N9
};
RenormButtons renormButtons(platform::Db &db, int company, int route, int ride);

enum class RouteMode { N1, N2, N3, N4, N5, N6, N7 };
inline bool needsStart(RouteMode m) { return m == RouteMode::N1 || m == RouteMode::N3 || m == RouteMode::N4 || m == RouteMode::N6; }
inline bool needsEnd(RouteMode m) { return m == RouteMode::N2 || m == RouteMode::N3 || m == RouteMode::N5 || m == RouteMode::N6; }
// N1 .. N3 norm the rides' times first.
inline bool normsFirst(RouteMode m) { return m == RouteMode::N1 || m == RouteMode::N2 || m == RouteMode::N3; }

enum class ModeResult {
    Done,           // written (or no head ride to write): log and close
    NoFirstMember,  // nothing written
};
// Sets the head ride of the route to span the trip for the mode: start, end, pickup,
// destination, unloaded legs and the driver's name. One transaction.
ModeResult applyRouteMode(platform::Db &db, int company, int route, RouteMode mode, const Address &start, const Address &end,
                          const QString &driverName, const AddressLeg &leg);
// N8: clears the unloaded figures of the route's rides and gives the head ride those of the
// approach and return; false when the route has no head ride (the clearing stays).
bool unloadedRoute(platform::Db &db, int company, int route, const Address &start, const Address &end, const AddressLeg &leg);
// N9: the unloaded figures of a single ride; false when it is not found.
bool unloadedRide(platform::Db &db, int company, int ride, const Address &start, const Address &end, const AddressLeg &leg);

// The items of "Maak uw keuze" of the starting-point dialog.
enum class StartChoice { Company, VehicleBase, DriverHome, FixedAddress };
struct StartPoint {
    std::optional<Address> address;
    QString refusal; // shown while the dialog stays open
};
// The address of the choice (fixed addresses are chosen by the dialog itself).
StartPoint startingPoint(platform::Db &db, int company, StartChoice choice, int wagen, int chauffeur);
// The company's active fixed address `vas_id`.
std::optional<Address> fixedAddress(platform::Db &db, int company, int vas_id);

} // namespace dispatch::planningroutes
