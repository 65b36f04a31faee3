#pragma once

#include "dberror.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

struct sqlite3;

namespace platform {

enum class Engine { SQLite, PostgreSQL };

namespace detail {
struct ConnectionState;
struct Lease;
struct Binds;
} // namespace detail

const char *engineName(Engine engine);

// Where the database is: an SQLite file, or a PostgreSQL server.
struct DbSettings {
    Engine engine = Engine::SQLite;
    QString file;          // SQLite
    QString host;          // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString schema;        // PostgreSQL: search path (tests use a private schema)
};

// Why a connection could not be made, as the user reads it: in Dutch, naming the server,
// database, user or file of the settings. The database's own words are for the log.
QString connectionFailureText(const DbSettings &settings, const QString &nativeMessage);

class Db;
// The warning, in Dutch, for a connection whose login is a superuser of the server: SQL of the
// office (a system script) could then read and write the server's files and start programs
// there. Empty for any other login, and on SQLite.
QString superuserWarning(Db &db);

// What differs between the engines, as SQL fragments. Only constant text comes out
// of here; values always go in as bound parameters.
class Dialect {
public:
    explicit Dialect(Engine engine) : m_engine(engine) {}

    Engine engine() const { return m_engine; }

    // DDL types
    QString identityKey() const;   // integer key column filled by the insert
    QString money() const;         // four decimals
    QString dateTime() const;
    QString text() const;
    QString blob() const;

    // The database's clock, as a date-time / date value.
    QString now() const;
    QString today() const;
    // expr plus a number of days/minutes given by another expression (a column or :param)
    QString addDays(const QString &expr, const QString &days) const;
    QString addMinutes(const QString &expr, const QString &minutes) const;
    // The date part of a date-time expression, comparable with bound QDate values.
    QString dateOf(const QString &expr) const;
    // The year, month, day or hour of a date-time expression as an integer.
    enum class Part { Year, Month, Day, Hour };
    QString datePart(Part part, const QString &expr) const;
    // The ISO day of the week of a date-time expression: 1 Monday .. 7 Sunday.
    QString isoWeekday(const QString &expr) const;
    // The time of day of a date-time expression as "hh:mi".
    QString clockText(const QString &expr) const;
    // A whole number of minutes as "hh:mi" of a day (whole days fall off).
    QString minutesClock(const QString &minutes) const;
    // The whole minutes from one date-time expression to another, as the clock on the wall reads
    // them.
    QString minutesBetween(const QString &from, const QString &to) const;
    // The whole minutes that passed from one to the other, the columns read in the program's time
    // zone: over the night the clocks change an hour less or more than minutesBetween. Worked time
    // counts so.
    QString elapsedMinutes(const QString &from, const QString &to) const;
    // The same in whole seconds.
    QString elapsedSeconds(const QString &from, const QString &to) const;
    // Case-insensitive comparisons as the shared database always did them. ciLike escapes
    // with a backslash: give it a pattern made by likeContains, likeStartsWith or likeEscaped.
    QString ciEquals(const QString &lhs, const QString &rhs) const;
    QString ciLike(const QString &lhs, const QString &pattern) const;
    // The escape clause of a LIKE written by hand (" escape '\'"), for the same patterns.
    static QString likeEscape();
    QString limit(int rows) const;
    // The sum of a money expression, exact to the ten-thousandth on both engines: SQLite keeps
    // amounts as binary fractions, so there the sum is taken in whole ten-thousandths and the
    // result is the number nearest the exact decimal (as a stored amount is).
    QString sumMoney(const QString &expr) const;
    // "insert ... on conflict (keys) do update ..." for the given columns, each bound as
    // ":column"; both engines speak this form, so one text serves.
    QString upsert(const QString &table, const QStringList &keys, const QStringList &columns) const;

    // Fills the placeholders ${ID}, ${MONEY}, ${DATETIME}, ${TEXT}, ${BLOB}, ${NOW} and ${TODAY}.
    QString expand(QString sql) const;

private:
    Engine m_engine;
};

// Typed text as a LIKE pattern (bound, with the escape of Dialect::ciLike or likeEscape): "%",
// "_" and the escape character match only themselves, so a search finds what was typed. With
// `keepWildcards` the typed "%" and "_" stay wildcards, for a search box that offers them.
QString likeEscaped(const QString &text, bool keepWildcards = false);
// The text anywhere, or at the start.
QString likeContains(const QString &text);
QString likeStartsWith(const QString &text);

// One open connection. Every failure throws DbError with the engine's message.
//
// exec, scalar, insert and updateReturning keep their prepared statements per connection,
// by statement text, so the ordinary call is also the fast one. A statement whose result a
// caller still holds (the QSqlQuery from exec(), or any copy of it) is never executed again
// under it: a second call of the same text meanwhile gets a statement of its own. Every call
// binds all placeholders of its statement; one that the binds leave out is NULL, as it is on
// a freshly prepared statement.
class Db {
public:
    static Db open(const DbSettings &settings);

    Db(Db &&other) noexcept;
    Db &operator=(Db &&other) noexcept;
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;
    ~Db();

    Engine engine() const { return m_settings.engine; }
    const Dialect &dialect() const { return m_dialect; }
    const DbSettings &settings() const { return m_settings; }
    QSqlDatabase handle() const;
    bool isOpen() const;

    // A second connection to the same database (another workstation, in tests).
    Db clone() const;

