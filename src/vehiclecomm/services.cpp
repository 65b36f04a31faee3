#include "services.h"

QList<platform::SchemaFile> vehiclecommSchemaFiles();

namespace vehiclecomm {

platform::SchemaComponent schema()
{
    return {QStringLiteral("vehiclecomm"), vehiclecommSchemaFiles(), {}};
}

} // namespace vehiclecomm
