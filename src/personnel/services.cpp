#include "services.h"

QList<platform::SchemaFile> personnelSchemaFiles();

namespace personnel {

platform::SchemaComponent schema()
{
    return {QStringLiteral("personnel"), personnelSchemaFiles(), {}};
}

} // namespace personnel
