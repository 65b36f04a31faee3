#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// The settings of a route that one weekday may deviate from, as rop_ columns.
const QStringList &dayPreferenceColumns();

// The route's deviating settings of a weekday; nothing when the route's own apply that day.
std::optional<QVariantMap> dayPreferences(platform::Db &db, int company, int rooId, int day);
// A new deviation row of the weekday, with the route's own settings as its values.
QVariantMap newDayPreferences(const QVariantMap &route, int day);
// Stores the weekday's deviation row of the company's route (rop_roo_id and rop_dag in the row),
// a new one when the weekday has none; marks the route changed.
void saveDayPreferences(platform::Db &db, int company, const QVariantMap &row);
// Removes the weekday's deviation row: the route's own settings apply again.
void deleteDayPreferences(platform::Db &db, int company, int rooId, int day);

// The route's day deviations as the routes screen lists them, by weekday: rop_id, rop_dag and
// the texts FakeDag, Wagen, Chauffeur, Begeleiding, FakeStalling and FakeEinde.
struct DayDeviation {
    int rop_id = 0, rop_dag = 0;
    QString FakeDag, Wagen, Chauffeur, Begeleiding, FakeStalling, FakeEinde;
};
QList<DayDeviation> dayDeviations(platform::Db &db, int company, int rooId);

inline const QString kSaveQuestion = QStringLiteral("Wenst u de gegevens op te slaan?");

// A fixed address as its button shows it: its name, or "SELECTEER VAST ADRES" without one.
inline const QString kChooseFixedAddress = QStringLiteral("SELECTEER VAST ADRES");
QString fixedAddressName(platform::Db &db, int company, int vasId);

} // namespace baseroutes
