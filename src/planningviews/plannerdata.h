#pragma once

// What each graphical planner loads into its planner model: positions and bars from the
// ride store, the vehicles, the staff and their absences, for the active company. No widgets.
#include <personnel/services.h>

#include <platform/planner/plannermodel.h>

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace planningviews {

using platform::planner::PlannerModel;

// The shown days: from the first day's midnight to the last day's 23:59:59.
struct Period {
    QDate first, last;
    QDateTime from() const { return QDateTime(first, QTime(0, 0)); }
    QDateTime to() const { return QDateTime(last, QTime(23, 59, 59)); }
};
// Before a load: one day and 30 blank positions, then the period's number of days; the
// model's first day is the period's first.
void preparePeriod(PlannerModel &model, const Period &period);

// Rides per vehicle: the ordinary single rides and route heads waiting with a vehicle planned;
// a position per active vehicle with a waiting ride planned in the period.
void loadVehiclePlanner(platform::Db &db, int company, const Period &period, std::optional<int> vehicleFilter,
                        PlannerModel &model);

// Rides per driver of a department, with the absences and the unplanned drivers of the last day.
struct DriverDay {
    QList<personnel::PlannerDriver> unplanned;
    QList<personnel::StaffAbsence> absences;   // of the last day, every kind
    // 0 none, else the colour code of the driver's absences of the last day as the grid
    // draws them: a later kind paints over an earlier (interruption, holiday, sickness).
    int absenceKind(int chfId) const;
};
DriverDay loadDriverPlanner(platform::Db &db, int company, const Period &period, int department,
                            std::optional<int> driverFilter, PlannerModel &model);
// The bar colour of a driver's ride: lime green; yellow when his first interruption of the
// day covers the bar's start; purple with a holiday; red with sickness (later wins).
QColor driverBarColor(const QList<personnel::StaffAbsence> &absencesOfDriver, const QDateTime &barStart);

// Rides per hour in the colours of their transport form.
void loadHourPlanner(platform::Db &db, int company, const Period &period, const QDateTime &now, PlannerModel &model);
// The transport forms' bar and text colours (kleurenpervervoersvorm), by form code.
QHash<QString, std::pair<QColor, QColor>> transportFormColours(platform::Db &db);

// One trip sheet: the service (layer 10), its breaks (layer 8) and its carried-out rides.
inline constexpr int kSheetLayer = 10, kBreakLayer = 8;
void loadTripSheetPlanner(platform::Db &db, int company, const Period &period, int lsnId, int chfId,
                          PlannerModel &model);

// Urgent waiting rides, one position per ride; of the debtors of a sub-central when given.
void loadUrgentPlanner(platform::Db &db, int company, const Period &period, std::optional<int> subcentral,
                       PlannerModel &model);

// Waiting rides whose planned driver is absent at the pick-up, on their vehicles.
void loadAbsencePlanner(platform::Db &db, int company, const Period &period, std::optional<int> subcentral,
                        std::optional<int> vehicleFilter, PlannerModel &model);

// The personnel occupation planner: a position per active driver; its four layers.
enum class OccupationLayer { Holidays = 6, Interruptions = 10, Sickness = 8, Planning = 12 };
void loadOccupationDrivers(platform::Db &db, int company, const Period &period, PlannerModel &model);
// Fills one layer for every position headed by a driver number above 0; `step` is told the
// position after each (for the progress bar).
void fillOccupationLayer(platform::Db &db, int company, const Period &period, OccupationLayer layer,
                         PlannerModel &model, const std::function<void(int)> &step = {});
QColor occupationColour(OccupationLayer layer);

} // namespace planningviews
