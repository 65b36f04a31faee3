#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// What one run of a database-side job did, for its log row and for the window that shows the
// runs: the units of work it carried out, the units it found already done, and one Dutch line per
// unit it refused, with the reason.
struct JobReport {
    int made = 0;
    int skipped = 0;
    QStringList refused;

    JobReport &operator+=(const JobReport &other)
    {
        made += other.made;
        skipped += other.skipped;
        refused += other.refused;
        return *this;
    }
};

// The progress of a job's run: `done` of `total` units. Answers false when the run is to stop
// (the user pressed "Annuleren", the service is shutting down); the job then ends after the unit
// it is working on, whose transaction is whole.
using JobProgress = std::function<bool(int done, int total)>;

} // namespace platform
