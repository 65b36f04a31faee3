#include "plannervehicles.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace fleet {

namespace {
const QString kColumns = QStringLiteral("select wag_id, wag_kavri, wag_actief, wag_rollers, wag_lopers, wag_apk"
                                        " from wagens where wag_bdr_id = :c");

PlannerVehicle vehicleOf(const QSqlQuery &q)
{
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt() == 1, q.value(3).toInt(), q.value(4).toInt(),
            q.value(5).toDateTime()};
}
} // namespace

QList<PlannerVehicle> plannerVehicles(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(kColumns + QStringLiteral(" order by wag_kavri, wag_id"), {{":c", company}});
    QList<PlannerVehicle> list;
    while (q.next())
        list.append(vehicleOf(q));
    return list;
}

std::optional<PlannerVehicle> plannableVehicle(platform::Db &db, int company, int kavri)
{
    QSqlQuery q = db.exec(kColumns + QStringLiteral(" and wag_kavri = :nr and wag_apk >= ") + db.dialect().now()
                              + QStringLiteral(" order by wag_id"),
                          {{":c", company}, {":nr", kavri}});
    if (!q.next())
        return std::nullopt;
    return vehicleOf(q);
}

} // namespace fleet
