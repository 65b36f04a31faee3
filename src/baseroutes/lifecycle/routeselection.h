#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// The candidate lists of the dialogs that act on many routes at once. A route belongs to the
// company through its own company and its location's client; a search key matches anywhere in
// the description (quotes removed, case as the shared database compared it).
enum class RouteList {
    Activate,          // inactive routes whose end date has not passed
    Deactivate,        // active routes
    ContinueInactive,  // inactive routes with days left to process
    ContinueActive,    // active routes with days left whose processing date falls within 21 days
    ContinueChanged,   // the same, limited to changed routes
    Norming,           // routes not blocked for norming whose end date lies ahead
    ReplaceVehicle,    // running routes whose preferred vehicle is `subject`
    ReplaceDriver,     // running routes whose preferred driver is `subject`
    ReplaceEscort,     // every running route
};

struct ListedRoute {
    int roo_id = 0;
    QString roo_omschrijving;
    int mark = 0;   // the row's selection mark (1 marked), not the route's active flag
    QDateTime roo_start, roo_einde, roo_verwerkingsdatum;
};

struct RouteSearch {
    QString key;
    std::optional<int> subcentral;   // only routes whose vehicle belongs to it
    int subject = 0;                 // the vehicle or person to replace
    QDateTime now = QDateTime::currentDateTime();
};

// The list, by description; every row starts with the list's initial mark (marked for the
// deactivation list, unmarked for the others).
QList<ListedRoute> searchRoutes(platform::Db &db, int company, RouteList list, const RouteSearch &search);

} // namespace baseroutes
