#pragma once

// What other parts of the program use of the base routes of group transport. Base routes are
// rows of `roosters` with their travellers (`vervoer`), day deviations (`roosterparameters`),
// norms (`normering`), locations (`locatiesperrooster`) and saved ride changes
// (`routeafwijkingen`). Writers go through these functions, so every write marks the route
// changed and logs as the routes screen does, and changes are announced on events().

#include "dayoccupation.h"              // the base routes of a day with their vehicles (occupation report)
#include "events.h"                     // routesChanged / ridesChanged
#include "lifecycle/activation.h"       // switching routes on and off, batch activation and continuation
#include "lifecycle/procedures.h"       // PROC_ROUTENORMERING and the other procedures of base routes
#include "lifecycle/routeselection.h"   // the candidate lists of the batch dialogs
#include "norming/daynorming.h"         // norming a route day or week through the route engine
#include "norming/economics.h"          // revenue, cost and coverage of a route day
#include "norming/normgeo.h"            // the geo services the norming asks
#include "places/placerules.h"          // locations, clients, holidays, residences; the postcode look-up
#include "replace/replacement.h"        // replacing a vehicle, driver or escort on routes
#include "routes/routeinfo.h"           // a route with its vehicle and driver; the route of a trip sheet
#include "routes/routerules.h"          // new-route defaults, store checks, list fields and filters
#include "routes/routestore.h"          // reading, storing and deleting routes and their locations
#include "routes/travellers.h"          // the travellers of a route: list, add, remove, writers
#include "sending/planningmail.h"       // the plannings mailed to drivers and escorts
#include "settings/dayprefs.h"          // the day deviations of a route
#include "travellers/placing.h"         // placing many searched travellers in one route
#include "travellers/planning.h"        // planning travellers into routes: lists, new rows, weekday choices
#include "travellers/removal.h"         // a traveller taken out of every base route
#include "weekdays.h"                   // weekday codes, names and column names

#include <platform/schema.h>

namespace shell {
class CommandRegistry;
struct OwnerServices;
}

namespace baseroutes {

// The tables of the base routes: the routes, their locations and their principals.
platform::SchemaComponent schema();
// The tables beside a route: its travellers, day deviations, norms, locations and saved ride
// changes, and the holidays and residences the routes refer to.
platform::SchemaComponent routeTablesSchema();
// The kinds of residences and day-care places, their deviating times and their travellers.
platform::SchemaComponent placesSchema();
// The fixed transport movements of the travellers (vervoerperreiziger).
platform::SchemaComponent movementsSchema();

// The base routes' commands of the main window and the windows other parts open:
//   "PaarsInfo" (value: a base route's roo_id, as a trip sheet names it): the overview of the route.
void registerCommands(shell::CommandRegistry &registry);

} // namespace baseroutes
