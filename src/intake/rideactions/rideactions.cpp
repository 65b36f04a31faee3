#include "rideactions.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QSqlRecord>

QList<platform::SchemaFile> intakeRideActionsSchemaFiles();

namespace intake {

platform::SchemaComponent rideActionsSchema()
{
    return {QStringLiteral("intake_rideactions"), intakeRideActionsSchemaFiles(), {}};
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
