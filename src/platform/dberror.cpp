#include "dberror.h"

#include "db.h"

namespace platform {

DbError::DbError(DbFailure kind, const QString &message, const QString &nativeCode,
                 const QString &statement)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message),
      m_nativeCode(nativeCode), m_statement(statement)
{
}

namespace {

DbFailure foreignKeyByVerb(const QString &statement)
{
    const QString verb = statement.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
    if (verb == QLatin1String("delete"))
        return DbFailure::ForeignKeyOnDelete;
    if (verb == QLatin1String("update"))
        return DbFailure::ForeignKeyOnUpdate;
    return DbFailure::ForeignKeyOnInsert;
}

DbFailure classifyPostgres(const QString &state, const QString &message, const QString &statement)
{
    if (state == QLatin1String("23505"))
        return DbFailure::DuplicateKey;
    if (state == QLatin1String("23503"))
        return foreignKeyByVerb(statement);
    if (state == QLatin1String("23502"))
        return DbFailure::NotNull;
    if (state == QLatin1String("40P01"))
        return DbFailure::Deadlock;
    if (state == QLatin1String("57014") || state == QLatin1String("55P03"))
        return DbFailure::Timeout;
    if (state == QLatin1String("22P02") || state == QLatin1String("22003"))
        return message.contains(QLatin1String("date"), Qt::CaseInsensitive)
                       || message.contains(QLatin1String("timestamp"), Qt::CaseInsensitive)
                   ? DbFailure::InvalidDate
                   : DbFailure::InvalidNumber;
    if (state == QLatin1String("22007") || state == QLatin1String("22008"))
        return DbFailure::InvalidDate;
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01"))
        return DbFailure::ConnectionBroken;
    return classifyMessage(message, statement);
}

} // namespace

DbFailure classifyMessage(const QString &message, const QString &statement)
{
    const QString m = message.toLower();
    auto has = [&](const char *s) { return m.contains(QLatin1String(s)); };
    if (has("unique constraint") || has("duplicate key"))
        return DbFailure::DuplicateKey;
    if (has("foreign key"))
        return foreignKeyByVerb(statement);
    if (has("not null constraint") || has("not-null constraint"))
        return DbFailure::NotNull;
    if (has("deadlock"))
        return DbFailure::Deadlock;
    if (has("database is locked") || has("timed out") || has("timeout") || has("statement timeout"))
        return DbFailure::Timeout;
    if (has("invalid input syntax for type date") || has("invalid input syntax for type timestamp")
        || has("date/time field value out of range"))
        return DbFailure::InvalidDate;
    if (has("invalid input syntax for type") || has("numeric field overflow"))
        return DbFailure::InvalidNumber;
    if (has("server closed the connection") || has("connection refused") || has("no connection")
        || has("could not connect") || has("connection not open") || has("driver not loaded")
        || has("terminating connection") || has("unable to open database")
        || has("host not found") || has("network") || has("remote host closed"))
        return DbFailure::ConnectionBroken;
    return DbFailure::Other;
}

DbFailure classifyError(Engine engine, const QSqlError &error, const QString &statement)
{
    const QString message = error.text();
    if (engine == Engine::PostgreSQL) {
        if (error.type() == QSqlError::ConnectionError && error.nativeErrorCode().isEmpty())
            return DbFailure::ConnectionBroken;
        return classifyPostgres(error.nativeErrorCode(), message, statement);
    }
    // Qt's SQLite driver reports every failed step as a connection error, so only the
    // message tells what happened.
    return classifyMessage(message, statement);
}

bool isBusyDatabase(const DbError &e)
{
    if (e.kind() != DbFailure::Timeout)
        return false;
    // SQLITE_BUSY (5) and its extended codes (SQLITE_BUSY_SNAPSHOT is 517). PostgreSQL's codes
    // are five characters and never meant here.
    bool number = false;
    const int code = e.nativeCode().toInt(&number);
    if (number && e.nativeCode().size() < 5)
        return (code & 0xff) == 5;
    return e.message() == busyDatabaseText();
}

QString busyDatabaseText()
{
    return QStringLiteral("De database is bezet: een andere werkplek of een databasetaak schrijft er op dit moment in."
                          " Probeer het over enkele ogenblikken opnieuw.");
}

const char *failureName(DbFailure kind)
{
    switch (kind) {
    case DbFailure::Other: return "other";
    case DbFailure::ConnectionBroken: return "connection broken";
    case DbFailure::DuplicateKey: return "duplicate key";
    case DbFailure::ForeignKeyOnDelete: return "foreign key on delete";
    case DbFailure::ForeignKeyOnInsert: return "foreign key on insert";
    case DbFailure::ForeignKeyOnUpdate: return "foreign key on update";
    case DbFailure::NotNull: return "not null";
    case DbFailure::Deadlock: return "deadlock";
    case DbFailure::Timeout: return "time-out";
    case DbFailure::InvalidNumber: return "invalid number";
    case DbFailure::InvalidDate: return "invalid date";
    }
    return "other";
}

} // namespace platform
