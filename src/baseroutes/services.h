#pragma once

#include <platform/schema.h>

namespace baseroutes {

// The tables of the base routes of group transport: the routes and their locations.
platform::SchemaComponent schema();

} // namespace baseroutes
