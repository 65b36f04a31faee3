#include "jobthread.h"

#include <platform/failuretext.h>
#include <platform/log.h>

#include <algorithm>
#include <optional>

namespace databaseside {

JobThread::JobThread(platform::DbSettings database, QList<Job> jobs, RunnerKind kind, QObject *parent)
    : QObject(parent), m_database(std::move(database)), m_jobs(std::move(jobs)), m_kind(kind), m_runner(runnerName(kind))
{
}

JobThread::~JobThread()
{
    cancel();
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

bool JobThread::busy() const { return m_thread != nullptr; }

void JobThread::cancel()
{
    m_cancel = true;
    QMutexLocker lock(&m_breakerMutex);
    if (m_breaker)
        m_breaker->breakOff();
}

void JobThread::wait()
{
    if (m_thread)
        m_thread->wait();
}

int JobThread::failures() const
{
    int n = m_error.isEmpty() ? 0 : 1;
    for (const RunOutcome &o : m_outcomes)
        if (o.run.dtr_status == RunStatus::Failed)
            ++n;
    return n;
}

bool JobThread::start(std::function<void(platform::Db &db)> work)
{
    if (m_thread)
        return false;
    m_cancel = false;
    m_outcomes.clear();
    m_error.clear();
    m_lockedElsewhere = false;
    m_thread = QThread::create([this, work = std::move(work)] {
        std::optional<platform::Db> db;
        try {
            db.emplace(platform::Db::open(m_database));
        } catch (const platform::DbError &e) {
            m_error = platform::connectionFailureText(m_database, e.message());
        }
        try {
            if (db) {
                {
                    QMutexLocker lock(&m_breakerMutex);
                    m_breaker.emplace(*db);
                }
                // Stopped before the connection was there to break off.
                const StopOfThisThread stop(m_cancel);
                if (!m_cancel)
                    work(*db);
            }
        } catch (const std::exception &e) {
            m_error = platform::failureText(e);
        }
        {
            QMutexLocker lock(&m_breakerMutex);
            m_breaker.reset();
        }
        if (!m_error.isEmpty())
            platform::logLine(QStringLiteral("Databasetaken niet uitgevoerd: %1").arg(m_error));
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
        emit finished();
    });
    m_thread->start(QThread::LowPriority);
    return true;
}

bool JobThread::runDue()
{
    return start([this](platform::Db &db) {
        m_outcomes = runDueJobs(db, m_jobs, m_kind, QDateTime::currentDateTime(), m_runner, &m_cancel,
                                [this](int done, int total) {
                                    emit progressed(QString(), 0, done, total);
                                    return true;
                                });
    });
}

bool JobThread::runOne(const QString &name, int company)
{
    const auto job = std::find_if(m_jobs.cbegin(), m_jobs.cend(), [&name](const Job &j) { return j.name == name; });
    if (job == m_jobs.cend())
        return false;
    return start([this, job = *job, company](platform::Db &db) {
        const RunOutcome o = runJob(db, job, company, QDateTime::currentDateTime(), m_runner,
                                    [&](int done, int total) {
                                        emit progressed(job.name, company, done, total);
                                        return true;
                                    },
                                    &m_cancel);
        m_lockedElsewhere = !o.ran;
        if (o.ran)
            m_outcomes << o;
    });
}

} // namespace databaseside
