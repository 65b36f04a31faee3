#pragma once

// The trip-sheet screen's changes of sheets and their rides: closing, reopening, closing and
// reopening rides for changes, stamps, meter amounts, moving rides and changing a sheet's
// vehicle or driver. Each runs as one transaction in which the statement that changes the
// state also checks it, so a sheet or ride changed at another workstation meanwhile is
// refused (SheetRefused, a Dutch text for the user) and nothing is written.
#include <QList>
#include <QString>

#include <platform/money.h>
#include <platform/rowchange.h>

#include <functional>
#include <stdexcept>

namespace platform { class Db; }

namespace tripsheets {

class SheetRefused : public std::runtime_error {
public:
    explicit SheetRefused(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Who acts: the active company and the logged-in user (for the transaction log).
struct SheetActor {
    platform::Db &db;
    int company = 0;
    int user = 0;
};

// What closing a sheet needs to know of it before asking the user, and what the credit note
// of a driver paid by percentage takes from it.
struct SheetToClose {
    int lsn_id = 0;
    int lsn_status = 0;
    int lsn_wag_id = 0, lsn_chf_id = 0;
    platform::Decimal lsn_bedrag_verschil_kosten;
    platform::Decimal lsn_kilometerstand_einde;
    platform::Decimal lsn_bedrag_totaal;
    QString lsn_omschrijving;
    int chf_ritstaat_perc = 0;
    platform::Decimal chf_percentage;
    int chf_crediteur = 0;
    QString chf_straat, chf_huisnummer, chf_postcode, chf_stad;
    QString opd_naam;          // first name, middle part and name, cut to 40 characters
    platform::Decimal creditLinePrice() const;   // the total times the percentage, four decimals
};
// Nothing (lsn_id 0) when the sheet is not the company's.
SheetToClose sheetToClose(platform::Db &db, int company, int lsnId);

// A deletion that would take a ride already on a final invoice is refused (SheetRefused): such
// a ride is booked revenue.
void refuseInvoicedRides(SheetActor a, const QList<int> &rides);

// The steps of a close, told to whoever shows its progress: the recompute of the totals, the
// close itself and the end row of the system log.
enum class CloseStep { Totals, Closing, Messages };
using CloseProgress = std::function<void(CloseStep)>;

// Closes an ended sheet: the cash difference (code 87) and the odometer carried to the vehicle
// (code 52, the vehicle's reading only rises) when asked, code 20, the start and end rows of
// the system log, the recompute and the close. Refused when the sheet is no longer an ended
// sheet of the company.
void closeTripSheet(SheetActor a, int lsnId, bool updateOdometer, const CloseProgress &step = {});
// Closes every ended sheet of the list without asking; sheets in another state are passed
// over. Each sheet is its own transaction; the first failure ends the walk. `progress` gets
// the number of sheets handled. Gives the number closed.
int closeTripSheets(SheetActor a, const QList<int> &lsnIds, bool updateOdometer,
                    const std::function<void(int)> &progress = {}, const CloseProgress &step = {});

// A closed sheet goes back to ended (code 21 and a system log row). Refused when the sheet
// is not closed (any more), or when its accounting period is closed.
void reopenTripSheet(SheetActor a, int lsnId);
// A completed, assigned or no-show ride that is still open for changes is closed for them
// (code 13).
void closeRideForChanges(SheetActor a, int lsnId, int plaId);
// A completed, assigned, no-show or deleted ride is opened for changes again (code 9); a
// closed sheet is reopened with it first. True when the sheet was reopened.
bool reopenRideForChanges(SheetActor a, int lsnId, int plaId);
// The ride's slot times are offered to its ordering party again (a feedback row, and the
// ride marked changed and to be reported).
void reofferSlotTimes(SheetActor a, int plaId);

// The approvals of an ended sheet.
enum class Stamp { Care, Valys, Costs, Cash };
void stampSheet(SheetActor a, int lsnId, Stamp stamp);
// The amount paid in the vehicle (or else the meter amount) becomes the amount of the sheet's
// open taximeter-tariff rides (code 48 each), and the sheet is recomputed. Gives the number
// of rides changed.
int takeOverMeterAmounts(SheetActor a, int lsnId);

// Moves to another sheet of the company that is not closed; the target's vehicle and driver
// go with the rides, and both sheets are recomputed.
struct MoveTarget {
    int lsn_id = 0, lsn_wag_id = 0, lsn_chf_id = 0;
};
// One ride (it leaves its route); refused when it is no longer on the source sheet.
void moveRide(SheetActor a, int sourceLsn, int plaId, const MoveTarget &target);
// Every ride of the head ride's route; refused for a ride without a route.
void moveRoute(SheetActor a, int sourceLsn, int plaId, const MoveTarget &target);
// Every ride of the sheet; gives the number moved.
int moveAllRides(SheetActor a, int sourceLsn, const MoveTarget &target);
// A ride from wherever it stands (no sheet included) onto the target, as the debtor screen
// links one: it keeps its route and state and is marked changed for the outside
// synchronisation; the old sheet of the ride's company and the target are recomputed.
void linkRideToSheet(SheetActor a, int plaId, const MoveTarget &target);

// An ended sheet gets another vehicle of the company: its rides and its log rows follow
// (code 610). Refused when the sheet is no longer ended.
void changeSheetVehicle(SheetActor a, int lsnId, int wagId);
// An ended sheet gets another driver of the company; its rides keep theirs (code 611).
void changeSheetDriver(SheetActor a, int lsnId, int chfId);

// ---- release, travel pass, portal marks ------------------------------------------------------
// Completes the ride the sheet's vehicle is busy with and makes the vehicle available (code 27;
// outside a route also code 8 and the ride's travel-pass booking). Refused when the vehicle is
// no longer busy with that ride (its state is not L, R, K or T any more).
void releaseVehicleRide(SheetActor a, int lsnId);
// Books the ride's amount off the traveller's travel pass, once per ride; false when nothing
// was booked (no pass, or booked already).
bool bookRideOffPass(SheetActor a, int plaId);
// Books the ride's zones off the traveller's travel pass, once per ride; false when nothing
// was booked (no pass, no zones, or booked already).
bool bookZonesOffPass(SheetActor a, int plaId);
// The driver's portal mark "taken out of the route" set or cleared (code 2).
void markOutOfRoute(SheetActor a, int lsnId, int plaId, bool mark);

// ---- single ride and sheet actions of the screen ---------------------------------------------
// The paid (else the metered) amount becomes the ride's amount; refused for a ride closed for
// changes meanwhile.
void takeOverMeterAmount(SheetActor a, int lsnId, int plaId);
// A ride of a closed sheet leaves its Vektis declaration: the sheet is reopened (code 21),
// the ride unlinked and opened for changes (code 12). False, with nothing written, when the
// sheet is not closed.
bool unlinkVektis(SheetActor a, int lsnId, int plaId);
// The driver's portal mark "not travelling today" set or cleared (code 2).
void markNotTravellingToday(SheetActor a, int lsnId, int plaId, bool mark);
// The sheet's online availability switched; switched off, its start goes 31 days back.
void toggleOnline(SheetActor a, int lsnId);
// A running service is ended whatever its vehicle does: end now, its running break ended, no
// current ride, route or break. Rides assigned to the vehicle but not begun (state T) wait
// again (code 5); they are given back, in order. A ride on board stays with the sheet, which
// is recomputed. Refused when the service is no longer running.
QList<int> forceEndService(SheetActor a, int lsnId);
// What the office is told of the rides a forced end put back to waiting; empty for none.
QString ridesBackToWaiting(const QList<int> &rides);
// The cash panel: odometer readings, handed in, costs and deposit of a sheet not closed.
struct CashEntry {
    platform::Decimal lsn_kilometerstand_aanvang, lsn_kilometerstand_einde;
    platform::Decimal lsn_bedrag_afgedragen, lsn_kosten, lsn_afstortbedrag;
    friend bool operator==(const CashEntry &, const CashEntry &) = default;
};
// Stores the fields that differ from what the panel showed, and recomputes the sheet; a field
// left as shown is not written, so a deposit booked meanwhile by the cash import stays. A field
// typed over must still hold what the panel showed: Changed, and nothing stored, when another
// workstation changed it meanwhile. Refused for a closed sheet.
platform::RowCheck saveCash(SheetActor a, int lsnId, const CashEntry &shown, const CashEntry &typed);
// The remittance grid: what the driver handed in and spent, on a sheet not closed; the sheet
// is recomputed. Refused for a closed sheet.
void saveRemittance(SheetActor a, int lsnId, platform::Decimal afgedragen, platform::Decimal kosten);
// The notes and coins counter: 5, 10 and 50 cent, 1, 5, 10, 20, 50, 100, 200 and 500 euro.
inline constexpr platform::Decimal kPieceValues[11] = {
    platform::Decimal::fromCents(5),     platform::Decimal::fromCents(10),    platform::Decimal::fromCents(50),
    platform::Decimal::fromInt(1),       platform::Decimal::fromInt(5),       platform::Decimal::fromInt(10),
    platform::Decimal::fromInt(20),      platform::Decimal::fromInt(50),      platform::Decimal::fromInt(100),
    platform::Decimal::fromInt(200),     platform::Decimal::fromInt(500)};
// The total of the counts, one per piece value (counts may carry decimals as typed).
platform::Decimal countedTotal(const QList<platform::Decimal> &counts);
// The sheet with its rides, breaks and activities (code 0 first).
void deleteTripSheet(SheetActor a, int lsnId);
// After a ride of a route was cancelled, the whole route goes with it: every ride of the route
// closed for changes and deleted, and a code 3 row for each of the given rides of the route.
int deleteRoute(SheetActor a, int route, const QList<QPair<int, int>> &ridesOnSheet);
// A distribution ride the screen made itself goes without a question; refused for any other ride.
void deleteDistributionRide(SheetActor a, int lsnId, int plaId);
// The copy (code 28) or return ride (code 29) of a ride, on the same sheet's recompute; gives
// the new ride.
int copyRideOnSheet(SheetActor a, int lsnId, int plaId, bool returnRide);

} // namespace tripsheets
