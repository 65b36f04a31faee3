// The planned vehicle of rides (sub-contractors, the vehicle assistant) and the rows the
// dispatch screen puts in the vehicles' command queue.
#include "services.h"

#include <dispatch/assign/sqlbinds.h>

#include <shell/services.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>

namespace dispatch {

namespace {

// The ride's route (0 for none); nothing when the ride is not one of the company.
std::optional<int> routeOf(platform::Db &db, int company, int ride)
{
    const QVariant route = db.scalar(QStringLiteral("select coalesce(pla_route, 0) from planning where pla_id = :r"
                                                    " and pla_bdr_id = :c"),
                                     binds({{":r", ride}, {":c", company}}));
    return route.isValid() ? std::optional(route.toInt()) : std::nullopt;
}

// The rides a planning command changes: the ride alone, or its whole route; only those still
// waiting, so a list read before another workstation assigned them changes nothing.
QString plannedRides(int route)
{
    return route < 1 ? QStringLiteral(" where pla_id = :k and pla_bdr_id = :c and pla_status = 'W'")
                     : QStringLiteral(" where pla_route = :k and pla_bdr_id = :c and pla_status = 'W'");
}

struct FoundVehicle {
    int wag_id = 0, wag_kavri = 0, wag_subcentrale = 0;
    QDateTime wag_apk;
};

std::optional<FoundVehicle> vehicleByNumber(platform::Db &db, int company, int number)
{
    QSqlQuery q = db.exec(QStringLiteral("select wag_id, wag_kavri, coalesce(wag_subcentrale, 0), wag_apk from wagens"
                                         " where wag_kavri = :n and wag_bdr_id = :c order by wag_id"),
                          binds({{":n", number}, {":c", company}}));
    if (!q.next())
        return std::nullopt;
    return FoundVehicle{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDateTime()};
}

} // namespace

qint64 queueChatLine(platform::Db &db, int company, int wagId, const QString &text)
{
    QSqlQuery q = db.exec(QStringLiteral("select coalesce(wag_dat_id, 0) from wagens where wag_id = :w and wag_bdr_id = :c"),
                          binds({{":w", wagId}, {":c", company}}));
    if (!q.next())
        return 0;
    vehiclecomm::CommandRow row;
    row.bbo_bdr_id = company;
    row.bbo_soort = q.value(0).toInt();
    row.bbo_wag_id = wagId;
    row.bbo_pla_id = 0;
    row.bbo_actie = vehiclecomm::action::Text;
    row.bbo_pakket = text;
    return vehiclecomm::queueCommand(db, row);
}

PlanResult planOnSubcontractor(platform::Db &db, int company, int user, int ride, int fleetNumber)
{
    const std::optional<int> route = routeOf(db, company, ride);
    if (!route)
        return PlanResult::NotWaiting;
    std::optional<FoundVehicle> v;
    if (fleetNumber != 0) {
        v = vehicleByNumber(db, company, fleetNumber);
        if (!v)
            return PlanResult::UnknownVehicle;
    }
    const int key = *route < 1 ? ride : *route;
    platform::Transaction tx(db);
    QSqlQuery q;
    if (v)
        // The ride's long text stays: it is the customer's and nothing of the sub-contractor.
        q = db.exec(QStringLiteral("update planning set pla_subcentrale = :s, pla_wagenplanner_minuten = 0,"
                                   " pla_wagenplanner = 0, pla_auto_wagen = 0, pla_mirelta_status = 0, pla_bedrag_onder = 0,"
                                   " pla_onbeladen_minuten = 0, pla_onbeladen_km = 0, pla_nooitplannen = 1,"
                                   " pla_planning_kavri = :kavri, pla_planning = :wag")
                        + plannedRides(*route),
                    binds({{":s", v->wag_subcentrale}, {":kavri", v->wag_kavri}, {":wag", v->wag_id}, {":k", key},
                           {":c", company}}));
    else
        q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_wagenplanner_minuten = 0, pla_wagenplanner = 0,"
                                   " pla_auto_wagen = 0, pla_nooitplannen = 0, pla_planning_kavri = 0, pla_planning = 0")
                        + plannedRides(*route),
                    binds({{":k", key}, {":c", company}}));
    if (q.numRowsAffected() < 1)
        return PlanResult::NotWaiting;
    if (*route < 1)
        shell::LogTransactie(db, user, 0, ride, 0, 0, 201,
                             v ? QStringLiteral("W: %1").arg(v->wag_kavri) : QStringLiteral("Verwijderd van wagenplanning"));
    tx.commit();
    return v ? PlanResult::Planned : PlanResult::Removed;
}

