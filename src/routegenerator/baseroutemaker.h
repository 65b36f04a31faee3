#pragma once

// A generated route written as an inactive base route of group transport: the route, one
// traveller row per element and one norm row per element and chosen weekday.

#include <platform/db.h>

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace routegenerator {

struct BaseRouteRequest {
    int route = 0;                 // route number within the batch
    QString name;                  // roo_omschrijving
    QString synonym;               // roo_synoniem
    int location = 0;              // the standard location (sch_id)
    QDateTime time;                // the time of every chosen day
    std::array<bool, 7> days{};    // Monday .. Sunday
    int richting = 0;              // 0 towards the location, 1 from it
    bool takeVehicle = false;      // "Wagen overnemen"
    int soortLocTijd = 0;          // 0 "Op locatie aanwezig zijn", 1 "Vroegste tijd op locatie"
};

inline const QString kNameOrLocation = QStringLiteral("Voer geldige routenaam of standaardlocatie in");
inline const QString kNotAllLinked = QStringLiteral("Niet alle reizigers zijn gekoppeld aan debiteur");
inline const QString kRouteCreated = QStringLiteral("Route werd aangemaakt in groepsvervoer");

struct BaseRouteOutcome {
    int rooId = 0;
    std::optional<QString> refusal; // nothing was written
};

// The proposed name of a new base route: prefix, "-O-" (towards) or "-M-" (from), batch, "-" and
// the vehicle's fleet number (0 for a virtual vehicle).
QString proposedRouteName(const QString &prefix, int richting, int batch, int fleetNumber);

// Writes the route through the base routes' services, in one transaction: everything or nothing.
BaseRouteOutcome createBaseRoute(platform::Db &db, int company, int batch, const BaseRouteRequest &request,
                                 const QDateTime &now = QDateTime::currentDateTime());

} // namespace routegenerator
