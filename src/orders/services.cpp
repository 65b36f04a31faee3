#include "services.h"

QList<platform::SchemaFile> ordersSchemaFiles();

namespace orders {

platform::SchemaComponent schema()
{
    return {QStringLiteral("orders"), ordersSchemaFiles(), {}};
}

} // namespace orders
