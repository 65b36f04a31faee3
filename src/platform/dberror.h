#pragma once

#include <QSqlError>
#include <QString>

#include <stdexcept>

namespace platform {

enum class Engine;

// The kinds of database failure the application's exception handler tells apart.
// Each engine words its errors differently; the classifier maps them onto these.
enum class DbFailure {
    Other,
    ConnectionBroken,
    DuplicateKey,
    ForeignKeyOnDelete,
    ForeignKeyOnInsert,
    ForeignKeyOnUpdate,
    NotNull,
    Deadlock,
    Timeout,
    InvalidNumber,
    InvalidDate,
};

// Thrown by the database layer when a statement or a connection fails.
// what() keeps the engine's own message, so the daily log shows what really happened.
class DbError : public std::runtime_error {
public:
    DbError(DbFailure kind, const QString &message, const QString &nativeCode = {},
            const QString &statement = {});

    DbFailure kind() const { return m_kind; }
    QString message() const { return m_message; }
    QString nativeCode() const { return m_nativeCode; }
    QString statement() const { return m_statement; }

private:
    DbFailure m_kind;
    QString m_message;
    QString m_nativeCode;
    QString m_statement;
};

// Maps an engine's error (and the statement that caused it, to tell the verb of a
// foreign-key conflict) onto a DbFailure.
DbFailure classifyError(Engine engine, const QSqlError &error, const QString &statement = {});

// Same for a message text alone (network errors, errors that reached us as text).
DbFailure classifyMessage(const QString &message, const QString &statement = {});

const char *failureName(DbFailure kind);

// SQLite has one writer at a time: a failure of a connection that waited longer than it may for
// another one (a workstation, a database job) to finish writing. The database layer throws it as
// a time-out whose message is busyDatabaseText(), never the engine's English.
bool isBusyDatabase(const DbError &e);
QString busyDatabaseText();

} // namespace platform
