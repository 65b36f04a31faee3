#include "services.h"

QList<platform::SchemaFile> rideadminSchemaFiles();

namespace rideadmin {

platform::SchemaComponent schema()
{
    const QList<platform::SchemaFile> files = rideadminSchemaFiles();
    // Version 2: the standing rides' schedules and base travellers and the interruptions.
    platform::Migration v2;
    v2.version = 2;
    platform::Migration v3;
    v3.version = 3;
    for (const platform::SchemaFile &f : files) {
        if (f.name.contains(QLatin1String("ritadministratie")))
            v2.sql = f.sql;
        // Version 3: the days made from each standing ride's schedule.
        if (f.name.contains(QLatin1String("noteerritdagen")))
            v3.sql = f.sql;
    }
    return {QStringLiteral("rideadmin"), files, {v2, v3}};
}

} // namespace rideadmin
