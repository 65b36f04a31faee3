#include "rideops.h"

#include <fleet/services.h>
#include <shell/diagnostics/activitylog.h>
#include <shell/services.h>
#include <tripsheets/services.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>
#include <platform/procedures.h>
#include <platform/prompts.h>

#include <algorithm>
#include <mutex>

namespace dispatch {

namespace {

QVariantMap b(std::initializer_list<std::pair<const char *, QVariant>> list)
{
    QVariantMap m;
    for (const auto &[k, v] : list)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

int affected(QSqlQuery q) { return q.numRowsAffected(); }

QString now(platform::Db &db) { return db.dialect().now(); }

// The vehicle's state follows a ride only while its running sheet is still busy with that
// ride (or its route) and in one of the states the step starts from: a list that is a minute
// old never frees, or puts on board, a vehicle that meanwhile drives another ride.
bool setSheetOfRide(platform::Db &db, int lsn, int ride, int route, const QString &state, const QString &fromStates)
{
    QVariantMap binds = b({{":a", state}, {":lsn", lsn}, {":r", ride}});
    QString set = QStringLiteral("lsn_actie = :a");
    // A vehicle sent a further ride while it was busy is not free when this one ends: it
    // goes on with that ride.
    if (state == QLatin1String("B")) {
        const QVariant queued = db.scalar(QStringLiteral("select min(pla_id) from planning where pla_lsn = :lsn"
                                                         " and pla_status = 'T' and coalesce(pla_route, 0) <= 0"
                                                         " and pla_id <> :r"),
                                          b({{":lsn", lsn}, {":r", ride}}));
        if (queued.toInt() > 0) {
            set = QStringLiteral("lsn_actie = 'T', lsn_rit = :next, lsn_route = 0");
            binds.remove(QStringLiteral(":a"));
            binds.insert(QStringLiteral(":next"), queued.toInt());
        }
    }
    QString busy = QStringLiteral("lsn_rit = :r");
    if (route > 0) {
        busy += QStringLiteral(" or lsn_route = :route");
        binds.insert(QStringLiteral(":route"), route);
    }
    return affected(db.exec(QStringLiteral("update ritstaten set %1 where lsn_id = :lsn and lsn_status = 0"
                                           " and lsn_actie in (%2) and (%3)")
                                .arg(set, fromStates, busy),
                            binds))
           == 1;
}

// The sheet and route the ride is on now, as the database holds them (not as a list showed them).
struct RideSheet {
    int lsn = 0, route = 0, vehicle = 0, company = 0;
};
RideSheet sheetOfRide(platform::Db &db, int ride)
{
    QSqlQuery q = db.exec(QStringLiteral("select pla_lsn, pla_route, pla_wagen, pla_bdr_id from planning where pla_id = :r"),
                          b({{":r", ride}}));
    RideSheet s;
    if (q.next())
        s = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    return s;
}

// The same, with the ride locked for the rest of the transaction: the sheet a command takes
// the ride off is the one it is on when the command writes.
RideSheet lockedSheetOfRide(platform::Db &db, int ride)
{
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = pla_cloud where pla_id = :r"
                                         " returning pla_lsn, pla_route, pla_wagen, pla_bdr_id"),
                          b({{":r", ride}}));
    RideSheet s;
    if (q.next())
        s = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    return s;
}

bool sheetFollowsRide(platform::Db &db, int ride, const QString &state, const QString &fromStates)
{
    const RideSheet s = sheetOfRide(db, ride);
    return s.lsn > 0 && setSheetOfRide(db, s.lsn, ride, s.route, state, fromStates);
}

const QString kOnTheWay = QStringLiteral("'T', 'R'");
const QString kBusy = QStringLiteral("'T', 'K', 'I'");

void returnStatusTo(platform::Db &db, int ride, const QStringList &owners, bool completed)
{
    QStringList marks;
    QVariantMap binds = b({{":id", ride}});
    for (int n = 0; n < owners.size(); ++n) {
        marks << QStringLiteral(":o%1").arg(n);
        binds.insert(marks.last(), owners.at(n));
    }
    db.exec(QStringLiteral("update planning set %1pla_cloud = 2, pla_retour_rbs = 1 where pla_id = :id"
                           " and pla_eigenaar in (%2)")
                .arg(completed ? QStringLiteral("pla_com_status = 1, ") : QString(), marks.join(QStringLiteral(", "))),
            binds);
}

void debitTravelPass(platform::Db &db, int ride)
{
    // The travel-pass booking belongs to the ride intake; it runs when that part offers it.
    if (platform::hasProcedure(QStringLiteral("PROC_VPN_AFBOEKEN")))
        platform::callProcedure(db, QStringLiteral("PROC_VPN_AFBOEKEN"), {{QStringLiteral("pla_id"), ride}});
    else
        platform::noteServiceNotAvailable(QStringLiteral("afboeken rit op VPN pas"));
}

QVariant procRitToewijzen(platform::Db &db, const QVariantMap &args)
{
    // The ride, already given out, goes to the vehicle (and its running sheet) once more.
    const int vehicle = args.value(QStringLiteral("wag_id")).toInt();
    const int ride = args.value(QStringLiteral("pla_id")).toInt();
    const QVariant lsn = db.scalar(QStringLiteral("select lsn_id from ritstaten where lsn_wag_id = :w and lsn_status = 0"
                                                  " order by lsn_id"),
                                   b({{":w", vehicle}}));
    if (!lsn.isValid())
        return 0;
    platform::Transaction tx(db);
    const int previous = sheetOfRide(db, ride).lsn;
    // Both sheets are locked, in the order of their keys, before the ride moves: a vehicle
    // that is freed of its ride at the same moment either sees this ride queued for it or
    // is free by the time it is sent.
    QList<int> sheets{lsn.toInt()};
    if (previous > 0 && previous != lsn.toInt())
        sheets << previous;
    std::sort(sheets.begin(), sheets.end());
    for (const int sheet : sheets)
        db.exec(QStringLiteral("update ritstaten set lsn_actie = lsn_actie where lsn_id = :lsn"), b({{":lsn", sheet}}));
    if (affected(db.exec(QStringLiteral("update planning set pla_wagen = :w, pla_lsn = :lsn, pla_cloud = 2,"
                                        " pla_com_status = -1, pla_tijdstip_toewijzen = %1 where pla_id = :id"
                                        " and pla_status in ('T', 'K') and coalesce(pla_lsn, 0) = :previous")
                             .arg(now(db)),
                         b({{":w", vehicle}, {":lsn", lsn}, {":id", ride}, {":previous", previous}})))
        != 1)
        return 0;
    if (previous != lsn.toInt()) {
        // The ride is on one sheet only: the vehicle that had it goes on with its next ride
        // or is free (unless it moved on meanwhile), and a free vehicle that gets it is busy
        // with it.
        tripsheets::releaseRideFromService(db, previous, ride);
        db.exec(QStringLiteral("update ritstaten set lsn_actie = 'T', lsn_rit = :r, lsn_route = 0 where lsn_id = :lsn"
                               " and lsn_status = 0 and lsn_actie in ('B', 'L', 'M', 'p')"),
                b({{":r", ride}, {":lsn", lsn}}));
    }
    tx.commit();
    return 1;
}

QVariant procRoutestatusControle(platform::Db &db, const QVariantMap &args)
{
    // A vehicle on a route whose route holds no assigned or boarded ride any more is free.
    const int vehicle = args.value(QStringLiteral("wag_id")).toInt();
    QSqlQuery q = db.exec(QStringLiteral(
                              "update ritstaten set lsn_actie = 'B', lsn_route = 0 where lsn_wag_id = :w"
                              " and lsn_status = 0 and lsn_actie = 'R' and not exists (select 1 from planning"
                              " where pla_lsn = lsn_id and pla_route = lsn_route and pla_status in ('T', 'K'))"),
                          b({{":w", vehicle}}));
    return q.numRowsAffected();
}

} // namespace

void registerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::registerProcedure(QStringLiteral("PROC_RIT_TOEWIJZEN"), procRitToewijzen);
        platform::registerProcedure(QStringLiteral("PROC_ROUTESTATUS_CONTROLE"), procRoutestatusControle);
    });
}

bool recomputeSheet(platform::Db &db, int lsn, int company)
{
    return lsn > 0 && tripsheets::recomputeSheet(db, lsn, company);
}

void checkRouteState(platform::Db &db, int vehicle)
{
    registerProcedures();
    platform::callProcedure(db, QStringLiteral("PROC_ROUTESTATUS_CONTROLE"), {{QStringLiteral("wag_id"), vehicle}});
}

bool boardRide(platform::Db &db, int user, const RideRef &r)
{
    platform::Transaction tx(db);
    if (affected(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_tijdstip_bestemmen = %1,"
                                        " pla_status = 'K' where pla_id = :id and pla_status = 'T'").arg(now(db)),
                         b({{":id", r.ride}}))) != 1)
        return false;
    sheetFollowsRide(db, r.ride, QStringLiteral("K"), kOnTheWay);
    shell::LogTransactie(db, user, r.lsn, r.ride, r.vehicle, 0, 7, QString());
    db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_retour_rbs = 1 where pla_id = :id"
                           " and pla_eigenaar in ('002', '003')"),
            b({{":id", r.ride}}));
    tx.commit();
    return true;
}

