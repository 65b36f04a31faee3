#include "planningroute.h"

#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <tuple>

namespace intake {

namespace {

QVariantMap binds(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariantMap m;
    for (const auto &[k, v] : values)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// Touching the route's membership rows makes two workstations that change one route take turns.
void lockRoute(platform::Db &db, int route)
{
    db.exec(QStringLiteral("update planningroutes set pro_id = pro_id where pro_id = :n"), binds({{":n", route}}));
}

void writeMembership(platform::Db &db, int route, int ride)
{
    db.exec(QStringLiteral("delete from planningroutes where pro_pla_id = :r"), binds({{":r", ride}}));
    db.exec(QStringLiteral("insert into planningroutes (pro_id, pro_pla_id) values (:n, :r)"),
            binds({{":n", route}, {":r", ride}}));
}

} // namespace

bool joinRoute(platform::Db &db, int company, int route, int ride, int van, int naar)
{
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_route = :n, pla_van = :v, pla_naar = :a"
                                         " where pla_id = :r and pla_bdr_id = :c and pla_status = 'W' and pla_route = 0"),
                          binds({{":n", route}, {":v", van}, {":a", naar}, {":r", ride}, {":c", company}}));
    if (q.numRowsAffected() != 1)
        return false;
    writeMembership(db, route, ride);
    return true;
}

namespace {

// The head of a waiting route of the company (the ride boarding at 1), 0 when there is none.
int waitingHead(platform::Db &db, int company, int route)
{
    return db.scalar(QStringLiteral("select pla_id from planning where pla_route = :n and pla_van = 1 and pla_status = 'W'"
                                    " and pla_bdr_id = :c"),
                     binds({{":n", route}, {":c", company}}))
        .toInt();
}

struct Stop {
    int ride = 0;
    bool boarding = true;
    int key = 0;   // the position it holds now
    int order = 0; // the ride's boarding position, which places stops of one position
};

// The head carries the walkers and wheelchairs of the route's other rides: always a header
// row, and any head when a writer adds several travellers at once.
void sumMembersOnHead(platform::Db &db, int company, int route, bool onlyHeaderRow)
{
    db.exec(QStringLiteral("update planning set pla_cloud = 2,"
                           " pla_lopers = (select coalesce(sum(m.pla_lopers), 0) from planning m"
                           "   where m.pla_route = :n and m.pla_bdr_id = :c and m.pla_van > 1),"
                           " pla_rollers = (select coalesce(sum(m.pla_rollers), 0) from planning m"
                           "   where m.pla_route = :n and m.pla_bdr_id = :c and m.pla_van > 1)"
                           " where pla_route = :n and pla_bdr_id = :c and pla_van = 1")
                + (onlyHeaderRow ? QStringLiteral(" and pla_is_koprit = 1") : QString()),
            binds({{":n", route}, {":c", company}}));
}

void updateHeaderTotals(platform::Db &db, int company, int route) { sumMembersOnHead(db, company, route, true); }

} // namespace

QString routeRideChangedText(int ride)
{
    return QStringLiteral("De rit %1 is intussen door een andere werkplek gewijzigd; ververs het overzicht en probeer het"
                          " opnieuw.")
        .arg(ride);
}

RouteWrite composeRoute(platform::Db &db, int company, int head, const QList<int> &members)
{
    platform::Transaction tx(db);
    const int route = takeRouteNumber(db);
    if (!joinRoute(db, company, route, head, 1, 999))
        return {.refusal = routeRideChangedText(head)};
    int k = 1;
    for (const int ride : members) {
        if (ride == head)
            continue;
        ++k;
        if (!joinRoute(db, company, route, ride, k, k))
            return {.refusal = routeRideChangedText(ride)};
    }
    renumberRoute(db, company, route);
    tx.commit();
    return {.ok = true, .route = route, .changed = k};
}

