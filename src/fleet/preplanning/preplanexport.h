#pragma once

// "EXPORT PLANNING": a month of the pre-planning with wages and revenue, one line per block that
// has a driver and a vehicle of the company, as a semicolon-separated file in the Windows code
// page: texts in double quotes, whole numbers as they are, decimals with two places and a
// decimal comma, date-times as yyyy-mm-dd hh:nn. The first line holds the column names.
#include <platform/exportfile.h>

namespace platform { class Db; }

namespace fleet::preplan {

platform::ExportFile planningExport(platform::Db &db, int company, int year, int month);

} // namespace fleet::preplan
