#include "services.h"

QList<platform::SchemaFile> tripsheetsSchemaFiles();
QList<platform::SchemaFile> tripsheetsDepositFiles();

namespace tripsheets {

platform::SchemaComponent schema()
{
    registerProcedures();
    return {QStringLiteral("tripsheets"), tripsheetsSchemaFiles(), {}};
}

platform::SchemaComponent depositsSchema() { return {QStringLiteral("tripsheets_deposits"), tripsheetsDepositFiles(), {}}; }

} // namespace tripsheets
