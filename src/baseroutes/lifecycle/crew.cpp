#include "crew.h"

#include "../weekdays.h"

#include <platform/db.h>

#include <QHash>
#include <QSqlQuery>

namespace baseroutes {

namespace {

// The vehicles' numbers and the drivers' numbers and search names of the company, by key.
QString idList(const QList<int> &ids, const char *prefix, QVariantMap &binds)
{
    QStringList names;
    for (int i = 0; i < ids.size(); ++i) {
        names << QStringLiteral(":%1%2").arg(QLatin1String(prefix)).arg(i);
        binds.insert(names.last(), ids.at(i));
    }
    return names.join(QLatin1String(", "));
}

} // namespace

QList<DayCrew> weekCrews(platform::Db &db, int company, const QVariantMap &route)
{
    const auto value = [&](const QString &column) { return route.value(column).toInt(); };
    QList<DayCrew> crews;
    for (int d = 0; d < kWeekdays; ++d) {
        DayCrew c;
        c.wagId = value(routeVehicle(d)) > 0 ? value(routeVehicle(d)) : value(QStringLiteral("roo_wagen"));
        c.chfId = value(routeDriver(d)) > 0 ? value(routeDriver(d)) : value(QStringLiteral("roo_chauffeur"));
        c.escortId = value(routeEscort(d)) > 0 ? value(routeEscort(d)) : value(QStringLiteral("roo_begeleiding"));
        c.alarmSoort = value(QStringLiteral("roo_pla_alarm_soort"));
        c.alarmMinuten = value(QStringLiteral("roo_pla_alarm_minuten"));
        c.alarmTrigger = value(QStringLiteral("roo_pla_alarm_trigger"));
        crews << c;
    }
    QSqlQuery p = db.exec(QStringLiteral("select rop_dag, rop_roo_wagen, rop_roo_chauffeur, rop_roo_begeleiding,"
                                         " rop_roo_pla_alarm_soort, rop_roo_pla_alarm_minuten, rop_roo_pla_alarm_trigger"
                                         " from roosterparameters where rop_roo_id = :r"),
                          {{QStringLiteral(":r"), value(QStringLiteral("roo_id"))}});
    while (p.next()) {
        const int d = p.value(0).toInt();
        if (d < 0 || d >= kWeekdays)
            continue;
        DayCrew &c = crews[d];
        c.wagId = p.value(1).toInt();
        c.chfId = p.value(2).toInt();
        c.escortId = p.value(3).toInt();
        c.alarmSoort = p.value(4).toInt();
        c.alarmMinuten = p.value(5).toInt();
        c.alarmTrigger = p.value(6).toInt();
    }
    QList<int> vehicles, drivers;
    for (const DayCrew &c : crews) {
        if (c.wagId > 0 && !vehicles.contains(c.wagId))
            vehicles << c.wagId;
        if (c.chfId > 0 && !drivers.contains(c.chfId))
            drivers << c.chfId;
    }
    QHash<int, int> vehicleNumbers;
    if (!vehicles.isEmpty()) {
        QVariantMap binds{{QStringLiteral(":c"), company}};
        const QString list = idList(vehicles, "w", binds);
        QSqlQuery w = db.exec(QStringLiteral("select wag_id, wag_kavri from wagens where wag_bdr_id = :c and wag_id in (%1)").arg(list),
                              binds);
        while (w.next())
            vehicleNumbers.insert(w.value(0).toInt(), w.value(1).toInt());
    }
    QHash<int, std::pair<int, QString>> driverNumbers;
    if (!drivers.isEmpty()) {
        QVariantMap binds{{QStringLiteral(":c"), company}};
        const QString list = idList(drivers, "d", binds);
        QSqlQuery q = db.exec(QStringLiteral("select chf_id, chf_kavri, chf_zoeknaam from chauffeurs where chf_bdr_id = :c"
                                             " and chf_id in (%1)")
                                  .arg(list),
                              binds);
        while (q.next())
            driverNumbers.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toString()});
    }
    for (DayCrew &c : crews) {
        c.wagKavri = vehicleNumbers.value(c.wagId);
        if (c.wagKavri == 0)
            c.wagId = 0;
        const auto driver = driverNumbers.constFind(c.chfId);
        if (driver == driverNumbers.cend()) {
            c.chfId = 0;
        } else {
            c.chfKavri = driver->first;
            c.driverName = driver->second;
        }
    }
    return crews;
}

DayCrew dayCrew(platform::Db &db, int company, const QVariantMap &route, int day)
{
    return weekCrews(db, company, route).value(day);
}

} // namespace baseroutes
