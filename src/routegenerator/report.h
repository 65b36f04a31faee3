#pragma once

// The workbook "Verdelingsrapport" of a distribution run: per route its vehicle, its movements
// and the driving advice stop by stop, and beside it the vehicles and persons without a route.

#include <routeengine/services.h>

#include <platform/db.h>
#include <platform/xlsx.h>

namespace routegenerator {

platform::XlsxTable distributionReport(const routeengine::DistributionResult &result);

// The batch in the Andes planning layout: per element a boarding row and an alighting row.
platform::XlsxTable andesExport(platform::Db &db, int company, int batch);

} // namespace routegenerator
