#include "../services.h"

QList<platform::SchemaFile> vehiclecommPositionsSchemaFiles();

namespace vehiclecomm {

platform::SchemaComponent positionsSchema()
{
    return {QStringLiteral("vehiclecomm_positions"), vehiclecommPositionsSchemaFiles(), {}};
}

} // namespace vehiclecomm
