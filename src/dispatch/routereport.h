#pragma once

#include <platform/report/layout.h>

namespace dispatch::routes {

// "Optimaliseren route": the rides of a route with their norm legs, the sums, the revenue per
// km and per hour (0 when there are no km or minutes) and the number of rides. Parameters
// "Routenummer" and "c" (the company).
platform::report::Layout normReportLayout();

} // namespace dispatch::routes
