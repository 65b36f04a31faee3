#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <platform/jobreport.h>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// ---- switching one route on and off -------------------------------------------------------------

inline const QString kCheckRouteCaption = QStringLiteral("Controleer route");
inline const QString kProcessingInPast = QStringLiteral("Niet mogelijk, verwerkingsdatum ligt in het verleden");
inline const QString kStartInPast = QStringLiteral("Niet mogelijk, startdatum ligt in het verleden");
inline const QString kUseRouteCaption = QStringLiteral("Controle gebruik route");
inline const QString kSwitchOnQuestion = QStringLiteral("Wenst u de route in te schakelen, alle ritten worden hersteld?");
inline const QString kRouteStatusCaption = QStringLiteral("Route status");
inline const QString kRouteChangedElsewhere =
    QStringLiteral("De route is intussen door een andere werkplek gewijzigd; ververs de lijst en probeer het opnieuw.");

// The refusal of switching the route on today: its processing date or its start date passed.
std::optional<QString> switchOnRefusal(const QVariantMap &route, const QDate &today);

// Switches an inactive route on: its rides of its period are written (PROC_ROUTENORMERING),
// it becomes active and unchanged (an end date before its start becomes today), the saved
// changes of its rides are put back, and log code 603 "Methode: " with the week rule is
// written. One transaction; refused when the route was switched on meanwhile.
std::optional<QString> switchRouteOn(platform::Db &db, int company, int rooId, const QDate &today = QDate::currentDate());

// How a route is switched off: at once (method 0) or from a date (method 1), with or without
// keeping the drivers planned on its rides.
struct SwitchOff {
    int method = 0;
    QDate date;
    bool keepPlanning = true;
};
QString switchOffQuestion(const SwitchOff &how);
// Switches an active route off: the changes of its rides are saved (and dropped again when the
// planning is not kept), log code 604 is written, the route becomes inactive and changed with
// start and processing date on the chosen date (today for method 0), and its rides from that
// date on are removed. One transaction.
void switchRouteOff(platform::Db &db, int company, int rooId, const SwitchOff &how,
                    const QDate &today = QDate::currentDate());

// ---- the batch dialogs --------------------------------------------------------------------------

// Per route handled: its id; the loops run one transaction per route and stop at an error,
// leaving the routes handled so far handled.
using RouteProgress = std::function<void(int rooId)>;

// "Routes inschakelen": each route gets the period, its rides, becomes active and unchanged,
// and gets its saved changes back.
void activateRoutes(platform::Db &db, int company, const QList<int> &routes, const QDate &from, const QDate &until,
                    const RouteProgress &progress = {});

// "Routes uitschakelen": the changes of every listed route's rides are saved, marked or not;
// each marked route (dropping its saved changes when the planning is not kept) is logged 604
// "BULK", made inactive and loses its rides.
void deactivateRoutes(platform::Db &db, int company, const QList<int> &listed, const QSet<int> &marked, bool keepPlanning,
                      const RouteProgress &progress = {});

// The lists of "Routes doorzetten": 0 inactive routes, 1 active routes, 2 changed active routes.
// "Routes doorzetten": each route is rewritten for the period from `start` to the earlier of
// `until` and its end date: its changes saved first (lists 1 and 2), its rides removed and
// written again, made active and unchanged, and its saved changes put back. The processing date
// is capped by the end date as it is in the database at that moment.
void continueRoutes(platform::Db &db, int company, const QList<int> &routes, int list, const QDate &start,
                    const QDate &until, const RouteProgress &progress = {});

// ---- the scheduled processing ----------------------------------------------------------------------

// The rides of the company's switched-on routes kept written up to the horizon: each route whose
// processing time (roo_taakplanner_tijd) has come and whose processing date lies before the last
// day of the horizon (today and the `horizonDays` - 1 days after it, never past its end date)
// gets the rides of the days after its processing date, from today on, in the weeks of its week
// rule (roo_taakplanner); its processing date moves to that last day and its processing time to
// the same time on the first day after `now`. The saved changes of its rides are put back. One
// transaction per route, which holds the route, so runs side by side move it once; `made` counts
// the rides written, `skipped` the routes another run moved meanwhile.
platform::JobReport continueDueRoutes(platform::Db &db, int company, const QDateTime &now, int horizonDays,
                                      const platform::JobProgress &progress = {});

} // namespace baseroutes
