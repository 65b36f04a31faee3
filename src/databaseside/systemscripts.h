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
// left alone and named; any other is taken for this run in the one statement that moves its
// next run on (so two runners never run it for the same time), then run in a transaction of its
// own; its last run and a line of its log (sys_logboek) say how it went. A script that fails is
// undone, logged and named, and the others go on. `made` counts the scripts that ran.
platform::JobReport runDueScripts(platform::Db &db, int company, const QDateTime &now,
                                  const platform::JobProgress &progress);

// The lines a script's log keeps, newest last.
inline constexpr int kScriptLogLines = 100;

} // namespace databaseside
