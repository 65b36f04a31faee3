#pragma once

// Importing a worksheet into the table it is named after: new rows, or changes to rows found
// by a key column; rides and travellers get their own defaults. Only the tables listed in
// importableTables() can be written, and only their real columns. One import is one
// transaction: a bad row stops it with its row number and nothing of it stays.
#include "ridewalks.h"
#include <platform/workbook.h>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace rideadmin {

using platform::readWorkbook;
using platform::readXlsxData;
using platform::Workbook;
using platform::Worksheet;

// The tables a worksheet may write into, alphabetically.
const QStringList &importableTables();
// The target table of a worksheet: its name without "$", in lower case.
QString targetTable(const QString &sheetName);

struct ImportOptions {
    bool update = false;              // "Aanpassen van bestaande records"
    QString keyColumn;                // the key column of an update
    bool computeDistances = false;    // "Afstanden en reistijd berekenen van de ritopdrachten"
    QString transportKind = QStringLiteral("P");
    bool timesAtDestination = false;  // "Aangeboden tijden zijn tijden op bestemming"
    QString extraLabel;               // rei_filter_extra of new travellers
};

// The company's constants a new ride takes: its tariff and cash debtor.
struct ImportCompany {
    int company = 0;
    int con_tarief = 0;
    int con_contant = 0;
};
ImportCompany importCompany(platform::Db &db, int company);

// The look-ups that complete an imported ride: a position for an address (nothing when it
// was not found) and the road distance and minutes between the ride's two addresses. Either
// may throw; its message then goes on the status line and the ride is written as it is.
struct GeoPosition {
    double latitude = 0, longitude = 0;
};
struct ImportGeo {
    std::function<std::optional<GeoPosition>(const QString &street, const QString &number, const QString &postcode,
                                             const QString &city)>
        geocode;
    std::function<std::pair<double, int>(const QVariantMap &ride)> distance;   // km, minutes
};
// Completes a ride's values: positions, distance, minutes and the times; gives the message of
// a failure (the ride keeps what it has), empty when all went well.
QString completeImportedRide(QVariantMap &ride, const QStringList &sheetColumns, const ImportGeo &geo,
                             bool timesAtDestination);

struct ImportResult {
    QStringList log;                 // "Verwerkt: ...", "Niet verwerkt ..."
    QString status;                  // the last status line
    QString error;                   // why nothing was imported; empty when it was
    int written = 0;                 // rows written or changed
    bool cancelled = false;
};
using ImportStatus = std::function<void(const QString &line)>;
ImportResult importWorksheet(platform::Db &db, const ImportCompany &company, const Worksheet &sheet,
                             const ImportOptions &options, const ImportGeo &geo = {}, const Progress &progress = {},
                             const ImportStatus &status = {});

// The template of a table: its column names in the table's order (none for a table that
// cannot be imported), written as one line separated by ";" and ended by CR LF in the
// workstations' code page. Gives the reason in Dutch when the file could not be written.
QStringList templateColumns(platform::Db &db, const QString &table);
QString writeTemplate(const QString &fileName, const QStringList &columns);

} // namespace rideadmin
