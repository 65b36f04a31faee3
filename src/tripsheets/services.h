#pragma once

// What the other parts of the program may use of the trip sheets: the sheet and its
// procedures (recompute, close, delete), the start and end of a service and its breaks, the
// booking of rides driven outside dispatch, the office sheets, and the windows that others
// open.
#include "booking.h"
#include "officesheets.h"
#include "ridetariff.h"
#include "servicelist.h"
#include "servicestart.h"
#include "sheetstore.h"
#include "tripsheet.h"
#include "wagebasis.h"

#include <platform/jobreport.h>
#include <platform/schema.h>

class QWidget;
namespace platform { class Db; }
namespace shell { class CommandRegistry; struct OwnerServices; struct RideOnInvoice; }

namespace tripsheets {

// The tables of trip sheets, breaks, activities, wage basis, week statements and the board
// computer's events.
platform::SchemaComponent schema();
// The deposits of the drivers' terminal column booked onto sheets.
platform::SchemaComponent depositsSchema();

// The trip sheets' commands of the main window.
void registerCommands(shell::CommandRegistry &registry);
// Fills the shell's entries that trip sheets answer.
void registerServices(shell::OwnerServices &owners);
// The company's sheets that started before the month after (year, month) and are not closed.
int openSheetsUpTo(platform::Db &db, int company, int year, int month);

// Registers BIJWERKENLSN, AFSLUITEN and VerwijderenRitstaat with the db layer,
// "dienst_rit_vrijgeven" (lsn_id, pla_id, pla_route: releaseRideFromService) for the parts
// that cannot link the trip sheets, and loonverwerkingchf (chf_id, datum as "yyyy-MM-dd",
// chf_bdr_id: recomputeWageBasis; false when the staff member is not the company's) for the
// staff screen.
void registerProcedures();
// BIJWERKENLSN: the sheet's totals follow its rides and breaks. False when the sheet is not
// the company's (nothing is written then).
bool recomputeSheet(platform::Db &db, int lsnId, int company);
// AFSLUITEN: the sheet is closed (status 2). Throws the db layer's error for a sheet that is
// not the company's or is still a running service.
void closeSheet(platform::Db &db, int lsnId, int company);
// VerwijderenRitstaat: an ended sheet goes with its rides, breaks and activities, in one
// transaction. Throws the db layer's error (sheetNotDeletable) for a running service or a
// closed sheet, and (sheetWithInvoicedRide) for a sheet with a ride on a final invoice; false
// when it is not the company's.
bool deleteSheet(platform::Db &db, int lsnId, int company);
QString sheetNotDeletable(int lsnId);
QString sheetWithInvoicedRide(int lsnId, const shell::RideOnInvoice &ride);
// The base-route norm times of the sheet's earliest group-transport ride (transport kind "S",
// capital only): the route's driver start and end on the weekday of the sheet's start.
struct NormRow {
    int lsnId = 0;
    QDateTime lsnStart, lsnEnd;
    QDateTime rosterStart, rosterEnd;
    int routeId = 0;       // the base route
};
std::optional<NormRow> normRow(platform::Db &db, int company, int lsnId);

// A sheet made from a block of the vehicles' pre-planning ("ritstaat_voorplanning", for the
// vehicles' part below the trip sheets: lsn_bdr_id, lsn_id, lsn_wag_id, lsn_chf_id,
// lsn_activiteit, lsn_aanvang, lsn_einde and pauzes, a list of [start, end]). A block's sheet
// (lsn_id above 0) that is still an ended sheet of the company takes the block's times, vehicle,
// driver and activity, and its breaks are made again; without one a new ended sheet in state
// "B" is made. The sheet is recomputed. Its key; 0 when the linked sheet is no longer an ended
// sheet of the company (it is then left as it is).
struct PreplannedSheet {
    int company = 0, lsn_id = 0, wag_id = 0, chf_id = 0, activiteit = 0;
    QDateTime aanvang, einde;
    QList<std::pair<QDateTime, QDateTime>> pauzes;
};
int sheetFromPreplanning(platform::Db &db, const PreplannedSheet &sheet);
void registerPreplanningProcedure();

// ---- the database side ----------------------------------------------------------------------
// The payroll-times job: every sheet of the company whose payroll times (payrollTimesSql) are
// not what its start, end and breaks give, as on sheets written outside the trip sheets, is
// brought in line, one sheet per transaction. A second run finds nothing to do.
platform::JobReport payrollTimesJob(platform::Db &db, int company, const QDateTime &now,
                                    const platform::JobProgress &progress);
// The wage-basis job of the current month: wageBasisJob (wagebasis.h).

// The drivers (chf_id) now in service for the company: those of its running sheets who are
// active and have a mobile number, as a group message reaches them.
QList<int> driversInService(platform::Db &db, int company);

// ---- windows that other parts open ---------------------------------------------------------
// "Overzicht ritstaten": books the ride (or its route) onto a sheet of its planned vehicle;
// true when a booking was made, with the sheet in `lsnId`.
bool openBookRide(QWidget *parent, const RideToBook &ride, int *lsnId = nullptr);
// "Aanmaken van een nieuwe ritstaat": in Vektis mode (the session's hand-over VektisRitstaat)
// the made or chosen sheet is handed back in VektisRitstaatNummer (0 when none).
void openNewOfficeSheet(QWidget *parent);
// "Selecteer openstaande ritstaat": the chosen sheet, vehicle and driver in the hand-over
// fields OpenstaandeRitstaat..., all 0 when cancelled. A caller may give the window another
// caption.
void chooseOpenSheet(QWidget *parent, const QString &caption = {});

} // namespace tripsheets
