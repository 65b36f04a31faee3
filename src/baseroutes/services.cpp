#include "services.h"

QList<platform::SchemaFile> baseroutesSchemaFiles();
QList<platform::SchemaFile> baseroutesPrincipalFiles();
QList<platform::SchemaFile> baseroutesRouteTableFiles();
QList<platform::SchemaFile> baseroutesPlaceFiles();
QList<platform::SchemaFile> baseroutesMovementFiles();

namespace baseroutes {

platform::SchemaComponent schema()
{
    // Version 2: the principals of group transport.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : baseroutesPrincipalFiles())
        v2.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("baseroutes"), baseroutesSchemaFiles() + baseroutesPrincipalFiles(), {v2}};
}

platform::SchemaComponent routeTablesSchema()
{
    return {QStringLiteral("baseroutetables"), baseroutesRouteTableFiles(), {}};
}

platform::SchemaComponent placesSchema()
{
    return {QStringLiteral("baseroute_places"), baseroutesPlaceFiles(), {}};
}

platform::SchemaComponent movementsSchema()
{
    return {QStringLiteral("baseroutemovements"), baseroutesMovementFiles(), {}};
}

} // namespace baseroutes