RouteWrite addRideToRoute(platform::Db &db, int company, int route, int ride, const RouteJoin &join)
{
    if (route <= 0)
        return {.refusal = QStringLiteral("Selecteer eerst route om te koppelen")};
    platform::Transaction tx(db);
    lockRoute(db, route);
    const int head = waitingHead(db, company, route);
    if (head == 0)
        return {.refusal = QStringLiteral("De route %1 wacht niet meer op uitvoering; de rit kan er niet aan worden"
                                          " toegevoegd.")
                               .arg(route)};
    if (!joinRoute(db, company, route, ride, join.van, join.naar))
        return {.refusal = routeRideChangedText(ride)};
    if (join.copyPlanned)
        db.exec(QStringLiteral("update planning set"
                               " pla_planning = (select h.pla_planning from planning h where h.pla_id = :h),"
                               " pla_planning_kavri = (select h.pla_planning_kavri from planning h where h.pla_id = :h),"
                               " pla_planning_chauffeur = (select h.pla_planning_chauffeur from planning h where h.pla_id = :h)"
                               " where pla_id = :r"),
                binds({{":r", ride}, {":h", head}}));
    if (join.renumber)
        renumberRoute(db, company, route);
    updateHeaderTotals(db, company, route);
    tx.commit();
    return {.ok = true, .route = route, .changed = 1};
}

namespace {

// The ride leaves the route when it still meets `condition` (in the same statement); the
// others are numbered again when `renumber`.
RouteWrite leaveRoute(platform::Db &db, int company, int route, int ride, const QString &condition, bool renumber)
{
    platform::Transaction tx(db);
    lockRoute(db, route);
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_route = 0, pla_van = 0, pla_naar = 0"
                                         " where pla_id = :r and pla_bdr_id = :c and pla_route = :n and ")
                              + condition,
                          binds({{":r", ride}, {":c", company}, {":n", route}}));
    if (q.numRowsAffected() != 1)
        return {.refusal = routeRideChangedText(ride)};
    db.exec(QStringLiteral("delete from planningroutes where pro_pla_id = :r"), binds({{":r", ride}}));
    if (renumber)
        renumberRoute(db, company, route);
    updateHeaderTotals(db, company, route);
    tx.commit();
    return {.ok = true, .route = route, .changed = 1};
}

} // namespace

RouteWrite removeRideFromRoute(platform::Db &db, int company, int route, int ride)
{
    return leaveRoute(db, company, route, ride, QStringLiteral("pla_status = 'W'"), true);
}

RouteWrite detachRideFromRoute(platform::Db &db, int company, int route, int ride)
{
    return leaveRoute(db, company, route, ride, QStringLiteral("pla_van > 1 and pla_status in ('W', 'K', 'T')"), false);
}

RouteWrite dissolveRoute(platform::Db &db, int company, int route)
{
    if (route <= 0)
        return {.ok = true};
    platform::Transaction tx(db);
    lockRoute(db, route);
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_route = 0, pla_van = 0, pla_naar = 0"
                                         " where pla_route = :n and pla_bdr_id = :c"),
                          binds({{":n", route}, {":c", company}}));
    const int changed = q.numRowsAffected();
    db.exec(QStringLiteral("delete from planningroutes where pro_id = :n"), binds({{":n", route}}));
    tx.commit();
    return {.ok = true, .route = route, .changed = changed};
}

RouteWrite moveRideToRoute(platform::Db &db, int company, int ride, int fromRoute, int toRoute)
{
    if (toRoute <= 0)
        return {.refusal = QStringLiteral("Kies een andere route om de rit naar te verplaatsen.")};
    platform::Transaction tx(db);
    // Both routes in one order, so two workstations moving rides between them cannot lock each other out.
    lockRoute(db, qMin(fromRoute, toRoute));
    lockRoute(db, qMax(fromRoute, toRoute));
    const int head = waitingHead(db, company, toRoute);
    if (head == 0)
        return {.refusal = QStringLiteral("De route %1 wacht niet meer op uitvoering; de rit kan er niet naartoe.").arg(toRoute)};
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_route = :t, pla_van = :p, pla_naar = :p,"
                                         " pla_planning = (select h.pla_planning from planning h where h.pla_id = :h),"
                                         " pla_planning_kavri = (select h.pla_planning_kavri from planning h where h.pla_id = :h),"
                                         " pla_planning_chauffeur = (select h.pla_planning_chauffeur from planning h"
                                         "   where h.pla_id = :h)"
                                         " where pla_id = :r and pla_bdr_id = :c and pla_route = :f and pla_status = 'W'"
                                         " and pla_van <> 1"),
                          binds({{":t", toRoute}, {":p", kSearchAddedPosition}, {":h", head}, {":r", ride}, {":c", company},
                                 {":f", fromRoute}}));
    if (q.numRowsAffected() != 1)
        return {.refusal = routeRideChangedText(ride)};
    writeMembership(db, toRoute, ride);
    for (const int route : {fromRoute, toRoute}) {
        if (route <= 0)
            continue;
        renumberRoute(db, company, route);
        updateHeaderTotals(db, company, route);
    }
    tx.commit();
    return {.ok = true, .route = toRoute, .changed = 1};
}

