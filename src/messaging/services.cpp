#include "services.h"

#include <platform/db.h>

QList<platform::SchemaFile> messagingSchemaFiles();
QList<platform::SchemaFile> messagingSchemaFilesMailbox();

namespace messaging {

platform::SchemaComponent schema()
{
    // Version 2: the personal mailbox, for databases made before it existed.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : messagingSchemaFilesMailbox())
        v2.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("messaging"), messagingSchemaFiles() + messagingSchemaFilesMailbox(), {v2}};
}

QList<platform::LookupItem> emailTemplates(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select ema_id, ema_omschrijving from email where ema_bdr_id = :company"
                                               " order by ema_omschrijving"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> emailTemplatesOfKind(platform::Db &db, int company, int kind)
{
    return platform::readLookup(db,
                                QStringLiteral("select ema_id, ema_omschrijving from email where ema_bdr_id = :company"
                                               " and ema_soort = :kind order by ema_omschrijving"),
                                {{QStringLiteral(":company"), company}, {QStringLiteral(":kind"), kind}});
}

void purgeDeletedMessages(platform::Db &db, int company)
{
    db.exec(QStringLiteral("delete from berichtengebruikers where bge_markeerverwijderd = 1"
                           " and bge_verzender in (select por_id from portaal where por_bedrijf = :company)"),
            {{QStringLiteral(":company"), company}});
}

} // namespace messaging
