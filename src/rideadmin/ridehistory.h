#pragma once

// The ride history (the company's rides that no longer wait) and the maintenance of the rides
// of a trip sheet: their lists, searches, the changes made from them and their colour rules.
#include "standingrides.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace platform { class Db; }

namespace rideadmin {

// ---- history -----------------------------------------------------------------------------------
const ListColumns &historyColumns();
const QStringList &historySearchCaptions();

// The history's filter: a period with an optional search in one column, or one ride by its
// internal or external number, or the rides of one vehicle (any date).
struct HistoryFilter {
    enum class Kind { Period, Search, RideNumber, ExternalNumber, Vehicle } kind = Kind::Period;
    QDate start, end;          // both days included
    int item = 0;              // Search: the column of historySearchCaptions()
    QString key;               // Search: matched anywhere in the column
    int number = 0;            // RideNumber, ExternalNumber: the number; Vehicle: wag_id
};
// The company's rides in any status but W of the filter, newest first; on a sub-central
// workstation (subCentral above 0) only that sub-central's rides.
QList<QVariantList> readHistory(platform::Db &db, int company, const HistoryFilter &filter, int subCentral);

// The first and last day of the month of `day`.
std::pair<QDate, QDate> monthOf(const QDate &day);

// Which buttons a history row allows.
struct HistoryButtons {
    bool change = false, reality = false, putBack = false;
};
HistoryButtons historyButtons(bool subCentral, int pla_mut, const QString &pla_status, const QString &pla_soortrit);

// "VERPLAATSEN NAAR AGENDA": the ride waits again in the agenda, free of vehicle, planned
// vehicle and driver, trip sheet, route and copy set. Only from the states the button allows
// (open for changes, not waiting, an ordinary ride; or deleted), checked in the statement:
// false when the ride changed meanwhile.
bool putBackInAgenda(platform::Db &db, int company, int user, int rideId);

// "RETOURRIT AANMAKEN": the return ride of a history ride, waiting; gives its key (0 when the
// ride is not the company's). The transactions 29 and 28 are written on it.
int makeReturnRide(platform::Db &db, int company, int user, int rideId);

// The cell colours of a history status.
struct CellColours {
    QColor background, text;
};
std::optional<CellColours> statusColours(const QString &pla_status);
// The same for the history list, which colours only the statuses a ride reaches here (not the
// M and I of the trip sheet's rides).
std::optional<CellColours> historyStatusColours(const QString &pla_status);

// ---- ride maintenance ----------------------------------------------------------------------------
const ListColumns &maintenanceColumns();

// The selection of the maintenance list: the rides of a trip sheet (any date), or the rides
// on a trip sheet of one day of a transport kind, an owner or a paying debtor (its number).
struct MaintenanceSelection {
    int ritstaat = 0;
    int jaar = 0, maand = 0, dag = 0;
    QString sv, eigen;
    int betalende = 0;
};
QList<QVariantList> readMaintenance(platform::Db &db, int company, const MaintenanceSelection &s);

// The four time fields the maintenance list edits.
enum class RideTime { Requested, Assigned, Boarding, Alighting };
QString rideTimeColumn(RideTime t);
// Reads "hh:nn"; nothing for an hour above 23, a minute above 59 or text that is no number.
std::optional<QTime> parseClock(const QString &text);
// Sets the time of day of the field, keeping its date; a field without a value takes the
// ride's date. Only for a ride open for changes; false otherwise.
bool setRideTime(platform::Db &db, int company, int rideId, RideTime field, const QTime &time);
bool setRideAmount(platform::Db &db, int company, int rideId, double amount);
bool setRideSettlement(platform::Db &db, int company, int rideId, bool onAccount);
bool setRideOwner(platform::Db &db, int company, int rideId, const QString &owner);
// Offers the slot times of the ride to its principal (pla_retour_rbs 1). Not for the own
// rides ("000") nor for a source without slot-time return ("015").
bool canOfferSlotTimes(const QString &pla_eigenaar);
bool offerSlotTimes(platform::Db &db, int company, int rideId);

// The text of the "Koppeling" column: empty for the own rides.
QString couplingText(const QString &pla_eigenaar, int pla_retour_rbs);
// The colour of the "Koppeling" cell; nothing for a hidden text (no norm, not completed, own ride).
std::optional<CellColours> couplingColours(const QString &pla_eigenaar, const QString &pla_status, int pla_retour_rbs,
                                           bool hasBoardingNorm);
// The quality norm of a ride's owner and transport kind, and the tests on its times: true
// when the time lies outside the norm.
struct QualityNorm {
    std::optional<int> tbMin, tbPlus, tvExtra;
    std::optional<double> tvExtraDuur;
};
bool boardingLate(const QualityNorm &norm, const QDateTime &asked, const QDateTime &boarded);
bool alightingLate(const QualityNorm &norm, const QDateTime &boarded, const QDateTime &alighted, int minutes);
bool assignedLate(const QDateTime &assigned, const QDateTime &asked);

} // namespace rideadmin
