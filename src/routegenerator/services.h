#pragma once

// The route generator: route elements of a batch are imported from a workbook, distributed
// over the batch's vehicles by the route engine, reviewed, and turned into base routes.
// The working tables `routeelementenimport` and `wagenelementenimport` belong here.

#include "elements.h"     // the batch's elements and vehicles: import, distribution results, batch upkeep
#include "baseroutemaker.h" // a generated route written as an inactive base route
#include "maps.h"           // what the map windows are handed to show a route
#include "movements/analysis.h" // transport movements and the analyses of transport

#include <platform/schema.h>

namespace shell {
class CommandRegistry;
}

namespace routegenerator {

platform::SchemaComponent schema();
// The forecast-against-actual analysis of planning routes (`planninganalyser`).
platform::SchemaComponent analysisSchema();

// "actSamenstellen" (Groepsvervoer > Route generator > Samenstellen): the generator's main window.
void registerCommands(shell::CommandRegistry &registry);

} // namespace routegenerator
