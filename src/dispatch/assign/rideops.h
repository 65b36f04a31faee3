#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;
namespace platform { class Db; }

namespace dispatch {

// A ride with its trip sheet, vehicle, route and company, as the commands of the dispatch
// screen hand them to an operation.
struct RideRef {
    int ride = 0, lsn = 0, vehicle = 0, route = 0, company = 0;
};

// ---- ride states ----------------------------------------------------------------------------------------
// Each operation changes the ride only from the states it is meant for and returns false when
// nothing was written (the ride moved on at another workstation meanwhile). The vehicle's
// sheet follows only while it is still busy with that ride, as the database holds it; a
// vehicle sent a further ride while busy goes on with that ride instead of becoming free.

// Customer on board (BestemmenVanEenRit): T to K, the sheet to K, transaction 7.
bool boardRide(platform::Db &db, int user, const RideRef &r);
// Customer boards at the pickup (StatusInstappenKlant): T to K; the sheet K, or R on a route.
bool boardAtPickup(platform::Db &db, const RideRef &r);
// The "Bestemmen" button and menus: T to K and the sheet to K, no transaction.
bool boardRideQuietly(platform::Db &db, const RideRef &r);
// Ride completed (VrijmeldenVanEenRit): T or K to V, transaction 8. A single ride frees the
// sheet, returns the status to owners 002 and 003 and is debited on the travel pass; a ride
// of a route leaves the vehicle on its route.
bool completeRide(platform::Db &db, int user, const RideRef &r);
// The "Vrijmelden" button: K (from T first) to V and the sheet free, no transaction.
bool completeRideQuietly(platform::Db &db, const RideRef &r, bool boardFirst);
// No-show (LoosmeldenRit) with the reason the dispatcher gave: T or K to L; the sheet L, or R
// on a route; transaction 6 with the reason (quotes removed). `reportAtOnce` is the setting
// LoosMeteen. False for an empty reason.
bool noShowRide(platform::Db &db, int user, const RideRef &r, const QString &reason, bool reportAtOnce);
// The reason dialog's own write: the reason on the ride, the status return for outside owners.
void storeNoShowReason(platform::Db &db, int ride, const QString &reason);
// The terminal's delete command after a no-show (terminal kind 12).
void queueNoShowRemoval(platform::Db &db, int vehicle, int ride);
// Forced free: the vehicle free (whatever its sheet's status), its current ride and every
// unfinished ride of the sheet completed; transaction 27. False, with nothing written, when
// the vehicle is no longer busy with the ride the list showed.
bool forceVehicleFree(platform::Db &db, int user, const RideRef &r, int driver);
// "Vrij na verplaatsing (rit)": a relocating vehicle (M) free again, its relocation ride
// completed; transactions 8 and 26. False, with nothing written, when the vehicle no longer
// relocates with that ride.
bool freeAfterRelocation(platform::Db &db, int user, const RideRef &r);
// Route free: every assigned ride of the sheet on board, then every ride on board completed,
// the sheet free. False when the vehicle is no longer on a route.
bool freeRoute(platform::Db &db, int lsn);
// Why a command on a ride was refused: another workstation moved the ride on meanwhile.
inline constexpr const char *kRideChanged =
    "De status van deze rit werd intussen gewijzigd, de opdracht werd niet uitgevoerd.";

// The trip-sheet recompute (BIJWERKENLSN) and the route check (PROC_ROUTESTATUS_CONTROLE).
bool recomputeSheet(platform::Db &db, int lsn, int company);
void checkRouteState(platform::Db &db, int vehicle);
// Registers PROC_RIT_TOEWIJZEN and PROC_ROUTESTATUS_CONTROLE with the db layer.
void registerProcedures();

// ---- undo -----------------------------------------------------------------------------------------------
struct UndoRequest {
    // The sheet and vehicle as a list showed them; the undo uses those the ride is on now.
    int ride = 0, lsn = 0, vehicle = 0, route = 0, company = 0;
    bool single = false;   // the undo dialog took one ride out of its route: the vehicle stays busy
    int user = 0;
};
struct UndoResult {
    bool undone = false;
    QStringList failures;
};
// Puts the assigned or boarded ride (or every such ride of the route) back to waiting, frees
// the vehicle it is on now (unless it moved on to another ride) and logs transaction 5 in one
// transaction; then tells the vehicle (remove commands, text to the app, push, sub-central
// withdrawal) and recomputes the sheet. Not undone (and nothing written) when the ride is no
// longer assigned.
UndoResult undoAssignment(platform::Db &db, const UndoRequest &request);
// The undo dialog's "take this ride out of its route": the ride leaves the route and its
// vehicle and waits again, transaction 5, the vehicle is told as for a single ride and the
// sheet recomputed; the vehicle stays on the rest of its route. Not undone when it was not an
// assigned ride of a route.
UndoResult takeRideOutOfRoute(platform::Db &db, int company, int user, int ride);

// ---- resend ---------------------------------------------------------------------------------------------
// PROC_RIT_TOEWIJZEN with the vehicle and the ride, then a new-ride command for the kinds
// that take one: from the dialog 12, 13, 6 and 7; from the vehicle menu also 19, 20 and 21,
// with the status event for an outside owner. False when the procedure wrote nothing.
struct ResendRequest {
    int ride = 0, vehicle = 0, wagDatId = 1, company = 0;
    QString owner = QStringLiteral("000");
    bool fromVehicleMenu = false;
};
bool resendRide(platform::Db &db, const ResendRequest &request);
inline constexpr const char *kNoRouteResend = "Het nazenden van een route is niet toegestaan, stuur losse ritopdracht";

// ---- services and pauses --------------------------------------------------------------------------------
// The pauses and the end of a service are the trip sheets' own (their services.h); these
// are the dispatch screen's commands over them.
// StartenPauze: only a free vehicle (B, L or M) of the company goes on a pause; false otherwise.
bool startPauseOfVehicle(platform::Db &db, int company, int vehicle);
// The walks of the vehicle list: every pausing service (P or p), or every free one (B or L),
// of the company; each is recomputed. The number changed.
int endAllPauses(platform::Db &db, int company);
int endFreeServices(platform::Db &db, int company);
// A pause that already happened, on a service of the company; the vehicle's state does not
// change. 0 when the sheet is not the company's.
qint64 registerPause(platform::Db &db, int company, int lsn, const QDateTime &start, const QDateTime &end);

// ---- planned vehicle of rides ahead of their assignment ---------------------------------------------------
// "Inplannen op actieve rit": the vehicle planned on the ride; no transaction.
bool planVehicleOnRide(platform::Db &db, int company, int ride, int wagKavri, int wagId);
// The planned driver of the ride, or of every ride of its route (driver 0 removes it); the
// planned vehicle stays. A single ride logs transaction 201. False when no ride changed.
bool planDriverOnRide(platform::Db &db, int company, int user, int ride, int route, int driver);
// "Planning verwijderen": the vehicle taken off every waiting ride planned on it; the number.
int removeVehiclePlanning(platform::Db &db, int company, int wagId);

// ---- automatic assignment settings of a ride ------------------------------------------------------------
// The moment both automatic times are preset to: the pickup less the alarm minutes.
QDateTime automaticPreset(const QDateTime &pla_datumtijd, int pla_alarm_minuten);
struct AutomaticSettings {
    QDateTime pla_tijdstip_toewijzer, pla_tijdstip_aanrijden;
    int pla_auto_toewijzen = 0, pla_alarm_soort = 0, pla_alarm_minuten = 10, pla_alarm_trigger = 0;
};
AutomaticSettings automaticSettings(platform::Db &db, int company, int ride);
bool storeAutomaticSettings(platform::Db &db, int company, int ride, const AutomaticSettings &s);
// The ride menu's switches; routes switch every ride of the route for the centralist.
bool toggleVehiclePlanner(platform::Db &db, int company, int ride);
bool setNeverPlan(platform::Db &db, int company, int ride);
bool setAutoAssign(platform::Db &db, int company, int ride, bool allowed);
bool setCentralistDone(platform::Db &db, int company, int ride, int route, bool done);

} // namespace dispatch
