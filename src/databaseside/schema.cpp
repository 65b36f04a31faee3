#include "services.h"

QList<platform::SchemaFile> databasesideSchemaFiles();

namespace databaseside {

platform::SchemaComponent schema()
{
    return {QStringLiteral("databaseside"), databasesideSchemaFiles(), {}};
}

} // namespace databaseside
