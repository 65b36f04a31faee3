#pragma once

// The generator's printed reports: the batch's vehicles and the production and cost report.

#include "production.h"

#include <platform/report/layout.h>

namespace routegenerator {

// "Overzicht beschikbare wagens": the batch's vehicles with a position, by alias.
platform::report::Layout vehiclesLayout(int company, int batch, const QString &title);

// The production report of a batch (or of one route of it, `route` >= 0): the elements by
// vehicle and route with their figures, each route's cost, and the batch's totals.
struct ProductionReportRequest {
    int company = 0;
    int batch = 0;
    int route = -1;
    QString title;
    Production production;
};
platform::report::Layout productionLayout(const ProductionReportRequest &request);

} // namespace routegenerator
