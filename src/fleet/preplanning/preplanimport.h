#pragma once

// The import of the pre-planning from a worksheet: one block per row, or one row per vehicle
// and ISO week with a begin and end time per weekday. The sheet is checked whole before
// anything is stored, so a malformed sheet imports nothing; the blocks are stored in one
// transaction. The log holds the lines the office reads to see what became of each row.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace platform {
class Db;
struct Worksheet;
} // namespace platform

namespace fleet::preplan {

struct ImportResult {
    // Set when the sheet was refused: nothing was stored; the log then ends in the refusal.
    std::optional<QString> refusal;
    QStringList log;
    int stored = 0;
    int dropped = 0;
};

ImportResult importSheet(platform::Db &db, int company, const platform::Worksheet &sheet, const QDate &boardDay);

// The refusal of a sheet without a vpw_wag_id column.
QString invalidSheetFormat();
// The Monday of ISO week `week` of `year`; invalid when the year has no such week.
QDate isoWeekMonday(int year, int week);
// A cell as a time of day ("22:00", "22:00:00", a date-time or a day fraction); nothing when
// it is none.
std::optional<QTime> cellTime(const QString &text);
// A cell as a date-time; nothing when it is none.
std::optional<QDateTime> cellMoment(const QString &text);

} // namespace fleet::preplan