bool boardAtPickup(platform::Db &db, const RideRef &r)
{
    platform::Transaction tx(db);
    if (affected(db.exec(QStringLiteral("update planning set pla_retour_rbs = 1, pla_cloud = 2,"
                                        " pla_tijdstip_bestemmen = %1, pla_status = 'K' where pla_id = :id"
                                        " and pla_status = 'T'").arg(now(db)),
                         b({{":id", r.ride}}))) != 1)
        return false;
    sheetFollowsRide(db, r.ride, r.route > 0 ? QStringLiteral("R") : QStringLiteral("K"), kOnTheWay);
    tx.commit();
    return true;
}

bool boardRideQuietly(platform::Db &db, const RideRef &r)
{
    platform::Transaction tx(db);
    if (affected(db.exec(QStringLiteral("update planning set pla_retour_rbs = 1, pla_cloud = 2,"
                                        " pla_tijdstip_bestemmen = %1, pla_status = 'K' where pla_id = :id"
                                        " and pla_status = 'T'").arg(now(db)),
                         b({{":id", r.ride}}))) != 1)
        return false;
    sheetFollowsRide(db, r.ride, QStringLiteral("K"), kOnTheWay);
    tx.commit();
    return true;
}

bool completeRide(platform::Db &db, int user, const RideRef &r)
{
    platform::Transaction tx(db);
    if (affected(db.exec(QStringLiteral("update planning set pla_com_status = 1, pla_cloud = 2,"
                                        " pla_tijdstip_vrijmelden = %1, pla_status = 'V' where pla_id = :id"
                                        " and pla_status in ('T', 'K')").arg(now(db)),
                         b({{":id", r.ride}}))) != 1)
        return false;
    // A ride of a route leaves the vehicle on its route; the route is the ride's own, not the list's.
    if (sheetOfRide(db, r.ride).route <= 0) {
        sheetFollowsRide(db, r.ride, QStringLiteral("B"), kBusy);
        returnStatusTo(db, r.ride, {QStringLiteral("002"), QStringLiteral("003")}, true);
        debitTravelPass(db, r.ride);
    }
    shell::LogTransactie(db, user, r.lsn, r.ride, r.vehicle, 0, 8, QString());
    tx.commit();
    return true;
}

bool completeRideQuietly(platform::Db &db, const RideRef &r, bool boardFirst)
{
    platform::Transaction tx(db);
    if (boardFirst)
        boardRideQuietly(db, r);
    if (affected(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_tijdstip_vrijmelden = %1,"
                                        " pla_status = 'V' where pla_id = :id and pla_status in ('T', 'K')").arg(now(db)),
                         b({{":id", r.ride}}))) != 1)
        return false;
    sheetFollowsRide(db, r.ride, QStringLiteral("B"), QStringLiteral("'T', 'K', 'I', 'R'"));
    tx.commit();
    return true;
}

