#include "services.h"

QList<platform::SchemaFile> baseroutesSchemaFiles();

namespace baseroutes {

platform::SchemaComponent schema()
{
    return {QStringLiteral("baseroutes"), baseroutesSchemaFiles(), {}};
}

} // namespace baseroutes
