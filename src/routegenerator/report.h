#pragma once

// The workbook "Verdelingsrapport" of a distribution run: per route its vehicle, its movements
// and the driving advice stop by stop, and beside it the vehicles and persons without a route.

#include <routeengine/services.h>

#include <platform/xlsx.h>

namespace routegenerator {

platform::XlsxTable distributionReport(const routeengine::DistributionResult &result);

} // namespace routegenerator
