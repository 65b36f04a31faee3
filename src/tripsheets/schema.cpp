#include "services.h"

QList<platform::SchemaFile> tripsheetsSchemaFiles();

namespace tripsheets {

platform::SchemaComponent schema()
{
    registerProcedures();
    return {QStringLiteral("tripsheets"), tripsheetsSchemaFiles(), {}};
}

} // namespace tripsheets
