#pragma once

// The vehicles' fill-ups (brandstof): a new fill-up's defaults, the import of a fuel card
// statement from a workbook, and the fixed-width export file of the fuel administration.
#include <platform/money.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace platform {
class Db;
struct Worksheet;
} // namespace platform

namespace fleet {

// What a new fill-up of the vehicle starts with: today, paid cash, the highest odometer the
// vehicle has (0 for its first fill-up) as the previous reading.
QVariantMap newFillUp(platform::Db &db, int company, int wagId, const QDate &today);

// One row of a fuel card statement that names a vehicle and a driver.
struct FuelImportRow {
    int line = 0;          // the row's line in the sheet (the column titles are line 1)
    int vtg = 0, chf = 0;  // fleet number and staff number
    platform::Decimal liters, odometer, previousOdometer;
    QDateTime moment;
};
// The rows of a sheet with the columns Vtg, Chf, Volume, "Km stand", "Vorige km", Datum and
// Tijd; rows without vehicle or driver are left out. A row whose values cannot be read makes
// the whole sheet refused: the text names its line and nothing is imported.
struct FuelImport {
    QList<FuelImportRow> rows;
    QString refusal;
};
FuelImport readFuelSheet(const platform::Worksheet &sheet);
// How many of the rows were stored before (same vehicle, driver, moment and litres).
int fuelRowsStoredBefore(platform::Db &db, int company, const QList<FuelImportRow> &rows);
// Stores the rows whose vehicle and driver the company has, in one transaction; `progress`
// hears each row (its vehicle and driver numbers) before and after. The rows stored.
int importFuelRows(platform::Db &db, int company, const QList<FuelImportRow> &rows,
                   const std::function<void(const FuelImportRow &, bool stored)> &progress = {});

// One fill-up as the export file writes it.
struct FuelExportRow {
    int bra_id = 0;
    QString wag_kenteken, chf_pasnummer;
    QDateTime bra_datum;
    platform::Decimal bra_odometer_verschil, bra_liters;
};
// The company's fill-ups with an existing vehicle and driver from the first day up to and
// including the last one, in the order of their moment.
QList<FuelExportRow> fuelExportRows(platform::Db &db, int company, const QDate &from, const QDate &to);
// The record of a fill-up: 255 characters.
QString fuelExportRecord(const FuelExportRow &row, int lineNumber, const QString &groupNumber, const QString &groupName);

} // namespace fleet
