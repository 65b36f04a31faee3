#include "rideops.h"

#include <fleet/services.h>
#include <shell/diagnostics/activitylog.h>
#include <shell/services.h>
#include <tripsheets/services.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>
#include <platform/procedures.h>
#include <platform/prompts.h>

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

void setSheetState(platform::Db &db, int lsn, const QString &state)
{
    db.exec(QStringLiteral("update ritstaten set lsn_actie = :a where lsn_id = :lsn and lsn_status = 0"),
            b({{":a", state}, {":lsn", lsn}}));
}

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
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_wagen = :w, pla_lsn = :lsn, pla_cloud = 2,"
                                         " pla_com_status = -1, pla_tijdstip_toewijzen = %1 where pla_id = :id"
                                         " and pla_status in ('T', 'K')").arg(now(db)),
                          b({{":w", vehicle}, {":lsn", lsn}, {":id", ride}}));
    return q.numRowsAffected();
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
    setSheetState(db, r.lsn, QStringLiteral("K"));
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
    setSheetState(db, r.lsn, r.route > 0 ? QStringLiteral("R") : QStringLiteral("K"));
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
    setSheetState(db, r.lsn, QStringLiteral("K"));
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
    if (r.route <= 0) {
        setSheetState(db, r.lsn, QStringLiteral("B"));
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
    setSheetState(db, r.lsn, QStringLiteral("B"));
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
    setSheetState(db, r.lsn, r.route >= 1 ? QStringLiteral("R") : QStringLiteral("L"));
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
    if (r.ride > 0)
        completeRide(db, user, r);
    const int sheet = affected(db.exec(QStringLiteral("update ritstaten set lsn_actie = 'B' where lsn_id = :lsn"),
                                       b({{":lsn", r.lsn}})));
    db.exec(QStringLiteral("update planning set pla_status = 'V' where pla_lsn = :lsn and pla_status in ('T', 'K', 'R')"),
            b({{":lsn", r.lsn}}));
    if (sheet != 1)
        return false;
    shell::LogTransactie(db, user, r.lsn, r.ride, r.vehicle, driver, 27, QString());
    tx.commit();
    return true;
}

bool freeRoute(platform::Db &db, int lsn)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_retour_rbs = 1, pla_status = 'K',"
                           " pla_tijdstip_bestemmen = %1 where pla_status = 'T' and pla_lsn = :lsn").arg(now(db)),
            b({{":lsn", lsn}}));
    db.exec(QStringLiteral("update planning set pla_retour_rbs = 1, pla_cloud = 2, pla_status = 'V',"
                           " pla_tijdstip_vrijmelden = %1 where pla_status = 'K' and pla_lsn = :lsn").arg(now(db)),
            b({{":lsn", lsn}}));
    const int sheet = affected(db.exec(QStringLiteral("update ritstaten set lsn_actie = 'B' where lsn_id = :lsn"
                                                      " and lsn_status = 0 and lsn_actie = 'R'"),
                                       b({{":lsn", lsn}})));
    if (sheet != 1)
        return false;
    tx.commit();
    return true;
}

// ---- undo -----------------------------------------------------------------------------------------------

UndoResult undoAssignment(platform::Db &db, const UndoRequest &rq)
{
    UndoResult result;
    const bool route = rq.route > 0;
    QList<QPair<int, int>> rides;   // ride, its company
    {
        platform::Transaction tx(db);
        QSqlQuery list = route ? db.exec(QStringLiteral("select pla_id, pla_bdr_id from planning where pla_route = :r"
                                                        " and pla_status = 'T' order by pla_van, pla_id"),
                                         b({{":r", rq.route}}))
                               : db.exec(QStringLiteral("select pla_id, pla_bdr_id from planning where pla_id = :id"
                                                        " and pla_status = 'T'"),
                                         b({{":id", rq.ride}}));
        while (list.next())
            rides.append({list.value(0).toInt(), list.value(1).toInt()});
        list.finish();
        if (rides.isEmpty())
            return result;
        const QString set = QStringLiteral(
            "update planning set pla_cloud = 2, pla_planning_kavri = 0, pla_planning = 0, pla_planning_chauffeur = 0,"
            " pla_auto_toewijzen = 0, pla_soap_status = 0, pla_tijdstip_toewijzen = %1, pla_tijdstip_bestemmen = %1,"
            " pla_tijdstip_vrijmelden = %1, pla_lsn = 0, pla_wagen = 0, pla_chauffeur = 0, pla_status = 'W'"
            " where pla_id = :id and pla_status = 'T'").arg(now(db));
        for (const auto &[ride, company] : rides) {
            Q_UNUSED(company);
            if (affected(db.exec(set, b({{":id", ride}}))) != 1)
                return result;
        }
        if (route || !rq.single)
            setSheetState(db, rq.lsn, QStringLiteral("B"));
        shell::LogTransactie(db, rq.user, rq.lsn, rq.ride, rq.vehicle, 0, 5, QString());
        tx.commit();
    }
    result.undone = true;

    // The vehicle is told once the undo stands.
    const std::optional<fleet::Vehicle> v = fleet::vehicle(db, rq.company, rq.vehicle);
    if (v) {
        const int k = v->wag_dat_id;
        if (vehiclecomm::isPhoneApp(k)) {
            if (const auto account = vehiclecomm::appAccount(db, v->wag_id)) {
                const QString text = route ? QStringLiteral("Er werden eerder ontvangen ritopdrachten verwijderd")
                                           : QStringLiteral("Er werd een eerder ontvangen ritopdracht verwijderd");
                if (shell::session().settings().isOn(QStringLiteral("psh")) && !account->ter_token.isEmpty()
                    && !vehiclecomm::pushAndReport(text, {account->ter_token, {}}))
                    result.failures.append(QString::fromLatin1(vehiclecomm::kPushFailed));
            }
            vehiclecomm::queueCommand(db, vehiclecomm::textCommand(rq.company, k, v->wag_id,
                                                                   QStringLiteral("Er werden eerder ontvangen ritopdrachten verwijderd.")));
        }
        if (vehiclecomm::removesRideOnUndo(k, route)) {
            for (const auto &[ride, company] : rides) {
                vehiclecomm::CommandRow row;
                row.bbo_bdr_id = route ? company : rq.company;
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
                for (const auto &[ride, company] : rides)
                    vehiclecomm::queueSubcentralStatus(db, ride, v->wag_subcentrale, 3);
            }
        }
    }
    recomputeSheet(db, rq.lsn, rq.company);
    return result;
}

