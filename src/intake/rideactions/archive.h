#pragma once

#include "../request/ridevalues.h"

#include <QList>
#include <QString>

namespace platform { class Db; }

namespace intake {

// The filters of a customer's ride archive. The opening list is the newest 100 rides.
enum class ArchiveFilter { Newest100, Past, Future, All };

// The company's rides of the debtor, newest date first. A search text (quotes and all; "%" and
// "_" as wildcards) limits them to rides holding it in either street or city, the remark or
// the name, without regard to case.
QList<RideValues> archiveRides(platform::Db &db, int company, int debtor, ArchiveFilter filter,
                               const QString &search = {});
// The columns of an archive row.
QStringList archiveColumns();

// The word shown for a status; the status itself when it has none.
QString statusWord(const QString &status);

// What the command buttons of the current row allow.
bool canTakeOver(const RideValues &ride);
bool canUnlink(const RideValues &ride);
bool canDeleteFromArchive(const RideValues &ride);

enum class ArchiveMode { TakeOver, Change };

inline const QString kTakeOverRefusedText = QStringLiteral("Status van de rit laat overnemen hier niet meer toe");
inline const QString kChangeRefusedText = QStringLiteral("Status van de rit laat wijzigen hier niet meer toe");
inline const QString kDeletedNoTakeOverText = QStringLiteral("Rit is verwijderd, overnemen niet toegestaan");
inline const QString kNotedNoTakeOverText = QStringLiteral("Rit is een noteerrit, overnemen niet toegestaan");

// The choice with the take-over button: empty when the ride may be chosen, else the refusal
// (the dialog then closes without a choice).
QString buttonChoiceRefusal(const RideValues &ride, ArchiveMode mode);
// The choice with a double click: empty when chosen; a refusal keeps the dialog open in
// take-over mode and closes it in change mode (as the button).
QString doubleClickRefusal(const RideValues &ride, ArchiveMode mode);

inline const QString kUnlinkQuestion = QStringLiteral("Wenst u de rit vanuit de noteerrit los te koppelen?");
// Takes a waiting ride out of its noted ride and logs code 84 with the former noted ride;
// false when the ride is in a route (nothing changes then).
bool unlinkFromNotedRide(platform::Db &db, int company, int rideId);

} // namespace intake
