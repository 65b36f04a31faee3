#pragma once

#include <platform/schema.h>

namespace orders {

// The tables of articles, orders and funeral transport.
platform::SchemaComponent schema();

} // namespace orders
