#include "routestore.h"

#include "routerules.h"

#include "../events.h"
#include "../sqlrows.h"

#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>

namespace baseroutes {

namespace {

void logRouteSaved(platform::Db &db, int rooId, const QString &description)
{
    shell::LogTransactie(db, shell::session().userId(), 0, rooId, 0, 0, kLogRouteSaved, description);
}

// A route's standard location becomes its first location row.
void ensureFirstLocation(platform::Db &db, int rooId, int schId)
{
    const QVariantMap id{{QStringLiteral(":r"), rooId}};
    if (db.scalar(QStringLiteral("select count(*) from locatiesperrooster where lpr_roo_id = :r"), id).toInt() > 0)
        return;
    db.insert(QStringLiteral("insert into locatiesperrooster (lpr_roo_id, lpr_sch_id) values (:r, :s) returning lpr_id"),
              {{QStringLiteral(":r"), rooId}, {QStringLiteral(":s"), schId}});
}

bool routeOfCompany(platform::Db &db, int company, int rooId)
{
    return db.scalar(QStringLiteral("select roo_id from roosters where roo_id = :r and roo_xmltag = :c"),
                     {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}})
        .isValid();
}

} // namespace

std::optional<QVariantMap> readRoute(platform::Db &db, int company, int rooId)
{
    // The columns by name, not "select *": the statement text then stays the same, so the
    // connection keeps it prepared (a route has hundreds of columns; preparing them again was
    // most of the read). The text and the columns' layout are made again only when the table's
    // columns change.
    struct Read {
        QStringList columns;
        QString sql;
        RowLayout layout;
    };
    thread_local Read read;
    const QStringList columns = db.columns(QStringLiteral("roosters"));
    if (read.columns != columns || read.sql.isEmpty())
        read = {columns,
                QStringLiteral("select %1 from roosters where roo_id = :r and roo_xmltag = :c").arg(columns.join(QLatin1String(", "))),
                RowLayout(columns)};
    QSqlQuery q = db.exec(read.sql, {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    return rowMap(q, read.layout);
}

RouteSave saveRoute(platform::Db &db, int company, QVariantMap row, int rooId)
{
    if (std::optional<QString> refusal = checkRoute(row))
        return {.refusal = refusal};
    row.remove(QStringLiteral("roo_id"));
    row.insert(QStringLiteral("roo_wijziging"), 1);
    row.insert(QStringLiteral("roo_xmltag"), company);
    platform::Transaction tx(db);
    platform::RowWriter writer(db, QStringLiteral("roosters"), QStringLiteral("roo_id"));
    int id = rooId;
    if (rooId == 0)
        id = writer.insert(row).toInt();
    else if (!writer.update(rooId, row, {{QStringLiteral("roo_xmltag"), company}}))
        return {.gone = true};
    logRouteSaved(db, id, row.value(QStringLiteral("roo_omschrijving")).toString());
    ensureFirstLocation(db, id, row.value(QStringLiteral("roo_sch_id")).toInt());
    tx.commit();
    announceRouteChanged(id);
    return {.rooId = id};
}

void markRouteChanged(platform::Db &db, int company, int rooId)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("update roosters set roo_wijziging = 1 where roo_id = :r and roo_xmltag = :c"),
                          {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    if (q.numRowsAffected() == 1)
        logRouteSaved(db, rooId,
                      db.scalar(QStringLiteral("select roo_omschrijving from roosters where roo_id = :r"),
                                {{QStringLiteral(":r"), rooId}})
                          .toString());
    tx.commit();
    announceRouteChanged(rooId);
}

void setRouteBlocked(platform::Db &db, int company, int rooId, bool blocked)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("update roosters set roo_geblokkeerd = :b, roo_wijziging = 1"
                                         " where roo_id = :r and roo_xmltag = :c"),
                          {{QStringLiteral(":b"), blocked ? 1 : 0}, {QStringLiteral(":r"), rooId},
                           {QStringLiteral(":c"), company}});
    if (q.numRowsAffected() == 1)
        logRouteSaved(db, rooId,
                      db.scalar(QStringLiteral("select roo_omschrijving from roosters where roo_id = :r"),
                                {{QStringLiteral(":r"), rooId}})
                          .toString());
    tx.commit();
    announceRouteChanged(rooId);
}

