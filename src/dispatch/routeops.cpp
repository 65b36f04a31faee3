#include "routeops.h"

#include <intake/services.h>
#include <shell/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>
#include <platform/procedures.h>
#include <platform/prompts.h>

#include <QSqlQuery>

namespace dispatch::routes {

namespace {

const QString changedElsewhere = QStringLiteral("De rit is intussen door een andere werkplek gewijzigd; ververs het rittenscherm en probeer het opnieuw.");

// Touching the route's membership rows makes two workstations that change one route take turns.
void lockRoute(platform::Db &db, int route)
{
    db.exec(QStringLiteral("update planningroutes set pro_id = pro_id where pro_id = :n"), {{":n", route}});
}

} // namespace

RouteChange startCombination(platform::Db &db, int company, int ride)
{
    platform::Transaction tx(db);
    const int route = intake::takeRouteNumber(db);
    if (!intake::joinRoute(db, company, route, ride, 1, 1))
        return {.refusal = changedElsewhere};
    tx.commit();
    return {.ok = true, .route = route, .changed = 1};
}

RouteChange addToCombination(platform::Db &db, int company, int route, const QList<int> &rides)
{
    platform::Transaction tx(db);
    lockRoute(db, route);
    RouteChange result{.ok = true, .route = route};
    QStringList skipped;
    for (const int ride : rides) {
        const QVariantMap binds{{":n", route}, {":c", company}};
        const QVariant van = db.scalar(QStringLiteral("select max(pla_van) from planning inner join planningroutes"
                                                      " on pro_pla_id = pla_id where pro_id = :n and pla_bdr_id = :c"),
                                       binds);
        const QVariant naar = db.scalar(QStringLiteral("select max(pla_naar) from planning inner join planningroutes"
                                                       " on pro_pla_id = pla_id where pro_id = :n and pla_bdr_id = :c"),
                                        binds);
        if (van.isNull() || naar.isNull()) {
            // The rides taken in before stay in the route.
            tx.commit();
            return {.refusal = QStringLiteral("Fout opgetreden tijdens het aanmaken van de route"), .route = route,
                    .changed = result.changed};
        }
        if (!intake::joinRoute(db, company, route, ride, van.toInt() + 1, naar.toInt() + 1)) {
            // A ride of a route is skipped as before; one that stopped waiting is named.
            const QVariant inRoute = db.scalar(QStringLiteral("select pla_route from planning where pla_id = :r and pla_bdr_id = :c"),
                                               {{":r", ride}, {":c", company}});
            if (inRoute.isNull() || inRoute.toInt() == 0)
                skipped << QString::number(ride);
            continue;
        }
        ++result.changed;
    }
    tx.commit();
    if (!skipped.isEmpty())
        result.refusal = QStringLiteral("Niet opgenomen in de combinatie, want intussen gewijzigd door een andere werkplek: rit %1.")
                             .arg(skipped.join(QStringLiteral(", ")));
    return result;
}

RouteChange dissolveCombination(platform::Db &db, int company, int route, int currentRide)
{
    if (route <= 0)
        return {.refusal = changedElsewhere};
    platform::Transaction tx(db);
    lockRoute(db, route);
    // Only while the ride it was dissolved from still waits in this route.
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2"
                                         " where pla_route = :n and pla_bdr_id = :c and exists (select 1 from planning h"
                                         " where h.pla_id = :cur and h.pla_route = :n and h.pla_status = 'W' and h.pla_bdr_id = :c)"),
                          {{":n", route}, {":c", company}, {":cur", currentRide}});
    if (q.numRowsAffected() < 1)
        return {.refusal = changedElsewhere};
    const int changed = q.numRowsAffected();
    intake::dissolveRoute(db, company, route);
    db.exec(QStringLiteral("delete from planning where pla_id = :cur and pla_bdr_id = :c and pla_is_materiaal = 1"),
            {{":cur", currentRide}, {":c", company}});
    tx.commit();
    return {.ok = true, .route = route, .changed = changed};
}

