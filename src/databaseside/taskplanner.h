#pragma once

// The task planner's rows carried out at their time: a ride order printed, mailed or sent by SMS,
// a base route of group transport switched on, a driver's planning mailed.
#include <platform/jobreport.h>

#include <QDateTime>
#include <QString>

#include <functional>

namespace platform { class Db; }

namespace databaseside {

// The kinds of task (taa_soort).
enum TaskKind { PrintRideOrder = 0, MailRideOrder = 1, SmsRideOrder = 2, ActivateGroupTransport = 3, MailDriverPlanning = 4 };

// One due row of the table taakplanner.
struct TaskRow {
    int taa_id = 0, taa_soort = 0, taa_rit = 0, taa_wagen = 0, taa_chauffeur = 0, taa_herhalen = 0, taa_interval = 1;
    QString taa_omschrijving, taa_telefoon, taa_printer, taa_email, taa_rapport;
    QDateTime taa_uitvoeren;
};

// What carrying out a task came to: done, or refused with the reason (in Dutch, for the row's
// result and the run's log).
struct TaskResult {
    bool done = false;
    QString text;
    static TaskResult ok(const QString &text) { return {true, text}; }
    static TaskResult refused(const QString &text) { return {false, text}; }
};

// The kinds that need the report layouts and a printer, which the forms level provides.
struct TaskDocuments {
    std::function<TaskResult(platform::Db &db, int company, const TaskRow &task)> printRideOrder;
    std::function<TaskResult(platform::Db &db, int company, const TaskRow &task, const QDateTime &now)> mailDriverPlanning;
};

// When a repeated task is due next: its time moved on by its interval (at least a day) until it
// lies after `now`; a task that does not repeat has none.
QDateTime nextRepetition(const TaskRow &task, const QDateTime &now);

// Carries out the company's due tasks (active, time to carry out reached), oldest first, each in
// turn: the row is taken first (made inactive and marked "In uitvoering" in one statement, so a
// task is carried out at most once however many runners meet), then carried out, then its
// result, the moment it was processed and, for a repeated task, its next time written back. The
// table has no company column: a task belongs to the company of its ride (kinds 0 to 2), its
// route (kind 3) or its driver (kind 4); a task whose ride, route or driver is gone is refused by
// the first company's run. `made` counts the tasks carried out; a refusal gives one Dutch line on
// the row and in the report.
// A row still marked when the run starts was cut off half-way (the caller holds the company's
// lock of the task planner, so no other run is at work on it): switching a route on is carried
// out again; a print, mail or SMS, which may have gone out, is refused as "Onderbroken: mogelijk
// niet uitgevoerd". Either way a repeated task then waits for its next time.
platform::JobReport carryOutDueTasks(platform::Db &db, int company, const QDateTime &now,
                                     const platform::JobProgress &progress, const TaskDocuments &documents);

} // namespace databaseside
