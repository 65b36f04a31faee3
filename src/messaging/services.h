#pragma once

#include <platform/schema.h>

namespace messaging {

// The tables of e-mail messaging: the companies' standard e-mail templates.
platform::SchemaComponent schema();

} // namespace messaging
