#include "services.h"

#include <platform/db.h>

QList<platform::SchemaFile> fleetSchemaFiles();
QList<platform::SchemaFile> fleetSchemaFilesV2();
QList<platform::SchemaFile> fleetSchemaFilesV3();
QList<platform::SchemaFile> fleetFuelSchemaFiles();
QList<platform::SchemaFile> fleetPreplanningSchemaFiles();

namespace fleet {

platform::SchemaComponent fuelSchema() { return {QStringLiteral("fleet_fuel"), fleetFuelSchemaFiles(), {}}; }

platform::SchemaComponent preplanningSchema()
{
    return {QStringLiteral("fleet_preplanning"), fleetPreplanningSchemaFiles(), {}};
}

platform::SchemaComponent schema()
{
    // Version 2: the terminal kinds and the vehicles' interruptions, for databases made
    // before they existed.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : fleetSchemaFilesV2())
        v2.sql += f.sql + QStringLiteral("\n");
    // Version 3: the maintenance jobs.
    platform::Migration v3;
    v3.version = 3;
    for (const platform::SchemaFile &f : fleetSchemaFilesV3())
        v3.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("fleet"), fleetSchemaFiles() + fleetSchemaFilesV2() + fleetSchemaFilesV3(), {v2, v3}};
}


QString ZoekWagen(platform::Db &db, int company, const QString &y)
{
    bool ok = false;
    const int id = y.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("Onbekende wagen");
    const QVariant kavri = db.scalar(QStringLiteral("select wag_kavri from wagens where wag_id = :id and wag_bdr_id = :c"),
                                     {{QStringLiteral(":id"), id}, {QStringLiteral(":c"), company}});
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

void setVehicleSmsNumber(platform::Db &db, int company, int wagId, const QString &number)
{
    db.exec(QStringLiteral("update wagens set wag_sms = :sms where wag_id = :id and wag_bdr_id = :c"),
            {{QStringLiteral(":sms"), number}, {QStringLiteral(":id"), wagId}, {QStringLiteral(":c"), company}});
}

namespace {

const QString kVehicleColumns =
    QStringLiteral("select wag_id, wag_kavri, wag_omschrijving, wag_kenteken, wag_zoeker, wag_imei, wag_sms,"
                   " wag_actief, wag_kmstand, wag_dat_id, wag_subcentrale from wagens where wag_bdr_id = :company and ");

std::optional<Vehicle> readVehicle(QSqlQuery q)
{
    if (!q.next())
        return std::nullopt;
    Vehicle v;
    v.wag_id = q.value(0).toInt();
    v.wag_kavri = q.value(1).toInt();
    v.wag_omschrijving = q.value(2).toString();
    v.wag_kenteken = q.value(3).toString();
    v.wag_zoeker = q.value(4).toString();
    v.wag_imei = q.value(5).toString();
    v.wag_sms = q.value(6).toString();
    v.wag_actief = q.value(7).toInt() == 1;
    v.wag_kmstand = q.value(8).toInt();
    v.wag_dat_id = q.value(9).isNull() ? 1 : q.value(9).toInt();
    v.wag_subcentrale = q.value(10).toInt();
    return v;
}

} // namespace

std::optional<Vehicle> vehicle(platform::Db &db, int company, int wagId)
{
    return readVehicle(db.exec(kVehicleColumns + QStringLiteral("wag_id = :id"),
                               {{QStringLiteral(":company"), company}, {QStringLiteral(":id"), wagId}}));
}

std::optional<Vehicle> vehicleByNumber(platform::Db &db, int company, int kavri)
{
    return readVehicle(db.exec(kVehicleColumns + QStringLiteral("wag_kavri = :nr order by wag_id"),
                               {{QStringLiteral(":company"), company}, {QStringLiteral(":nr"), kavri}}));
}

} // namespace fleet
