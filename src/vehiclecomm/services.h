#pragma once

#include <platform/schema.h>

namespace vehiclecomm {

// The tables of vehicle communication and the partner centrals: the sub-centrals.
platform::SchemaComponent schema();

} // namespace vehiclecomm
