#include "assignment.h"

#include <shell/diagnostics/activitylog.h>

#include <platform/db.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace dispatch {

namespace {

const QString kRideColumns = QStringLiteral(
    "pla_id, pla_bdr_id, pla_route, pla_van, pla_wagen, pla_reiziger, pla_status, pla_eigenaar, pla_extern,"
    " pla_telefoon, pla_planning_kavri, pla_minuten, pla_bellen, pla_combineren, pla_rc, pla_lopers, pla_rollers,"
    " pla_km_sqr, pla_bedrag, pla_oph_latitude, pla_oph_longitude, pla_datumtijd, pla_datum, pla_tijdstip,"
    " pla_vluchttijd, pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_besstraat,"
    " pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_naam_reiziger, pla_oph_syn,"
    " pla_bes_syn, pla_opmerking, pla_tekst, pla_soortvervoer, pla_soortwagen, pla_iata, pla_vlucht,"
    " rei_zorvanlink from planning left join reizigers on rei_id = pla_reiziger");

QString s(const QSqlQuery &q, const char *c) { return q.value(QString::fromLatin1(c)).toString(); }
int i(const QSqlQuery &q, const char *c) { return q.value(QString::fromLatin1(c)).toInt(); }
double d(const QSqlQuery &q, const char *c) { return q.value(QString::fromLatin1(c)).toDouble(); }
QDateTime t(const QSqlQuery &q, const char *c) { return q.value(QString::fromLatin1(c)).toDateTime(); }

AssignRide rideOf(const QSqlQuery &q)
{
    AssignRide r;
    r.pla_id = i(q, "pla_id");
    r.pla_bdr_id = i(q, "pla_bdr_id");
    r.pla_route = i(q, "pla_route");
    r.pla_van = i(q, "pla_van");
    r.pla_wagen = i(q, "pla_wagen");
    r.pla_reiziger = i(q, "pla_reiziger");
    r.pla_status = s(q, "pla_status");
    r.pla_eigenaar = s(q, "pla_eigenaar");
    r.pla_extern = s(q, "pla_extern");
    r.pla_telefoon = s(q, "pla_telefoon");
    r.pla_planning_kavri = i(q, "pla_planning_kavri");
    r.pla_minuten = i(q, "pla_minuten");
    r.pla_bellen = i(q, "pla_bellen");
    r.pla_combineren = i(q, "pla_combineren");
    r.pla_rc = i(q, "pla_rc");
    r.pla_lopers = i(q, "pla_lopers");
    r.pla_rollers = i(q, "pla_rollers");
    r.pla_km_sqr = d(q, "pla_km_sqr");
    r.pla_bedrag = d(q, "pla_bedrag");
    r.pla_oph_latitude = d(q, "pla_oph_latitude");
    r.pla_oph_longitude = d(q, "pla_oph_longitude");
    r.pla_datumtijd = t(q, "pla_datumtijd");
    r.pla_datum = t(q, "pla_datum");
    r.pla_tijdstip = t(q, "pla_tijdstip");
    r.pla_vluchttijd = t(q, "pla_vluchttijd");
    r.pla_ophstraat = s(q, "pla_ophstraat");
    r.pla_ophnummer = s(q, "pla_ophnummer");
    r.pla_ophnummertoe = s(q, "pla_ophnummertoe");
    r.pla_ophpostcode = s(q, "pla_ophpostcode");
    r.pla_ophstad = s(q, "pla_ophstad");
    r.pla_besstraat = s(q, "pla_besstraat");
    r.pla_bestnummer = s(q, "pla_bestnummer");
    r.pla_bestnummertoe = s(q, "pla_bestnummertoe");
    r.pla_bestpostcode = s(q, "pla_bestpostcode");
    r.pla_beststad = s(q, "pla_beststad");
    r.pla_naam_reiziger = s(q, "pla_naam_reiziger");
    r.pla_oph_syn = s(q, "pla_oph_syn");
    r.pla_bes_syn = s(q, "pla_bes_syn");
    r.pla_opmerking = s(q, "pla_opmerking");
    r.pla_tekst = s(q, "pla_tekst");
    r.pla_soortvervoer = s(q, "pla_soortvervoer");
    r.pla_soortwagen = s(q, "pla_soortwagen");
    r.pla_iata = s(q, "pla_iata");
    r.pla_vlucht = s(q, "pla_vlucht");
    r.rei_zorvanlink = s(q, "rei_zorvanlink");
    return r;
}

QList<AssignRide> rides(platform::Db &db, const QString &where, const QVariantMap &binds)
{
    QList<AssignRide> out;
    QSqlQuery q = db.exec(QStringLiteral("select ") + kRideColumns + QStringLiteral(" where ") + where, binds);
    while (q.next())
        out.append(rideOf(q));
    return out;
}

QList<AssignVehicle> vehicles(platform::Db &db, int company, int subcentral, const QString &states)
{
    QString sql = QStringLiteral(
        "select wag_id, wag_kavri, wag_omschrijving, wag_dat_id, wag_imei, wag_zoeker, wag_kenteken, wag_subcentrale,"
        " wag_sms, lsn_id, lsn_chf_id, lsn_actie, lsn_einde, ter_id, ter_soort, ter_token, ter_android_token"
        " from wagens inner join ritstaten on lsn_wag_id = wag_id and lsn_status = 0 and lsn_bdr_id = wag_bdr_id"
        " and lsn_actie in (%1)"
        " left join terminals on ter_wagen = wag_id and ter_soort = 2 and ter_actief = 1"
        " where wag_actief = 1 and wag_bdr_id = :c").arg(states);
    QVariantMap binds{{QStringLiteral(":c"), company}};
    if (subcentral > 0) {
        sql += QStringLiteral(" and wag_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), subcentral);
    }
    sql += QStringLiteral(" order by wag_kavri, lsn_id");
    QList<AssignVehicle> out;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        AssignVehicle v;
        v.wag_id = i(q, "wag_id");
        v.wag_kavri = i(q, "wag_kavri");
        v.xWagen = QString::number(v.wag_kavri) + QStringLiteral(" - ") + s(q, "wag_omschrijving").toUpper()
                   + QStringLiteral(" - ") + s(q, "wag_kenteken").toUpper();
        v.wag_dat_id = i(q, "wag_dat_id");
        v.wag_imei = s(q, "wag_imei").trimmed();
        v.wag_zoeker = s(q, "wag_zoeker");
        v.wag_kenteken = s(q, "wag_kenteken");
        v.wag_subcentrale = i(q, "wag_subcentrale");
        v.wag_sms = s(q, "wag_sms").trimmed();
        v.lsn_id = i(q, "lsn_id");
        v.lsn_chf_id = i(q, "lsn_chf_id");
        v.lsn_actie = s(q, "lsn_actie");
        v.lsn_einde = t(q, "lsn_einde");
        v.ter_id = i(q, "ter_id");
        v.ter_soort = i(q, "ter_soort");
        v.ter_token = s(q, "ter_token").trimmed();
        v.ter_android_token = s(q, "ter_android_token").trimmed();
        out.append(v);
    }
    return out;
}

} // namespace