std::optional<QString> deleteRoute(platform::Db &db, int company, int rooId)
{
    const QVariantMap route{{QStringLiteral(":r"), rooId}};
    platform::Transaction tx(db);
    // Touching the row while it is inactive holds it so: a workstation that switches it on
    // meanwhile waits, and one that did so before is refused here.
    QSqlQuery hold = db.exec(QStringLiteral("update roosters set roo_actief = 0 where roo_id = :r and roo_xmltag = :c"
                                            " and roo_actief = 0"),
                             {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    if (hold.numRowsAffected() != 1)
        return routeOfCompany(db, company, rooId) ? std::optional(kRouteActiveNoDelete) : std::nullopt;
    db.exec(QStringLiteral("delete from roosterparameters where rop_roo_id = :r"), route);
    db.exec(QStringLiteral("delete from routeafwijkingen where tmp_rooster = :t"),
            {{QStringLiteral(":t"), QString::number(rooId)}});
    db.exec(QStringLiteral("delete from normering where nor_roo_id = :r"), route);
    QList<int> rides;
    QSqlQuery q = db.exec(QStringLiteral("select pla_id from planning where pla_rooster = :r and pla_status = 'W'"
                                         " and pla_mut = 1 and pla_bdr_id = :c"),
                          {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    while (q.next())
        rides << q.value(0).toInt();
    for (const int ride : rides)
        intake::deleteWaitingRide(db, ride, company);
    db.exec(QStringLiteral("delete from locatiesperrooster where lpr_roo_id = :r"), route);
    db.exec(QStringLiteral("delete from vervoer where ver_roo_id = :r"), route);
    db.exec(QStringLiteral("delete from roosters where roo_id = :r"), route);
    tx.commit();
    announceRouteChanged(rooId);
    if (!rides.isEmpty())
        announceRides(rooId);
    return std::nullopt;
}

QList<RouteLocation> routeLocations(platform::Db &db, int company, int rooId)
{
    QList<RouteLocation> out;
    QSqlQuery q = db.exec(QStringLiteral("select lpr_id, lpr_sch_id, sch_naam, sch_adres, sch_huisnummer, sch_postcode, sch_stad"
                                         " from locatiesperrooster inner join roosters on roo_id = lpr_roo_id"
                                         " inner join locaties on sch_id = lpr_sch_id"
                                         " where lpr_roo_id = :r and roo_xmltag = :c order by sch_naam, lpr_id"),
                          {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
    return out;
}

std::optional<QString> saveRouteLocation(platform::Db &db, int company, int rooId, int lprId, int schId)
{
    if (schId <= 0)
        return kChooseLocation;
    if (!routeOfCompany(db, company, rooId))
        return std::nullopt;
    if (lprId == 0)
        db.insert(QStringLiteral("insert into locatiesperrooster (lpr_roo_id, lpr_sch_id) values (:r, :s) returning lpr_id"),
                  {{QStringLiteral(":r"), rooId}, {QStringLiteral(":s"), schId}});
    else
        db.exec(QStringLiteral("update locatiesperrooster set lpr_sch_id = :s where lpr_id = :id and lpr_roo_id = :r"),
                {{QStringLiteral(":s"), schId}, {QStringLiteral(":id"), lprId}, {QStringLiteral(":r"), rooId}});
    return std::nullopt;
}

void deleteRouteLocation(platform::Db &db, int company, int rooId, int lprId)
{
    if (!routeOfCompany(db, company, rooId))
        return;
    db.exec(QStringLiteral("delete from locatiesperrooster where lpr_id = :id and lpr_roo_id = :r"),
            {{QStringLiteral(":id"), lprId}, {QStringLiteral(":r"), rooId}});
}

QList<Holiday> locationHolidays(platform::Db &db, int company, int schId)
{
    QList<Holiday> out;
    QSqlQuery q = db.exec(QStringLiteral("select vak_id, vak_omschrijving, vak_start, vak_einde, vak_actief from vakanties"
                                         " where vak_sch_id = :s and vak_xmltag = :c order by vak_start desc, vak_id"),
                          {{QStringLiteral(":s"), schId}, {QStringLiteral(":c"), company}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDateTime(), q.value(3).toDateTime(),
                    q.value(4).toInt()});
    return out;
}

bool hasActiveTask(platform::Db &db, int company, int rooId)
{
    if (!routeOfCompany(db, company, rooId))
        return false;
    return db.scalar(QStringLiteral("select count(*) from taakplanner where taa_soort = 3 and taa_actief = 1 and taa_rit = :r"),
                     {{QStringLiteral(":r"), rooId}})
               .toInt()
        > 0;
}

QList<std::pair<int, QString>> linkedRoutes(platform::Db &db, int company, int rooId)
{
    QList<std::pair<int, QString>> out;
    QSqlQuery q = db.exec(QStringLiteral("select roo_id, coalesce(roo_omschrijving, '') from roosters"
                                         " where roo_vorige_route = :r and roo_actief = 1 and roo_xmltag = :c"
                                         " order by roo_omschrijving"),
                          {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

} // namespace baseroutes