RouteChange takeOutOfCombination(platform::Db &db, int company, int user, int ride)
{
    platform::Transaction tx(db);
    QSqlQuery before = db.exec(QStringLiteral("select pla_lsn, pla_wagen, pla_route from planning where pla_id = :r"
                                              " and pla_bdr_id = :c and pla_status = 'T' and pla_route <> 0 and pla_van <> 1"),
                               {{":r", ride}, {":c", company}});
    if (!before.next())
        return {.refusal = changedElsewhere};
    const int sheet = before.value(0).toInt(), vehicle = before.value(1).toInt(), route = before.value(2).toInt();
    before.finish();
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_route = 0, pla_van = 0, pla_naar = 0,"
                                         " pla_soap_status = 0, pla_lsn = 0, pla_wagen = 0, pla_chauffeur = 0,"
                                         " pla_tijdstip_bestemmen = %1, pla_tijdstip_vrijmelden = %1, pla_status = 'W'"
                                         " where pla_id = :r and pla_bdr_id = :c and pla_status = 'T' and pla_route = :n"
                                         " and pla_lsn = :s and pla_wagen = :w")
                              .arg(db.dialect().now()),
                          {{":r", ride}, {":c", company}, {":n", route}, {":s", sheet}, {":w", vehicle}});
    if (q.numRowsAffected() != 1)
        return {.refusal = changedElsewhere};
    db.exec(QStringLiteral("delete from planningroutes where pro_pla_id = :r"), {{":r", ride}});
    tripsheets::releaseRideFromService(db, sheet, ride);
    if (platform::hasProcedure(QStringLiteral("PROC_ROUTESTATUS_CONTROLE")))
        platform::callProcedure(db, QStringLiteral("PROC_ROUTESTATUS_CONTROLE"), {{QStringLiteral("wag_id"), vehicle}});
    else
        platform::noteServiceNotAvailable(QStringLiteral("routestatus van de wagen bijwerken"));
    shell::LogTransactie(db, user, sheet, ride, vehicle, 0, 83, QStringLiteral("Route: %1").arg(route));
    tx.commit();
    return {.ok = true, .route = route, .changed = 1};
}

RouteChange unlinkRideFromNoted(platform::Db &db, int company, int user, int ride)
{
    platform::Transaction tx(db);
    const QVariant noted = db.scalar(QStringLiteral("select pla_ntr from planning where pla_id = :r and pla_bdr_id = :c"
                                                    " and pla_route = 0"),
                                     {{":r", ride}, {":c", company}});
    if (noted.isNull())
        return {.refusal = changedElsewhere};
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_ntr = 0, pla_soortrit = 'S'"
                                         " where pla_route = 0 and pla_id = :r and pla_bdr_id = :c and pla_ntr = :ntr"),
                          {{":r", ride}, {":c", company}, {":ntr", noted}});
    if (q.numRowsAffected() != 1)
        return {.refusal = changedElsewhere};
    shell::LogTransactie(db, user, 0, ride, 0, 0, 84, QStringLiteral("Noteerrit:") + noted.toString());
    tx.commit();
    return {.ok = true, .changed = 1};
}

RouteChange unlinkRouteFromNoted(platform::Db &db, int company, int route)
{
    if (route <= 0)
        return {.ok = true};
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_ntr = 0, pla_soortrit = 'S'"
                                         " where pla_route = :n and pla_bdr_id = :c"),
                          {{":n", route}, {":c", company}});
    return {.ok = true, .route = route, .changed = q.numRowsAffected()};
}

void renumberPositions(platform::Db &db, int company, int ride)
{
    platform::Transaction tx(db);
    const int route = db.scalar(QStringLiteral("select pla_route from planning where pla_id = :r and pla_bdr_id = :c"),
                                {{":r", ride}, {":c", company}})
                          .toInt();
    intake::updateRouteHead(db, company, route);
    tx.commit();
}

void registerRouteProcedures()
{
    intake::registerPlanningRouteProcedures();
}

} // namespace dispatch::routes
