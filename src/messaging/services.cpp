#include "services.h"

QList<platform::SchemaFile> messagingSchemaFiles();

namespace messaging {

platform::SchemaComponent schema()
{
    return {QStringLiteral("messaging"), messagingSchemaFiles(), {}};
}

} // namespace messaging
