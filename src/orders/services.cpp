#include "services.h"

#include <platform/db.h>

QList<platform::SchemaFile> ordersSchemaFiles();

namespace orders {

platform::SchemaComponent schema()
{
    return {QStringLiteral("orders"), ordersSchemaFiles(), {}};
}

QList<platform::LookupItem> articles(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select art_id, art_omschrijving from artikelen where art_bdr_id = :company"
                                               " and art_soort = 0 order by art_omschrijving"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> funeralActions(platform::Db &db)
{
    return platform::readLookup(
        db, QStringLiteral("select rac_id, rac_omschrijving from rouwdienstenacties order by rac_omschrijving"));
}

} // namespace orders
