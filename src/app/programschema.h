#pragma once

#include <platform/schema.h>

namespace app {

// The tables of every part of the program, in the order they are installed.
QList<platform::SchemaComponent> programSchema();

} // namespace app
