#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace platform {
class Db;
}

namespace intake {

class GeoServices;

// The kinds of place of a fixed address (vas_groep), by number.
QStringList fixedAddressKinds();

// The identification number of a new fixed address: one above the company's highest.
int nextFixedAddressCode(platform::Db &db, int company);
// Stores a new fixed address of the company with the next code, taken and written in one
// locked step, so workstations adding at once never share a code; returns its vas_id.
qint64 insertFixedAddress(platform::Db &db, int company, QVariantMap row);

// The refusal of a fixed address before it is stored, empty when it may be stored.
QString fixedAddressRefusal(const QVariantMap &row);

// The fields of one line of a POI file: separated by commas, double quotes around a
// field allowed (a doubled quote inside stands for one), every field trimmed.
QStringList poiFields(const QString &line);

struct PoiImport {
    int stored = 0;
    int skipped = 0; // lines without a name; their numbers are used up all the same
};
// Stores every line of a POI file as a fixed address of the company.
PoiImport importPoiLines(platform::Db &db, int company, const QStringList &lines,
                         const std::function<void(int line)> &progress = {});

struct GpsUpdate {
    int looked = 0;       // rows sent to the reverse look-up
    int deleted = 0;      // POI rows left without a street, removed at the end
    bool aborted = false; // the look-up service refused (daily limit); nothing was deleted
};
// Fills street, number, postcode and city of the listed POI rows without a street and
// city by reverse geocoding, pausing `pauseMs` after each; then removes the company's POI
// rows that still have no street.
GpsUpdate gpsUpdateFixedAddresses(platform::Db &db, int company, const QList<QVariantMap> &rows,
                                  GeoServices &geo, const std::function<void(int ms)> &pause,
                                  const std::function<void(int row)> &progress = {});

} // namespace intake
