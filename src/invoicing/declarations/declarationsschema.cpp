#include <invoicing/services.h>

QList<platform::SchemaFile> invoicingDeclarationFiles();
QList<platform::SchemaFile> invoicingDeclarationIndexFiles();

namespace invoicing {

platform::SchemaComponent declarationsSchema()
{
    // Version 2: the rides' link index takes the columns of their ordered read.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : invoicingDeclarationIndexFiles())
        v2.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("declarations"), invoicingDeclarationFiles(), {v2}};
}

} // namespace invoicing
