#pragma once

#include <platform/prompts.h>

namespace platform {

// Makes the real dialogs (message boxes, task dialogs, input and file dialogs) the program's
// prompt service. The program's entry and the test runner call it once.
void installDialogPrompts();

} // namespace platform
