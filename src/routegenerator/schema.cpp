#include "services.h"

QList<platform::SchemaFile> routegeneratorSchemaFiles();

namespace routegenerator {

platform::SchemaComponent schema()
{
    return {QStringLiteral("routegenerator"), routegeneratorSchemaFiles(), {}};
}

} // namespace routegenerator
