#pragma once

#include <platform/planner/plannermodel.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// Whether a route with this week rule (roo_taakplanner: 0 even weeks, 1 odd weeks, 2 every
// week) runs in the ISO week of `day`.
bool runsInWeek(int rooTaakplanner, const QDate &day);

// What the day view shows of the routes.
struct DayViewFilter {
    bool onlyActive = false;             // "Enkel actieve routes"
    bool notRunning = false;             // "Niet actieve routes": the routes that do not run that weekday
    std::optional<int> subcentral;       // "Filter op subcentrale"
    QList<int> vehicles;                 // "Filter op wagen": vehicle numbers; empty: all
    bool simulation = false;             // every route under its own vehicle, no weekday deviations
};

// One route of the day, as the planner draws it.
struct DayRoute {
    int roo_id = 0;
    QString roo_omschrijving;
    int roo_actief = 0;
    QDateTime roo_einde;
    int wag_id = 0;          // the day's vehicle (the deviation's, else the route's own)
    int wag_kavri = 0;
    int alarm = 0;           // the day's automatic action
    QDateTime FakeAanvang, FakeEinde;   // the driver's start and end on the day
    QString sch_naam, chf_zoeknaam;
    int roo_wagen = 0, roo_chauffeur = 0, roo_tarief_bedrijf = 0;   // the route's own vehicle, driver and tariff
    QString notes() const { return sch_naam + QLatin1Char('\n') + chf_zoeknaam; }
};

// The company's routes on `day` that have not ended before it and run in its week, by the
// filter; by direction, vehicle and arrival time (by vehicle and driver start in the simulation).
QList<DayRoute> dayRoutes(platform::Db &db, int company, const QDate &day, const DayViewFilter &filter);

// The lanes: the company's active vehicles that a route running in the day's week names, as its
// own vehicle or (outside the simulation) as the weekday's deviation; by number.
QList<platform::planner::Resource> dayVehicles(platform::Db &db, int company, const QDate &day, const DayViewFilter &filter);

// The planner item of a route on `day` shown: red when switched off, lime while its end date
// lies after the day, yellow on its last day; flashing when its end is not after its start; the
// picture of its automatic action.
platform::planner::Bar routeBar(const DayRoute &route, int resource, const QDate &day);

// The day as the day view's time line names it: "di 15 dec / 2026".
QString dayCaption(const QDate &day);

// The picture number of an automatic action kind.
int actionPicture(int alarm);

// The free time between consecutive routes of a vehicle (routes in vehicle and start order): from
// two minutes after one route's end to two minutes before the next one's start, when more than
// five whole minutes lie between; it carries the earlier route.
struct FreeTime {
    int wag_id = 0;
    QDateTime start, end;
    DayRoute before;
};
QList<FreeTime> freeTimes(const QList<DayRoute> &routes);
// The free-time item of the simulation, on layer 10, coloured by the earlier route's action.
platform::planner::Bar freeTimeBar(const FreeTime &free, int resource, qint64 id);

// The route search of the day views: routes of the company whose norm rows of the weekday
// match the typed text, by kind (0 pickup street, 1 pickup city, 2 destination street,
// 3 destination city, 4 traveller, 5 driver, 6 location).
struct FoundRoute {
    QString route;
    int wagen = 0;
    int id = 0;
};
QList<FoundRoute> searchDayRoutes(platform::Db &db, int company, int kind, const QString &key, int day);

// The norm rows of a route day as the route's stops list them, with the route's head.
struct RouteContent {
    QString roo_omschrijving;
    int roo_id = 0;
    QDateTime roo_verwerkingsdatum;
    QList<QVariantList> rows;   // Rolstoel, Voorin, Reizigers, Telefoon, Instap, Straat, Tijdstip, Nummer,
                                // Postcode, Stad, Uitstap, Tijdstip, Straat, Nummer, Postcode, Stad
};
RouteContent routeContent(platform::Db &db, int company, int rooId, int day);

} // namespace baseroutes
