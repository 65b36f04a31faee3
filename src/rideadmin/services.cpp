#include "services.h"

QList<platform::SchemaFile> rideadminSchemaFiles();

namespace rideadmin {

platform::SchemaComponent schema() { return {QStringLiteral("rideadmin"), rideadminSchemaFiles(), {}}; }

} // namespace rideadmin
