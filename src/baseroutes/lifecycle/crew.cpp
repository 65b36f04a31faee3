#include "crew.h"

#include "../weekdays.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace baseroutes {

DayCrew dayCrew(platform::Db &db, int company, const QVariantMap &route, int day)
{
    const auto value = [&](const QString &column) { return route.value(column).toInt(); };
    const auto chosen = [&](const QString &weekday, const char *preferred) {
        return value(weekday) > 0 ? value(weekday) : value(QLatin1String(preferred));
    };
    DayCrew c;
    c.wagId = chosen(routeVehicle(day), "roo_wagen");
    c.chfId = chosen(routeDriver(day), "roo_chauffeur");
    c.escortId = chosen(routeEscort(day), "roo_begeleiding");
    c.alarmSoort = value(QStringLiteral("roo_pla_alarm_soort"));
    c.alarmMinuten = value(QStringLiteral("roo_pla_alarm_minuten"));
    c.alarmTrigger = value(QStringLiteral("roo_pla_alarm_trigger"));
    QSqlQuery p = db.exec(QStringLiteral("select rop_roo_wagen, rop_roo_chauffeur, rop_roo_begeleiding, rop_roo_pla_alarm_soort,"
                                         " rop_roo_pla_alarm_minuten, rop_roo_pla_alarm_trigger from roosterparameters"
                                         " where rop_roo_id = :r and rop_dag = :d"),
                          {{QStringLiteral(":r"), value(QStringLiteral("roo_id"))}, {QStringLiteral(":d"), day}});
    if (p.next()) {
        c.wagId = p.value(0).toInt();
        c.chfId = p.value(1).toInt();
        c.escortId = p.value(2).toInt();
        c.alarmSoort = p.value(3).toInt();
        c.alarmMinuten = p.value(4).toInt();
        c.alarmTrigger = p.value(5).toInt();
    }
    c.wagKavri = db.scalar(QStringLiteral("select wag_kavri from wagens where wag_id = :w and wag_bdr_id = :c"),
                           {{QStringLiteral(":w"), c.wagId}, {QStringLiteral(":c"), company}})
                     .toInt();
    if (c.wagKavri == 0)
        c.wagId = 0;
    QSqlQuery d = db.exec(QStringLiteral("select chf_kavri, chf_zoeknaam from chauffeurs where chf_id = :d and chf_bdr_id = :c"),
                          {{QStringLiteral(":d"), c.chfId}, {QStringLiteral(":c"), company}});
    if (d.next()) {
        c.chfKavri = d.value(0).toInt();
        c.driverName = d.value(1).toString();
    } else {
        c.chfId = 0;
    }
    return c;
}

} // namespace baseroutes
