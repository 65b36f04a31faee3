#pragma once

// The database side: the jobs that the office's database needs done without anybody at a screen,
// who runs them (the program on an embedded database, a headless service beside a shared server),
// the log of their runs and the window that shows it. It sits above the subsystems, whose
// services it calls, and below the program; nothing but the program includes it.
#include "job.h"
#include "jobrunner.h"
#include "jobsettings.h"

#include <platform/schema.h>

#include <QStringList>

namespace shell { class CommandRegistry; }

namespace databaseside {

// The tables of the database side: the log of the runs, the companies' settings, the locks.
platform::SchemaComponent schema();

// Every job, in the order a runner carries them out (joblist.cpp: one entry per job).
const QList<Job> &jobs();

// "Databasetaken" under Bestand > Systeemtaken.
void registerCommands(shell::CommandRegistry &registry);

// The program's own runner: from the connect on, every minute, the due jobs of the companies
// that leave them to the program, on a thread with a connection of its own. Once per program.
void startProgramRunner();

// The headless service with the process's application: `--once` runs every due job once and
// returns 0, or 1 when a job failed; without it the due jobs run every minute until SIGTERM or
// SIGINT (then 0), which break off the statement at work and undo its unit of work. 2 when there
// is no settings file, the .yos file given does not exist, or there is no connection. The
// connection is the one of the workstation settings file of the program folder (or the .yos file
// given); the daily log is the program folder's. A superuser login and an upgrade of the tables
// are said on the standard error and in the log.
int runService(const QStringList &arguments, const QList<platform::SchemaComponent> &schema);
// The same as the whole program: makes its own application without a display.
int serviceMain(int argc, char **argv, const QList<platform::SchemaComponent> &schema);
// For the service's process, before anything else: Qt's own messages (its warnings, the engine's
// English words kept for a developer) would bury the service's lines in the administrator's
// terminal and journal; only its critical messages still pass.
void quietQtMessages();

} // namespace databaseside
