#pragma once

// Running the jobs: the lock that keeps two runs of one job for one company apart, the log row
// of each run, and which jobs are due.
#include "job.h"
#include "jobsettings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace platform { class Db; }

namespace databaseside {

// The lock of one job for one company, held from construction while held() says so. On a
// shared server it is the server's advisory lock of this connection's session (a runner that
// dies gives it up with its connection); on an embedded database it is a row with a time limit,
// renewed while the run reports progress, that names its holder: a row whose holder is a process
// of this machine that no longer runs is free at once.
class JobLock {
public:
    JobLock(platform::Db &db, const QString &job, int company, const QString &owner, const QDateTime &now);
    ~JobLock();
    JobLock(const JobLock &) = delete;
    JobLock &operator=(const JobLock &) = delete;

    bool held() const { return m_held; }
    // Keeps an embedded database's lock row alive for another while.
    void renew(const QDateTime &now);

    // How long a lock row holds without being renewed.
    static constexpr int kLeaseMinutes = 15;

private:
    platform::Db &m_db;
    QString m_job, m_owner;
    int m_company;
    bool m_held = false;
    QDateTime m_renewed;
};

enum class RunStatus { Running = 0, Done = 1, Failed = 2, Cancelled = 3 };

// One row of the log.
struct JobRun {
    qint64 dtr_id = 0;
    QString dtr_taak;
    int dtr_bdr_id = 0;
    QDateTime dtr_start, dtr_einde;
    RunStatus dtr_status = RunStatus::Running;
    int dtr_gemaakt = 0, dtr_overgeslagen = 0, dtr_geweigerd = 0;
    QString dtr_meldingen;
    QString dtr_uitvoerder;
};
// "Bezig", "Klaar", "Mislukt", "Afgebroken".
QString statusText(RunStatus status);

// How long the log keeps a run.
inline constexpr int kKeepRunsDays = 60;

// What became of one attempt to run a job.
struct RunOutcome {
    bool ran = false;       // false: another runner holds the job (nothing was logged)
    JobRun run;
};

// Runs one job for one company under its lock and logs the run: a row when it starts, filled in
// when it ends with what the job made, found done and refused, or with the error that stopped
// it (in Dutch, with the engine's code). `cancel`, when set, stops the job after the unit it is
// working on (or a statement broken off meanwhile): the run is broken off, not failed. The db
// layer's errors are caught and logged as a failed run. The daily log gets the lines of a run
// that made, refused or failed something, or was broken off; a run that found nothing to do is
// in the log of the runs only. Rows of earlier runs still marked running were cut off (the lock
// is free): they become broken off. Runs of the job and company older than kKeepRunsDays leave
// the log.
RunOutcome runJob(platform::Db &db, const Job &job, int company, const QDateTime &now, const QString &runner,
                  const platform::JobProgress &progress = {}, const std::atomic<bool> *cancel = nullptr);

// The last runs of a job for a company, newest first. A run marked running whose runner no
// longer holds the job (its session ended, or its lock row ran out) shows as broken off.
QList<JobRun> recentRuns(platform::Db &db, const QString &job, int company, int count);

// Whether the job is due for the company at `now`: no runner is at work on it, and it never
// ended a run or the last run that ended started at least its interval ago. A run broken off
// half-way does not hold the job back.
bool isDue(platform::Db &db, const Job &job, int company, const QDateTime &now);

// The companies whose jobs a runner of this kind carries out on its own (active companies whose
// setting leaves their jobs to it), by key.
QList<int> companiesRunBy(platform::Db &db, RunnerKind kind);

// Every due job of those companies, once, in the list's order; a job another runner ran since
// it was found due is left. Gives the outcomes of the runs that took place.
QList<RunOutcome> runDueJobs(platform::Db &db, const QList<Job> &jobs, RunnerKind kind, const QDateTime &now,
                             const QString &runner, const std::atomic<bool> *cancel = nullptr,
                             const platform::JobProgress &progress = {});

// The name a runner writes into the log: the machine and what runs there.
QString runnerName(RunnerKind kind);

} // namespace databaseside
