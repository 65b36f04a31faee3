#pragma once

#include <platform/schema.h>

namespace personnel {

// The tables of staff, their points and rosters.
platform::SchemaComponent schema();

} // namespace personnel
