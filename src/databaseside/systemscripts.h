#pragma once

// The system scripts (Bestand > Systeemtaken > Beheer > Systeemscripts) carried out on their
// schedule: SQL that a user who may maintain scripts stored, run on the office's own connection.
#include <platform/jobreport.h>

#include <QDateTime>

namespace platform { class Db; }

namespace databaseside {

// When a script that was due at `due` is due next: moved on by its interval (sys_soort) until
// it lies after `now`, so runs missed meanwhile are not made up. A script run once, or one of an
// interval this program does not know, has none.
QDateTime nextScriptRun(int sys_soort, const QDateTime &due, const QDateTime &now);

// Carries out the company's due scripts (active, inside their start and end, their next run
// reached), each in turn: a script whose last storer may not maintain scripts (any more) is
// left alone and named; a script with a statement that reaches outside the database is not run
// (shell::admin::scriptStatements). Any other runs in one transaction with the statement that
// takes it for this run (its last run now, its next one moved on, so two runners never run it for
// the same time) and the line of its log (sys_logboek): a run cut off half-way leaves no trace,
// and the script is due again. Its statements run within its time limit (sys_tijdslimiet). A
// script that fails or passes its limit is undone, then taken, logged and named in the Dutch of
// the failure, and the others go on; one stopped from outside (`progress` answers false) is
// undone and due again, and the run ends. `made` counts the scripts that ran.
platform::JobReport runDueScripts(platform::Db &db, int company, const QDateTime &now,
                                  const platform::JobProgress &progress);

// The lines a script's log keeps, newest last.
inline constexpr int kScriptLogLines = 100;

} // namespace databaseside