bool noShowRide(platform::Db &db, int user, const RideRef &r, const QString &reason, bool reportAtOnce)
{
    if (reason.trimmed().isEmpty())
        return false;
    platform::Transaction tx(db);
    if (affected(db.exec(QStringLiteral("update planning set pla_com_status = 2, pla_cloud = 2,"
                                        " pla_tijdstip_bestemmen = %1, pla_mut = 0, pla_tijdstip_vrijmelden = %1,"
                                        " pla_status = 'L' where pla_id = :id and pla_status in ('T', 'K')").arg(now(db)),
                         b({{":id", r.ride}}))) != 1)
        return false;
    // A vehicle on a route stays on it; the route is the ride's own, not the list's.
    const RideSheet on = sheetOfRide(db, r.ride);
    if (on.lsn > 0)
        setSheetOfRide(db, on.lsn, r.ride, on.route, on.route >= 1 ? QStringLiteral("R") : QStringLiteral("L"),
                       QStringLiteral("'T', 'K', 'I', 'R'"));
    QString logged = reason;
    logged.remove(QLatin1Char('\''));
    shell::LogTransactie(db, user, r.lsn, r.ride, r.vehicle, 0, 6, logged);
    if (reportAtOnce)
        returnStatusTo(db, r.ride,
                       {QStringLiteral("002"), QStringLiteral("010"), QStringLiteral("004"), QStringLiteral("018"),
                        QStringLiteral("003")},
                       false);
    tx.commit();
    return true;
}

void storeNoShowReason(platform::Db &db, int ride, const QString &reason)
{
    db.exec(QStringLiteral("update planning set pla_redenloosmelden = :r, pla_retour_rbs = case when pla_eigenaar"
                           " <> '000' then 1 else pla_retour_rbs end where pla_id = :id"),
            b({{":r", reason.left(50)}, {":id", ride}}));
}

void queueNoShowRemoval(platform::Db &db, int vehicle, int ride)
{
    QSqlQuery q = db.exec(QStringLiteral("select wag_bdr_id from wagens where wag_id = :w"), b({{":w", vehicle}}));
    vehiclecomm::CommandRow row;
    row.bbo_bdr_id = q.next() ? q.value(0).toInt() : 0;
    row.bbo_soort = vehiclecomm::kind::Tim;
    row.bbo_wag_id = vehicle;
    row.bbo_pla_id = ride;
    row.bbo_actie = vehiclecomm::action::RemoveRide;
    vehiclecomm::queueCommand(db, row);
}

bool forceVehicleFree(platform::Db &db, int user, const RideRef &r, int driver)
{
    platform::Transaction tx(db);
    // The dispatcher confirmed freeing the vehicle with the ride the list showed on it; when
    // another workstation moved it on meanwhile, nothing is forced.
    if (affected(db.exec(QStringLiteral("update ritstaten set lsn_actie = 'B' where lsn_id = :lsn"
                                        " and lsn_actie in ('L', 'R', 'K', 'T', 'I') and coalesce(lsn_rit, 0) = :r"),
                         b({{":lsn", r.lsn}, {":r", r.ride}})))
        != 1)
        return false;
    // Only rides still on this sheet are completed: a ride resent to another vehicle is not.
    if (r.ride > 0 && sheetOfRide(db, r.ride).lsn == r.lsn)
        completeRide(db, user, r);
    db.exec(QStringLiteral("update planning set pla_status = 'V' where pla_lsn = :lsn and pla_status in ('T', 'K', 'R')"),
            b({{":lsn", r.lsn}}));
    shell::LogTransactie(db, user, r.lsn, r.ride, r.vehicle, driver, 27, QString());
    tx.commit();
    return true;
}

bool freeAfterRelocation(platform::Db &db, int user, const RideRef &r)
{
    platform::Transaction tx(db);
    // Only a vehicle still relocating with the ride the list showed (or none) is freed.
    if (affected(db.exec(QStringLiteral("update ritstaten set lsn_actie = 'B' where lsn_id = :lsn and lsn_status = 0"
                                        " and lsn_actie = 'M' and coalesce(lsn_rit, 0) = :r"),
                         b({{":lsn", r.lsn}, {":r", r.ride}})))
        != 1)
        return false;
    if (r.ride > 0
        && affected(db.exec(QStringLiteral("update planning set pla_com_status = 1, pla_cloud = 2,"
                                           " pla_tijdstip_vrijmelden = %1, pla_status = 'V' where pla_id = :id"
                                           " and pla_status = 'M'").arg(now(db)),
                            b({{":id", r.ride}})))
               == 1)
        shell::LogTransactie(db, user, r.lsn, r.ride, r.vehicle, 0, 8, QString());
    shell::LogTransactie(db, user, r.lsn, r.ride, r.vehicle, 0, 26, QString());
    tx.commit();
    return true;
}

