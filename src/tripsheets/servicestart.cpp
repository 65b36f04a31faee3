#include "servicestart.h"

#include "sheetstore.h"
#include "tripsheet.h"

#include <fleet/services.h>
#include <intake/services.h>

#include <platform/db.h>

namespace tripsheets {

namespace {

const QString kCompany = QStringLiteral(":c");

QString vehicleText(int kavri, const QString &omschrijving, const QString &kenteken)
{
    return QStringLiteral("%1 - %2 - %3").arg(kavri).arg(omschrijving.toUpper(), kenteken.toUpper());
}

QList<VehicleChoice> readVehicles(platform::Db &db, const QString &condition, const QVariantMap &binds)
{
    QSqlQuery q = db.exec(QStringLiteral("select wag_id, wag_kavri, wag_omschrijving, wag_kenteken, wag_kmstand,"
                                         " wag_subcentrale from wagens where wag_bdr_id = :c and wag_actief = 1%1"
                                         " order by wag_kavri")
                              .arg(condition),
                          binds);
    QList<VehicleChoice> out;
    while (q.next()) {
        VehicleChoice v;
        v.wag_id = q.value(0).toInt();
        v.wag_kavri = q.value(1).toInt();
        v.xWagen = vehicleText(v.wag_kavri, q.value(2).toString(), q.value(3).toString());
        v.wag_kmstand = q.value(4).toDouble();
        v.wag_subcentrale = q.value(5).toInt();
        out.append(v);
    }
    return out;
}

QList<DriverChoice> readDrivers(platform::Db &db, const QString &condition, const QVariantMap &binds)
{
    QSqlQuery q = db.exec(QStringLiteral("select chf_id, chf_kavri, chf_zoeknaam, chf_naam, chf_werktelefoon,"
                                         " chf_aantal_uren, chf_subcentrale from chauffeurs"
                                         " where chf_bdr_id = :c and chf_actief = 1%1 order by chf_naam, chf_kavri")
                              .arg(condition),
                          binds);
    QList<DriverChoice> out;
    while (q.next()) {
        DriverChoice d;
        d.chf_id = q.value(0).toInt();
        d.chf_kavri = q.value(1).toInt();
        // A driver whose search name was never made is still found by his name.
        const QString zoeknaam = q.value(2).toString();
        d.zoeknaam = (zoeknaam.isEmpty() ? q.value(3).toString() : zoeknaam).toUpper();
        d.chf_werktelefoon = q.value(4).toString();
        d.chf_aantal_uren = q.value(5).toDouble();
        d.chf_subcentrale = q.value(6).toInt();
        out.append(d);
    }
    return out;
}

} // namespace

QList<VehicleChoice> eligibleVehicles(platform::Db &db, int company, SubcentralFilter subcentral)
{
    QVariantMap binds{{kCompany, company}};
    QString condition = QStringLiteral(" and wag_apk >= %1 and wag_id not in (select lsn_wag_id from ritstaten"
                                       " where lsn_bdr_id = :c and lsn_status = 0)")
                            .arg(db.dialect().now());
    if (subcentral) {
        condition += QStringLiteral(" and wag_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), *subcentral);
    }
    return readVehicles(db, condition, binds);
}

int usualServiceHours(int con_standaard_uren) { return con_standaard_uren > 0 ? con_standaard_uren : 8; }

QList<DriverChoice> eligibleDrivers(platform::Db &db, int company, SubcentralFilter subcentral)
{
    QVariantMap binds{{kCompany, company}};
    // A staff member never reported sick has no sick mark at all; he is not sick.
    QString condition = QStringLiteral(" and coalesce(chf_isziek, 0) = 0 and chf_vergunning >= %1 and chf_id not in"
                                       " (select lsn_chf_id from ritstaten where lsn_bdr_id = :c and lsn_status = 0)")
                            .arg(db.dialect().now());
    if (subcentral) {
        condition += QStringLiteral(" and chf_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), *subcentral);
    }
    return readDrivers(db, condition, binds);
}

QList<VehicleChoice> activeVehicleChoices(platform::Db &db, int company)
{
    return readVehicles(db, {}, {{kCompany, company}});
}

QList<DriverChoice> activeDriverChoices(platform::Db &db, int company)
{
    return readDrivers(db, {}, {{kCompany, company}});
}

QList<RosterEntry> rosterOfToday(platform::Db &db, int company, int chfId)
{
    const platform::Dialect &d = db.dialect();
    QSqlQuery q = db.exec(QStringLiteral("select uur_id, uur_aanvang, uur_einde, uur_onderwerp, uur_wagen, wag_kavri, wag_zoeker"
                                         " from uurroosters left join wagens on wag_id = uur_wagen"
                                         " where uur_chf_id = :chf and uur_bdr_id = :c and %1 = %2 order by uur_aanvang")
                              .arg(d.dateOf(QStringLiteral("uur_aanvang")), d.today()),
                          {{QStringLiteral(":chf"), chfId}, {kCompany, company}});
    QList<RosterEntry> out;
    while (q.next()) {
        RosterEntry r;
        r.uur_id = q.value(0).toInt();
        r.uur_aanvang = q.value(1).toDateTime();
        r.uur_einde = q.value(2).toDateTime();
        r.uur_onderwerp = q.value(3).toString();
        r.uur_wagen = q.value(4).toInt();
        r.wag_kavri = q.value(5).toInt();
        r.wag_zoeker = q.value(6).toString();
        out.append(r);
    }
    return out;
}

std::optional<QDateTime> restViolationOf(platform::Db &db, int company, int chfId, const QDateTime &start)
{
    // Only ends within the rest period (or later) can matter; one minute more covers the
    // minute boundaries the comparison counts.
    QSqlQuery q = db.exec(QStringLiteral("select lsn_einde from ritstaten where lsn_bdr_id = :c and lsn_chf_id = :chf"
                                         " and lsn_status > 0 and lsn_einde > :from"),
                          {{kCompany, company}, {QStringLiteral(":chf"), chfId},
                           {QStringLiteral(":from"), start.addSecs(-qint64(kRestMinutes + 1) * 60)}});
    QList<QDateTime> ends;
    while (q.next())
        ends.append(q.value(0).toDateTime());
    return restViolation(ends, start);
}

QString restWarning(const QDateTime &end)
{
    return QStringLiteral("LET OP OVERTREDING ILT RIJ- EN RUSTTIJDEN - ") + end.toString(QStringLiteral("dd-MM-yyyy hh:mm"));
}

double monthHoursOf(platform::Db &db, int company, int chfId, const QDate &day)
{
    const QDate first(day.year(), day.month(), 1);
    // Ended and closed sheets both count: once the office closes a sheet its hours are still
    // worked, and the warning must not go quiet.
    QSqlQuery q = db.exec(QStringLiteral("select lsn_aanvang, lsn_einde, lsn_pauze from ritstaten where lsn_bdr_id = :c"
                                         " and lsn_chf_id = :chf and lsn_status >= 1 and lsn_aanvang >= :from"
                                         " and lsn_aanvang < :to"),
                          {{kCompany, company}, {QStringLiteral(":chf"), chfId},
                           {QStringLiteral(":from"), QDateTime(first, QTime(0, 0))},
                           {QStringLiteral(":to"), QDateTime(first.addMonths(1), QTime(0, 0))}});
    QList<WorkedSheet> sheets;
    while (q.next())
        sheets.append({q.value(0).toDateTime(), q.value(1).toDateTime(), q.value(2).toInt()});
    return workedHours(sheets);
}

QString startRefusal(const ServiceStart &s)
{
    if (s.wag_id <= 0)
        return QStringLiteral("Selecteer een wagen om in dienst te nemen");
    if (s.chf_id <= 0)
        return QStringLiteral("Selecteer een chauffeur om in dienst te nemen");
    if (!s.aanvang.isValid())
        return QStringLiteral("Selecteer een geldig aanvangstijdtip");
    if (!s.einde.isValid())
        return QStringLiteral("Selecteer een geldig eindtijdtip");
    if (s.aanvang > s.einde)
        return QStringLiteral("Einde dienst ligt voor aanvang dienst");
    return {};
}

int couplePlannedRides(platform::Db &db, int company, int mode, int wagId, int chfId, const QDateTime &start,
                       const QDateTime &end)
{
    if (mode != 1 && mode != 2)
        return 0;
    const QVariant wagKavri = db.scalar(QStringLiteral("select wag_kavri from wagens where wag_id = :id and wag_bdr_id = :c"),
                                        {{QStringLiteral(":id"), wagId}, {kCompany, company}});
    const QVariant chfKavri = db.scalar(QStringLiteral("select chf_kavri from chauffeurs where chf_id = :id and chf_bdr_id = :c"),
                                        {{QStringLiteral(":id"), chfId}, {kCompany, company}});
    const QString planned = mode == 1 ? QStringLiteral("pla_planning_chauffeur = :who") : QStringLiteral("pla_planning = :who");
    // From the start of the service's day: a ride of an earlier day that still waits is a
    // leftover of another service, and must not reach this vehicle's terminal.
    QSqlQuery q = db.exec(QStringLiteral("select pla_id from planning where pla_bdr_id = :c and pla_status = 'W'"
                                         " and pla_soortrit = 'S' and %1 and pla_datumtijd >= :from and pla_datumtijd <= :end")
                              .arg(planned),
                          {{kCompany, company}, {QStringLiteral(":who"), mode == 1 ? chfKavri.toInt() : wagId},
                           {QStringLiteral(":from"), QDateTime(start.date(), QTime(0, 0))},
                           {QStringLiteral(":end"), end}});
    QList<int> rides;
    while (q.next())
        rides.append(q.value(0).toInt());
    const QVariantMap values = mode == 1
        ? QVariantMap{{QStringLiteral("pla_planning_kavri"), wagKavri.toInt()}, {QStringLiteral("pla_planning"), wagId}}
        : QVariantMap{{QStringLiteral("pla_planning_chauffeur"), chfKavri.toInt()}};
    // A ride another workstation dispatched meanwhile is no longer waiting: it stays as it is.
    int coupled = 0;
    for (int ride : rides)
        coupled += intake::updateWaitingRide(db, ride, company, values) ? 1 : 0;
    return coupled;
}

StartResult startService(platform::Db &db, const ServiceStart &s, const StartOptions &options)
{
    StartResult result;
    result.refused = startRefusal(s);
    if (!result.refused.isEmpty())
        return result;
    platform::Transaction tx(db);
    auto running = [&](const char *column, int id) {
        return db.scalar(QStringLiteral("select lsn_id from ritstaten where lsn_bdr_id = :c and lsn_status = 0 and %1 = :id")
                             .arg(QLatin1String(column)),
                         {{kCompany, s.company}, {QStringLiteral(":id"), id}})
            .isValid();
    };
    if (running("lsn_wag_id", s.wag_id)) {
        result.refused = QStringLiteral("Deze wagen is al in dienst genomen");
        return result;
    }
    if (running("lsn_chf_id", s.chf_id)) {
        result.refused = QStringLiteral("Deze chauffeur is al in dienst genomen");
        return result;
    }
    QVariantMap values{{QStringLiteral("lsn_bdr_id"), s.company},
                       {QStringLiteral("lsn_aanvang"), s.aanvang},
                       {QStringLiteral("lsn_einde"), s.einde},
                       {QStringLiteral("lsn_status"), kServiceRunning},
                       {QStringLiteral("lsn_online"), 0},
                       {QStringLiteral("lsn_wag_id"), s.wag_id},
                       {QStringLiteral("lsn_chf_id"), s.chf_id},
                       {QStringLiteral("lsn_omschrijving"), sheetDescription(s.aanvang)}};
    if (!s.kilometerstandAanvang.isNull())
        values.insert(QStringLiteral("lsn_kilometerstand_aanvang"), s.kilometerstandAanvang);
    try {
        result.lsnId = insertSheet(db, values);
    } catch (const platform::DbError &e) {
        // Another workstation took the vehicle or driver into service between the check above
        // and this insert; the unique running-service indexes refused the second one.
        if (e.kind() != platform::DbFailure::DuplicateKey)
            throw;
        result.refused = QStringLiteral("Deze wagen of chauffeur is zojuist op een andere werkplek in dienst genomen");
        return result;
    }
    if (options.smsToWorkPhone) {
        const QString phone = db.scalar(QStringLiteral("select chf_werktelefoon from chauffeurs where chf_id = :id"),
                                        {{QStringLiteral(":id"), s.chf_id}})
                                  .toString();
        if (!phone.isEmpty())
            fleet::setVehicleSmsNumber(db, s.company, s.wag_id, phone);
    }
    couplePlannedRides(db, s.company, options.couplingMode, s.wag_id, s.chf_id, s.aanvang, s.einde);
    tx.commit();
    return result;
}

} // namespace tripsheets
