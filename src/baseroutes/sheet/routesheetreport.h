#pragma once

#include "routesheet.h"

#include <platform/report/layout.h>

class QWidget;

namespace baseroutes {

// "Overzicht route": the route sheet of one weekday, its head filled in, its travellers read by
// the dataset "ADOMede" (parameters c, r and locatie).
platform::report::Layout routeSheetLayout(const RouteSheetHead &head, int day);

// Prints the sheet of the company's route on weekday `day`: at once on the printer when
// `direct` (the week run), else in the preview. False when it could not be made.
bool printRouteSheet(QWidget *parent, platform::Db &db, int company, int rooId, int day, bool direct);

} // namespace baseroutes
