#pragma once

// Periods in which a staff member is not available for work (`onderbrekingenchauffeurs`), the
// company's reasons of staff and vehicle interruptions (`redenenonderbrekingen`), and keeping
// the signal list current after they change.
#include <platform/lookup.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariantMap>

#include <array>

namespace platform {
class Db;
}

namespace personnel {

inline constexpr int kReasonVehicle = 0, kReasonStaff = 1;

// A new interruption of a staff member: from today 00:00 to tomorrow 00:00, in force.
QVariantMap newInterruptionRow(int chfId, int user, const QDate &today);
// A new reason of the company: a vehicle interruption without wage activity.
QVariantMap newReasonRow();

// "|": the whole day of a moment, 00:00:00 to 23:59:59.
std::pair<QDateTime, QDateTime> wholeDay(const QDate &day);

// The company's reasons of one kind, by description.
QList<platform::LookupItem> interruptionReasons(platform::Db &db, int company, int kind);

// A series of interruptions: one per day from `from` up to but not including `to` whose
// weekday is ticked (Monday first), each from `startTime` to `endTime` of its day.
struct InterruptionSeries {
    int chfId = 0;
    QDate from, to;
    QTime startTime, endTime;
    int reason = 0; // reo_id
    QString remark, reference;
    std::array<bool, 7> weekdays{true, true, true, true, true, true, true};
};
QList<QDate> seriesDays(const InterruptionSeries &series);

// Writes the series for a staff member of the company, all days or none, and rebuilds the
// signal list; the number of interruptions made.
int addInterruptionSeries(platform::Db &db, int company, const InterruptionSeries &series, int user,
                          const QDateTime &now);

} // namespace personnel
