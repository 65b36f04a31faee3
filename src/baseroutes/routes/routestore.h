#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// Transaction-log codes of the base routes.
inline constexpr int kLogRouteSaved = 601;
inline constexpr int kLogDayNormed = 602;
inline constexpr int kLogRouteOn = 603;
inline constexpr int kLogRouteOff = 604;

// The company's route, every column; nothing when there is no such route of the company.
std::optional<QVariantMap> readRoute(platform::Db &db, int company, int rooId);

// What storing a route gave: its key, or the refusal of the store check (nothing written).
struct RouteSave {
    int rooId = 0;
    std::optional<QString> refusal;
    bool gone = false;   // the route to update is no longer there
};

// Stores a route of the company: a new one when `rooId` is 0. The store check runs first
// (checkRoute); every store marks the route changed (roo_wijziging 1), writes log code 601
// with the description, and gives a route without locations the row of its standard
// location. One transaction.
RouteSave saveRoute(platform::Db &db, int company, QVariantMap row, int rooId = 0);

// Marks the route changed after a change of its travellers or days, with log code 601.
void markRouteChanged(platform::Db &db, int company, int rooId);

// Blocks (or frees) the route against norming.
void setRouteBlocked(platform::Db &db, int company, int rooId, bool blocked);

inline const QString kRouteActiveNoDelete = QStringLiteral("Een actieve route kan niet worden verwijderd");
// Deletes an inactive route with its day settings, saved deviations, norm rows, locations and
// travellers, and its waiting rides that were not processed yet (with their route membership);
// processed rides and rides in any other state stay. One transaction; the refusal when the
// route is active (another workstation may have switched it on).
std::optional<QString> deleteRoute(platform::Db &db, int company, int rooId);

// ---- the locations of a route -----------------------------------------------------------------

struct RouteLocation {
    int lpr_id = 0;
    int lpr_sch_id = 0;
    QString sch_naam, sch_adres, sch_huisnummer, sch_postcode, sch_stad;
};
// The route's locations, by name.
QList<RouteLocation> routeLocations(platform::Db &db, int company, int rooId);

inline const QString kSaveRouteFirst = QStringLiteral("Sla eerst de basisinformatie op voor u locaties invoert of aanpast");
inline const QString kChooseLocation = QStringLiteral("Selecteer een locatie en probeer opnieuw");
inline const QString kDeleteLocationQuestion = QStringLiteral("Wenst u deze locatie te verwijderen uit de route?");
// Stores a location row of the route (a new one when `lprId` is 0); refused without a location.
std::optional<QString> saveRouteLocation(platform::Db &db, int company, int rooId, int lprId, int schId);
void deleteRouteLocation(platform::Db &db, int company, int rooId, int lprId);

// ---- the route's holidays and its active scheduled task -----------------------------------------

struct Holiday {
    int vak_id = 0;
    QString vak_omschrijving;
    QDateTime vak_start, vak_einde;
    int vak_actief = 0;
};
// The holidays of a location, newest start first.
QList<Holiday> locationHolidays(platform::Db &db, int company, int schId);

// Whether the route has an active scheduled task (kind 3).
bool hasActiveTask(platform::Db &db, int company, int rooId);

// The active routes that start or end at this route ("Andere route"): id and description.
QList<std::pair<int, QString>> linkedRoutes(platform::Db &db, int company, int rooId);

} // namespace baseroutes
