#pragma once

#include <platform/schema.h>

namespace shell {

// The tables of the application shell.
platform::SchemaComponent schema();

// Registers the shell's database procedures (PortaalInloggenComputer) by name; schema() does it too.
void registerProcedures();

} // namespace shell
