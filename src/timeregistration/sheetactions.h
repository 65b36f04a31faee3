#pragma once

#include "minutegrid.h"

#include <tripsheets/services.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace timeregistration {

// The refusal of a state change that another workstation (or a stale list) made impossible;
// empty when the change was made.
struct Outcome {
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};

// Called once per sheet of a walk with how many are done and how many there are; false stops
// the walk, and nothing of it is kept.
using Progress = std::function<bool(int done, int total)>;

// ---- the minute analysis --------------------------------------------------------------------
// The sheet's service, breaks and rides as the analysis reads them; nothing when the sheet is
// not the company's.
std::optional<GridInput> gridInput(platform::Db &db, int company, int lsnId);
// Analyses the sheet and stores the result in its analysis columns.
std::optional<MinuteAnalysis> analyseSheet(platform::Db &db, int company, int lsnId, AnalysisKind kind);
// The same for every sheet of a list, in one transaction: a stopped walk stores nothing.
bool analyseSheets(platform::Db &db, int company, const QList<int> &lsnIds, AnalysisKind kind,
                   const Progress &progress = {});

// ---- approving, reopening, publishing --------------------------------------------------------
// Approves an open registration of an ended service: it is published to the driver from today,
// a message row and transaction code 30 are written and the sheet is recomputed, all at once.
Outcome approveSheet(platform::Db &db, int company, int user, int lsnId, const QDate &today);
// Approves every open registration of an ended service among the sheets; the others are
// passed over. One transaction: a stopped walk or a failure approves none. The number approved.
int approveSheets(platform::Db &db, int company, int user, const QList<int> &lsnIds, const QDate &today,
                  const Progress &progress = {});
// Reopens an approved registration of an ended service while the booking period of its start
// is open; message row and code 33.
Outcome reopenSheet(platform::Db &db, int company, int user, int lsnId);
// Switches the publication to the driver: a published sheet goes off (its start 31 days back),
// another goes on from now.
Outcome toggleOnline(platform::Db &db, int company, int lsnId, const QDateTime &now);

// ---- norm and roster times, recalculation ----------------------------------------------------
// Copies the first planned time and the last arrival of the rides of every ended service
// among the sheets into its norm start and end, with code 705. The number of sheets changed.
int copyNormTimes(platform::Db &db, int company, int user, const QList<int> &lsnIds, const Progress &progress = {});

struct RosterTimes {
    QDateTime start, end;
    QString description;
};
// The driver's hour-roster entries of that day.
QList<RosterTimes> rosterTimesOfDay(platform::Db &db, int company, int chfId, const QDate &day);
// The service start and end (and the activity, when given) of an open registration; refused
// on an approved one.
Outcome setServiceTimes(platform::Db &db, int company, int lsnId, const QDateTime &start, const QDateTime &end,
                        std::optional<int> activity = std::nullopt);

// ---- breaks of an open registration ----------------------------------------------------------
// Each refuses on an approved registration or a sheet of another company.
// A new break starts and ends at the service start; its pau_id.
int addBreak(platform::Db &db, int company, int lsnId);
// The break's times, kept inside the service.
Outcome saveBreak(platform::Db &db, int company, int lsnId, int pauId, const GridBreak &times);
Outcome deleteBreak(platform::Db &db, int company, int lsnId, int pauId);
// After a change of the registration: code 45 and the sheet recomputed.
void afterRegistrationChange(platform::Db &db, int company, int user, int lsnId);

// The base-route norm times of the sheet's earliest group-transport ride.
using tripsheets::NormRow;
using tripsheets::normRow;

// Recomputes every sheet in one transaction (code 47 each when `log`): a stopped walk or a
// failure leaves every sheet as it was. False when stopped.
bool recalculateSheets(platform::Db &db, int company, int user, const QList<int> &lsnIds, bool log,
                       const Progress &progress = {});

// The MUP rule: a driver of contract type 2 must have at least three hours registered.
bool mupWarning(int chf_type_contract, const QDateTime &start, const QDateTime &end);
inline const QString kMupWarning = QStringLiteral("Let op: MUP kracht wettelijk minimaal 3 werkuren registreren");

// A break as it is stored: inside the service's start and end.
GridBreak clampBreak(const GridBreak &b, const QDateTime &serviceStart, const QDateTime &serviceEnd);

} // namespace timeregistration