bool freeRoute(platform::Db &db, int lsn)
{
    platform::Transaction tx(db);
    // The vehicle is claimed first, so a stale list completes nothing of a sheet that left its route.
    if (affected(db.exec(QStringLiteral("update ritstaten set lsn_actie = 'B' where lsn_id = :lsn"
                                        " and lsn_status = 0 and lsn_actie = 'R'"),
                         b({{":lsn", lsn}})))
        != 1)
        return false;
    db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_retour_rbs = 1, pla_status = 'K',"
                           " pla_tijdstip_bestemmen = %1 where pla_status = 'T' and pla_lsn = :lsn").arg(now(db)),
            b({{":lsn", lsn}}));
    db.exec(QStringLiteral("update planning set pla_retour_rbs = 1, pla_cloud = 2, pla_status = 'V',"
                           " pla_tijdstip_vrijmelden = %1 where pla_status = 'K' and pla_lsn = :lsn").arg(now(db)),
            b({{":lsn", lsn}}));
    tx.commit();
    return true;
}

// ---- undo -----------------------------------------------------------------------------------------------

namespace {

// Tells the vehicle that its rides were withdrawn: a text and a push to a phone app, a remove
// command per ride for the kinds that take one, a withdrawal at a sub-central.
void tellVehicleOfUndo(platform::Db &db, int company, int vehicle, const QList<QPair<int, int>> &rides, bool route,
                       UndoResult &result)
{
    const std::optional<fleet::Vehicle> v = fleet::vehicle(db, company, vehicle);
    if (!v)
        return;
    const int k = v->wag_dat_id;
    if (vehiclecomm::isPhoneApp(k)) {
        if (const auto account = vehiclecomm::appAccount(db, v->wag_id)) {
            const QString text = route ? QStringLiteral("Er werden eerder ontvangen ritopdrachten verwijderd")
                                       : QStringLiteral("Er werd een eerder ontvangen ritopdracht verwijderd");
            if (shell::session().settings().isOn(QStringLiteral("psh")) && !account->ter_token.isEmpty()
                && !vehiclecomm::pushAndReport(text, {account->ter_token, {}}))
                result.failures.append(QString::fromLatin1(vehiclecomm::kPushFailed));
        }
        vehiclecomm::queueCommand(db, vehiclecomm::textCommand(company, k, v->wag_id,
                                                               QStringLiteral("Er werden eerder ontvangen ritopdrachten verwijderd.")));
    }
    if (vehiclecomm::removesRideOnUndo(k, route)) {
        for (const auto &[ride, rideCompany] : rides) {
            vehiclecomm::CommandRow row;
            row.bbo_bdr_id = route ? rideCompany : company;
            row.bbo_soort = k;
            row.bbo_wag_id = v->wag_id;
            row.bbo_pla_id = ride;
            row.bbo_actie = vehiclecomm::action::RemoveRide;
            vehiclecomm::queueCommand(db, row);
        }
    }
    if (k == vehiclecomm::kind::SubCentral) {
        if (v->wag_subcentrale <= 0) {
            platform::warning(nullptr, QStringLiteral("Wagen is niet gekoppeld aan een subcentrale"),
                              QStringLiteral("Controle gegevens"));
        } else {
            for (const auto &[ride, rideCompany] : rides)
                vehiclecomm::queueSubcentralStatus(db, ride, v->wag_subcentrale, 3);
        }
    }
}

QString undoSet(platform::Db &db)
{
    return QStringLiteral(
               "update planning set pla_cloud = 2, pla_planning_kavri = 0, pla_planning = 0, pla_planning_chauffeur = 0,"
               " pla_auto_toewijzen = 0, pla_soap_status = 0, pla_tijdstip_toewijzen = %1, pla_tijdstip_bestemmen = %1,"
               " pla_tijdstip_vrijmelden = %1, pla_lsn = 0, pla_wagen = 0, pla_chauffeur = 0, pla_status = 'W'")
        .arg(now(db));
}

} // namespace

