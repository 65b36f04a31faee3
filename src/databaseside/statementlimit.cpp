#include "statementlimit.h"

#include <platform/failuretext.h>
#include <platform/log.h>

#include <QScopeGuard>
#include <QSqlDriver>

#include <sqlite3.h>

namespace databaseside {

namespace {

sqlite3 *sqliteHandle(platform::Db &db)
{
    return db.engine() == platform::Engine::SQLite ? platform::sqliteHandle(db.handle()) : nullptr;
}

thread_local const std::atomic<bool> *t_stop = nullptr;

bool stopped(const std::atomic<bool> *stop) { return stop && stop->load(); }

struct Bounds {
    const QDeadlineTimer &deadline;
    const std::atomic<bool> *stop;
};

// SQLite calls it every thousand steps of a statement; not zero breaks the statement off.
int pastBounds(void *bounds)
{
    const Bounds &b = *static_cast<const Bounds *>(bounds);
    return b.deadline.hasExpired() || stopped(b.stop) ? 1 : 0;
}

// The server's time-outs of the transaction, as a number of milliseconds.
void setTimeouts(platform::Db &db, const QString &statement, const QString &lock)
{
    db.scalar(QStringLiteral("select set_config('statement_timeout', :s, true), set_config('lock_timeout', :l, true)"),
              {{QStringLiteral(":s"), statement}, {QStringLiteral(":l"), lock}});
}

} // namespace

TimeLimitPassed::TimeLimitPassed(const QString &nativeCode, const QString &statement)
    : DbError(platform::DbFailure::Timeout, QStringLiteral("De tijdslimiet is verstreken"), nativeCode, statement)
{
}

void runWithin(platform::Db &db, const QStringList &statements, const QDeadlineTimer &deadline)
{
    const bool server = db.engine() == platform::Engine::PostgreSQL;
    QString statementTimeout, lockTimeout;
    if (server) {
        QSqlQuery q = db.exec(QStringLiteral("select current_setting('statement_timeout'), current_setting('lock_timeout')"));
        q.next();
        statementTimeout = q.value(0).toString();
        lockTimeout = q.value(1).toString();
    }
    Bounds bounds{deadline, t_stop};
    sqlite3 *sqlite = sqliteHandle(db);
    if (sqlite)
        sqlite3_progress_handler(sqlite, 1000, pastBounds, &bounds);
    const auto removeHandler = qScopeGuard([sqlite] {
        if (sqlite)
            sqlite3_progress_handler(sqlite, 0, nullptr, nullptr);
    });
    for (const QString &statement : statements) {
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            throw TimeLimitPassed({}, statement);
        if (stopped(bounds.stop))
            throw platform::DbError(platform::DbFailure::Other, QStringLiteral("Gestopt"), {}, statement);
        try {
            if (server) {
                // A time-out of 0 means none: at least one millisecond is left.
                const QString ms = QString::number(left < 0 ? 0 : std::max<qint64>(left, 1));
                setTimeouts(db, ms, ms);
            }
            db.execStatement(statement);
        } catch (const platform::DbError &e) {
            if (deadline.hasExpired() || (server && e.kind() == platform::DbFailure::Timeout && deadline.remainingTime() < 1000))
                throw TimeLimitPassed(e.nativeCode(), statement);
            throw;
        }
    }
    if (server)
        setTimeouts(db, statementTimeout, lockTimeout);
}

StopOfThisThread::StopOfThisThread(const std::atomic<bool> &stop) : m_previous(t_stop)
{
    t_stop = &stop;
}

StopOfThisThread::~StopOfThisThread() { t_stop = m_previous; }

StatementBreaker::StatementBreaker(platform::Db &db)
{
    if (db.engine() == platform::Engine::SQLite) {
        m_sqlite = sqliteHandle(db);
        return;
    }
    m_server = db.settings();
    m_backend = db.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
}

void StatementBreaker::breakOff() const
{
    if (m_sqlite) {
        sqlite3_interrupt(static_cast<sqlite3 *>(m_sqlite));
        return;
    }
    if (m_backend == 0)
        return;
    // The office's login may cancel the statements of its own sessions.
    try {
        platform::Db other = platform::Db::open(m_server);
        other.scalar(QStringLiteral("select pg_cancel_backend(:pid)"), {{QStringLiteral(":pid"), m_backend}});
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("Databasetaken: de lopende opdracht kon niet worden afgebroken, %1")
                              .arg(platform::failureText(e)));
    }
}

} // namespace databaseside
