#include "taskplanner.h"

#include "jobhost.h"

#include <baseroutes/services.h>
#include <dispatch/assign/services.h>
#include <messaging/services.h>

#include <platform/db.h>
#include <platform/failuretext.h>

#include <QSqlQuery>

#include <algorithm>

namespace databaseside {

namespace {

// taa_resultaat holds 50 characters; the run's log keeps the whole text.
constexpr int kResultLength = 50;

// The result of a row while a run carries it out. A row that still says so when the next run of
// its company holds the lock was cut off half-way: its runner stopped or lost the server.
const QString kTaken = QStringLiteral("In uitvoering");
// What such a row then says: a mail, SMS or print may or may not have gone out.
const QString kCutOff = QStringLiteral("Onderbroken: mogelijk niet uitgevoerd");

struct DueTask {
    TaskRow row;
    int company = 0;   // 0: its ride, route or driver is gone
};

// The rows of `condition` (due, or cut off), with the company each belongs to.
QList<DueTask> tasksWhere(platform::Db &db, const QString &condition, const QVariantMap &binds)
{
    QList<DueTask> out;
    QSqlQuery q = db.exec(
        QStringLiteral("select taa_id, taa_soort, taa_rit, taa_wagen, taa_chauffeur, taa_herhalen, taa_interval,"
                       " taa_omschrijving, taa_telefoon, taa_printer, taa_email, taa_rapport, taa_uitvoeren,"
                       " case when taa_soort = 3 then (select roo_xmltag from roosters where roo_id = taa_rit)"
                       " when taa_soort = 4 then (select chf_bdr_id from chauffeurs where chf_id = taa_chauffeur)"
                       " else (select pla_bdr_id from planning where pla_id = taa_rit) end"
                       " from taakplanner where ")
            + condition + QStringLiteral(" order by taa_uitvoeren, taa_id"),
        binds);
    while (q.next()) {
        DueTask t;
        TaskRow &r = t.row;
        r.taa_id = q.value(0).toInt();
        r.taa_soort = q.value(1).toInt();
        r.taa_rit = q.value(2).toInt();
        r.taa_wagen = q.value(3).toInt();
        r.taa_chauffeur = q.value(4).toInt();
        r.taa_herhalen = q.value(5).toInt();
        r.taa_interval = q.value(6).toInt();
        r.taa_omschrijving = q.value(7).toString();
        r.taa_telefoon = q.value(8).toString().trimmed();
        r.taa_printer = q.value(9).toString().trimmed();
        r.taa_email = q.value(10).toString().trimmed();
        r.taa_rapport = q.value(11).toString().trimmed();
        r.taa_uitvoeren = q.value(12).toDateTime();
        t.company = q.value(13).toInt();
        out << t;
    }
    return out;
}

QList<DueTask> dueTasks(platform::Db &db, const QDateTime &now)
{
    return tasksWhere(db, QStringLiteral("taa_actief = 1 and taa_uitvoeren <= :now"), {{QStringLiteral(":now"), now}});
}

QList<DueTask> cutOffTasks(platform::Db &db)
{
    return tasksWhere(db, QStringLiteral("taa_actief = 0 and taa_resultaat = :taken"),
                      {{QStringLiteral(":taken"), kTaken}});
}

// Takes the task for this run: false when another runner took it first.
bool takeTask(platform::Db &db, int taskId, const QDateTime &now)
{
    return db.exec(QStringLiteral("update taakplanner set taa_actief = 0, taa_verwerkt = :now, taa_resultaat = :taken"
                                  " where taa_id = :id and taa_actief = 1"),
                   {{QStringLiteral(":now"), now}, {QStringLiteral(":taken"), kTaken}, {QStringLiteral(":id"), taskId}})
               .numRowsAffected()
        == 1;
}

void writeBack(platform::Db &db, const TaskRow &task, const TaskResult &result, const QDateTime &now)
{
    const QDateTime next = nextRepetition(task, now);
    db.exec(QStringLiteral("update taakplanner set taa_resultaat = :r, taa_verwerkt = :now, taa_actief = :a,"
                           " taa_uitvoeren = :next where taa_id = :id"),
            {{QStringLiteral(":r"), result.text.left(kResultLength)}, {QStringLiteral(":now"), now},
             {QStringLiteral(":a"), next.isValid() ? 1 : 0},
             {QStringLiteral(":next"), next.isValid() ? next : task.taa_uitvoeren},
             {QStringLiteral(":id"), task.taa_id}});
}

TaskResult sendRideOrderSms(platform::Db &db, int company, const TaskRow &task)
{
    const std::optional<dispatch::AssignRide> ride = dispatch::companyRide(db, company, task.taa_rit);
    if (!ride)
        return TaskResult::refused(QStringLiteral("Rit %1 bestaat niet meer").arg(task.taa_rit));
    if (task.taa_telefoon.isEmpty())
        return TaskResult::refused(QStringLiteral("Geen telefoonnummer opgegeven voor de SMS"));
    JobHost host(db);
    if (messaging::sendCompanySms(db, company, host, dispatch::rideSmsText(*ride, {}, false), task.taa_telefoon))
        return TaskResult::ok(QStringLiteral("SMS verzonden aan %1").arg(task.taa_telefoon));
    return TaskResult::refused(QStringLiteral("SMS niet verzonden aan %1: %2").arg(task.taa_telefoon, host.lastPopup()));
}

TaskResult mailRideOrder(platform::Db &db, int company, const TaskRow &task, const QDateTime &now)
{
    const std::optional<dispatch::AssignRide> ride = dispatch::companyRide(db, company, task.taa_rit);
    if (!ride)
        return TaskResult::refused(QStringLiteral("Rit %1 bestaat niet meer").arg(task.taa_rit));
    if (task.taa_email.isEmpty())
        return TaskResult::refused(QStringLiteral("Geen e-mailadres opgegeven voor de ritopdracht"));
    const QString body = dispatch::rideEmailBody(*ride, ride->pla_route > 0, QString()).join(QString());
    QString subject = QStringLiteral("Ritopdracht %1").arg(task.taa_rit);
    QString text = body;
    // The company's template of ride orders, as an assignment mails them.
    QSqlQuery q = db.exec(QStringLiteral("select ema_tekst, ema_omschrijving from constanten inner join email"
                                         " on ema_id = con_email_ritopdracht where con_bdr_id = :c"),
                          {{QStringLiteral(":c"), company}});
    if (q.next()) {
        text = dispatch::fillRideEmailTemplate(q.value(0).toString(), body, task.taa_rit, now, QString());
        subject = dispatch::rideEmailSubject(q.value(1).toString(), task.taa_rit);
    }
    JobHost host(db);
    messaging::MailService mail(messaging::companyMailSettings(db, company), host);
    if (mail.StuurEmailBericht(subject, text, task.taa_email, task.taa_email))
        return TaskResult::ok(QStringLiteral("Ritopdracht gemaild aan %1").arg(task.taa_email));
    return TaskResult::refused(QStringLiteral("Ritopdracht niet gemaild aan %1: %2").arg(task.taa_email, host.lastLine()));
}

TaskResult activateRoute(platform::Db &db, int company, const TaskRow &task, const QDate &today)
{
    const std::optional<QVariantMap> route = baseroutes::readRoute(db, company, task.taa_rit);
    if (!route)
        return TaskResult::refused(QStringLiteral("Route %1 bestaat niet meer").arg(task.taa_rit));
    if (route->value(QStringLiteral("roo_actief")).toInt() == 1)
        return TaskResult::ok(QStringLiteral("Route was al ingeschakeld"));
    if (const std::optional<QString> refusal = baseroutes::switchOnRefusal(*route, today))
        return TaskResult::refused(*refusal);
    if (const std::optional<QString> refusal = baseroutes::switchRouteOn(db, company, task.taa_rit, today))
        return TaskResult::refused(*refusal);
    return TaskResult::ok(QStringLiteral("Route ingeschakeld"));
}

TaskResult carryOut(platform::Db &db, int company, const TaskRow &task, const QDateTime &now,
                    const TaskDocuments &documents)
{
    switch (task.taa_soort) {
    case PrintRideOrder:
        if (!documents.printRideOrder)
            return TaskResult::refused(QStringLiteral("Afdrukken is hier niet mogelijk"));
        return documents.printRideOrder(db, company, task);
    case MailRideOrder:
        return mailRideOrder(db, company, task, now);
    case SmsRideOrder:
        return sendRideOrderSms(db, company, task);
    case ActivateGroupTransport:
        return activateRoute(db, company, task, now.date());
    case MailDriverPlanning:
        if (!documents.mailDriverPlanning)
            return TaskResult::refused(QStringLiteral("Planning maken is hier niet mogelijk"));
        return documents.mailDriverPlanning(db, company, task, now);
    default:
        return TaskResult::refused(QStringLiteral("Onbekende soort taak %1").arg(task.taa_soort));
    }
}

QString whatFor(const TaskRow &task)
{
    const QString description = task.taa_omschrijving.trimmed();
    return description.isEmpty() ? QStringLiteral("Taak %1").arg(task.taa_id)
                                 : QStringLiteral("Taak %1 (%2)").arg(task.taa_id).arg(description);
}

} // namespace

QDateTime nextRepetition(const TaskRow &task, const QDateTime &now)
{
    if (task.taa_herhalen != 1 || !task.taa_uitvoeren.isValid())
        return {};
    const int days = std::max(task.taa_interval, 1);
    QDateTime next = task.taa_uitvoeren.addDays(days);
    if (next <= now) {
        // A runner that was away for a while does not make up for the repetitions it missed.
        const qint64 behind = next.daysTo(now) / days;
        next = next.addDays(behind * days);
        while (next <= now)
            next = next.addDays(days);
    }
    return next;
}

platform::JobReport carryOutDueTasks(platform::Db &db, int company, const QDateTime &now,
                                     const platform::JobProgress &progress, const TaskDocuments &documents)
{
    platform::JobReport report;
    const int first = db.scalar(QStringLiteral("select min(bdr_id) from bedrijven where bdr_actief = 1")).toInt();
    const auto ours = [&](const DueTask &t) { return t.company == company || (t.company == 0 && company == first); };
    // Rows of the company that a run took and never finished. Switching a route on is done again
    // (a route already on stays on); a print, mail or SMS is not, since it may have gone out.
    QList<DueTask> resumed;
    for (const DueTask &t : cutOffTasks(db)) {
        if (!ours(t))
            continue;
        if (t.row.taa_soort == ActivateGroupTransport) {
            resumed << t;
            continue;
        }
        writeBack(db, t.row, TaskResult::refused(kCutOff), now);
        report.refused << QStringLiteral("%1: %2").arg(whatFor(t.row), kCutOff);
    }
    QList<DueTask> tasks = dueTasks(db, now);
    tasks.removeIf([&](const DueTask &t) { return !ours(t); });
    const qsizetype fresh = tasks.size();
    tasks += resumed;
    for (int i = 0; i < tasks.size(); ++i) {
        if (progress && !progress(i, int(tasks.size())))
            break;
        const DueTask &t = tasks.at(i);
        if (i < fresh && !takeTask(db, t.row.taa_id, now)) {
            ++report.skipped;
            continue;
        }
        TaskResult result;
        if (t.company == 0) {
            result = TaskResult::refused(t.row.taa_soort == ActivateGroupTransport
                                             ? QStringLiteral("Route %1 bestaat niet meer").arg(t.row.taa_rit)
                                         : t.row.taa_soort == MailDriverPlanning
                                             ? QStringLiteral("Chauffeur %1 bestaat niet meer").arg(t.row.taa_chauffeur)
                                             : QStringLiteral("Rit %1 bestaat niet meer").arg(t.row.taa_rit));
        } else {
            try {
                result = carryOut(db, company, t.row, now, documents);
            } catch (const platform::DbError &e) {
                if (e.kind() == platform::DbFailure::ConnectionBroken)
                    throw;
                result = TaskResult::refused(platform::failureText(e));
            }
        }
        writeBack(db, t.row, result, now);
        if (result.done)
            ++report.made;
        else
            report.refused << QStringLiteral("%1: %2").arg(whatFor(t.row), result.text);
    }
    if (progress)
        progress(int(tasks.size()), int(tasks.size()));
    return report;
}

} // namespace databaseside