UndoResult undoAssignment(platform::Db &db, const UndoRequest &rq)
{
    UndoResult result;
    const bool route = rq.route > 0;
    QList<QPair<int, int>> rides;   // ride, its company
    // The sheet and vehicle the ride is on now: a list may show where it was a minute ago.
    RideSheet on;
    {
        platform::Transaction tx(db);
        on = lockedSheetOfRide(db, rq.ride);
        QSqlQuery list = route ? db.exec(QStringLiteral("select pla_id, pla_bdr_id from planning where pla_route = :r"
                                                        " and pla_status in ('T', 'K') order by pla_van, pla_id"),
                                         b({{":r", rq.route}}))
                               : db.exec(QStringLiteral("select pla_id, pla_bdr_id from planning where pla_id = :id"
                                                        " and pla_status in ('T', 'K')"),
                                         b({{":id", rq.ride}}));
        while (list.next())
            rides.append({list.value(0).toInt(), list.value(1).toInt()});
        list.finish();
        if (rides.isEmpty())
            return result;
        const QString set = undoSet(db) + QStringLiteral(" where pla_id = :id and pla_status in ('T', 'K')");
        for (const auto &[ride, company] : rides) {
            Q_UNUSED(company);
            if (affected(db.exec(set, b({{":id", ride}}))) != 1)
                return result;
        }
        // A ride taken out of its route on its own leaves the vehicle on the rest of the route.
        tripsheets::releaseRideFromService(db, on.lsn, rq.ride, route && !rq.single ? rq.route : 0);
        shell::LogTransactie(db, rq.user, on.lsn, rq.ride, on.vehicle, 0, 5, QString());
        tx.commit();
    }
    result.undone = true;
    // The vehicle is told once the undo stands.
    tellVehicleOfUndo(db, rq.company, on.vehicle, rides, route, result);
    recomputeSheet(db, on.lsn, on.company);
    return result;
}

UndoResult takeRideOutOfRoute(platform::Db &db, int company, int user, int ride)
{
    UndoResult result;
    RideSheet on;
    {
        platform::Transaction tx(db);
        on = lockedSheetOfRide(db, ride);
        // The ride leaves its route and its vehicle; the vehicle stays on the rest of the route.
        if (affected(db.exec(undoSet(db) + QStringLiteral(", pla_van = 0, pla_naar = 0, pla_route = 0 where pla_id = :id"
                                                          " and pla_bdr_id = :c and pla_route > 0 and pla_status = 'T'"),
                             b({{":id", ride}, {":c", company}})))
            != 1)
            return result;
        db.exec(QStringLiteral("delete from planningroutes where pro_pla_id = :id"), b({{":id", ride}}));
        tripsheets::releaseRideFromService(db, on.lsn, ride);
        shell::LogTransactie(db, user, on.lsn, ride, on.vehicle, 0, 5, QString());
        tx.commit();
    }
    result.undone = true;
    tellVehicleOfUndo(db, company, on.vehicle, {{ride, company}}, false, result);
    recomputeSheet(db, on.lsn, company);
    return result;
}

// ---- resend ---------------------------------------------------------------------------------------------

bool resendRide(platform::Db &db, const ResendRequest &rq)
{
    registerProcedures();
    platform::Transaction tx(db);
    const int before = sheetOfRide(db, rq.ride).lsn;
    if (platform::callProcedure(db, QStringLiteral("PROC_RIT_TOEWIJZEN"),
                                {{QStringLiteral("wag_id"), rq.vehicle}, {QStringLiteral("pla_id"), rq.ride}})
            .toInt()
        == 0)
        return false;
    static const QList<int> dialogKinds{12, 13, 6, 7};
    static const QList<int> menuKinds{21, 20, 19, 12, 13, 6, 7};
    if ((rq.fromVehicleMenu ? menuKinds : dialogKinds).contains(rq.wagDatId)) {
        vehiclecomm::CommandRow row;
        row.bbo_bdr_id = rq.company;
        row.bbo_soort = rq.wagDatId;
        row.bbo_wag_id = rq.vehicle;
        row.bbo_pla_id = rq.ride;
        row.bbo_actie = vehiclecomm::action::NewRide;
        vehiclecomm::queueCommand(db, row);
    }
    if (rq.fromVehicleMenu && rq.owner != QStringLiteral("000")) {
        db.exec(QStringLiteral("insert into koppelingen (kop_pla_id, kop_status, kop_type, kop_latitude, kop_longitude,"
                               " kop_odometer, kop_snelheid, kop_reserve_1, kop_reserve_2, kop_eigenaar, kop_datumtijd)"
                               " values (:r, 0, 99, 0, 0, 0, 0, '', '', :o, :t)"),
                b({{":r", rq.ride}, {":o", rq.owner}, {":t", QDateTime::currentDateTime()}}));
    }
    const RideSheet after = sheetOfRide(db, rq.ride);
    recomputeSheet(db, after.lsn, after.company);
    if (before != after.lsn)
        recomputeSheet(db, before, after.company);
    tx.commit();
    return true;
}

