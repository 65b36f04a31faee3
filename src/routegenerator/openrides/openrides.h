#pragma once

// Routes from the day's open rides: the waiting single rides of a period become route elements
// of the user's batch, the generator groups them, and its routes are written back into the
// planning as planning routes (route number, positions, membership, and on request the
// generator's times, its vehicle and a head ride per route).

#include "../elements.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace routegenerator {

// Which moment of a ride is its route time ("Type tijd").
enum class TypeTijd {
    Ophalen = 0,        // "Tijdstip ophalen"
    Bestemming = 1,     // "Tijdstip op bestemming"
    VluchtMin2 = 2,     // "Vluchttijd - 2 uur"
    VluchtMin3 = 3,     // "Vluchttijd - 3 uur"
};

struct OpenRideFilter {
    QDateTime from, to;                 // on pla_datumtijd, both inclusive
    std::optional<int> subcentrale;     // sub_id
    std::optional<QString> soortVervoer; // vor_id
    std::optional<QString> filter;      // pla_filter, as typed
    TypeTijd typeTijd = TypeTijd::Ophalen;
};

// One row of the candidate list.
struct OpenRide {
    int opd_actief = 0;
    int opd_id = 0;
    int opd_lopers = 0;
    int opd_rollers = 0;
    QDateTime opd_datumtijd;
    QString opd_naam_reiziger;
    QString opd_ophaaladres;
    QString opd_bestemming;
    QString opd_opmerking;
    QString pla_vlucht;
};

// The route time of a ride by the chosen kind.
QDateTime routeTime(TypeTijd kind, const QDateTime &pla_datumtijd, const QDateTime &pla_tijdstip_locatie,
                    const QDateTime &pla_vluchttijd);

// The company's waiting single rides outside any route that may be combined, in the period and
// filters, by pickup moment.
QList<OpenRide> openRides(platform::Db &db, int company, const OpenRideFilter &filter);

struct ElementsWritten {
    int ticked = 0;   // rides asked for
    int written = 0;  // elements stored
};

// Replaces the user's elements of the company by one element per ride that can be located;
// rides without traveller or pickup street, or whose pickup or destination cannot be located,
// are left out. One transaction.
ElementsWritten writeOpenRideElements(platform::Db &db, int company, int user, const QList<int> &rides, TypeTijd typeTijd,
                                      Zoekmethode method, const Geocoder &geocode);

// The options of the write-back: "Materiaalritten aanmaken", "Voorstel wagen overnemen",
// "Agenda tijden overnemen", "Losse geplande ritten overnemen".
struct WriteBackOptions {
    bool matRitten = false;
    bool voorstel = false;
    bool agendaTijden = false;
    bool losseRitten = false;
};

struct WriteBackResult {
    std::optional<QString> refusal; // nothing was written
    int routes = 0;
    int rides = 0;
    int heads = 0;
};

// Writes the generator's routes of the user's batch into the planning, each under a new route
// number from the counter. Every ride must still wait outside any route; when one was planned
// meanwhile, nothing is written and the refusal names it. One transaction.
WriteBackResult writeRoutesBack(platform::Db &db, int company, int user, const WriteBackOptions &options);

inline const QString kNoRidesToImport = QStringLiteral("Er zijn geen ritten om te importeren");
inline const QString kWriteBackQuestion = QStringLiteral("Wenst u de resultaten terug te plaatsen in de centrale agenda?");

} // namespace routegenerator
