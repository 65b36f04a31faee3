#include "services.h"

QList<platform::SchemaFile> dispatchAssignSchemaFiles();

namespace dispatch {

platform::SchemaComponent assignSchema()
{
    return {QStringLiteral("dispatchassign"), dispatchAssignSchemaFiles(), {}};
}

} // namespace dispatch