std::optional<AssignRide> waitingRide(platform::Db &db, int company, int ride)
{
    const QList<AssignRide> list =
        rides(db, QStringLiteral("pla_id = :id and pla_bdr_id = :c and pla_status = 'W' and pla_soortrit = 'S'"),
              {{QStringLiteral(":id"), ride}, {QStringLiteral(":c"), company}});
    return list.isEmpty() ? std::nullopt : std::optional(list.first());
}

std::optional<AssignRide> companyRide(platform::Db &db, int company, int ride)
{
    const QList<AssignRide> list = rides(db, QStringLiteral("pla_id = :id and pla_bdr_id = :c"),
                                         {{QStringLiteral(":id"), ride}, {QStringLiteral(":c"), company}});
    return list.isEmpty() ? std::nullopt : std::optional(list.first());
}

QList<AssignRide> waitingRouteRides(platform::Db &db, int company, int route)
{
    return rides(db,
                 QStringLiteral("pla_route = :r and pla_bdr_id = :c and pla_status = 'W' and pla_soortrit = 'S'"
                                " order by pla_van, pla_id"),
                 {{QStringLiteral(":r"), route}, {QStringLiteral(":c"), company}});
}

QList<AssignRide> allRouteRides(platform::Db &db, int company, int route)
{
    return rides(db, QStringLiteral("pla_route = :r and pla_bdr_id = :c order by pla_van, pla_id"),
                 {{QStringLiteral(":r"), route}, {QStringLiteral(":c"), company}});
}