bool takeRideOutOfRoute(platform::Db &db, int company, int ride)
{
    platform::Transaction tx(db);
    if (affected(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_planning = 0, pla_soap_status = 0,"
                                        " pla_status = 'W', pla_planning_kavri = 0, pla_planning_chauffeur = 0,"
                                        " pla_van = 0, pla_naar = 0, pla_route = 0 where pla_id = :id and pla_bdr_id = :c"
                                        " and pla_route > 0 and pla_status = 'T'"),
                         b({{":id", ride}, {":c", company}}))) != 1)
        return false;
    db.exec(QStringLiteral("delete from planningroutes where pro_pla_id = :id"), b({{":id", ride}}));
    tx.commit();
    return true;
}

// ---- resend ---------------------------------------------------------------------------------------------

bool resendRide(platform::Db &db, const ResendRequest &rq)
{
    registerProcedures();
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
    return true;
}

// ---- services and pauses --------------------------------------------------------------------------------

namespace {

bool pauseOn(platform::Db &db, int lsn, const QString &state, const QString &fromStates)
{
    platform::Transaction tx(db);
    const qint64 pause = db.insert(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start) values (:lsn, %1)"
                                                  " returning pau_id").arg(now(db)),
                                   b({{":lsn", lsn}}));
    // The new pause, by the key the insert gave, becomes the sheet's current one.
    QString sql = QStringLiteral("update ritstaten set lsn_actie = :a, lsn_pau_id = :p where lsn_id = :lsn");
    if (!fromStates.isEmpty())
        sql += QStringLiteral(" and lsn_status = 0 and lsn_actie in (%1)").arg(fromStates);
    if (affected(db.exec(sql, b({{":a", state}, {":p", pause}, {":lsn", lsn}}))) != 1)
        return false;
    tripsheets::refreshDerivedColumns(db, lsn);
    tx.commit();
    return true;
}

} // namespace

bool startPause(platform::Db &db, int lsn, bool available)
{
    return pauseOn(db, lsn, available ? QStringLiteral("p") : QStringLiteral("P"), {});
}

bool startPauseOfVehicle(platform::Db &db, int company, int vehicle)
{
    const QVariant lsn = db.scalar(QStringLiteral("select lsn_id from ritstaten where lsn_wag_id = :w and lsn_bdr_id = :c"
                                                  " and lsn_status = 0 and lsn_actie in ('B', 'L', 'M')"),
                                   b({{":w", vehicle}, {":c", company}}));
    if (!lsn.isValid())
        return false;
    if (!pauseOn(db, lsn.toInt(), QStringLiteral("P"), QStringLiteral("'B', 'L', 'M'")))
        return false;
    recomputeSheet(db, lsn.toInt(), company);
    return true;
}

bool endPause(platform::Db &db, int lsn)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("update pauzes set pau_einde = %1 where pau_id = (select lsn_pau_id from ritstaten"
                           " where lsn_id = :lsn) and pau_id > 0").arg(now(db)),
            b({{":lsn", lsn}}));
    if (affected(db.exec(QStringLiteral("update ritstaten set lsn_pau_id = 0, lsn_actie = 'B' where lsn_id = :lsn"),
                         b({{":lsn", lsn}}))) != 1)
        return false;
    tripsheets::refreshDerivedColumns(db, lsn);
    tx.commit();
    return true;
}

bool endService(platform::Db &db, int lsn)
{
    platform::Transaction tx(db);
    if (affected(db.exec(QStringLiteral("update ritstaten set lsn_einde = %1, lsn_status = 1, lsn_actie = 'E',"
                                        " lsn_rit = 0, lsn_route = 0, lsn_pau_id = 0 where lsn_id = :lsn"
                                        " and lsn_status = 0").arg(now(db)),
                         b({{":lsn", lsn}}))) != 1)
        return false;
    tripsheets::refreshDerivedColumns(db, lsn);
    tx.commit();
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
    return walk(db, company, QStringLiteral("'P', 'p'"), [&](int lsn) { return endPause(db, lsn); });
}

int endFreeServices(platform::Db &db, int company)
{
    return walk(db, company, QStringLiteral("'B', 'L'"), [&](int lsn) { return endService(db, lsn); });
}

qint64 registerPause(platform::Db &db, int lsn, const QDateTime &start, const QDateTime &end)
{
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