void renumberRoute(platform::Db &db, int company, int route)
{
    if (route <= 0)
        return;
    struct RideAt {
        int id, van, naar;
        bool header;
    };
    QList<RideAt> rides;
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_van, pla_naar, pla_is_koprit from planning"
                                         " where pla_route = :n and pla_bdr_id = :c order by pla_id"),
                          binds({{":n", route}, {":c", company}}));
    while (q.next())
        rides.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt() == 1});
    q.finish();
    if (rides.isEmpty())
        return;
    // The head boards first: the ride boarding at 1, else a header row, else the lowest position.
    int head = 0;
    for (const RideAt &r : rides)
        if (r.van == 1 && (head == 0 || r.header))
            head = r.id;
    if (head == 0) {
        const auto first = std::min_element(rides.begin(), rides.end(), [](const RideAt &a, const RideAt &b) {
            return std::pair(!a.header, a.van) < std::pair(!b.header, b.van);
        });
        head = first->id;
    }
    QList<Stop> stops;
    for (const RideAt &r : rides) {
        stops.append({r.id, true, r.id == head ? std::numeric_limits<int>::min() : r.van, r.van});
        // A ride never alights before it boards; a header row's end is the route's end.
        stops.append({r.id, false, r.header ? std::numeric_limits<int>::max() : qMax(r.van, r.naar), r.van});
    }
    // At one position: boarding before alighting, then by the rides' boarding order.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop &a, const Stop &b) {
        return std::tuple(a.key, !a.boarding, a.order, a.ride) < std::tuple(b.key, !b.boarding, b.order, b.ride);
    });
    QHash<int, std::pair<int, int>> positions;
    for (int i = 0; i < stops.size(); ++i)
        (stops[i].boarding ? positions[stops[i].ride].first : positions[stops[i].ride].second) = i + 1;
    for (const RideAt &r : rides) {
        const auto [van, naar] = positions.value(r.id);
        if (van == r.van && naar == r.naar)
            continue;
        db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_van = :v, pla_naar = :a where pla_id = :r"
                               " and pla_route = :n and pla_bdr_id = :c"),
                binds({{":v", van}, {":a", naar}, {":r", r.id}, {":n", route}, {":c", company}}));
    }
}

void carryMembersOnHead(platform::Db &db, int company, int route)
{
    if (route > 0)
        sumMembersOnHead(db, company, route, false);
}

RouteWrite updateRouteHead(platform::Db &db, int company, int route)
{
    if (route <= 0)
        return {.ok = true};
    platform::Transaction tx(db);
    lockRoute(db, route);
    renumberRoute(db, company, route);
    updateHeaderTotals(db, company, route);
    tx.commit();
    return {.ok = true, .route = route};
}

QStringList positionFaults(const QList<StopPositions> &positions, int head)
{
    QStringList faults;
    QList<int> used;
    for (const StopPositions &p : positions) {
        used << p.pla_van << p.pla_naar;
        if (p.pla_van >= p.pla_naar)
            faults << QStringLiteral("Rit %1 stapt uit voordat hij instapt").arg(p.pla_id);
    }
    std::sort(used.begin(), used.end());
    for (int i = 0; i < used.size(); ++i)
        if (used[i] != i + 1) {
            faults << QStringLiteral("De in- en uitstap posities van de route zijn niet doorlopend genummerd vanaf 1");
            break;
        }
    for (const StopPositions &p : positions)
        if (p.pla_id == head && p.pla_van != 1)
            faults << QStringLiteral("De startrit van de route stapt niet als eerste in");
    return faults;
}

