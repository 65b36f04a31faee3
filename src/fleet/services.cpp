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

QString vehicleDepartureAddress(platform::Db &db, int company, int fleetNumber)
{
    QSqlQuery q = db.exec(QStringLiteral("select wag_vertrekstraat, wag_vertrekhuisnummer, wag_vertrekpostcode,"
                                         " wag_vertrekstad from wagens where wag_bdr_id = :company and wag_kavri = :kavri"
                                         " order by wag_id"),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":kavri"), fleetNumber}});
    if (!q.next())
        return {};
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << q.value(i).toString();
    return parts.join(QLatin1Char(' '));
}

QList<platform::LookupItem> activeVehicles(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select wag_id, wag_zoeker from wagens where wag_actief = 1"
                                               " and wag_bdr_id = :company order by wag_zoeker"),
                                {{QStringLiteral(":company"), company}});
}

} // namespace fleet
