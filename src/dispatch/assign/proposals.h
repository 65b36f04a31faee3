#pragma once

// Vehicle and driver proposals for a ride by road distance. The distances of all candidates
// are asked at once: what the distance cache holds is read in one query, and only the pairs
// it lacks go to the road-distance service (and into the cache).

#include <intake/services.h>

#include <QDate>
#include <QHash>
#include <QVariantList>
#include <QList>
#include <QString>

#include <functional>

namespace platform { class Db; }

namespace dispatch {

// One address of a distance question, as the road-distance service takes it (street, number,
// the first four characters of the postcode, city) with the postcode that keys the cache.
struct RoadAddress {
    QString text;
    QString postcode;
};
struct RoadQuestion {
    RoadAddress from, to;
};
// Answers every question in order; a leg of 0 km is "no distance".
using RoadDistances = std::function<QList<intake::RoadLeg>(const QList<RoadQuestion> &)>;

// The program's road distances for the company: one cache query for the whole list, the
// service (the geo services' OpvragenAfstand) for the rest, each answer kept in the cache.
// `ask` replaces the service (tests, benchmarks).
RoadDistances cachedRoadDistances(platform::Db &db, int company,
                                  std::function<intake::RoadLeg(const QString &from, const QString &to)> ask = {});

// The address text of the road-distance service.
QString roadAddressText(const QString &street, const QString &number, const QString &postcode, const QString &city);

// The word of a vehicle's state in the proposal lists.
QString vehicleStateWord(const QString &lsnActie);

struct VehicleProposal {
    int wag_kavri = 0;
    int wag_id = 0;
    double km = 0;
    int minutes = 0;
    QString status;
    QString driver;
    int points = 0;
};

// "Wagenpositie / ritopdracht": the company's vehicles in service (with at least `walkers`
// seats, a wheelchair place when asked, of the workstation's sub-central when it is one)
// whose last ride has a destination street, by road distance from the ride's pickup to that
// destination, nearest first (equal distances by vehicle number). Vehicles without a
// distance are left out.
struct ProposalQuery {
    int company = 0;
    int ride = 0;
    int walkers = 0;
    bool wheelchair = false;
    int subCentral = 0;           // 0: every vehicle
    bool availableOnly = false;   // the points proposal: only vehicles free (B or L)
};
QList<VehicleProposal> proposeVehicles(platform::Db &db, const ProposalQuery &query, const RoadDistances &distances);
// "Voorstel toewijzing op puntensaldo": the free vehicles in the order of their drivers'
// points balance, lowest first, with their distances.
QList<VehicleProposal> proposeByPoints(platform::Db &db, const ProposalQuery &query, const RoadDistances &distances);

// "Wagenstalling / ophaaladres": the company's active vehicles with a depot, by road distance
// between the depot and the ride's pickup (toPickup) or its destination, with the cost of the
// distance; the nearest first.
struct DepotProposal {
    int wag_kavri = 0;
    int wag_id = 0;
    double km = 0;
    int minutes = 0;
    QString city;
    double cost = 0;
    int walkers = 0, wheelchairs = 0;
};
QList<DepotProposal> proposeDepots(platform::Db &db, const ProposalQuery &query, bool toPickup,
                                   const RoadDistances &distances);
// The passengers of a ride or (route above 0) of the route's rides other than its head ride.
struct Passengers {
    int walkers = 0;
    bool wheelchair = false;
};
Passengers passengersOf(platform::Db &db, int company, int ride, int route);
// The depot commands' write: the chosen vehicle planned on the waiting ride or route (the app
// form leaves the outside synchroniser's mark alone and clears the planned driver); transaction
// 201 for a single ride. False when nothing waiting was changed.
bool planDepotVehicle(platform::Db &db, int company, int user, int ride, int route, int kavri, int wagId, bool app);

// The company's active vehicle in service nearest to a position by its last GPS position
// (as the crow flies); 0 when the position is not above 0 or no vehicle has a position.
int nearestVehicleByGps(platform::Db &db, int company, double latitude, double longitude);

// "Locatie en afstand chauffeur": the company's active drivers with a home street (of the
// sub-central when one is given), by road distance from `from` to their home, nearest first.
struct DriverProposal {
    int chf_kavri = 0;
    int chf_id = 0;
    double km = 0;
    int minutes = 0;
    QString home;
    QString name;
    QString phone;
};
QList<DriverProposal> proposeDrivers(platform::Db &db, int company, int subCentral, const RoadAddress &from,
                                     const RoadDistances &distances);
// The driver's planned rides of the day (waiting, assigned or on board, single rides and head
// rides of ordinary rides), by moment; each row in the order of the day list's columns.
QList<QVariantList> driverDayRides(platform::Db &db, int company, int driverNumber, const QDate &day);
inline const QStringList kDayListColumns = {"S", "V", "F", "W", "L", "R", "Datum", "Tijd", "Opmerking", "Ophaaladres", "Hnr.",
                                            "HT", "Stad", "Stad", "Bestemming", "Hnr.", "HT", "Naam reiziger", "Planning"};
// The driver's absence of the day: 0 none, 2 an interruption, 1 a holiday, 3 sick; sick goes
// before a holiday, a holiday before an interruption.
int driverAbsence(platform::Db &db, int driverId, const QDate &day);

// "Overnemen chauffeur op planbord" writes with planDriverOnRide (the ride operations).

} // namespace dispatch
