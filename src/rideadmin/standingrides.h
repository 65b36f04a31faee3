#pragma once

// The standing rides: template rides (kind "#", waiting) with their weekday schedule, the
// list the office keeps them in, its searches and its colour rules.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class QSqlQuery;
namespace platform { class Db; }

namespace rideadmin {

// One column of a ride list: the field, its title, and whether the grid shows it (the others
// feed the colour rules and the information panel).
struct ListColumn {
    const char *field;
    const char *title;
    bool shown = true;
};
using ListColumns = QList<ListColumn>;
int columnIndex(const ListColumns &columns, const QString &field);

const ListColumns &standingRideColumns();

// Runs "select <the list's fields>" + fromWhere and gives the rows in the list's column order.
// A ride column that the ride table lacks comes back empty, so a list never fails on a column
// another installation does not carry.
QList<QVariantList> readList(platform::Db &db, const ListColumns &columns, const QString &fromWhere,
                             const QVariantMap &binds);

// The company's colours of the ride lists: a ride with a remark, and an address outside the
// company's own city area (con_stadsgebied), by their constanten column names.
QVariantMap listColours(platform::Db &db, int company);

// The searches of the list, in the order of the search choice.
enum class StandingSearch {
    PickupStreet, PickupCity, DestinationStreet, DestinationCity, Traveller, Remark, DebtorName,
    Inactive, Active, Payer, NoFilter
};
const QStringList &standingSearchCaptions();

struct StandingRideQuery {
    int company = 0;
    bool onlyActiveCompany = false;   // the workstation setting "Enkel ritten tonen voor het actieve bedrijf"
    QString orderBy;                  // a column of the list; empty for the default order
    // A search replaces the plain list; searches list only templates with a schedule.
    std::optional<StandingSearch> search;
    QString text;                     // the search text, matched anywhere in the column
    int payer = 0;                    // StandingSearch::Payer: the paying debtor's rei_id
};
// The live templates (kind "#", status W) as rows of standingRideColumns().
QList<QVariantList> readStandingRides(platform::Db &db, const StandingRideQuery &query);
// The highest ride key of the company (where a new standing ride lands).
int newestRideOfCompany(platform::Db &db, int company);

// The colour of a weekday cell: its flag (lime, yellow), overruled by an inactive schedule
// (aqua), overruled by a period that lies wholly behind today (red). A missing date counts
// as the earliest date, so a template without a schedule shows red.
enum class WeekdayBlock { Lime, Yellow, Aqua, Red };
WeekdayBlock weekdayBlock(int flag, int ntr_actief, const QDate &ntr_vanaf, const QDate &ntr_tot, const QDate &today);
QColor blockColour(WeekdayBlock block);

// A city lies outside the company's own city area (compared without regard to case); never
// when the company names no area.
bool outsideCityArea(const QString &city, const QString &con_stadsgebied);

// The icon of the kind of a schedule (ntr_type) in the list's "T" column.
int kindIcon(int ntr_type);

// "Noteerritten kunnen enkel worden verwijderd ...": only an inactive standing ride may be
// deleted, since the rides of an active one stand in the planning. Empty when allowed.
QString standingRideDeleteRefusal(platform::Db &db, int templateId);

// The schedule of a template (one noteerritten row).
struct Schedule {
    int ntr_id = 0, ntr_pla_id = 0;
    int dagen[7] = {};         // ntr_ma .. ntr_zo
    QTime tijden[7];           // the time of day of ntr_ma_tijd .. ntr_zo_tijd
    QDate ntr_vanaf, ntr_tot, ntr_laatste;   // a null date: the date box was emptied
    int ntr_actief = 0, ntr_soort = 0, ntr_type = 0, ntr_route = 0, ntr_xmltag = 0;
    QString ntr_omschrijving;
};
// The columns of a schedule in the order scheduleFrom reads them, and the schedule in the
// current row of a query that selected them from its column `first` on.
QStringList scheduleFields();
Schedule scheduleFrom(const QSqlQuery &q, int first);

// The methods of a schedule (ntr_soort) and its kinds (ntr_type).
enum ScheduleMethod { Altijd = 0, EvenWeken = 1, OnevenWeken = 2, OmDeDag = 3 };
enum ScheduleKind { Standaard = 0, RouteKop = 1, RouteOnderdeel = 2, BasisRoute = 3, Pendeldienst = 4 };

// The template's schedule, or a new one: no weekdays, 00:00, the period from today for 60
// days, last run yesterday, active unless the opener starts it inactive (the list of standing
// rides does).
Schedule readSchedule(platform::Db &db, int templateId, int company, const QDate &today, bool newActive = true);
// The refusal of the kind checks (caption "Controle route"); empty when the kind is complete.
QString scheduleKindRefusal(const Schedule &s);
// The refusal of a period with an empty date box (caption "Controle gegevens"); empty when both
// dates are given.
QString schedulePeriodRefusal(const Schedule &s);
// The questions before an active schedule is stored (caption "Controle gegevens", No the default),
// in their order: a period of more than a year, a start before today.
QStringList scheduleActivationQuestions(const Schedule &s, const QDate &today);
// What every store of a schedule holds to: a plain standing ride names no route and no
// description, and a part of a route never runs on its own.
void normaliseSchedule(Schedule &s);
// Stores the schedule after normaliseSchedule; a new one gets its key and its date of the last
// run, which a stored one keeps as it stands in the table.
void saveSchedule(platform::Db &db, Schedule &s);
// "Tijden overnemen van de maandag": Monday's time on every day, Monday's flag on Tuesday to
// Friday, the weekend off.
void copyMondayTimes(Schedule &s);
// A method chosen by a click: "Om de dag" runs on all seven days; another one leaves the days.
void chooseMethod(Schedule &s, int method);
// What the weekday-times dialog shows of a schedule.
struct ScheduleControls {
    bool weekdaysEnabled = true;      // not while the method is "Om de dag"
    bool routePanelVisible = false;   // the head of a part of a route
    bool descriptionVisible = false;  // heads of routes, base routes and shuttles
    QString descriptionLabel;
    bool kindEditable = true;         // an active schedule keeps its kind and route
};
ScheduleControls scheduleControls(const Schedule &s);
// The route rides made from a schedule (waiting, assigned or under way), by time: pla_route,
// pla_datumtijd, pla_van (the ride's place in its route) and pla_id.
QList<QVariantList> scheduleRouteRides(platform::Db &db, int ntr_id);
// The company's heads of noted routes, by description, to choose a part's route from.
QList<std::pair<int, QString>> routeHeads(platform::Db &db, int company);

} // namespace rideadmin
