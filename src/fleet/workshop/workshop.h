#pragma once

// The workshop: maintenance jobs of the vehicles (planned, signed off, invoiced), their kinds
// with ordered tasks, the tasks' parts, the workshops, and the damage and fault reports.
// Rules take and give plain values; the store runs each change in one transaction.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace fleet {

// ---- maintenance jobs (onderhoudplanning) ---------------------------------------------------------

// What a planned job starts with.
QVariantMap newMaintenanceJob(const QDate &today);
// "Openstaand", "Afgemeld", or "Factuur" once the pro-forma invoice was made.
QString maintenanceJobStatus(int afgemeld, int factuur);

// Which actions a job allows.
struct JobActions {
    bool afmelden = false, wijzigen = false, verwijderen = false;
    bool factuur = false, werkbon = false, editable = false;
};
JobActions maintenanceJobActions(const QVariantMap &job);

// The next service's odometer: this one's plus the next kind's interval.
QVariant nextServiceKilometers(const QVariant &kilometers, const QVariant &nextKindKilometers);

// The rule before a job is saved: on the moment it is signed off (stored open, saved signed off)
// and not invoiced, the user is asked whether to plan the next service. `answer` gives the
// user's choice; the refusal when the next kind or odometer is missing.
enum class NextService { NotAsked, Declined, Plan };
struct NextServiceCheck {
    NextService outcome = NextService::NotAsked;
    QString refusal;
};
inline const QString kNextServiceQuestion = QStringLiteral("Wenst u de volgende onderhoudsbeurt in te plannen?");
NextServiceCheck nextServiceRule(const QVariantMap &job, bool storedSignedOff, const std::function<bool()> &answer);
// The next job: same vehicle and executor, planned 365 days after `now`, open, the next kind,
// the next odometer without decimals.
QVariantMap nextMaintenanceJob(const QVariantMap &job, int company, const QDateTime &now);

// The company's jobs of a year and month (0: all) with their vehicle (wag_zoeker, wag_kavri,
// wag_kenteken), executor (chf_zoeknaam) and kind (ond_omschrijving); a job whose vehicle,
// executor or kind is gone is not listed. `orderBy` is one of the list's sort orders.
QList<QVariantMap> maintenanceJobs(platform::Db &db, int company, int year, int month, const QString &orderBy);
// The sort orders of the list.
inline const QString kJobsDefaultOrder = QStringLiteral("opw_afgemeld, opw_datum_taak");
QString safeJobsOrder(const QString &orderBy);
// The jobs of one vehicle, open first then newest.
QList<QVariantMap> vehicleMaintenanceJobs(platform::Db &db, int company, int wagId);
QVariantMap readMaintenanceJob(platform::Db &db, int company, int jobId);

// Saves a job (new when `jobId` is 0), with the next job when given, in one transaction; an
// invoiced job is no longer changed. The job's key, 0 when it was not written.
int saveMaintenanceJob(platform::Db &db, int company, int jobId, const QVariantMap &job,
                       const std::optional<QVariantMap> &next);
// Deletes an open job of the company; false when it was signed off or gone meanwhile.
bool deleteMaintenanceJob(platform::Db &db, int company, int jobId);
void setMaintenanceJobDebtor(platform::Db &db, int company, int jobId, int debtor);

// The tasks of a kind with the task's columns, by position then description; only active
// ones when asked.
QList<QVariantMap> kindTasks(platform::Db &db, int company, int kindId, bool activeOnly);
// The parts of the active tasks of a kind: code, description and count.
QList<QVariantMap> kindParts(platform::Db &db, int company, int kindId);

// "Factuur": the pro-forma invoice of a signed-off job with a paying debtor: an order "GAR-"
// + job for the debtor at its invoice address, dated at the sign-off, one line per task of
// the kind marked for the invoice that has a VAT code, and the job marked invoiced; one
// transaction. The order's key; nothing when the job is no longer invoiceable.
std::optional<int> makeProformaInvoice(platform::Db &db, int company, int user, int jobId, int payTermDays,
                                       const QDate &today);

// ---- kinds, tasks and parts --------------------------------------------------------------------------
// Deletes a kind with its task links (not the tasks).
void deleteMaintenanceKind(platform::Db &db, int company, int kindId);
QList<QVariantMap> taskParts(platform::Db &db, int taskId);

// ---- damage and fault reports -------------------------------------------------------------------------
// The twin registers: `schades` (damage, och_) and `storingen` (faults, sto_).
struct IncidentKind {
    QString table, prefix;
    bool damage = true;
    QString column(const char *name) const { return prefix + QLatin1String(name); }
};
const IncidentKind &damageReports();
const IncidentKind &faultReports();
// What a new report starts with: today, to be repaired within 28 days.
QVariantMap newIncidentReport(const IncidentKind &kind, const QDate &today);
QString incidentStatus(int afgemeld);

} // namespace fleet
