#include <invoicing/services.h>

QList<platform::SchemaFile> invoicingDeclarationFiles();

namespace invoicing {

platform::SchemaComponent declarationsSchema()
{
    return {QStringLiteral("declarations"), invoicingDeclarationFiles(), {}};
}

} // namespace invoicing
