#include "services.h"

QList<platform::SchemaFile> fleetSchemaFiles();

namespace fleet {

platform::SchemaComponent schema()
{
    return {QStringLiteral("fleet"), fleetSchemaFiles(), {}};
}

} // namespace fleet
