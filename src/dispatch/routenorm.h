#pragma once

// Norm times of a planning route: the route's rides become the engine's stop lines, the
// engine orders nothing (the positions decide) and computes legs and times, and the results
// are written back to the rides in one transaction.

#include <routeengine/services.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace platform {
class Db;
}

namespace dispatch::routes {

struct RouteRide {
    int pla_id = 0;
    int pla_van = 0, pla_naar = 0;
    bool materiaal = false;
    QDateTime pla_datumtijd;
    QString ophstraat, ophnummer, ophpostcode, ophstad, ophland;
    QString besstraat, bestnummer, bestpostcode, beststad, bestland;
    bool rolstoel = false;
    int lopers = 0, rollers = 0, opteltijd = 0;
};

// The rides of a route in the order of their positions (the screen's route list).
QList<RouteRide> routeRides(platform::Db &db, int company, int route);

// A position for an address; nullopt stops the norming (the geocoder told the user why).
using Geocoder = std::function<std::optional<std::pair<double, double>>(const RouteRide &ride, bool pickup)>;

struct NormOutcome {
    bool ok = false;
    QString problem;   // when not ok: what the user is told
    int unknownLegs = 0;
    int written = 0;
    QString request, result;   // the engine's stop text and its answer, as far as it came
};

// The stop lines of the engine for the rides (material rides are the head "0"); `head` gets
// the material ride's id and `reference` the time of the ride after it, when there is one.
QStringList stopLines(const QList<RouteRide> &rides, const Geocoder &geocode, const QDateTime &now, int &head,
                      QDateTime &reference, bool &stopped);

// Norms `route` so that the stop after the first is reached at the reference time (that of
// `currentRide`, or of the ride after a material head).
NormOutcome normRoute(platform::Db &db, int company, int route, int currentRide, const Geocoder &geocode,
                      const routeengine::DrivingLookup &lookup, const QDateTime &now = QDateTime::currentDateTime());

} // namespace dispatch::routes
