#pragma once

// Forecast against actual times of a trip sheet's completed rides: per ride its planned and
// driven travel time, per route with a head ride the minutes the vehicle carried travellers and
// the minutes it drove empty. Results go to `planninganalyser`, which the report reads.

#include <platform/schema.h>

#include <QDateTime>
#include <QStringList>

#include <array>
#include <functional>

namespace platform {
class Db;
}

namespace routegenerator {

// The table of the analysis.
platform::SchemaComponent analysisSchema();

// A day in minutes: a minute holds 1 while the vehicle carries a traveller. Moments are placed
// by their hour and minute alone, so a span over midnight marks both ends of the same day.
class OccupationGrid {
public:
    // Marks every minute from `from` up to and including `to`; nothing when `from` is not before
    // `to`, or not later than `today` minus 365 days.
    void mark(const QDateTime &from, const QDateTime &to, const QDate &today = QDate::currentDate());
    // The first and last marked minute on `day`; both invalid when none is marked.
    std::pair<QDateTime, QDateTime> span(const QDate &day) const;
    // The whole minutes from the first to the last marked minute; 0 when none or one is marked.
    int occupiedMinutes() const;
    int at(int hour, int minute) const { return m_minutes[std::size_t(hour * 60 + minute)]; }

private:
    std::array<int, 24 * 60> m_minutes{};
};

// A duration as stored: minutes added to the zero date.
QDateTime durationOf(qint64 minutes);
QDateTime durationBetween(const QDateTime &from, const QDateTime &to);

struct AnalysisProgress {
    std::function<void(int done, int total)> rides;  // "Status ritopdrachten"
    std::function<void(int done, int total)> route;  // "Status ritstaat"
};

// One single ride of the company: its earlier results replaced by one row.
void analyseRide(platform::Db &db, int company, int ride, QStringList &log);
// One route of the company: a row per ride, the head ride's row summing the route.
void analyseRoute(platform::Db &db, int company, int route, QStringList &log, const AnalysisProgress &progress = {});
// Every completed single ride of the trip sheet and every route whose opening ride is
// completed, each once.
void analyseSheet(platform::Db &db, int company, int sheet, QStringList &log, const AnalysisProgress &progress = {});

} // namespace routegenerator
