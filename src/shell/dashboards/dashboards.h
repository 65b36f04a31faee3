#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Db;
struct SchemaComponent;
} // namespace platform

namespace shell::dashboards {

// The barometer's table.
platform::SchemaComponent schema();

// ---- the day charts ------------------------------------------------------------------------

enum class DayChart {
    ToDoPerHour, DonePerHour, Passengers, VehiclesPerHour, ToDoPerKind, ToDoPerFilter, WheelchairsPerHour,
    VehiclesActive, TopDebtorRides, TopDebtorTurnover, TopDrivers, TopVehicles
};
constexpr int kDayCharts = 12;

struct Bar {
    QString label;
    double value = 0;
    bool operator==(const Bar &) const = default;
};

QString dayChartTitle(DayChart chart);
// The hint of a chart: whether group transport is in it.
QString dayChartHint(DayChart chart, bool noGroupTransport);
// The bars of a chart for the company on the day (the top lists: in the day's month), with
// or without group transport.
QList<Bar> dayChart(platform::Db &db, int company, DayChart chart, const QDate &day, bool noGroupTransport);

// ---- the barometer ---------------------------------------------------------------------------

// Rebuilds the company's twelve months of the year in one transaction: the old rows go, one
// row per month comes with every figure counted anew. `progress` hears each month done.
void rebuildBarometer(platform::Db &db, int company, int year, const std::function<void(int month)> &progress = {});

// ---- the live gauges ----------------------------------------------------------------------------

// The periods of the gauges, as offered, and their length in minutes.
QStringList gaugePeriods();
int gaugePeriodMinutes(int index);

struct GaugeValues {
    int personen = 0, rolstoelen = 0, ritten = 0, wagens = 0, bussen = 0, rolstoelbussen = 0;
    double contant = 0, omzet = 0;
    bool operator==(const GaugeValues &) const = default;
};
// The company's rides completed in the last `minutes` before `now`.
GaugeValues gaugeValues(platform::Db &db, int company, int minutes, const QDateTime &now);
// A gauge's maximum grows to a value above it and never shrinks.
double raisedMaximum(double maximum, double value);

} // namespace shell::dashboards
