#include "services.h"

#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>

QList<platform::SchemaFile> vehiclecommSchemaFiles();
QList<platform::SchemaFile> vehiclecommSchemaFilesQueue();
QList<platform::SchemaFile> vehiclecommSchemaFilesAccounts();
QList<platform::SchemaFile> vehiclecommSchemaFilesDevices();

namespace vehiclecomm {

platform::SchemaComponent schema()
{
    // Version 2: the command queue, for databases made before it existed.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : vehiclecommSchemaFilesQueue())
        v2.sql += f.sql + QStringLiteral("\n");
    // Version 3: the terminal accounts and the sub-central queue.
    platform::Migration v3;
    v3.version = 3;
    for (const platform::SchemaFile &f : vehiclecommSchemaFilesAccounts())
        v3.sql += f.sql + QStringLiteral("\n");
    // Version 4: the messenger port, workstation activity, device settings and the link app.
    platform::Migration v4;
    v4.version = 4;
    for (const platform::SchemaFile &f : vehiclecommSchemaFilesDevices())
        v4.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("vehiclecomm"),
            vehiclecommSchemaFiles() + vehiclecommSchemaFilesQueue() + vehiclecommSchemaFilesAccounts()
                + vehiclecommSchemaFilesDevices(),
            {v2, v3, v4}};
}

QList<platform::LookupItem> subcentrals(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_bdr_id = :company"
                                               " order by sub_omschrijving"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> activeSubcentrals(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_bdr_id = :company"
                                               " and sub_actief = 1 order by sub_omschrijving"),
                                {{QStringLiteral(":company"), company}});
}

void purgeCommandQueue(platform::Db &db, int company)
{
    db.exec(QStringLiteral("delete from berichtenbox where bbo_bdr_id = :company"), {{QStringLiteral(":company"), company}});
}

} // namespace vehiclecomm
