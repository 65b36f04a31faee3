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

// The position report of vehicles wagenVanaf..wagenTm from `start` up to one day after `end`.
struct ReportRow {
    int wag_kavri = 0;
    QString wag_zoeker, gps_statuscode, Informatie, Soort;
    QDateTime gps_datum, gps_datum_utc;
    double gps_latitude = 0, gps_longitude = 0;
};
QList<ReportRow> readPositionReport(platform::Db &db, int company, bool older, const QDateTime &start, const QDateTime &end,
                                    int wagenVanaf, int wagenTm);
// The kind of trip of GPS_IO2.
QString tripKind(const QString &io2);
// A number as the cache key writes it: trailing zeros and then a trailing point removed.
QString trimmedNumber(double value);

} // namespace vehiclecomm