bool planByOutboundRide(platform::Db &db, int company, int ride)
{
    QSqlQuery r = db.exec(QStringLiteral("select coalesce(pla_route, 0), coalesce(pla_extern, 0) from planning"
                                         " where pla_id = :r and pla_bdr_id = :c"),
                          binds({{":r", ride}, {":c", company}}));
    if (!r.next())
        return false;
    const int route = r.value(0).toInt();
    QSqlQuery out = db.exec(QStringLiteral("select pla_planning_kavri, pla_planning, pla_planning_chauffeur, pla_subcentrale"
                                           " from planning where pla_opmerking = :h and pla_bdr_id = :c order by pla_id"),
                            binds({{":h", QStringLiteral("H") + QString::number(r.value(1).toLongLong())}, {":c", company}}));
    if (!out.next())
        return false;
    const QVariantMap planned = binds({{":kavri", out.value(0)}, {":wag", out.value(1)}, {":chf", out.value(2)}, {":s", out.value(3)},
                                       {":k", route < 1 ? ride : route}, {":c", company}});
    // A result still open holds its read of the database on SQLite: the write lock taken below
    // would then be refused at once, without waiting, once another workstation wrote meanwhile.
    r.finish();
    out.finish();
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_planning_kavri = :kavri, pla_planning = :wag,"
                                         " pla_planning_chauffeur = :chf, pla_subcentrale = :s")
                              + plannedRides(route),
                          planned);
    if (q.numRowsAffected() < 1)
        return false;
    tx.commit();
    return true;
}

int notifySubcontractor(platform::Db &db, int company, int ride, bool withdraw)
{
    QSqlQuery p = db.exec(QStringLiteral("select w.wag_dat_id, w.wag_id, coalesce(w.wag_subcentrale, 0), coalesce(p.pla_route, 0)"
                                         " from planning p join wagens w on w.wag_id = p.pla_planning"
                                         " where p.pla_id = :r and p.pla_bdr_id = :c"),
                          binds({{":r", ride}, {":c", company}}));
    if (!p.next() || p.value(0).toInt() != vehiclecomm::kind::RbsLink)
        return 0;
    const int wagId = p.value(1).toInt(), subcentral = p.value(2).toInt(), route = p.value(3).toInt();
    // A result still open holds its read of the database on SQLite: the write lock taken further on
    // would then be refused at once, without waiting, once another workstation wrote meanwhile.
    p.finish();
    if (route < 0)
        return 0;
    QList<int> rides;
    if (route > 0) {
        QSqlQuery q = db.exec(QStringLiteral("select pla_id from planning where pla_route = :k and pla_bdr_id = :c order by pla_van, pla_id"),
                              binds({{":k", route}, {":c", company}}));
        while (q.next())
            rides.append(q.value(0).toInt());
    } else {
        rides.append(ride);
    }
    platform::Transaction tx(db);
    for (const int id : rides) {
        vehiclecomm::CommandRow row;
        row.bbo_bdr_id = company;
        row.bbo_soort = vehiclecomm::kind::RbsLink;
        row.bbo_wag_id = wagId;
        row.bbo_pla_id = id;
        row.bbo_actie = withdraw ? vehiclecomm::action::RemoveRide : vehiclecomm::action::Reset;
        vehiclecomm::queueCommand(db, row);
        db.exec(withdraw ? QStringLiteral("update planning set pla_mirelta_status = 5, pla_subcentrale = :s where pla_id = :r and pla_bdr_id = :c")
                         : QStringLiteral("update planning set pla_subcentrale = :s where pla_id = :r and pla_bdr_id = :c"),
                binds({{":s", subcentral}, {":r", id}, {":c", company}}));
    }
    tx.commit();
    return int(rides.size());
}

std::optional<PlanResult> planFromAssistant(platform::Db &db, int company, int user, int ride, int fleetNumber,
                                            const QDate &today)
{
    const std::optional<FoundVehicle> v = vehicleByNumber(db, company, fleetNumber);
    if (!v)
        return PlanResult::UnknownVehicle;
    // A vehicle whose periodic inspection passed is not planned, without a word.
    if (!v->wag_apk.isValid() || v->wag_apk.date() < today)
        return std::nullopt;
    const std::optional<int> route = routeOf(db, company, ride);
    if (!route)
        return PlanResult::NotWaiting;
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_auto_wagen = 0, pla_nooitplannen = 1,"
                                         " pla_planning_kavri = :kavri, pla_planning = :wag")
                              + plannedRides(*route),
                          binds({{":kavri", v->wag_kavri}, {":wag", v->wag_id}, {":k", *route < 1 ? ride : *route},
                                 {":c", company}}));
    if (q.numRowsAffected() < 1)
        return PlanResult::NotWaiting;
    if (*route < 1)
        shell::LogTransactie(db, user, 0, ride, 0, 0, 201, QStringLiteral("W: %1").arg(v->wag_kavri));
    tx.commit();
    return PlanResult::Planned;
}

AssistantNeed assistantNeed(platform::Db &db, int company, int ride)
{
    AssistantNeed need;
    QSqlQuery r = db.exec(QStringLiteral("select coalesce(pla_route, 0), coalesce(pla_lopers, 0), coalesce(pla_rolstoel, 0)"
                                         " from planning where pla_id = :r and pla_bdr_id = :c"),
                          binds({{":r", ride}, {":c", company}}));
    if (!r.next())
        return need;
    if (r.value(0).toInt() < 1)
        return {r.value(1).toInt(), r.value(2).toInt() == 1};
    QSqlQuery q = db.exec(QStringLiteral("select coalesce(pla_lopers, 0), coalesce(pla_rolstoel, 0) from planning"
                                         " where coalesce(pla_is_koprit, 0) = 0 and pla_route = :k and pla_bdr_id = :c"),
                          binds({{":k", r.value(0)}, {":c", company}}));
    while (q.next()) {
        need.lopers += q.value(0).toInt();
        need.rolstoel = need.rolstoel || q.value(1).toInt() == 1;
    }
    return need;
}

} // namespace dispatch
