#include "datawizard.h"

#include <platform/db.h>
#include <platform/dberror.h>

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>
#include <stdexcept>

#include <sqlite3.h>

namespace shell::admin {

namespace {

// How long one query of the wizard may run.
constexpr int kStatementSeconds = 60;

// SQLite's authorizer for the wizard's connection: reading and calling functions, nothing
// else. An attached file, a pragma, a transaction statement or a write is refused before it runs.
int readOnlyAuthorizer(void *, int action, const char *, const char *function, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return function && qstricmp(function, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// Stops a statement that runs past its time.
int pastDeadline(void *deadline)
{
    return static_cast<QDeadlineTimer *>(deadline)->hasExpired() ? 1 : 0;
}

// A connection of its own for one query, closed (with whatever it holds) when the query ends.
// PostgreSQL: the program's connection layer, logged in as the read-only role. SQLite: the
// file opened read-only with the authorizer, outside that layer, whose session set-up writes.
class ReadConnection {
public:
    explicit ReadConnection(const platform::DbSettings &settings)
        : m_name(QStringLiteral("zorvan-datawizard-%1").arg(++s_counter))
    {
        try {
            if (settings.engine == platform::Engine::SQLite)
                openSQLite(settings);
            else
                openPostgreSQL(settings);
        } catch (...) {
            close();
            throw;
        }
    }
    ~ReadConnection() { close(); }
    ReadConnection(const ReadConnection &) = delete;
    ReadConnection &operator=(const ReadConnection &) = delete;

    QSqlDatabase handle() const { return m_server ? m_server->handle() : QSqlDatabase::database(m_name, false); }

private:
    void openSQLite(const platform::DbSettings &settings)
    {
        QSqlDatabase handle = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        handle.setDatabaseName(settings.file);
        handle.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!handle.open())
            throw platform::DbError(platform::DbFailure::ConnectionBroken, handle.lastError().text());
        const QVariant h = handle.driver()->handle();
        sqlite3 *db = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(h.constData()) : nullptr;
        if (!db)
            throw platform::DbError(platform::DbFailure::Other, QStringLiteral("De SQLite-verbinding kan niet alleen-lezen gemaakt worden"));
        m_deadline = QDeadlineTimer(kStatementSeconds * 1000);
        sqlite3_progress_handler(db, 10000, pastDeadline, &m_deadline);
        sqlite3_set_authorizer(db, readOnlyAuthorizer, nullptr);
    }
    void openPostgreSQL(const platform::DbSettings &settings)
    {
        platform::DbSettings role = settings;
        role.user = readOnlyRole(settings);
        try {
            m_server.emplace(platform::Db::open(role));
        } catch (const platform::DbError &e) {
            throw platform::DbError(platform::DbFailure::ConnectionBroken, missingRoleText(settings) + QStringLiteral("\n") + e.message());
        }
        // A role that may do more than read is not the wizard's role.
        if (m_server->scalar(QStringLiteral("select rolsuper or rolcreaterole or rolcreatedb or rolbypassrls"
                                            " from pg_roles where rolname = current_user")).toBool() != false)
            throw platform::DbError(platform::DbFailure::Other, missingRoleText(settings));
        m_server->execScript(QStringLiteral("set statement_timeout = %1;\nbegin transaction read only;").arg(kStatementSeconds * 1000));
    }
    void close()
    {
        if (m_server) {
            // The server frees a session's locks only once it has seen the session end; they go
            // here, before the next statement of the program can meet them.
            QSqlQuery release(m_server->handle());
            release.exec(QStringLiteral("rollback"));
            release.exec(QStringLiteral("select pg_advisory_unlock_all()"));
            release = QSqlQuery();
            m_server.reset();
            return;
        }
        {
            QSqlDatabase handle = QSqlDatabase::database(m_name, false);
            if (handle.isValid())
                handle.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    static inline int s_counter = 0;
    QString m_name;
    QDeadlineTimer m_deadline;
    std::optional<platform::Db> m_server;
};

} // namespace

QString readOnlyRole(const platform::DbSettings &settings)
{
    return settings.user + QStringLiteral("_lezer");
}

QString missingRoleText(const platform::DbSettings &settings)
{
    return QStringLiteral("De SQL Data Wizard leest met de databasegebruiker %1, die alleen mag lezen. Die gebruiker"
                          " bestaat niet, kan niet aanmelden of mag meer dan lezen. Maak hem aan zoals de"
                          " installatiebeschrijving (README, PostgreSQL-server) zegt.")
        .arg(readOnlyRole(settings));
}

QueryResult runReadOnlyQuery(platform::Db &db, const QString &sql, int maxRows)
{
    return runReadOnlyQuery(db.settings(), sql, maxRows);
}

QueryResult runReadOnlyQuery(const platform::DbSettings &settings, const QString &sql, int maxRows)
{
    QueryResult result;
    const auto fail = [&](const QSqlError &error) {
        throw platform::DbError(platform::classifyError(settings.engine, error, sql), error.text(),
                                error.nativeErrorCode(), sql);
    };
    // A connection of its own that can only read: whatever the statement takes (a lock, a
    // setting) goes with the connection when the query ends.
    ReadConnection connection(settings);
    QSqlQuery q(connection.handle());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        fail(q.lastError());
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    while (q.next() && (maxRows == 0 || result.rows.size() < maxRows)) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        result.rows << row;
    }
    if (q.lastError().isValid())
        fail(q.lastError());
    return result;
}

QStringList builderOperators()
{
    return {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
            QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="),
            QStringLiteral("bevat"), QStringLiteral("begint met"), QStringLiteral("is leeg")};
}

QStringList builderTables(platform::Db &db)
{
    QStringList tables = db.handle().tables(QSql::Tables);
    for (QString &t : tables)
        t = t.toLower();
    tables.removeIf([](const QString &t) { return t.startsWith(QLatin1String("sqlite_")); });
    tables.sort();
    return tables;
}

QString buildQuery(platform::Db &db, const BuiltQuerySpec &spec)
{
    const QString table = spec.table.trimmed().toLower();
    if (table.isEmpty() || !builderTables(db).contains(table))
        throw std::invalid_argument("Kies een tabel van de database");
    const QStringList known = db.columns(table);
    const auto column = [&](const QString &name) {
        const QString c = name.trimmed().toLower();
        if (!known.contains(c))
            throw std::invalid_argument(QStringLiteral("Onbekende kolom: %1").arg(name).toStdString());
        return c;
    };
    const auto text = [](QString value) { return QLatin1Char('\'') + value.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); };
    QStringList shown;
    for (const QString &c : spec.columns)
        shown << column(c);
    QString sql = QStringLiteral("select %1 from %2").arg(shown.isEmpty() ? QStringLiteral("*") : shown.join(QLatin1String(", ")), table);
    QStringList where;
    for (const QueryCondition &c : spec.conditions) {
        const QString col = column(c.column);
        if (c.op == QLatin1String("is leeg"))
            where << QStringLiteral("%1 is null").arg(col);
        else if (c.op == QLatin1String("bevat"))
            where << QStringLiteral("%1 like %2").arg(col, text(QLatin1Char('%') + c.value + QLatin1Char('%')));
        else if (c.op == QLatin1String("begint met"))
            where << QStringLiteral("%1 like %2").arg(col, text(c.value + QLatin1Char('%')));
        else if (builderOperators().mid(0, 6).contains(c.op))
            where << QStringLiteral("%1 %2 %3").arg(col, c.op, text(c.value));
        else
            throw std::invalid_argument(QStringLiteral("Onbekende vergelijking: %1").arg(c.op).toStdString());
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QLatin1String(" and "));
    if (!spec.orderBy.trimmed().isEmpty())
        sql += QStringLiteral(" order by %1%2").arg(column(spec.orderBy), spec.descending ? QStringLiteral(" desc") : QString());
    return sql;
}

QStringList parseQueryFile(const QString &text)
{
    QStringList queries;
    QString current;
    for (const QString &line : text.split(u'\n')) {
        if (line.trimmed() == u"--") {
            if (!current.trimmed().isEmpty())
                queries << current.trimmed();
            current.clear();
        } else {
            current += line + u'\n';
        }
    }
    if (!current.trimmed().isEmpty())
        queries << current.trimmed();
    return queries;
}

QString writeQueryFile(const QStringList &queries)
{
    return queries.join(QStringLiteral("\n--\n")) + u'\n';
}

} // namespace shell::admin