// ---- services and pauses --------------------------------------------------------------------------------

bool startPauseOfVehicle(platform::Db &db, int company, int vehicle)
{
    const QVariant lsn = db.scalar(QStringLiteral("select lsn_id from ritstaten where lsn_wag_id = :w and lsn_bdr_id = :c"
                                                  " and lsn_status = 0 and lsn_actie in ('B', 'L', 'M')"),
                                   b({{":w", vehicle}, {":c", company}}));
    if (!lsn.isValid() || !tripsheets::startBreak(db, company, lsn.toInt()))
        return false;
    recomputeSheet(db, lsn.toInt(), company);
    return true;
}

namespace {

int walk(platform::Db &db, int company, const QString &states, const std::function<bool(int)> &step)
{
    QList<int> sheets;
    QSqlQuery q = db.exec(QStringLiteral("select lsn_id from ritstaten where lsn_bdr_id = :c and lsn_status = 0"
                                         " and lsn_actie in (%1) order by lsn_id").arg(states),
                          b({{":c", company}}));
    while (q.next())
        sheets.append(q.value(0).toInt());
    q.finish();
    int done = 0;
    for (int lsn : sheets) {
        try {
            if (step(lsn)) {
                recomputeSheet(db, lsn, company);
                ++done;
            }
        } catch (...) {
            // One sheet's error is reported and the walk goes on with the next.
            shell::handleException();
        }
    }
    return done;
}

} // namespace

int endAllPauses(platform::Db &db, int company)
{
    return walk(db, company, QStringLiteral("'P', 'p'"), [&](int lsn) { return tripsheets::stopBreak(db, company, lsn); });
}

int endFreeServices(platform::Db &db, int company)
{
    // A vehicle that took a ride since the walk's list was read stays in service.
    return walk(db, company, QStringLiteral("'B', 'L'"),
                [&](int lsn) { return tripsheets::endService(db, company, lsn, false); });
}

qint64 registerPause(platform::Db &db, int company, int lsn, const QDateTime &start, const QDateTime &end)
{
    if (!tripsheets::readSheet(db, company, lsn))
        return 0;
    platform::Transaction tx(db);
    const qint64 id = db.insert(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde, pau_xmltag)"
                                               " values (:lsn, :s, :e, 0) returning pau_id"),
                                b({{":lsn", lsn}, {":s", start}, {":e", end}}));
    tripsheets::refreshDerivedColumns(db, lsn);
    tx.commit();
    return id;
}

// ---- planned vehicle ------------------------------------------------------------------------------------------

bool planVehicleOnRide(platform::Db &db, int company, int ride, int wagKavri, int wagId)
{
    return affected(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_planning_kavri = :k, pla_planning = :w"
                                           " where pla_id = :id and pla_bdr_id = :c"),
                            b({{":k", wagKavri}, {":w", wagId}, {":id", ride}, {":c", company}})))
           == 1;
}

bool planDriverOnRide(platform::Db &db, int company, int user, int ride, int route, int driver)
{
    platform::Transaction tx(db);
    const int changed = affected(db.exec(
        QStringLiteral("update planning set pla_wagenplanner_minuten = 0, pla_wagenplanner = 0, pla_cloud = 2,"
                       " pla_nooitplannen = :never, pla_planning_chauffeur = :d where %1 = :k and pla_bdr_id = :c")
            .arg(route > 0 ? QStringLiteral("pla_route") : QStringLiteral("pla_id")),
        b({{":never", driver > 0 ? 1 : 0}, {":d", driver}, {":k", route > 0 ? route : ride}, {":c", company}})));
    if (changed == 0)
        return false;
    if (route <= 0)
        shell::LogTransactie(db, user, 0, ride, 0, 0, 201,
                             driver > 0 ? QStringLiteral("C: %1").arg(driver)
                                        : QStringLiteral("Verwijderd van chauffeurplanning"));
    tx.commit();
    return true;
}

