#pragma once

#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/settings/workstationsettings.h>

#include <platform/schema.h>

#include <functional>

namespace shell {

// What a start may be given besides the folder and the command line.
struct StartHooks {
    // Runs right after the main window exists, before the settings are loaded and the
    // database connected (tests put their dialogs' stand-ins here).
    std::function<void(THoofdscherm &)> prepareMainWindow;
    // The administration chooser of the list file; empty: the dialog.
    std::function<QString(const QList<Administration> &)> chooseAdministration;
};

// The start sequence up to the message loop: the main window, the data module (with the
// tables of every subsystem), the settings form (which loads the settings and connects),
// the database check window and the emergency stop, in this order; then the main window
// is shown.
void startProgram(const StartOptions &options, const QList<platform::SchemaComponent> &components,
                  const StartHooks &hooks = {});

// Frees what the start made, last made first.
void endProgram();

} // namespace shell
