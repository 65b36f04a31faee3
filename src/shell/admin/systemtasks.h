#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Db;
}

namespace shell::admin {

// The clean-ups of the menu "Opschonen": what each asks, clears and reports.
enum class CleanUp {
    ZebraPasses,
    StatusMessages,
    GpsLogs,
    MailQueue,
    Logbooks,
    VehicleMessages,
    UserMessages
};
struct CleanUpTask {
    CleanUp kind;
    QString objectName; // the action's name
    QString entry;      // the menu entry
    QString question, questionCaption;
    QString popup; // the pop-up after the clean-up (title "Verwijderen gegevens")
};
const QList<CleanUpTask> &cleanUpTasks();

// The part of the program whose service a clean-up needs and that is not there: its name.
std::optional<QString> missingService(CleanUp kind);

// Runs one clean-up for the company in one transaction: the clearing and, where the task
// records it, its row in the system log of the company, both or neither. Tables with a
// company column are cleared for the company only; the status messages and the mail
// queue carry no company and are cleared whole.
void runCleanUp(platform::Db &db, int company, CleanUp kind);

// The re-offers of the menu "Koppelingen": the rides of the company handed back to an
// outside source whose hand-back was refused (NACK, mark 999) or never answered (NO REPLY,
// mark 3) are offered again. Gives the number of rides.
inline constexpr int kHandBackNack = 999, kHandBackNoReply = 3;
int reofferHandBacks(platform::Db &db, int company, int mark);

} // namespace shell::admin
