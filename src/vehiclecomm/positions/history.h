#pragma once

#include "gpslist.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace vehiclecomm {

// What "ACTUALISEREN" and "ZOEK IN GEBIED" select: a time span, a range of vehicle numbers
// and a street, a place or a small area around a picked point.
struct HistoryFilter {
    QDateTime start, end;
    int wagenVanaf = 1, wagenTm = 9999;
    QString straat, stad;                 // empty: no condition
    std::optional<std::pair<double, double>> area;   // the picked point; the street and place are then ignored
};

// One position report of an active vehicle of the company.
struct HistoryRow {
    int gps_id = 0, wag_kavri = 0;
    QDateTime gps_datum;
    QString wag_kenteken, gps_imei, gps_statuscode, gps_locatie1, gps_locatie2, gps_locatie3;
    double gps_latitude = 0, gps_longitude = 0, gps_snelheid = 0;
    QString positionText() const;
};
QList<HistoryRow> readHistory(platform::Db &db, int company, const HistoryFilter &filter);

// "GEOCODEREN": the rows without a first location text get "street number", "place
// postcode" and the province. `reverse` gives street, number, place, postcode and province.
int geocodeHistory(platform::Db &db, int company, const QList<HistoryRow> &rows, const PositionGeocoder &reverse,
                   const std::function<void(int)> &progress = {});

// "GPS logboeken": the company's position reports older than seven days (by their UTC time).
void purgeOldPositions(platform::Db &db, int company);

// A number as the cache key writes it: trailing zeros and then a trailing point removed.
QString trimmedNumber(double value);

} // namespace vehiclecomm
