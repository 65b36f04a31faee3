#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "sheetstore.h"

namespace platform { class Db; }

namespace tripsheets {

// A ride (or a whole route) driven outside the normal dispatch flow, to be booked onto a
// sheet of its planned vehicle.
struct RideToBook {
    int Ritnummer = 0;              // pla_id
    int Route = 0;                  // pla_route, 0 for a single ride
    int Wagen = 0;                  // planned vehicle number (pla_planning_kavri)
    int Chauffeur = 0;              // planned driver number (pla_planning_chauffeur)
    QDateTime Aanvang;              // the ride's pla_datumtijd
    QDateTime Einde;                // its day with the time of day of arrival
};

// The company's running and ended (not closed) sheets of the planned vehicle whose period,
// widened by a day on each side, holds the ride's date; newest first.
QList<SheetListRow> candidateSheets(platform::Db &db, int company, const RideToBook &ride);

// The question before a new sheet is made for the ride or route.
QString closeQuestion(const RideToBook &ride);
inline const QString kBookingFailed = QStringLiteral("Uitvoeren afsluiten is mislukt");

// Books the ride, or every ride of its route whatever its status, onto the sheet as
// completed by the sheet's vehicle and driver, all three stamps at the ride's own moment,
// then recomputes the sheet, and any sheet the rides left. Returns the rides booked. Refused
// (SheetRefused, sheetNotBookable) when the sheet is closed or gone meanwhile; nothing is
// written then.
QString sheetNotBookable(int lsnId);
int bookOnSheet(platform::Db &db, int company, const RideToBook &ride, int lsnId, int wagId, int chfId);

// Makes a new ended sheet from the ride's start to its end for the planned vehicle and driver
// (found by their numbers in the company) and books the ride on it. The new sheet's key; 0
// when the vehicle or driver does not exist, and then nothing is written.
int bookOnNewSheet(platform::Db &db, int company, const RideToBook &ride);

} // namespace tripsheets
