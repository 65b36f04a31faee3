#include "services.h"

#include <platform/db.h>

QList<platform::SchemaFile> vehiclecommSchemaFiles();
QList<platform::SchemaFile> vehiclecommSchemaFilesQueue();

namespace vehiclecomm {

platform::SchemaComponent schema()
{
    // Version 2: the command queue, for databases made before it existed.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : vehiclecommSchemaFilesQueue())
        v2.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("vehiclecomm"), vehiclecommSchemaFiles() + vehiclecommSchemaFilesQueue(), {v2}};
}

QList<platform::LookupItem> subcentrals(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_bdr_id = :company"
                                               " order by sub_omschrijving"),
                                {{QStringLiteral(":company"), company}});
}

void purgeCommandQueue(platform::Db &db, int company)
{
    db.exec(QStringLiteral("delete from berichtenbox where bbo_bdr_id = :company"), {{QStringLiteral(":company"), company}});
}

} // namespace vehiclecomm
