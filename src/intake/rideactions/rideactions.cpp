#include "rideactions.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QSqlRecord>

QList<platform::SchemaFile> intakeRideActionsSchemaFiles();

namespace intake {

platform::SchemaComponent rideActionsSchema()
{
    // Version 2: the rides' route numbers indexed for the route-number counter, and the
    // counter raised above route numbers written without it.
    platform::Migration v2;
    v2.version = 2;
    v2.sql = QStringLiteral("create index if not exists planning_route on planning (pla_route);\n"
                            "update planningroutenummers set prn_laatste = (select coalesce(max(m), 0) from"
                            " (select prn_laatste as m from planningroutenummers where prn_id = 1"
                            " union all select max(pro_id) from planningroutes"
                            " union all select max(pla_route) from planning) t) where prn_id = 1;\n");
    return {QStringLiteral("intake_rideactions"), intakeRideActionsSchemaFiles(), {v2}};
}

std::optional<RideValues> readRideColumns(platform::Db &db, int company, int rideId, const QStringList &columns)
{
    QSqlQuery q = db.exec(QStringLiteral("select ") + columns.join(QStringLiteral(", "))
                              + QStringLiteral(" from planning where pla_id = :id and pla_bdr_id = :company"),
                          {{QStringLiteral(":id"), rideId}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    RideValues r;
    for (int i = 0; i < columns.size(); ++i)
        r.insert(columns[i], q.value(i));
    return r;
}

} // namespace intake
