#pragma once

// The import screens read their workbooks with the platform's reader.
#include <platform/workbook.h>

namespace rideadmin {
using platform::readWorkbook;
using platform::Workbook;
using platform::Worksheet;
} // namespace rideadmin
