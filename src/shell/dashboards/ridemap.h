#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace platform {
class Db;
}

namespace shell {

// One ride on the map of the current ride requests, with both ends and their positions.
struct MapRide {
    int pla_id = 0;
    int volgnummer = 0;       // the ride's number on this map, counted from 1
    QString rei_naam;
    int rei_rolstoel = 0;
    QString rei_ophstraat, rei_ophhuisnummer, rei_ophpostcode, rei_ophstad, rei_ophland;
    QString rei_beststraat, rei_besthuisnummer, rei_bestpostcode, rei_beststad, rei_bestland;
    std::optional<std::pair<double, double>> oph, best;   // latitude, longitude
};

// The default set: at most 20 waiting single rides of the company that are not a follow-on
// leg of a route, from 24 hours before to 24 hours after the database's clock, earliest first.
// Street and city come without single quotes.
QList<MapRide> currentRideRequests(platform::Db &db, int company);
// The company's rides of a list (the dispatch screen's), in the list's order, however many.
QList<MapRide> listedRideRequests(platform::Db &db, int company, const QList<int> &rideIds);

// The address text that the geocoder is given: street, number, postcode and city, single blanks.
QString mapAddressText(const QString &street, const QString &number, const QString &postcode, const QString &city);

// Geocodes both ends of every ride, one ride at a time; `progress` hears the rides done.
using Geocoder = std::function<std::optional<std::pair<double, double>>(const QString &address)>;
void geocodeRides(QList<MapRide> &rides, const Geocoder &geocode, const std::function<void(int done)> &progress = {});

// The value of the positions map (the window Mapkaart): each ride numbered on both ends, the
// single-ride markers, the view on the first ride's pick-up.
QVariant rideMapValue(const QList<MapRide> &rides);

} // namespace shell