    // Prepares a statement of the caller's own (not shared with the statement cache);
    // ${...} placeholders are filled for this engine first.
    QSqlQuery prepare(const QString &sql);
    // Runs a prepared statement.
    void exec(QSqlQuery &query);
    // Binds by name (":name" -> value) and runs. The result may be read while other
    // statements run on the connection, on both engines.
    QSqlQuery exec(const QString &sql, const QVariantMap &binds = {});
    // As exec, for a list read to its end (or dropped) before any other statement runs on this
    // connection: PostgreSQL then sends the rows as they are read, without holding the whole
    // result first. Another statement run meanwhile would cut the rows off there.
    QSqlQuery read(const QString &sql, const QVariantMap &binds = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantMap &binds = {});
    // Runs a statement without a result (a write) with the values bound in the order the text
    // names its placeholders, each name once at its first place (a ":name" inside a quoted text
    // or a comment is none; a statement whose places the driver would read otherwise is
    // refused); a placeholder beyond the values is NULL. For a write made row after row, where a
    // map of names would cost more to build and look up than the statement itself. Gives the
    // number of rows the statement changed.
    int write(const QString &sql, const QVariantList &values);
    // As write, for a write that returns rows ("insert ... returning"): its result, read as the
    // result of exec.
    QSqlQuery writeReturning(const QString &sql, const QVariantList &values);
    // Rows written many at a time on SQLite through the engine itself, past Qt's driver, which
    // costs more than the engine's own work for statements of hundreds of values: the statement
    // of `textFor(n)` (n rows of `width` placeholders, row after row) is prepared once for the
    // call and run for each run of up to `perStatement` of the `rows` rows, with the values
    // `valueAt(row, column)` gives, stored as Qt's driver stores them. The first two values of
    // each row the statements return go to `returned`. False, with nothing run, on another
    // engine, with a statement observer, or when a value is of a kind this does not bind: the
    // caller then writes the rows through writeReturning.
    bool writeRowsDirect(qsizetype rows, qsizetype width, qsizetype perStatement,
                         const std::function<QString(qsizetype)> &textFor,
                         const std::function<const QVariant &(qsizetype, qsizetype)> &valueAt,
                         QList<QPair<QVariant, QVariant>> &returned);
    // Runs an insert that ends in "returning <key>" and gives the new key.
    qint64 insert(const QString &sql, const QVariantMap &binds = {});
    // Runs an "update ... returning <column>" of one row and gives the new value;
    // used for counters, so two workstations never receive the same number.
    QVariant updateReturning(const QString &sql, const QVariantMap &binds = {});
    // DDL or other text without values; statements separated by ';' at line ends.
    // Prepared statements and column lists of this connection are dropped afterwards.
    void execScript(const QString &sql);
    // One statement as it stands, text the program did not write (an office's script, split by
    // sqlStatements): no placeholders filled, no values bound, never split, not kept prepared.
    // Prepared statements and column lists of this connection are dropped afterwards.
    void execStatement(const QString &statement);

    bool tableExists(const QString &table);
    bool columnExists(const QString &table, const QString &column);
    // The table's column names, lower case, in the table's order; empty when there is no
    // such table. Kept per connection until the schema changes through this connection.
    QStringList columns(const QString &table);

    // Drops the prepared statements of this connection (they are prepared again on use).
    void clearStatementCache();

    // Throws the classified DbError for a failed query.
    [[noreturn]] void fail(const QSqlError &error, const QString &statement) const;

    // Echo every statement to this sink (the "sqldebug" marker of the settings). Without a
    // sink a statement costs nothing more than the test of it.
    void setStatementEcho(std::function<void(const QString &)> echo) { m_echo = std::move(echo); }
    // Hears every statement that exec, read, scalar, write, insert and updateReturning run, with
    // its values by name, before it runs: for a test that reads the engine's plan of what a window
    // runs. Without an observer a statement costs nothing more.
    using StatementObserver = std::function<void(const QString &sql, const QVariantMap &binds)>;
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

private:
    Db(const DbSettings &settings, QString connectionName);
    void close();
    detail::Lease run(const QString &sql, const detail::Binds &binds, bool streamed = false);
    void control(const QString &statement);

    DbSettings m_settings;
    Dialect m_dialect;
    QString m_name;
    std::function<void(const QString &)> m_echo;
    StatementObserver m_observer;
    std::shared_ptr<detail::ConnectionState> m_state;
    friend class Transaction;
};

// The engine's own connection under a Qt SQLite connection; null for another engine.
sqlite3 *sqliteHandle(const QSqlDatabase &handle);

// Scope that commits when told, and rolls back when left otherwise. The outermost scope is
// the database transaction; a scope opened inside another is a savepoint of it, so leaving
// the inner scope without commit undoes exactly its own work and the outer scope may go on
// (also on PostgreSQL, where a failed statement otherwise spoils the whole transaction).
class Transaction {
public:
    explicit Transaction(Db &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Db &m_db;
    int m_level = 0;            // 1 for the outermost scope
    quint64 m_schemaGeneration = 0;
    bool m_done = false;
};

// Holds the row of `table` whose `keyColumn` is `key` until the transaction ends: a second
// workstation that checks and then writes for the same row waits for this one and then reads
// what it wrote. SQLite's transactions hold the whole database from their start already.
// `table` and `keyColumn` are the program's own names, never text from outside.
void lockRow(Db &db, const QString &table, const QString &keyColumn, const QVariant &key);

// Binds every entry of the map to the query's placeholders of the same name.
void bindAll(QSqlQuery &query, const QVariantMap &binds);

// Rounds an amount to four decimals, halves to the even neighbour, as amounts are stored.
double roundMoney(double amount);

} // namespace platform
