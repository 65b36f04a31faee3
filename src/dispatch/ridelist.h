#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace platform { class Dialect; }

namespace dispatch {

// A condition added to a list's WHERE clause with the values it binds. A stored condition
// (a saved ride filter, a sub-central's filter) is text an administrator wrote and checked
// when it was saved; conditions built here carry every typed value as a bound parameter.
struct SqlCondition {
    QString text;
    QVariantMap binds;
    bool isEmpty() const { return text.trimmed().isEmpty(); }
};

// The periods of the "Periode" menu, in the order of the workstation setting StandaardPeriode.
enum class Period { Hours24 = 0, Hours48, Days7, Days14, Month, All, SpecificDate };

// What the dispatch screen steers its ride list with.
struct RideListState {
    int view = 0;                                             // myAgendaKnop, 0..4
    QString orderBy = QStringLiteral("pla_spoed desc, pla_datumtijd");   // myOrderby
    QString filter;                                           // myFilter: its first letter is used
    SqlCondition filterFromTable;                             // myFilterFromTable
    SqlCondition ownSubcentrale;                              // this workstation's sub-central: always applied
    SqlCondition chosenSubcentrale;                           // the sub-central of "Filter op subcentrale"
    int chosenSubcentraleNummer = 0;                          // myFilterSubcentraleNummer
    QString kind;                                             // mySV: its first letter is used
    Period period = Period::Hours24;
    QDate specificDate;                                       // for Period::SpecificDate
    int rows = 100;                                           // N, 100..999
    int company = 0;
    bool onlyActiveCompany = true;                            // std_actiefBedrijf; off: every company
    // The fields the grid shows. The list then reads those, and the few its colours, icons,
    // calculated fields and commands over every listed ride need; empty: every ride column.
    QStringList shownFields;
};

// The built statement of a list.
struct BuiltQuery {
    QString sql;
    QVariantMap binds;
    QString where;       // the condition after WHERE
    QString filterPart;  // masterxStatus: the filter, kind and sub-central parts joined
    // For a refresh of rows already held (empty for a list without change stamps): the key and
    // the change stamps of every row of the list, in its order (same condition, order and
    // limit, same binds); and the whole rows of chosen keys, "%KEYS%" standing for the list of
    // their placeholders.
    QString keysSql;
    QString rowsSql;
};

// Why a stored condition cannot be placed in a list's WHERE clause: only the ride list's
// columns compared with fixed values (comparisons, IN lists, LIKE, IS NULL, BETWEEN, AND, OR,
// NOT) are accepted, never a function, a subquery, a parameter or a second statement. Nothing
// when it is sound. Checked when a condition is saved and again before a list uses it.
// `parameters` are the placeholders (":name") the program binds for a condition it made itself.
std::optional<QString> conditionShapeRefusal(const QString &condition, const QStringList &parameters = {});

// The window caption, sort caption and menu caption of each view.
QString viewCaption(int view);
QString viewSortCaption(int view);
// The title of the arrival/departure column: the vehicle's arrival at the pickup while on its
// way there, its arrival at the destination with the customer on board, either elsewhere.
QString etaColumnTitle(int view);
QString viewDefaultOrder(int view);
// The status condition of a view (the start of the WHERE clause).
QString viewCondition(int view);

// The columns the ride list selects, in their order; `available` holds the ride table's
// columns, so a column this database does not have is left out rather than failing the list.
QStringList rideListColumns(const QStringList &available);

// A sort text is a comma list of known columns, each optionally "desc"; anything else is
// refused (false), so a sort never carries text of its own into the statement.
bool isValidOrder(const QString &orderBy, const QStringList &columns);

// The ride list's statement for the state.
BuiltQuery buildRideList(const RideListState &state, const platform::Dialect &dialect, const QStringList &planningColumns);

// One ride of the company with every column the ride list knows, as a row of the list.
BuiltQuery buildRideById(int rideId, int company, const QStringList &planningColumns);

// The FROM part of the ride list (the ride with its colour, sub-central, vehicle and driver).
QString rideListFrom();

// The sort texts of the vehicle list's menu.
QStringList vehicleOrders();

// What steers the vehicle list.
struct VehicleListState {
    QString orderBy = QStringLiteral("wag_kavri");   // myOrderbyWagens
    int chosenSubcentraleNummer = 0;                 // "Filter op subcentrale"
    bool workstationIsSubcentrale = false;           // isSubCentrale
    int workstationSubcentrale = 0;                  // isSubCentraleNummer
    QList<int> groups;                               // xwagensoorten: the chosen vehicle groups; empty: all
    int company = 0;
    bool onlyActiveCompany = true;                   // std_actiefBedrijf; off: every company
};

// The open trip sheets with their vehicle, driver and current ride.
BuiltQuery buildVehicleList(const VehicleListState &state);

// The at most 20 waiting rides planned for a vehicle, urgent ones first.
BuiltQuery buildPlannedRides(int wagId, int company, const platform::Dialect &dialect);

} // namespace dispatch
