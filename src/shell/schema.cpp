#include "services.h"

QList<platform::SchemaFile> shellSchemaFiles();

namespace shell {

platform::SchemaComponent schema()
{
    return {QStringLiteral("shell"), shellSchemaFiles(), {}};
}

} // namespace shell