QStringList routeFaults(platform::Db &db, int company, int route)
{
    QList<StopPositions> positions;
    QSet<int> members;
    int head = 0;
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_van, pla_naar, (select count(*) from planningroutes"
                                         " where pro_pla_id = pla_id and pro_id = pla_route) from planning"
                                         " where pla_route = :n and pla_bdr_id = :c order by pla_id"),
                          binds({{":n", route}, {":c", company}}));
    QStringList faults;
    while (q.next()) {
        positions.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
        if (positions.last().pla_van == 1)
            head = positions.last().pla_id;
        if (q.value(3).toInt() != 1)
            faults << QStringLiteral("Rit %1 heeft geen koppeling met de route").arg(positions.last().pla_id);
        members.insert(positions.last().pla_id);
    }
    q.finish();
    QSqlQuery m = db.exec(QStringLiteral("select pro_pla_id from planningroutes where pro_id = :n"), binds({{":n", route}}));
    while (m.next())
        if (!members.contains(m.value(0).toInt()))
            faults << QStringLiteral("Koppeling met rit %1 hoort niet bij de route").arg(m.value(0).toInt());
    m.finish();
    if (positions.isEmpty())
        return faults;
    if (head == 0)
        faults << QStringLiteral("De route heeft geen startrit");
    return faults + positionFaults(positions, head);
}

RouteWrite setRoutePositions(platform::Db &db, int company, int route, const QList<StopPositions> &positions)
{
    platform::Transaction tx(db);
    lockRoute(db, route);
    QSet<int> inRoute;
    int head = 0;
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_van, pla_is_koprit from planning where pla_route = :n"
                                         " and pla_bdr_id = :c and pla_status = 'W'"),
                          binds({{":n", route}, {":c", company}}));
    while (q.next()) {
        inRoute.insert(q.value(0).toInt());
        if (q.value(1).toInt() == 1)
            head = q.value(0).toInt();
    }
    q.finish();
    QSet<int> given;
    for (const StopPositions &p : positions)
        given.insert(p.pla_id);
    if (given != inRoute || given.size() != positions.size())
        return {.refusal = QStringLiteral("De route is intussen door een andere werkplek gewijzigd; open de route opnieuw.")};
    if (const QStringList faults = positionFaults(positions, head); !faults.isEmpty())
        return {.refusal = faults.join(u'\n')};
    for (const StopPositions &p : positions) {
        // Only the positions, as the maintenance dialog always wrote them.
        QSqlQuery u = db.exec(QStringLiteral("update planning set pla_van = :v, pla_naar = :a where pla_id = :r"
                                             " and pla_route = :n and pla_bdr_id = :c and pla_status = 'W'"),
                              binds({{":v", p.pla_van}, {":a", p.pla_naar}, {":r", p.pla_id}, {":n", route}, {":c", company}}));
        if (u.numRowsAffected() != 1)
            return {.refusal = routeRideChangedText(p.pla_id)};
    }
    tx.commit();
    return {.ok = true, .route = route, .changed = int(positions.size())};
}

void registerPlanningRouteProcedures()
{
    if (platform::hasProcedure(QStringLiteral("PROC_ROUTEKOP_UPDATE")))
        return;
    platform::registerProcedure(QStringLiteral("route_posities"), [](platform::Db &db, const QVariantMap &args) {
        const int company = shell::session().company();
        const int route = db.scalar(QStringLiteral("select pla_route from planning where pla_id = :r and pla_bdr_id = :c"),
                                    binds({{":r", args.value(QStringLiteral("pla_id"))}, {":c", company}}))
                              .toInt();
        return QVariant(updateRouteHead(db, company, route).ok);
    });
    platform::registerProcedure(QStringLiteral("PROC_ROUTEKOP_UPDATE"), [](platform::Db &db, const QVariantMap &args) {
        return QVariant(updateRouteHead(db, shell::session().company(), args.value(QStringLiteral("route")).toInt()).ok);
    });
}

} // namespace intake
