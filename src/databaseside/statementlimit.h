#pragma once

// Work of the office's own SQL kept within bounds: a time limit on its statements, and a stop
// from another thread (the service told to stop, "Annuleren") that breaks off the statement at
// work, whose transaction is then undone.
#include <platform/db.h>

#include <QDeadlineTimer>
#include <QStringList>

#include <atomic>

namespace databaseside {

// What runWithin throws when the deadline passed: a time-out.
class TimeLimitPassed final : public platform::DbError {
public:
    TimeLimitPassed(const QString &nativeCode, const QString &statement);
};

// Runs the statements (whole statements as sqlStatements gives them, no values) one after the
// other in the transaction the caller holds, none of them past `deadline`: on PostgreSQL through
// the transaction's statement and lock time-outs, set to the time left before each statement
// (and put back after the last), on SQLite through a progress handler. A statement broken off by
// the deadline, or one that would begin after it, throws TimeLimitPassed; one broken off by a stop
// of the runner (StopOfThisThread) fails with the engine's error. Either way the caller's
// transaction is spoilt and must be undone.
void runWithin(platform::Db &db, const QStringList &statements, const QDeadlineTimer &deadline);

// Marks, while it lives, the stop flag of the runner whose work runs on this thread: runWithin
// then begins no statement once the flag is set, and on SQLite breaks off the one at work, so a
// stop that comes between two statements is not lost.
class StopOfThisThread {
public:
    explicit StopOfThisThread(const std::atomic<bool> &stop);
    ~StopOfThisThread();
    StopOfThisThread(const StopOfThisThread &) = delete;
    StopOfThisThread &operator=(const StopOfThisThread &) = delete;

private:
    const std::atomic<bool> *m_previous;
};

// Breaks off, from any thread, the statement that runs on a connection at that moment (none: no
// effect); the statement fails with the engine's error. Made on the connection's own thread, and
// dropped before the connection closes.
class StatementBreaker {
public:
    explicit StatementBreaker(platform::Db &db);
    void breakOff() const;

private:
    void *m_sqlite = nullptr;           // the connection's sqlite3 handle
    platform::DbSettings m_server;      // a server's connection, for a session of its own
    qint64 m_backend = 0;               // and the server process of the connection
};

} // namespace databaseside
