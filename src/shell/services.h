#pragma once

#include <platform/schema.h>

namespace shell {

// The tables of the application shell.
platform::SchemaComponent schema();

} // namespace shell
