#pragma once

#include "tripsheet.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {
class Db;
enum class Engine;
}

namespace tripsheets {

// The columns of a sheet the forms and rules of this part read.
struct SheetRow {
    int lsn_id = 0;
    int lsn_bdr_id = 0;
    QDateTime lsn_aanvang, lsn_einde;
    int lsn_status = 0;
    int lsn_wag_id = 0, lsn_chf_id = 0;
    int lsn_rit = 0, lsn_route = 0, lsn_pau_id = 0;
    QString lsn_actie;
    QString lsn_omschrijving;
    int lsn_pauze = 0;
    int lsn_ritten = 0, lsn_loos = 0;
    QDateTime lsn_gewerkt, lsn_prestatie;
};

// A sheet as the lists of sheets show it, with its vehicle and driver.
struct SheetListRow {
    int lsn_id = 0;
    int lsn_status = 0;
    QString lsn_actie;
    int lsn_zorg = 0, lsn_kosten_stempel = 0;
    int lsn_wag_id = 0, lsn_chf_id = 0;
    int wag_kavri = 0, chf_kavri = 0;
    QString chf_zoeknaam, chf_naam;
    QDateTime lsn_aanvang, lsn_einde;
    QString lsn_omschrijving;
    QDateTime lsn_gewerkt, lsn_prestatie;
};

// The company's sheets that meet a condition of the caller's own (bound values; ":c" is the
// company), with their vehicle and driver, in the given order.
QList<SheetListRow> sheetList(platform::Db &db, int company, const QString &condition, const QVariantMap &binds,
                              const QString &order);

// The sheet with its company's scope; nothing when it is not the company's.
std::optional<SheetRow> readSheet(platform::Db &db, int company, int lsnId);

// The payroll times of a sheet as SQL expressions over its row. The payroll counts the
// service as the office corrected it, in whole minutes as a clock counts them (the payroll
// file's rule): the start and end at the minute (no end while the service runs, its end is
// only planned), the break minutes of the sheet, and the worked time, end less start less
// the breaks, as a time on the zero date 1900-01-01.
struct PayrollTimesSql {
    QString aanvang, einde, pauze, gewerkt;
};
PayrollTimesSql payrollTimesSql(platform::Engine engine);

// Recomputes the columns derived from others: the worked time lsn_gewerkt (end less start,
// as a time on the database's zero date 1900-01-01), the performance lsn_prestatie (the same
// less the break minutes), the payroll times (payrollTimesSql), the board-computer worked
// time, the cash total, the cash difference and what is still to be handed in, the search
// key, and the length pau_tijd of the sheet's breaks. Every writer of those source columns
// calls it.
void refreshDerivedColumns(platform::Db &db, int lsnId);

// Appends a sheet from column values (names as in the table; names it lacks are left out),
// keeps its derived columns and gives its lsn_id.
int insertSheet(platform::Db &db, const QVariantMap &values);
// Changes columns of a sheet of the company and keeps its derived columns; false when there
// is no such sheet.
bool updateSheet(platform::Db &db, int company, int lsnId, const QVariantMap &values);

// The end of a running service, from whichever window: end now (the database's clock),
// ended, state "E", no current ride, route or break. A break that still runs ends with it,
// and the sheet is recomputed (BIJWERKENLSN) in the same transaction.
// False when the sheet is not a running service of the company with a free vehicle (B, L,
// and M unless `relocatingToo` is off): a vehicle with a ride, or on break, keeps its service.
bool endService(platform::Db &db, int company, int lsnId, bool relocatingToo = true);
// A break starts now on a running service: the vehicle goes to "P" with this break as its
// running one ("p" when the vehicle stays available). False when the sheet is not a running
// service of the company with a free vehicle (B, L or M): one with a ride or already on break.
bool startBreak(platform::Db &db, int company, int lsnId, bool available = false);
// The running break ends now and the vehicle is free again. False, with nothing written,
// when the sheet is not a running service of the company on break.
bool stopBreak(platform::Db &db, int company, int lsnId);

// A ride left the vehicle of sheet `lsnId` (put back to waiting, resent to another vehicle,
// taken out of its route): the service that was busy with it (its current ride, or with
// `route` above 0 its route) goes on with the next ride it still holds, a ride on board
// first, else the next one of its route or the next one sent to it, or is free. A service
// that moved on to another ride meanwhile is left as it is. Run it in the transaction that
// takes the ride off, after the ride's own change; it locks the sheet before it looks at the
// rides, so a ride sent to the vehicle at the same moment is never lost.
void releaseRideFromService(platform::Db &db, int lsnId, int ride, int route = 0);

} // namespace tripsheets
