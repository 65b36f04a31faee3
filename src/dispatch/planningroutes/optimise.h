#pragma once

// Letting the route engine choose the stop order of a planning route: the route's rides become
// the engine's stop lines, its order and the coordinates come back to the rides.

#include "../routenorm.h"

#include <QString>

namespace platform {
class Db;
}

namespace dispatch::planningroutes {

struct OptimiseOutcome {
    bool ok = false;
    QString message; // what the pop-up says
    QString request, result; // the engine's texts, for the debug copies
};

inline const QString kOptimisedText = QStringLiteral("In- en uitstap posities van route werden geoptimaliseerd");
inline const QString kOfflineText = QStringLiteral("Optimaliseren van de route niet mogelijk: het programma werkt offline");

// Orders the route's stops with the engine and writes positions and coordinates in one
// transaction; offline, or when an address cannot be found, nothing is written and the
// outcome says why.
OptimiseOutcome optimisePlanningRoute(platform::Db &db, int company, int route, bool online, const routes::Geocoder &geocode,
                                      const QDateTime &now = QDateTime::currentDateTime());

} // namespace dispatch::planningroutes
