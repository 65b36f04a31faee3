#pragma once

#include "dayoccupation.h"   // the base routes of a day with their vehicles (occupation report)

#include <platform/schema.h>

namespace baseroutes {

// The tables of the base routes of group transport: the routes and their locations.
platform::SchemaComponent schema();

} // namespace baseroutes