QList<AssignVehicle> assignableVehicles(platform::Db &db, int company, int subcentral)
{
    // The comparison of lsn_actie is case-sensitive on both engines: 'p' (break, available)
    // is listed, 'P' (break) is not.
    return vehicles(db, company, subcentral, QStringLiteral("'B', 'L', 'M', 'p'"));
}

QList<AssignVehicle> busyVehicles(platform::Db &db, int company, int subcentral)
{
    return vehicles(db, company, subcentral, QStringLiteral("'T', 'R', 'K'"));
}

std::optional<QString> leadTimeWarning(const QDateTime &pla_datum, const QDateTime &pla_tijdstip, const QDateTime &now)
{
    const QDateTime pickup(pla_datum.date(), pla_tijdstip.time());
    if (!pickup.isValid() || now >= pickup)
        return std::nullopt;
    const qint64 minutes = now.secsTo(pickup) / 60;
    if (minutes <= 30)
        return std::nullopt;
    return QStringLiteral("Toewijzing meer dan %1 minuten voor de ophaaltijd, doorgaan?").arg(minutes);
}

bool dutyExceeded(const QDateTime &lsn_einde, const QDateTime &pla_datumtijd, int pla_minuten)
{
    if (!lsn_einde.isValid() || !pla_datumtijd.isValid())
        return false;
    return lsn_einde < pla_datumtijd.addSecs(qint64(pla_minuten) * 60);
}

int ridePoints(double km, double amount, int perKm, int perAmount)
{
    return int(std::trunc(km * perKm)) + int(std::trunc(amount * perAmount));
}

QVariantMap linkNotice(const AssignRide &ride, bool show)
{
    return {{QStringLiteral("Bestemming"), ride.rei_zorvanlink},
            {QStringLiteral("Actie"), 1},
            {QStringLiteral("Silent"), true},
            {QStringLiteral("MessageKind"), 3},
            {QStringLiteral("Latitude"), ride.pla_oph_latitude},
            {QStringLiteral("Longitude"), ride.pla_oph_longitude},
            {QStringLiteral("Subject"), QStringLiteral("Verzonden naar wagen")},
            {QStringLiteral("Body"), QStringLiteral("Wij verwachten uw wagen om ") + ride.pla_datumtijd.toString(QStringLiteral("hh:mm"))
                                         + QStringLiteral(" op de locatie ") + ride.pla_ophstraat.toLower() + u' '
                                         + ride.pla_ophnummer.toLower() + QStringLiteral(" te ") + ride.pla_ophstad.toLower()
                                         + u'.'},
            {QStringLiteral("show"), show}};
}

void appendOwnerEvent(platform::Db &db, int ride, const QString &owner)
{
    db.exec(QStringLiteral("insert into koppelingen (kop_pla_id, kop_status, kop_type, kop_latitude, kop_longitude,"
                           " kop_odometer, kop_snelheid, kop_reserve_1, kop_reserve_2, kop_eigenaar, kop_datumtijd)"
                           " values (:r, 0, 99, 0, 0, 0, 0, '', '', :o, :t)"),
            {{QStringLiteral(":r"), ride}, {QStringLiteral(":o"), owner},
             {QStringLiteral(":t"), QDateTime::currentDateTime()}});
}