int removeVehiclePlanning(platform::Db &db, int company, int wagId)
{
    return affected(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_planning_kavri = 0, pla_planning = 0"
                                           " where pla_planning = :w and pla_status = 'W' and pla_bdr_id = :c"),
                            b({{":w", wagId}, {":c", company}})));
}

// ---- automatic assignment settings ----------------------------------------------------------------------

QDateTime automaticPreset(const QDateTime &pla_datumtijd, int pla_alarm_minuten)
{
    return pla_datumtijd.addSecs(-qint64(pla_alarm_minuten) * 60);
}

AutomaticSettings automaticSettings(platform::Db &db, int company, int ride)
{
    AutomaticSettings s;
    QSqlQuery q = db.exec(QStringLiteral("select pla_tijdstip_toewijzer, pla_tijdstip_aanrijden, pla_auto_toewijzen,"
                                         " pla_alarm_soort, pla_alarm_minuten, pla_alarm_trigger from planning"
                                         " where pla_id = :id and pla_bdr_id = :c"),
                          b({{":id", ride}, {":c", company}}));
    if (q.next()) {
        s.pla_tijdstip_toewijzer = q.value(0).toDateTime();
        s.pla_tijdstip_aanrijden = q.value(1).toDateTime();
        s.pla_auto_toewijzen = q.value(2).toInt();
        s.pla_alarm_soort = q.value(3).toInt();
        s.pla_alarm_minuten = q.value(4).toInt();
        s.pla_alarm_trigger = q.value(5).toInt();
    }
    return s;
}

bool storeAutomaticSettings(platform::Db &db, int company, int ride, const AutomaticSettings &s)
{
    return affected(db.exec(QStringLiteral("update planning set pla_tijdstip_toewijzer = :tw, pla_tijdstip_aanrijden = :ta,"
                                           " pla_auto_toewijzen = :auto, pla_alarm_soort = :soort,"
                                           " pla_alarm_minuten = :min, pla_alarm_trigger = :trig"
                                           " where pla_id = :id and pla_bdr_id = :c"),
                            b({{":tw", s.pla_tijdstip_toewijzer},
                               {":ta", s.pla_tijdstip_aanrijden},
                               {":auto", s.pla_auto_toewijzen},
                               {":soort", s.pla_alarm_soort},
                               {":min", s.pla_alarm_minuten},
                               {":trig", s.pla_alarm_trigger},
                               {":id", ride},
                               {":c", company}})))
           == 1;
}

bool toggleVehiclePlanner(platform::Db &db, int company, int ride)
{
    return affected(db.exec(QStringLiteral("update planning set pla_wagenplanner = case when coalesce(pla_wagenplanner, 0)"
                                           " <> 0 then 0 else 1 end where pla_id = :id and pla_bdr_id = :c"),
                            b({{":id", ride}, {":c", company}})))
           == 1;
}

bool setNeverPlan(platform::Db &db, int company, int ride)
{
    return affected(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_nooitplannen = 1 where pla_id = :id"
                                           " and pla_bdr_id = :c"),
                            b({{":id", ride}, {":c", company}})))
           == 1;
}

bool setAutoAssign(platform::Db &db, int company, int ride, bool allowed)
{
    return affected(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_auto_toewijzen = :a where pla_id = :id"
                                           " and pla_bdr_id = :c"),
                            b({{":a", allowed ? 1 : 0}, {":id", ride}, {":c", company}})))
           == 1;
}

bool setCentralistDone(platform::Db &db, int company, int ride, int route, bool done)
{
    if (route > 0)
        return affected(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_alarm_verwerkt = :d"
                                               " where pla_route = :r and pla_bdr_id = :c"),
                                b({{":d", done ? 1 : 0}, {":r", route}, {":c", company}})))
               > 0;
    return affected(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_alarm_verwerkt = :d where pla_id = :id"
                                           " and pla_bdr_id = :c"),
                            b({{":d", done ? 1 : 0}, {":id", ride}, {":c", company}})))
           == 1;
}

} // namespace dispatch
