#pragma once

namespace app {

// Fills the shell's command registry and owner services from every part of the program,
// afresh (earlier entries go). The program calls it once before the main window is built.
void registerProgram();

} // namespace app
