#pragma once

// The wage basis (`loonbasis`): the lines per staff member from which payroll is made. The office
// types lines of its own (trainings, corrections); the others are made here from the trip
// sheets, their breaks and the staff's interruptions, and made again whenever their sources
// change (loonverwerkingchf).
#include <platform/jobreport.h>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace tripsheets {

// Where a line comes from (`lba_bron`).
inline constexpr int kWageFromSheet = 0, kWageFromBreak = 1, kWageFromInterruption = 2;
// How a line counts (`lba_soort`): as paid time, or deducted from it.
inline constexpr int kWageCounts = 0, kWageDeducted = 1;

// A line's length as the wage basis keeps it: the whole minutes from start to end as a clock
// counts them (`lba_minuten`, negative when the end lies before the start), and the same as a
// time of day on the zero date 1899-12-30 (`lba_uren`). Every writer of a line takes both from
// here.
struct WageLength {
    int minutes = 0;
    QDateTime hours;
};
WageLength wageLength(const QDateTime &aanvang, const QDateTime &einde);

// What a recomputation did to the staff member's wage basis.
struct WageBasisResult {
    int added = 0, removed = 0, kept = 0;
    bool changed() const { return added + removed > 0; }
};

// loonverwerkingchf: the staff member's wage basis from the first moment of `from` on, made
// again from its sources, in one transaction that holds the staff member:
// - per ended trip sheet, a line of its payroll start to its payroll end (source 0, counts as
//   paid time, the sheet's activity);
// - per break of those sheets, a line of the break (source 1, deducted, the company's break
//   activity `con_standaard_pauze`), so the lines of a sheet add up to its payroll worked time;
// - per day of an interruption whose reason exports to the wage basis, the part on that day
//   (source 2, the reason's activity, counting as that activity counts); a whole day off
//   counts the staff member's contract hours of that weekday from midnight, and nothing on a
//   weekday without contract hours.
// Lines typed by a user (`lba_gebruiker`) and lines marked in `lba_export` are never changed; a
// marked line stands for the line of its source and start. A line that is already right stays,
// so a second run changes nothing. Nothing when the staff member is not the company's.
std::optional<WageBasisResult> recomputeWageBasis(platform::Db &db, int company, int chfId, const QDate &from);

// The wage-basis job: every staff member of the company whose wage basis of the current month
// (of `now`) is not what its sources give is recomputed from the first day of that month, one
// staff member per transaction. A sheet without a valid start and end is reported as refused.
platform::JobReport wageBasisJob(platform::Db &db, int company, const QDateTime &now,
                                 const platform::JobProgress &progress);

} // namespace tripsheets
