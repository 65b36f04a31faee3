#pragma once

// The tasks of a funeral order (`uitvaartwerkzaamheden`) and what a new task brings along: the
// follow-up tasks and priced lines its action prescribes, and the link with its ride. Each
// write is one transaction; new rows are found by the keys their inserts return.
#include <orders/lines/linestore.h>

#include <platform/lookup.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace orders::funeral {

// The funeral order a task screen works on: the order, the deceased's surname, whether the
// order is open, its order header, sub-central and client.
struct TaskScreenOrder {
    int rouworder = 0, interneorder = 0, subcentraleID = 0, Debiteurnummer = 0;
    QString overledene;
    bool rouwstatus = true;
};
TaskScreenOrder screenOrderOf(const QVariantMap &order);

// The values a task made on the task screen starts with.
QVariantMap newTaskValues(const TaskScreenOrder &order, int user, const QDateTime &now);

// The tasks of a funeral order with the entering user's name and the action's description (a
// task whose action or user is gone is not listed): open ones first, then closed, then
// deleted, the latest start first; only one kind when asked.
QList<QVariantMap> tasksOf(platform::Db &db, int uitId, std::optional<int> kind = {});
QVariantMap readTask(platform::Db &db, int uiwId);

// An action of the catalogue with what it prescribes: its article, follow-up actions and extra
// articles (0 entries left out).
struct FuneralAction {
    int rac_id = 0, rac_type = 0, rac_minuten = 0, rac_artikel = 0, rac_actief = 1;
    QString rac_omschrijving;
    QList<int> koppelingen;   // rac_koppel_1..5
    QList<int> artikelen;     // rac_artikel_1..5
};
std::optional<FuneralAction> readAction(platform::Db &db, int racId);
// The active actions, by description.
QList<FuneralAction> activeActions(platform::Db &db);

// Stores a task: a new one (no uiw_id) gives its key, a changed one 0 when it is gone.
int insertTask(platform::Db &db, QVariantMap task);
bool updateTask(platform::Db &db, int uiwId, const QVariantMap &task);
// "Handeling afsluiten", "Handeling heropenen", "Handeling verwijderen": the new state of a task
// of an open funeral order; false when the order is not open (any more) or the task is gone.
bool setTaskState(platform::Db &db, int uiwId, int state);

// The follow-up tasks of a new task's action: one open task of quantity 1 per follow-up action,
// in their order, with the action's kind. Their keys.
QList<int> addFollowUps(platform::Db &db, int user, int uitId, const FuneralAction &action);

// A priced line of a funeral order's header for an article: the article's price, VAT and the
// given text, then the tariff-list and customer price of `debtor` on the line's date where
// the setting says so.
struct TaskLine {
    int header = 0, debtor = 0, reiziger = 0, article = 0, rou_sub = 0, rit = 0;
    QDateTime datum;
    platform::Decimal aantal;
    QString ref_klant, tekst;
    bool textOfArticle = false;   // the article's own text (art_tekst) instead of `tekst`
    int korting = 1;
};
LineWrite addTaskLine(platform::Db &db, int company, bool autoTariff, const TaskLine &line);

// The line of a new article or vehicle task: the action's article at the task's start and
// quantity, linked both ways with the task. Nothing when the action has no article of the
// company.
std::optional<LineWrite> addMainLine(platform::Db &db, int company, bool autoTariff, const TaskScreenOrder &order,
                                     const QVariantMap &task, const FuneralAction &action);
// The action's extra articles as further lines of the task, one of quantity 1 each.
QList<LineWrite> addExtraLines(platform::Db &db, int company, bool autoTariff, const TaskScreenOrder &order,
                               const QVariantMap &task, const FuneralAction &action);

// The ride of a vehicle task: at its departure, for the preferred vehicle and first staff
// member, from the location of the deceased for the client, under the funeral order's key.
QVariantMap taskRideValues(platform::Db &db, int company, const QVariantMap &task, const QString &marker);
// Links a saved ride with its task (which becomes open again) and with the task's own line.
bool linkRide(platform::Db &db, int uiwId, int rideId);

// Whether the order header is invoiced.
bool isInvoiced(platform::Db &db, int opdId);
// The lines of a task on the order header, the newest first, with article and VAT texts.
QList<QVariantMap> taskLines(platform::Db &db, int opdId, int uiwId);
// The debtor's financial notes.
QString financialNotes(platform::Db &db, int company, int debtor);

// A form of an action, as the task screen's form menu offers it.
struct FuneralForm {
    int rof_id = 0;
    QString rof_omschrijving, rof_rapport;
};
// The forms linked to an action, by description, whether they are active or not.
QList<FuneralForm> formsOfAction(platform::Db &db, int racId);
QString formPath(platform::Db &db, int rofId);

// Look-ups of the task screen: the company's active vehicles by number (number - description -
// plate, keyed by the number), the active staff by search name (in capitals, keyed by staff
// number) and the company's sub-centrals.
QList<platform::LookupItem> taskVehicles(platform::Db &db, int company);
QList<platform::LookupItem> taskStaff(platform::Db &db, int company);
QList<platform::LookupItem> subcentrals(platform::Db &db, int company, bool activeOnly = false);

} // namespace orders::funeral
