#include "services.h"

#include <platform/db.h>

QList<platform::SchemaFile> fleetSchemaFiles();

namespace fleet {

platform::SchemaComponent schema()
{
    return {QStringLiteral("fleet"), fleetSchemaFiles(), {}};
}


QString ZoekWagen(platform::Db &db, const QString &y)
{
    bool ok = false;
    const int id = y.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("Onbekende wagen");
    const QVariant kavri = db.scalar(QStringLiteral("select wag_kavri from wagens where wag_id = :id"),
                                     {{QStringLiteral(":id"), id}});
    return kavri.isValid() ? kavri.toString() : QStringLiteral("Onbekende wagen");
}

QList<platform::LookupItem> activeVehicles(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select wag_id, wag_zoeker from wagens where wag_actief = 1"
                                               " and wag_bdr_id = :company order by wag_zoeker"),
                                {{QStringLiteral(":company"), company}});
}

void setVehicleSmsNumber(platform::Db &db, int company, int wagId, const QString &number)
{
    db.exec(QStringLiteral("update wagens set wag_sms = :sms where wag_id = :id and wag_bdr_id = :c"),
            {{QStringLiteral(":sms"), number}, {QStringLiteral(":id"), wagId}, {QStringLiteral(":c"), company}});
}

} // namespace fleet
