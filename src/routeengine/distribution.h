#pragma once

// Distributing transport movements over vehicles: every pass seeds a route on the free vehicle
// nearest to a movement and grows it with the movements that resemble the seed, as long as the
// vehicle has room and the ordered, timed route keeps every traveller's limits. Plain data in,
// routes and a log that says why each movement went where out; the caller reads and writes the
// database.

#include "services.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace routeengine {

// One transport movement: a traveller from a pickup to a destination.
struct Movement {
    QString ID;
    QString van_adres, van_huisnummer, van_toev, van_postcode, van_stad;
    double van_lat = 0, van_long = 0;
    QString naar_adress, naar_huisnummer, naar_toev, naar_postcode, naar_stad;
    double naar_lat = 0, naar_long = 0;
    QString rolstoel;    // "1": a wheelchair
    QString begeleiding; // "1": with an escort
    QString volwassenen; // compared as text
    QString naam_reiziger;
    int instap_minuten = 0;
    double afstand = 0; // direct road km
    int reistijd = 0;   // direct road minutes
    QDateTime time = zeroTime();
    int time_type = 0; // 1: time is the arrival at the destination, 2: the departure at the pickup, 0: none
    int lopers = 0;
    int rollers = 0;

    // The time type of a stored movement kind: 0 departure, 1 arrival, other none.
    static int timeTypeOf(int kind) { return kind == 0 ? 2 : kind == 1 ? 1 : 0; }
    // Fills the direct road distance; throws DistanceError.
    void measure(DistanceProvider &distances);
};

// One vehicle with its start position and its places.
struct Vehicle {
    QString wagen_id;
    QString adres, nummer, toevoeging, postcode, stad;
    double lat = 0, lon = 0;
    int lopers = 0;        // seats for walking persons
    int rollers = 0;       // wheelchair places
    QString alias;
    int lopervsroller = 0; // seats that one wheelchair takes as well
};

struct DistributionSettings {
    bool kinderenbijvolwassenen = false; // children may ride with adults
    int maximumafstand = 10;             // km, pickup-to-pickup plus drop-off-to-drop-off
    double maxreistijd = 0;              // factor on the direct minutes; 0 = no limit
    QString maxvertrek = QStringLiteral("00:00"); // span of the pickup departures; "00:00" = none
    int maxinuit = 5;                    // cap on a stop's minutes; 0 = none
    bool controleertijd = false;         // same time and place as the seed only
    int tijdsmarge = 15;                 // minutes early or late; 0 = no window
    int maxreistijdminuten = 60;         // minutes on board; 0 = no limit
};

// The walking seats and wheelchair places a movement takes in a vehicle.
struct Load {
    int lopers = 0;
    int rollers = 0;
};
Load loadOf(const Movement &m, const Vehicle &v);

// A route under construction and, after finishRoutes, its result.
struct RouteWagen {
    Vehicle wagen;
    std::vector<Movement> vervoersbewegingen; // the first is the seed
    QString NormeringString;
    double aanrij_km = 0, afrij_km = 0, route_km = 0;
    int aanrij_minuten = 0, afrij_minuten = 0, route_minuten = 0;
    // The stops of the final order: address, straight km to the next stop, "ID in"/"ID uit" events.
    struct Stop {
        QString adres;
        double km = 0;
        double norm_km = 0;
        int norm_minuten = 0;
        QStringList events;
    };
    std::vector<Stop> stops;       // the ordered chain (straight-line km)
    std::vector<Stop> normedStops; // the normed chain (road km and minutes)
    bool ordered = false;          // the final ordering succeeded

    // The stop lines of the route, the ordered text and the norm text; throws RouteError.
    QStringList stopLines() const;
    void SetRoute(int maxinuit, DistanceProvider &distances);
    // Feasible, or the reason why not. DistanceError is not caught: the run stops on it.
    std::optional<QString> CheckRoute(const DistributionSettings &s, DistanceProvider &distances);
    // The fields of a movement's line in the norm text.
    QStringList normFields(const QString &id) const;
};

struct DistributionResult {
    std::vector<RouteWagen> routes;   // in the order they were made; number = index + 1
    std::vector<Vehicle> freeVehicles;
    std::vector<Movement> unplaced;
    QStringList log;
};

// Called once per pass and per candidate; false stops the passes.
using DistributionTick = std::function<bool()>;

// The passes, then the final ordering of every route. Throws DistanceError when a road distance
// cannot be found: nothing is then to be written.
DistributionResult distribute(std::vector<Movement> movements, std::vector<Vehicle> vehicles,
                              const DistributionSettings &settings, DistanceProvider &distances,
                              const DistributionTick &tick = {});

} // namespace routeengine
