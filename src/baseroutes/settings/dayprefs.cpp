#include "dayprefs.h"

#include "../routes/routestore.h"
#include "../routes/routerules.h"
#include "../sqlrows.h"
#include "../weekdays.h"

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>

namespace baseroutes {

const QStringList &dayPreferenceColumns()
{
    static const QStringList columns = {
        QStringLiteral("rop_roo_wagen"),           QStringLiteral("rop_roo_chauffeur"),
        QStringLiteral("rop_roo_begeleiding"),     QStringLiteral("rop_roo_stalling"),
        QStringLiteral("rop_roo_ntr_einde"),       QStringLiteral("rop_roo_vorige_route"),
        QStringLiteral("rop_roo_vorige_adres"),    QStringLiteral("rop_roo_vast_adres_start"),
        QStringLiteral("rop_roo_vast_adres_einde"), QStringLiteral("rop_roo_pla_alarm_soort"),
        QStringLiteral("rop_roo_pla_alarm_minuten"), QStringLiteral("rop_roo_pla_alarm_trigger"),
    };
    return columns;
}

std::optional<QVariantMap> dayPreferences(platform::Db &db, int company, int rooId, int day)
{
    QSqlQuery q = db.exec(QStringLiteral("select roosterparameters.* from roosterparameters inner join roosters on roo_id = rop_roo_id"
                                         " where rop_dag = :d and rop_roo_id = :r and roo_xmltag = :c"),
                          {{QStringLiteral(":d"), day}, {QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    return rowMap(q);
}

QVariantMap newDayPreferences(const QVariantMap &route, int day)
{
    QVariantMap row{{QStringLiteral("rop_roo_id"), route.value(QStringLiteral("roo_id"))}, {QStringLiteral("rop_dag"), day}};
    for (const QString &c : dayPreferenceColumns())
        row.insert(c, route.value(c.mid(4)).toInt());
    return row;
}

void saveDayPreferences(platform::Db &db, int company, const QVariantMap &row)
{
    const int rooId = row.value(QStringLiteral("rop_roo_id")).toInt();
    const int day = row.value(QStringLiteral("rop_dag")).toInt();
    platform::Transaction tx(db);
    if (!readRoute(db, company, rooId))
        return;
    QVariantMap values;
    for (const QString &c : dayPreferenceColumns())
        values.insert(c, row.value(c).toInt());
    platform::RowWriter writer(db, QStringLiteral("roosterparameters"), QStringLiteral("rop_id"));
    const QVariant id = db.scalar(QStringLiteral("select rop_id from roosterparameters where rop_roo_id = :r and rop_dag = :d"),
                                  {{QStringLiteral(":r"), rooId}, {QStringLiteral(":d"), day}});
    if (id.isValid()) {
        writer.update(id, values);
    } else {
        values.insert(QStringLiteral("rop_roo_id"), rooId);
        values.insert(QStringLiteral("rop_dag"), day);
        writer.insert(values);
    }
    markRouteChanged(db, company, rooId);
    tx.commit();
}

void deleteDayPreferences(platform::Db &db, int company, int rooId, int day)
{
    platform::Transaction tx(db);
    if (!readRoute(db, company, rooId))
        return;
    if (db.exec(QStringLiteral("delete from roosterparameters where rop_roo_id = :r and rop_dag = :d"),
                {{QStringLiteral(":r"), rooId}, {QStringLiteral(":d"), day}})
            .numRowsAffected()
        > 0)
        markRouteChanged(db, company, rooId);
    tx.commit();
}

QList<DayDeviation> dayDeviations(platform::Db &db, int company, int rooId)
{
    QList<DayDeviation> out;
    QSqlQuery q = db.exec(QStringLiteral("select rop_id, rop_dag, coalesce(wag_zoeker, ''), coalesce(c.chf_zoeknaam, ''),"
                                         " coalesce(b.chf_zoeknaam, ''), rop_roo_stalling, rop_roo_ntr_einde"
                                         " from roosterparameters inner join roosters on roo_id = rop_roo_id"
                                         " left join wagens on wag_id = rop_roo_wagen"
                                         " left join chauffeurs c on c.chf_id = rop_roo_chauffeur"
                                         " left join chauffeurs b on b.chf_id = rop_roo_begeleiding"
                                         " where rop_roo_id = :r and roo_xmltag = :c order by rop_dag"),
                          {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    while (q.next()) {
        const int day = q.value(1).toInt();
        out.append({q.value(0).toInt(), day, day >= 0 && day < kWeekdays ? dayName(day) : QString(), q.value(2).toString(),
                    q.value(3).toString(), q.value(4).toString(), deviationStartText(q.value(5).toInt()),
                    deviationEndText(q.value(6).toInt())});
    }
    return out;
}

QString fixedAddressName(platform::Db &db, int company, int vasId)
{
    if (vasId <= 0)
        return kChooseFixedAddress;
    const QVariant name = db.scalar(QStringLiteral("select vas_opmerking from vasteadressen where vas_id = :v and vas_bdr_id = :c"),
                                    {{QStringLiteral(":v"), vasId}, {QStringLiteral(":c"), company}});
    return name.isValid() ? name.toString() : kChooseFixedAddress;
}

} // namespace baseroutes
