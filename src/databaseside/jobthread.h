#pragma once

// Runs jobs on a thread of its own with a connection of its own, so neither the interface nor the
// service's signal handling waits for them. One run (every due job, or one job now) at a time.
#include "job.h"
#include "jobrunner.h"
#include "statementlimit.h"

#include <platform/db.h>

#include <QMutex>
#include <QObject>
#include <QThread>

#include <atomic>
#include <optional>

namespace databaseside {

class JobThread final : public QObject {
    Q_OBJECT
public:
    JobThread(platform::DbSettings database, QList<Job> jobs, RunnerKind kind, QObject *parent = nullptr);
    // Stops the run in progress (cancel()) and waits for it.
    ~JobThread() override;

    bool busy() const;
    // Every due job of the companies this runner carries out (false: a run is still going on).
    bool runDue();
    // One job for one company now, due or not, whoever the company's setting names.
    bool runOne(const QString &job, int company);
    // The run in progress stops: the statement at work is broken off and its unit of work undone
    // (a unit between two statements ends first); thread-safe.
    void cancel();
    // Waits until the run in progress ended.
    void wait();

    // What the last run did: its outcomes, and the error that kept it from running at all
    // (no connection); read after finished().
    const QList<RunOutcome> &outcomes() const { return m_outcomes; }
    const QString &error() const { return m_error; }
    // Runs that failed, and a job that could not start because another runner held it.
    int failures() const;
    bool lockedElsewhere() const { return m_lockedElsewhere; }

signals:
    // From the thread: the job and company being run, and how far it is.
    void progressed(const QString &job, int company, int done, int total);
    // In the owner's thread, once the run ended.
    void finished();

private:
    bool start(std::function<void(platform::Db &db)> work);

    platform::DbSettings m_database;
    QList<Job> m_jobs;
    RunnerKind m_kind;
    QString m_runner;
    QThread *m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    // The connection of the run in progress, to break off its statement.
    QMutex m_breakerMutex;
    std::optional<StatementBreaker> m_breaker;
    QList<RunOutcome> m_outcomes;
    QString m_error;
    bool m_lockedElsewhere = false;
};

} // namespace databaseside
