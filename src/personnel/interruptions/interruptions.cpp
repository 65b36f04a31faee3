#include "interruptions.h"

#include <personnel/services.h>
#include <personnel/sickness.h>
#include <personnel/staff.h>

#include <platform/db.h>
#include <platform/utils/timeutils.h>

namespace personnel {

QVariantMap newInterruptionRow(int chfId, int user, const QDate &today)
{
    return {{QStringLiteral("obw_chf_id"), chfId},
            {QStringLiteral("obc_aanvang"), QDateTime(today, QTime(0, 0))},
            {QStringLiteral("obc_einde"), QDateTime(today.addDays(1), QTime(0, 0))},
            {QStringLiteral("obc_actief"), 1},
            {QStringLiteral("obc_referentie"), QString()},
            {QStringLiteral("obc_gebruiker"), user}};
}

QVariantMap newReasonRow()
{
    return {{QStringLiteral("reo_soort"), kReasonVehicle},
            {QStringLiteral("reo_act_id"), 0},
            {QStringLiteral("reo_act_exp"), 0},
            {QStringLiteral("reo_omschrijving"), QStringLiteral("Standaard onderbreking")}};
}

std::pair<QDateTime, QDateTime> wholeDay(const QDate &day)
{
    return {QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59))};
}

QList<platform::LookupItem> interruptionReasons(platform::Db &db, int company, int kind)
{
    return platform::readLookup(db,
                                QStringLiteral("select reo_id, reo_omschrijving from redenenonderbrekingen"
                                               " where reo_bdr_id = :company and reo_soort = :kind"
                                               " order by reo_omschrijving, reo_id"),
                                {{QStringLiteral(":company"), company}, {QStringLiteral(":kind"), kind}});
}

QList<QDate> seriesDays(const InterruptionSeries &series)
{
    QList<QDate> days;
    for (QDate d = series.from; d.isValid() && d < series.to; d = d.addDays(1))
        if (series.weekdays[std::size_t(d.dayOfWeek() - 1)])
            days.append(d);
    return days;
}

int addInterruptionSeries(platform::Db &db, int company, const InterruptionSeries &series, int user,
                          const QDateTime &now)
{
    if (!staffOfCompany(db, company, series.chfId))
        return 0;
    const QList<QDate> days = seriesDays(series);
    {
        platform::Transaction tx(db);
        for (const QDate &d : days)
            db.exec(QStringLiteral(
                        "insert into onderbrekingenchauffeurs (obw_chf_id, obc_aanvang, obc_einde, obc_reden,"
                        " obc_actief, obc_gebruiker, obc_aangemaakt, obc_code, obc_referentie)"
                        " values (:chf, :aanvang, :einde, :reden, 1, :gebruiker, :aangemaakt, :code, "
                        ":referentie)"),
                    {{QStringLiteral(":chf"), series.chfId},
                     {QStringLiteral(":aanvang"), platform::localMoment(d, series.startTime)},
                     {QStringLiteral(":einde"), platform::localMoment(d, series.endTime)},
                     {QStringLiteral(":reden"), series.remark},
                     {QStringLiteral(":gebruiker"), user},
                     {QStringLiteral(":aangemaakt"), now},
                     {QStringLiteral(":code"), series.reason},
                     {QStringLiteral(":referentie"), series.reference}});
        tx.commit();
    }
    // The planners see the new interruptions at once.
    rebuildStaffSignals(db);
    return int(days.size());
}

QList<WageInterruption> wageInterruptions(platform::Db &db, int company, int chfId, const QDateTime &from)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select obc, obc_aanvang, obc_einde, reo_act_id, coalesce(act_telling, 0), obc_reden, act_omschrijving"
        " from onderbrekingenchauffeurs inner join redenenonderbrekingen on reo_id = obc_code"
        " inner join chauffeurs on chf_id = obw_chf_id left join activiteiten on act_id = reo_act_id"
        " where obw_chf_id = :chf and chf_bdr_id = :company and reo_bdr_id = :company and obc_actief = 1"
        " and reo_act_exp = 1 and reo_act_id > 0 and obc_einde > :from order by obc_aanvang, obc"),
        {{QStringLiteral(":chf"), chfId}, {QStringLiteral(":company"), company}, {QStringLiteral(":from"), from}});
    QList<WageInterruption> out;
    while (q.next()) {
        WageInterruption w;
        w.obc = q.value(0).toInt();
        w.aanvang = q.value(1).toDateTime();
        w.einde = q.value(2).toDateTime();
        w.act_id = q.value(3).toInt();
        w.act_telling = q.value(4).toInt();
        const QString remark = q.value(5).toString().trimmed();
        w.omschrijving = remark.isEmpty() ? q.value(6).toString() : remark;
        out.append(w);
    }
    return out;
}

} // namespace personnel
