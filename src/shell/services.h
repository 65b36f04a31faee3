#pragma once

// What the other parts of the program may use of the application shell:
// - the host (host()): the services every part calls on the main window under their own
//   names: LogTransactie, Berichtmaken, ZorvanPOPUP, KavriPlay, docking, the module guards,
//   the report calls;
// - the session (session()): the workstation settings, the connection, the logged-in user,
//   the active company with its constants, the softphone account and the hand-over values;
// - the command registry: each part registers its menu commands in it;
// - the owner services: each part fills the look-ups and dialogs the shell's forms use of it;
// - the per-company constants and their counters, the shared checks of the shell, the
//   activity logs and the report fields.
#include <shell/company/constants.h>
#include <shell/company/sharedchecks.h>
#include <shell/diagnostics/activitylog.h>
#include <shell/diagnostics/errorhandler.h>
#include <shell/host/commands.h>
#include <shell/host/host.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>
#include <shell/reports/reports.h>
#include <shell/schema.h>

#include <platform/utils/utilities.h>