namespace {

AssignResult assignOnce(platform::Db &db, const AssignRequest &rq)
{
    AssignResult result;
    const QString now = db.dialect().now();
    platform::Transaction tx(db);

    QSqlQuery sheet = db.exec(QStringLiteral("select lsn_id, lsn_wag_id, lsn_chf_id from ritstaten"
                                             " where lsn_status = 0 and lsn_wag_id = :w and lsn_bdr_id = :c"
                                             " order by lsn_id"),
                              {{QStringLiteral(":w"), rq.vehicle}, {QStringLiteral(":c"), rq.company}});
    if (!sheet.next()) {
        // The chosen vehicle is kept on the waiting ride, as the dialog posts it.
        db.exec(QStringLiteral("update planning set pla_wagen = :w, pla_cloud = 2, pla_retour_rbs = 1"
                               " where pla_id = :id and pla_bdr_id = :c and pla_status = 'W'"),
                {{QStringLiteral(":w"), rq.vehicle}, {QStringLiteral(":id"), rq.ride}, {QStringLiteral(":c"), rq.company}});
        tx.commit();
        result.status = AssignStatus::NoSheet;
        result.message = QString::fromLatin1(kNoOpenSheet);
        return result;
    }
    const int lsn = sheet.value(0).toInt();
    const int chf = sheet.value(2).toInt();
    sheet.finish();

    QList<AssignRide> toAssign;
    if (rq.route > 0)
        toAssign = waitingRouteRides(db, rq.company, rq.route);
    else if (const auto one = waitingRide(db, rq.company, rq.ride))
        toAssign.append(*one);
    if (toAssign.isEmpty()) {
        result.message = QString::fromLatin1(kRideTaken);
        return result;
    }

    const int appMarker = (rq.sendAllowed && (rq.wagDatId == 3 || rq.wagDatId == 4)) ? -1 : 0;
    for (const AssignRide &r : toAssign) {
        // Only a ride that is still waiting is taken: a second workstation finds no row.
        QSqlQuery u = db.exec(
            QStringLiteral("update planning set pla_com_status = -1, pla_cloud = 2, pla_retour_rbs = 1,"
                           " pla_soap_status = :m, pla_tijdstip_toewijzen = %1, pla_status = 'T', pla_lsn = :lsn,"
                           " pla_wagen = :w where pla_id = :id and pla_bdr_id = :c and pla_status = 'W'"
                           " and pla_soortrit = 'S'").arg(now),
            {{QStringLiteral(":m"), appMarker}, {QStringLiteral(":lsn"), lsn}, {QStringLiteral(":w"), rq.vehicle},
             {QStringLiteral(":id"), r.pla_id}, {QStringLiteral(":c"), rq.company}});
        if (u.numRowsAffected() != 1) {
            result.message = QString::fromLatin1(kRideTaken);
            return result;
        }
    }

    const QString state = rq.route > 0 ? QStringLiteral("R") : QStringLiteral("T");
    QSqlQuery su = db.exec(QStringLiteral("update ritstaten set %1lsn_actie = :a, lsn_rit = :r, lsn_route = :route"
                                          " where lsn_id = :lsn and lsn_status = 0 and lsn_actie in ('B', 'L', 'M', 'p')")
                               .arg(rq.keepInZone ? QString() : QStringLiteral("lsn_taxizone = 0, ")),
                           {{QStringLiteral(":a"), state}, {QStringLiteral(":r"), toAssign.first().pla_id},
                            {QStringLiteral(":route"), rq.route}, {QStringLiteral(":lsn"), lsn}});
    if (su.numRowsAffected() != 1) {
        result.status = AssignStatus::VehicleNotFree;
        result.message = QString::fromLatin1(kVehicleNotFree);
        return result;
    }

    for (const AssignRide &r : toAssign) {
        if (r.pla_eigenaar != QStringLiteral("000"))
            appendOwnerEvent(db, r.pla_id, r.pla_eigenaar);
        shell::LogTransactie(db, rq.user, lsn, r.pla_id, rq.vehicle, chf, 4, QString());
        if (rq.completeAtOnce) {
            db.exec(QStringLiteral("update ritstaten set lsn_actie = 'B', lsn_rit = :r where lsn_id = :lsn"
                                   " and lsn_status = 0"),
                    {{QStringLiteral(":r"), r.pla_id}, {QStringLiteral(":lsn"), lsn}});
            shell::LogTransactie(db, rq.user, lsn, r.pla_id, rq.vehicle, chf, 7, QString());
            db.exec(QStringLiteral("update planning set pla_com_status = 1, pla_cloud = 2, pla_soap_status = 0,"
                                   " pla_tijdstip_bestemmen = %1, pla_tijdstip_vrijmelden = %1, pla_status = 'V'"
                                   " where pla_id = :id").arg(now),
                    {{QStringLiteral(":id"), r.pla_id}});
            shell::LogTransactie(db, rq.user, lsn, r.pla_id, rq.vehicle, chf, 8, QString());
        }
        result.rides.append(r.pla_id);
    }
    tx.commit();
    result.status = AssignStatus::Assigned;
    result.lsn_id = lsn;
    result.lsn_chf_id = chf;
    return result;
}

} // namespace

AssignResult assignRide(platform::Db &db, const AssignRequest &rq)
{
    try {
        return assignOnce(db, rq);
    } catch (const platform::DbError &e) {
        // Another workstation held the ride or the database longer than the lock wait: the
        // transaction was rolled back, so the dispatcher hears what a lost race says.
        if (e.kind() != platform::DbFailure::Timeout)
            throw;
        AssignResult refused;
        refused.message = QString::fromLatin1(kRideTaken);
        return refused;
    }
}

} // namespace dispatch
