#pragma once

// A job of the database side: work that the office's database needs done without anybody at a
// screen (daily rides from standing rides, rides of base routes, due task-planner rows...). A
// job is a plain function of a subsystem; the list of jobs (jobs() of the database side) names
// them and says how often each is due.
#include <platform/jobreport.h>

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform { class Db; }

namespace databaseside {

// Runs the job for one company on the connection given: reads what is due at `now`, carries
// it out one unit of work per transaction, and tells what it did. Running it twice, or on two
// connections at once, gives the same rows once. Throws the db layer's error when the run
// cannot go on.
using JobFunction = platform::JobReport (*)(platform::Db &db, int company, const QDateTime &now,
                                            const platform::JobProgress &progress);

struct Job {
    QString name;          // the key in the log and the lock: lower case, no blanks
    QString caption;       // as the window lists it
    int intervalMinutes;   // due again this long after the start of its last run
    JobFunction run;
};

} // namespace databaseside
