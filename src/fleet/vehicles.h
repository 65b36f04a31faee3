#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {
class Db;
class Dialect;
}

namespace fleet {

// The list filters of the vehicle form, as its tool bar offers them.
enum class VehicleFilter { Actief, NietActief, Alles, JongerDan10, OuderDan10 };

// The condition a filter adds to the company's vehicle list; empty for all vehicles. Ages
// count from the first use, by the database's clock; a vehicle without that date is in
// neither age filter.
QString vehicleFilterCondition(VehicleFilter filter, const platform::Dialect &dialect);

// What a new vehicle starts with; departure city and country come from the company.
QVariantMap newVehicleRow(const QDate &today, const QString &conStad, const QString &conLand);

// The save check of a vehicle: completes the row (the APK copy, the pseudonym, the search
// text) or gives the refusal.
std::optional<QString> completeVehicle(QVariantMap &row);

// The search and display text of a vehicle (`wag_zoeker`): fleet number, description and plate.
QString vehicleSearchText(const QVariantMap &row);

// "TX OK": the vehicle approved as of today; the next check in 30 days, every check passed.
void approveTx(QVariantMap &row, const QDate &today);
// The eleven checks of the TX quality mark, in the order of the TX report's columns A to K.
extern const char *const kTxChecks[11];

// The driving-licence categories of the pick list.
QStringList licenceCategories();

// The kinds of data communication by number, with their captions in the kind list.
QList<QPair<int, QString>> terminalKinds();
QVariantMap newTerminalKindRow();

// A new availability interruption of a vehicle covers the day it is made.
QVariantMap newVehicleInterruption(int wagId, int userId, const QDate &today);
// A chosen reason fills the remark only while the remark is empty.
QString remarkAfterReason(const QString &remark, const QString &reason);

} // namespace fleet
