#include "services.h"

QList<platform::SchemaFile> invoicingSchemaFilesContacts();

namespace invoicing {

platform::SchemaComponent contactsSchema()
{
    return {QStringLiteral("debtorcontacts"), invoicingSchemaFilesContacts(), {}};
}

} // namespace invoicing
