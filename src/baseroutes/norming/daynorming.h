#pragma once

#include "normgeo.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace platform { class Db; }

namespace baseroutes {

// How a day norming ended.
struct DayNormOutcome {
    enum Kind {
        Normed,         // the day's norms, positions, legs and figures are stored
        Blocked,        // the route is blocked for norming: nothing written
        NoTravellers,   // nobody travels that day: the day's norm rows were removed
        Refused,        // a start or end place is not filled in: nothing written (message)
        Aborted,        // a look-up the user must mend stopped it: nothing written
        NotFound,       // no such route of the company
    };
    Kind kind = NotFound;
    QString message;        // Blocked: "Normeren werd uitgeschakeld voor ..."; Refused: the place's text
    QString engineProblem;  // the engine could not time the stops: the provisional times were stored
    int travellers = 0;
    int unknownLegs = 0;    // legs the distance service could not measure (counted as 0)
};

struct NormOptions {
    QDate today = QDate::currentDate();   // the date the norm times are computed on
    QString keepFolder;                   // where the engine's request and answer are kept; empty: not kept
};

// Norms one weekday of a route: the stop table from the day's travellers, their order from the
// route engine when the route lets it decide, the norm times anchored on the day's time, the
// driver's approach and return legs, and the day's revenue, cost and coverage. Every look-up is
// made first; everything is then written in one transaction: the route's day columns, each
// traveller's day columns, the day's norm rows (replaced) and log code 602 with the day name.
DayNormOutcome normRouteDay(platform::Db &db, int company, int rooId, int day, const NormGeo &geo,
                            const NormOptions &options = {});

// The week norming: every weekday the route runs is normed, the norm rows of the others removed;
// it stops at a day that was refused or aborted. `progress` hears each weekday done.
struct WeekNormOutcome {
    QList<DayNormOutcome> days;
    bool complete = true;
};
WeekNormOutcome normRouteWeek(platform::Db &db, int company, int rooId, const NormGeo &geo, const NormOptions &options = {},
                              const std::function<void(int day)> &progress = {});

inline const QString kBlockedText = QStringLiteral("Normeren werd uitgeschakeld voor ");
QString normedText(int day);   // "Route werd genormeerd voor de maandag"

} // namespace baseroutes
