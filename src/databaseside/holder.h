#pragma once

// Who holds a job's lock row or a piece of work a run took, and whether that holder is gone for
// certain, so that what a killed runner left behind need not wait for its time to run out.
#include <QString>

namespace platform { class Db; }

namespace databaseside {

// The holder of the work done on this connection: on a server its session (the server's process
// and the moment the session began), on an embedded database this process (the machine, its
// boot, the process id and the moment the process started).
QString holderOf(platform::Db &db);

// A process of this machine named as holderOf names this one; empty when no such process runs.
QString processHolder(qint64 pid);

// Whether the holder is gone for certain: a server session that ended (a killed runner, a server
// restarted), or a process of this machine that no longer runs, also when its number now belongs
// to a later process or the machine started again since. A process of another machine, or a text
// that names no holder, is not known to be gone.
bool holderGone(platform::Db &db, const QString &holder);

} // namespace databaseside
