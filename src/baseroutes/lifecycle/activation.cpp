#include "activation.h"

#include "procedures.h"

#include "../events.h"
#include "../routes/routestore.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>

#include <QSqlQuery>

#include <algorithm>

namespace baseroutes {

namespace {

QDateTime dayStart(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

QVariantMap routeArgs(int rooId) { return {{QStringLiteral("roo_id"), rooId}}; }

void call(platform::Db &db, const char *procedure, int rooId, const QVariantMap &extra = {})
{
    QVariantMap args = routeArgs(rooId);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        args.insert(it.key(), it.value());
    platform::callProcedure(db, QLatin1String(procedure), args);
}

void logRoute(platform::Db &db, int rooId, int code, const QString &remark)
{
    shell::LogTransactie(db, shell::session().userId(), 0, rooId, 0, 0, code, remark);
}

// Holds the company's route for the rest of the transaction when its active flag is as
// expected: the update touches the row without changing it.
bool holdRoute(platform::Db &db, int company, int rooId, std::optional<int> active)
{
    QString sql = QStringLiteral("update roosters set roo_actief = roo_actief where roo_id = :r and roo_xmltag = :c");
    QVariantMap binds{{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}};
    if (active) {
        sql += QStringLiteral(" and roo_actief = :a");
        binds.insert(QStringLiteral(":a"), *active);
    }
    return db.exec(sql, binds).numRowsAffected() == 1;
}

} // namespace

std::optional<QString> switchOnRefusal(const QVariantMap &route, const QDate &today)
{
    const QDate processed = route.value(QStringLiteral("roo_verwerkingsdatum")).toDateTime().date();
    const QDate start = route.value(QStringLiteral("roo_start")).toDateTime().date();
    if (processed.isValid() && today > processed)
        return kProcessingInPast;
    if (start.isValid() && today > start)
        return kStartInPast;
    return std::nullopt;
}

std::optional<QString> switchRouteOn(platform::Db &db, int company, int rooId, const QDate &today)
{
    platform::Transaction tx(db);
    if (!holdRoute(db, company, rooId, 0))
        return kRouteChangedElsewhere;
    call(db, "PROC_ROUTENORMERING", rooId);
    db.exec(QStringLiteral("update roosters set roo_actief = 1, roo_wijziging = 0,"
                           " roo_einde = case when roo_start > roo_einde then :today else roo_einde end"
                           " where roo_id = :r"),
            {{QStringLiteral(":today"), dayStart(today)}, {QStringLiteral(":r"), rooId}});
    call(db, "PROC_ROUTE_AFWIJKINGEN_TERUGZETTENV2", rooId);
    const int method = db.scalar(QStringLiteral("select roo_taakplanner from roosters where roo_id = :r"),
                                 {{QStringLiteral(":r"), rooId}})
                           .toInt();
    logRoute(db, rooId, kLogRouteOn, QStringLiteral("Methode: ") + QString::number(method));
    tx.commit();
    announceRouteChanged(rooId);
    return std::nullopt;
}

QString switchOffQuestion(const SwitchOff &how)
{
    if (how.method == 1)
        return QStringLiteral("Wenst u de route uit te schakelen vanaf ") + how.date.toString(QStringLiteral("dd-MM-yyyy"))
            + QStringLiteral(" ?");
    return QStringLiteral("Wenst u de route uit te schakelen, alle ritten worden verwijderd?");
}

void switchRouteOff(platform::Db &db, int company, int rooId, const SwitchOff &how, const QDate &today)
{
    const QDate date = how.method == 1 && how.date.isValid() ? how.date : today;
    platform::Transaction tx(db);
    if (!holdRoute(db, company, rooId, std::nullopt))
        return;
    call(db, "PROC_ROUTE_AFWIJKINGENV2", rooId);
    if (!how.keepPlanning)
        dropRouteDeviations(db, rooId);
    logRoute(db, rooId, kLogRouteOff, QString());
    db.exec(QStringLiteral("update roosters set roo_actief = 0, roo_wijziging = 1, roo_verwerkingsdatum = :d, roo_start = :d"
                           " where roo_id = :r"),
            {{QStringLiteral(":d"), dayStart(date)}, {QStringLiteral(":r"), rooId}});
    call(db, "Route_uitschakelen_datum", rooId, {{QStringLiteral("datum"), date}});
    tx.commit();
    announceRouteChanged(rooId);
}

void activateRoutes(platform::Db &db, int company, const QList<int> &routes, const QDate &from, const QDate &until,
                    const RouteProgress &progress)
{
    for (const int rooId : routes) {
        platform::Transaction tx(db);
        if (holdRoute(db, company, rooId, std::nullopt)) {
            db.exec(QStringLiteral("update roosters set roo_verwerkingsdatum = :until, roo_start = :from where roo_id = :r"),
                    {{QStringLiteral(":until"), dayStart(until)}, {QStringLiteral(":from"), dayStart(from)},
                     {QStringLiteral(":r"), rooId}});
            call(db, "PROC_ROUTENORMERING", rooId);
            db.exec(QStringLiteral("update roosters set roo_wijziging = 0, roo_actief = 1 where roo_id = :r"),
                    {{QStringLiteral(":r"), rooId}});
            call(db, "PROC_ROUTE_AFWIJKINGEN_TERUGZETTENV2", rooId);
        }
        tx.commit();
        announceRouteChanged(rooId);
        if (progress)
            progress(rooId);
    }
}

void deactivateRoutes(platform::Db &db, int company, const QList<int> &listed, const QSet<int> &marked, bool keepPlanning,
                      const RouteProgress &progress)
{
    for (const int rooId : listed) {
        platform::Transaction tx(db);
        if (holdRoute(db, company, rooId, std::nullopt)) {
            call(db, "PROC_ROUTE_AFWIJKINGENV2", rooId);
            if (marked.contains(rooId)) {
                if (!keepPlanning)
                    dropRouteDeviations(db, rooId);
                logRoute(db, rooId, kLogRouteOff, QStringLiteral("BULK"));
                db.exec(QStringLiteral("update roosters set roo_actief = 0 where roo_id = :r"), {{QStringLiteral(":r"), rooId}});
                call(db, "Route_uitschakelen", rooId);
            }
        }
        tx.commit();
        if (marked.contains(rooId)) {
            announceRouteChanged(rooId);
            if (progress)
                progress(rooId);
        }
    }
}

void continueRoutes(platform::Db &db, int company, const QList<int> &routes, int list, const QDate &start,
                    const QDate &until, const RouteProgress &progress)
{
    for (const int rooId : routes) {
        platform::Transaction tx(db);
        if (holdRoute(db, company, rooId, std::nullopt)) {
            const QDate end = db.scalar(QStringLiteral("select roo_einde from roosters where roo_id = :r"),
                                        {{QStringLiteral(":r"), rooId}})
                                  .toDateTime()
                                  .date();
            const QDate processed = end.isValid() && end < until ? end : until;
            if (list == 1 || list == 2)
                call(db, "PROC_ROUTE_AFWIJKINGENV2", rooId);
            db.exec(QStringLiteral("update roosters set roo_actief = 0, roo_start = :s, roo_verwerkingsdatum = :v where roo_id = :r"),
                    {{QStringLiteral(":s"), dayStart(start)}, {QStringLiteral(":v"), dayStart(processed)},
                     {QStringLiteral(":r"), rooId}});
            db.exec(QStringLiteral("update roosters set roo_verwerkingsdatum = roo_einde where roo_id = :r"
                                   " and roo_einde < roo_verwerkingsdatum"),
                    {{QStringLiteral(":r"), rooId}});
            call(db, "Route_uitschakelen", rooId);
            call(db, "PROC_ROUTENORMERING", rooId);
            db.exec(QStringLiteral("update roosters set roo_wijziging = 0, roo_actief = 1 where roo_id = :r"),
                    {{QStringLiteral(":r"), rooId}});
            call(db, "PROC_ROUTE_AFWIJKINGEN_TERUGZETTENV2", rooId);
        }
        tx.commit();
        announceRouteChanged(rooId);
        if (progress)
            progress(rooId);
    }
}

platform::JobReport continueDueRoutes(platform::Db &db, int company, const QDateTime &now, int horizonDays,
                                      const platform::JobProgress &progress)
{
    platform::JobReport report;
    const QDate today = now.date();
    const QDate horizon = today.addDays(std::max(horizonDays, 1) - 1);
    const QString dueCondition = QStringLiteral(
        " roo_xmltag = :c and roo_actief = 1 and (roo_taakplanner_tijd is null or roo_taakplanner_tijd <= :now)"
        " and (roo_verwerkingsdatum is null or roo_verwerkingsdatum < :horizon)"
        " and (roo_einde is null or roo_verwerkingsdatum is null or roo_verwerkingsdatum < roo_einde)");
    const QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":now"), now},
                            {QStringLiteral(":horizon"), dayStart(horizon)}};
    QList<int> due;
    QSqlQuery q = db.exec(QStringLiteral("select roo_id from roosters where") + dueCondition + QStringLiteral(" order by roo_id"),
                          binds);
    while (q.next())
        due << q.value(0).toInt();
    q = QSqlQuery();
    for (int i = 0; i < due.size(); ++i) {
        if (progress && !progress(i, int(due.size())))
            break;
        const int rooId = due.at(i);
        platform::Transaction tx(db);
        // Held first, then asked again: a run beside this one may have moved it meanwhile.
        QVariantMap held = binds;
        held.insert(QStringLiteral(":r"), rooId);
        if (!holdRoute(db, company, rooId, 1)) {
            ++report.skipped;
            continue;
        }
        QSqlQuery r = db.exec(QStringLiteral("select roo_verwerkingsdatum, roo_einde, roo_taakplanner_tijd, roo_start"
                                             " from roosters where roo_id = :r and")
                                  + dueCondition,
                              held);
        if (!r.next()) {
            ++report.skipped;
            continue;
        }
        const QDate processed = r.value(0).toDateTime().date();
        const QDate end = r.value(1).toDateTime().date();
        QDateTime next = r.value(2).toDateTime();
        const QDate start = r.value(3).toDateTime().date();
        r = QSqlQuery();
        QDate from = processed.isValid() ? processed.addDays(1) : start;
        if (!from.isValid() || from < today)
            from = today;
        const QDate until = end.isValid() && end < horizon ? end : horizon;
        if (!next.isValid())
            next = QDateTime(today, QTime(2, 0));
        while (next <= now)
            next = next.addDays(1);
        if (from <= until)
            report.made += writeRouteRidesBetween(db, rooId, from, until);
        db.exec(QStringLiteral("update roosters set roo_verwerkingsdatum = :until, roo_taakplanner_tijd = :next where roo_id = :r"),
                {{QStringLiteral(":until"), dayStart(until)}, {QStringLiteral(":next"), next}, {QStringLiteral(":r"), rooId}});
        call(db, "PROC_ROUTE_AFWIJKINGEN_TERUGZETTENV2", rooId);
        tx.commit();
        announceRouteChanged(rooId);
    }
    if (progress)
        progress(int(due.size()), int(due.size()));
    return report;
}

} // namespace baseroutes
