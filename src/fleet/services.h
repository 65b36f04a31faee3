#pragma once

#include <platform/schema.h>

namespace fleet {

// The tables of the vehicles and their upkeep.
platform::SchemaComponent schema();

} // namespace fleet
