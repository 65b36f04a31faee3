#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace baseroutes {

// ---- a route row ------------------------------------------------------------------------------
// Route rows travel as maps of the lower-case `roosters` column names.

// The values a new route starts with: created inactive and changed, described "ROU-O-" and
// the time as hhmm, running Monday to Friday from today for a year, processed up to two weeks
// ahead, without location, vehicle, driver or escort. `now` is taken once.
QVariantMap newRouteValues(int company, const QDateTime &now);

inline const QString kNoStandardLocation = QStringLiteral("Opslaan niet toegestaan, selecteer een standaard locatie");

// The store check of a route: refused without a standard location; otherwise completes the row
// (the processing date never after the end date, the location-time kind 0 for a route from the
// location, the synonym taken from the description when empty).
std::optional<QString> checkRoute(QVariantMap &row);

// ---- calculated fields of the route list --------------------------------------------------------

// "!" processing overdue; the days until the processing date when it falls within a week and
// the contract runs beyond that week; otherwise empty.
QString fakeStatus(const QVariantMap &route, const QDate &today);
// The number of weekdays the route runs, as text.
QString fakeNorm(const QVariantMap &route);
// "!" for a changed route, else " ".
QString fakeWijziging(const QVariantMap &route);
// A weekday the route runs on whose driver start is not before the driver end.
bool driverTimesAlert(const QVariantMap &route);

// The colour of the status column, a later rule painting over an earlier one.
enum class StatusColour { Inactive, Active, Overdue, DueSoon, Expired };
StatusColour statusColour(const QVariantMap &route, const QDate &today);

// ---- the texts of the route's codes -----------------------------------------------------------

// Items of "Vertrek van de chauffeur voor aanvang van de route" (roo_stalling), of
// "Verplaatsing van de chauffeur na uitvoeren van de route" (roo_ntr_einde) and of "Soort
// centrale verwerking" (roo_pla_alarm_soort), in code order.
const QStringList &startPlaceItems();
const QStringList &endPlaceItems();
const QStringList &alarmKindItems();
// The alarm minutes offered: 5, 10, 15, 30, 60, 90, 120, 180.
const QList<int> &alarmMinuteItems();
// The text of a code among items; "Niet bekend" for a code outside them.
QString codeText(const QStringList &items, int code);
// The day-deviation list's departure text (its own wording), empty outside the codes.
QString deviationStartText(int code);
QString deviationEndText(int code);

// ---- filters of the route list ------------------------------------------------------------------

// One condition on the route list with its bound values; empty for none.
struct RouteFilter {
    QString condition;   // begins with " and "
    QVariantMap binds;
    bool isEmpty() const { return condition.isEmpty(); }
};

// The vehicle, driver or escort as the route's preferred one or as its one of any weekday.
RouteFilter vehicleFilter(int wagId);
RouteFilter driverFilter(int chfId);
RouteFilter escortFilter(int chfId);
// Routes whose description holds the text anywhere (quotes removed; wildcards keep their meaning).
RouteFilter nameFilter(const QString &text);
// Routes whose standard location is this one.
RouteFilter locationFilter(int schId);
// Routes that run on the weekday.
RouteFilter weekdayFilter(int day);
// One route (the day view's route).
RouteFilter singleRouteFilter(int rooId);

// The radio group "Filter routes": "Alle routes", "Actieve routes", "Niet actieve routes",
// "Naar locatie", "Vanuit locatie".
const QStringList &routeKindItems();
// The whole condition of the route list beyond its company: the filter, the radio group's
// condition and, when given, the sub-central of the route's vehicle.
RouteFilter listCondition(const RouteFilter &filter, int kindItem, std::optional<int> subcentral);

} // namespace baseroutes
