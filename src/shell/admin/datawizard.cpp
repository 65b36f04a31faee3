#include "datawizard.h"

#include <platform/db.h>
#include <platform/dberror.h>
#include <platform/failuretext.h>
#include <platform/log.h>
#include <platform/outside.h>
#include <platform/sqltext.h>
#include <platform/textlimits.h>

#include <QDebug>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QMap>
#include <QMutex>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <sqlite3.h>

namespace shell::admin {

namespace {

// How long one query of the wizard may run.
constexpr int kStatementSeconds = 60;

// SQLite's authorizer for the wizard's connection: reading and calling functions, nothing
// else. An attached file, a pragma, a transaction statement or a write is refused before it
// runs, and so is a statement that reads a column holding a secret (its name kept in `user`).
int readOnlyAuthorizer(void *user, int action, const char *table, const char *function, const char *, const char *)
{
    switch (action) {
    case SQLITE_READ:
        // For a read the third argument is the column.
        if (function && platform::isSecretColumn(QString::fromUtf8(function))) {
            *static_cast<QString *>(user) = QString::fromUtf8(table) + QLatin1Char('.') + QString::fromUtf8(function);
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    case SQLITE_SELECT:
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

// The wizard reads: its text is one statement that asks for rows. What reaches outside the
// database (a server file, a large object, another server, a setting, another role) is refused
// by name before the engine sees it, as is a second statement (PostgreSQL would run every one of
// them in one go, a COMMIT ending the read-only transaction). The role's grants (PostgreSQL) and
// the authorizer (SQLite) still refuse whatever this list does not know.
bool isOutsideFunction(const QString &name)
{
    static const QStringList prefixes{QStringLiteral("pg_read_"), QStringLiteral("pg_ls_"), QStringLiteral("pg_file_"),
                                      QStringLiteral("lo_"), QStringLiteral("dblink"), QStringLiteral("query_to_xml")};
    static const QStringList names{QStringLiteral("pg_stat_file"), QStringLiteral("pg_terminate_backend"),
                                   QStringLiteral("pg_cancel_backend"), QStringLiteral("pg_reload_conf"),
                                   QStringLiteral("pg_rotate_logfile"), QStringLiteral("set_config"),
                                   QStringLiteral("load_extension"), QStringLiteral("readfile"), QStringLiteral("writefile")};
    const QString n = name.toLower();
    return names.contains(n) || std::any_of(prefixes.cbegin(), prefixes.cend(), [&n](const QString &p) { return n.startsWith(p); });
}

QString statementRefusal(const QString &sql, platform::Engine engine)
{
    const platform::SqlStatements split = platform::sqlStatements(sql, engine);
    if (!split.fault.isEmpty())
        return QStringLiteral("De SQL Data Wizard kan de opdracht niet lezen: %1").arg(split.fault);
    if (split.statements.isEmpty())
        return QStringLiteral("Er is geen opdracht om uit te voeren");
    if (split.statements.size() > 1)
        return QStringLiteral("De SQL Data Wizard voert één opdracht tegelijk uit; deze tekst bevat er %1"
                              " (gescheiden door een puntkomma)")
            .arg(split.statements.size());
    QList<platform::SqlToken> tokens = platform::sqlTokens(split.statements.first(), engine).tokens;
    tokens.removeIf([](const platform::SqlToken &t) { return t.kind == platform::SqlToken::Kind::Comment; });
    const platform::SqlToken &first = tokens.first();
    QStringList reading{QStringLiteral("select"), QStringLiteral("with"), QStringLiteral("values")};
    if (engine == platform::Engine::PostgreSQL)
        reading << QStringLiteral("table") << QStringLiteral("show");
    const bool bracket = first.kind == platform::SqlToken::Kind::Symbol && first.text == u"(";
    if (!bracket && !(first.kind == platform::SqlToken::Kind::Word && reading.contains(first.value))) {
        QString what = first.text.toUpper();
        if ((first.value == u"set" || first.value == u"reset") && tokens.size() > 1)
            what += QLatin1Char(' ') + tokens.at(1).text.toUpper();
        return QStringLiteral("De SQL Data Wizard voert alleen leesopdrachten uit (SELECT); niet uitgevoerd: %1").arg(what);
    }
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        const platform::SqlToken &t = tokens.at(i);
        const bool name = t.kind == platform::SqlToken::Kind::Word || t.kind == platform::SqlToken::Kind::QuotedName;
        if (name && tokens.at(i + 1).text == u"(" && isOutsideFunction(t.value))
            return QStringLiteral("De SQL Data Wizard leest alleen gegevens van de database; niet toegestaan: de functie %1")
                .arg(t.value);
    }
    return {};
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
    // The secret column a refused SQLite statement wanted to read; empty otherwise.
    const QString &refusedSecret() const { return m_refusedSecret; }

    // Stops the statement that runs on this connection; callable from any thread. SQLite stops
    // at its next step; the server is asked by a connection of the same role, which may stop
    // its own role's statements.
    void interrupt() const
    {
        if (m_sqlite) {
            sqlite3_interrupt(m_sqlite);
            return;
        }
        if (m_backend == 0)
            return;
        try {
            platform::Db other = platform::Db::open(m_role);
            other.scalar(QStringLiteral("select pg_cancel_backend(:pid)"), {{QStringLiteral(":pid"), m_backend}});
        } catch (const platform::DbError &e) {
            platform::logLine(QStringLiteral("SQL Data Wizard: de opdracht kon niet afgebroken worden (%1)").arg(e.message()));
        }
    }

private:
    void openSQLite(const platform::DbSettings &settings)
    {
        QSqlDatabase handle = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        handle.setDatabaseName(settings.file);
        handle.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!handle.open())
            throw platform::DbError(platform::DbFailure::ConnectionBroken, handle.lastError().text());
        sqlite3 *db = platform::sqliteHandle(handle);
        if (!db)
            throw platform::DbError(platform::DbFailure::Other, QStringLiteral("De SQLite-verbinding kan niet alleen-lezen gemaakt worden"));
        m_deadline = QDeadlineTimer(kStatementSeconds * 1000);
        sqlite3_progress_handler(db, 10000, pastDeadline, &m_deadline);
        sqlite3_set_authorizer(db, readOnlyAuthorizer, &m_refusedSecret);
        m_sqlite = db;
    }
    void openPostgreSQL(const platform::DbSettings &settings)
    {
        platform::DbSettings role = settings;
        role.user = readOnlyRole(settings);
        try {
            m_server.emplace(platform::Db::open(role));
        } catch (const platform::DbError &e) {
            qWarning().noquote() << "data wizard: no connection as" << role.user << ":" << e.message();
            throw platform::DbError(platform::DbFailure::ConnectionBroken, missingRoleText(settings), e.nativeCode());
        }
        // A role that may do more than read, or that reads every column whatever is granted, is
        // not the wizard's role.
        if (m_server->scalar(QStringLiteral("select rolsuper or rolcreaterole or rolcreatedb or rolbypassrls"
                                            " or pg_has_role(current_user, 'pg_read_all_data', 'MEMBER')"
                                            " from pg_roles where rolname = current_user")).toBool() != false)
            throw platform::DbError(platform::DbFailure::Other, missingRoleText(settings));
        // Texts are read as the statement check reads them: a backslash in '...' is a backslash.
        m_server->execScript(QStringLiteral("set standard_conforming_strings = on;\nset statement_timeout = %1;\n"
                                            "begin transaction read only;")
                                 .arg(kStatementSeconds * 1000));
        m_role = role;
        m_backend = m_server->scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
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
    QString m_refusedSecret;
    QDeadlineTimer m_deadline;
    std::optional<platform::Db> m_server;
    sqlite3 *m_sqlite = nullptr;
    platform::DbSettings m_role;
    qint64 m_backend = 0;
};

QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The schemas whose grants this run has brought up to date.
QMutex g_grantedMutex;
QSet<QString> g_granted;

} // namespace

void grantReaderColumns(platform::Db &db)
{
    if (db.engine() != platform::Engine::PostgreSQL)
        return;
    const platform::DbSettings &s = db.settings();
    const QString role = readOnlyRole(s);
    const QString schema = db.scalar(QStringLiteral("select current_schema()")).toString();
    const QString key = QStringLiteral("%1:%2/%3/%4/%5").arg(s.host).arg(s.port).arg(s.database, schema, role);
    {
        QMutexLocker lock(&g_grantedMutex);
        if (g_granted.contains(key))
            return;
    }
    if (db.scalar(QStringLiteral("select count(*) from pg_roles where rolname = :r"), {{QStringLiteral(":r"), role}}).toInt() == 0)
        return; // the wizard tells the user to make it
    if (db.scalar(QStringLiteral("select pg_has_role(:r, 'pg_read_all_data', 'MEMBER')"), {{QStringLiteral(":r"), role}}).toBool()) {
        // Such a member reads every column, whatever is granted below. A login without the right
        // to take that away leaves the role as it is, and the wizard then refuses to use it.
        try {
            // A scope of its own: inside a transaction (an upgrade) the failure spoils nothing else.
            platform::Transaction revoke(db);
            db.execScript(QStringLiteral("revoke pg_read_all_data from %1;").arg(quotedName(role)));
            revoke.commit();
        } catch (const platform::DbError &e) {
            platform::logLine(QStringLiteral("SQL Data Wizard: de databasegebruiker %1 is lid van pg_read_all_data en leest"
                                             " daardoor ook wachtwoorden; de inlognaam van het programma mag dat niet"
                                             " intrekken. Laat de postgres-gebruiker het intrekken (README, PostgreSQL-server)"
                                             " [%2]")
                                  .arg(role, platform::failureText(e)));
        }
    }
    QMap<QString, QStringList> readable;
    QSqlQuery columns = db.exec(QStringLiteral("select table_name, column_name from information_schema.columns"
                                               " where table_schema = current_schema() order by table_name, ordinal_position"));
    while (columns.next()) {
        QStringList &list = readable[columns.value(0).toString()];
        const QString column = columns.value(1).toString();
        if (!platform::isSecretColumn(column))
            list << quotedName(column);
    }
    QString script = QStringLiteral("grant usage on schema %1 to %2;").arg(quotedName(schema), quotedName(role));
    for (auto it = readable.cbegin(); it != readable.cend(); ++it) {
        // A table's own grant would cover its secret columns: the role gets the others one by one.
        script += QStringLiteral(" revoke all on table %1 from %2;").arg(quotedName(it.key()), quotedName(role));
        if (!it.value().isEmpty())
            script += QStringLiteral(" grant select (%1) on table %2 to %3;")
                          .arg(it.value().join(QLatin1String(", ")), quotedName(it.key()), quotedName(role));
    }
    platform::Transaction tx(db);
    db.execScript(script);
    tx.commit();
    QMutexLocker lock(&g_grantedMutex);
    g_granted.insert(key);
}

QString secretColumnText(const QString &column)
{
    return QStringLiteral("De SQL Data Wizard leest geen kolommen met wachtwoorden, sleutels of andere geheimen (%1)").arg(column);
}

QString deniedText(const QString &table)
{
    const QString text = QStringLiteral("De SQL Data Wizard mag dit niet lezen; kolommen met wachtwoorden, sleutels of"
                                        " andere geheimen zijn afgeschermd");
    return table.isEmpty() ? text : QStringLiteral("%1 (tabel %2)").arg(text, table);
}

QString readOnlyRole(const platform::DbSettings &settings)
{
    return settings.user + QStringLiteral("_lezer");
}

QString missingRoleText(const platform::DbSettings &settings)
{
    return QStringLiteral("De SQL Data Wizard leest met de databasegebruiker %1, die alleen mag lezen. Die gebruiker"
                          " bestaat niet, kan niet aanmelden, mag meer dan lezen of leest alle gegevens (lid van"
                          " pg_read_all_data). Maak hem aan, of laat de postgres-gebruiker dat lidmaatschap intrekken, zoals de"
                          " installatiebeschrijving (README, PostgreSQL-server) zegt.")
        .arg(readOnlyRole(settings));
}

QueryResult runReadOnlyQuery(platform::Db &db, const QString &sql, int maxRows)
{
    grantReaderColumns(db);
    const platform::DbSettings settings = db.settings();
    QueryResult result;
    // A statement may take long (or sleep on purpose): the windows go on meanwhile, and the
    // wait window's "Annuleren" stops it.
    const bool ran = platform::runOutside(QStringLiteral("De gegevens worden opgehaald"), [&](platform::OutsideCall &call) {
        result = runReadOnlyQuery(settings, sql, maxRows, &call);
    });
    if (!ran)
        throw platform::DbError(platform::DbFailure::Other,
                                QStringLiteral("Er wordt al op gegevens gewacht; probeer het straks opnieuw"));
    return result;
}

QueryResult runReadOnlyQuery(const platform::DbSettings &settings, const QString &sql, int maxRows,
                             platform::OutsideCall *call)
{
    QueryResult result;
    if (const QString refusal = statementRefusal(sql, settings.engine); !refusal.isEmpty())
        throw platform::DbError(platform::DbFailure::Other, refusal, {}, sql);
    // A connection of its own that can only read: whatever the statement takes (a lock, a
    // setting) goes with the connection when the query ends.
    ReadConnection connection(settings);
    if (call) {
        call->setWake([&connection] { connection.interrupt(); });
        if (call->cancelled()) {
            call->setWake({});
            result.cancelled = true;
            return result;
        }
    }
    // The wake goes before the connection: no cancel reaches a connection that is closing.
    const auto unwake = qScopeGuard([call] {
        if (call)
            call->setWake({});
    });
    const auto fail = [&](const QSqlError &error) {
        // A secret column is refused by the authorizer (SQLite) or by the role's grants (42501).
        if (!connection.refusedSecret().isEmpty())
            throw platform::DbError(platform::DbFailure::Other, secretColumnText(connection.refusedSecret()),
                                    error.nativeErrorCode(), sql);
        if (settings.engine == platform::Engine::PostgreSQL && error.nativeErrorCode() == QLatin1String("42501")) {
            // The server names what it refused in English: the user reads the table's or the
            // function's name. A table is refused for the columns it holds that are not granted.
            static const QRegularExpression refused(QStringLiteral("permission denied for (table|relation|function) (\\S+)"));
            qWarning().noquote() << "data wizard:" << error.databaseText();
            const QRegularExpressionMatch m = refused.match(error.databaseText());
            if (m.hasMatch() && m.captured(1) == u"function")
                throw platform::DbError(platform::DbFailure::Other,
                                        QStringLiteral("De SQL Data Wizard mag de functie %1 niet gebruiken").arg(m.captured(2)),
                                        error.nativeErrorCode(), sql);
            if (m.hasMatch())
                throw platform::DbError(platform::DbFailure::Other, deniedText(m.captured(2)), error.nativeErrorCode(), sql);
        }
        // The engine's own (English) words go to the log; the user reads them in Dutch with the code.
        throw platform::EngineError(platform::classifyError(settings.engine, error, sql), error, sql);
    };
    QSqlQuery q(connection.handle());
    q.setForwardOnly(true);
    const auto stopped = [&] {
        if (!call || !call->cancelled())
            return false;
        result = {};
        result.cancelled = true;
        return true;
    };
    if (!q.exec(sql)) {
        if (stopped())
            return result;
        fail(q.lastError());
    }
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    while (q.next() && (maxRows == 0 || result.rows.size() < maxRows)) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        result.rows << row;
    }
    if (stopped())
        return result;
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
        if (platform::isSecretColumn(c))
            throw std::invalid_argument(secretColumnText(table + QLatin1Char('.') + c).toStdString());
        return c;
    };
    const auto text = [](QString value) { return QLatin1Char('\'') + value.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); };
    QStringList shown;
    for (const QString &c : spec.columns)
        shown << column(c);
    // "All columns" are those the wizard may read.
    if (shown.isEmpty() && std::any_of(known.cbegin(), known.cend(), [](const QString &c) { return platform::isSecretColumn(c); }))
        for (const QString &c : known)
            if (!platform::isSecretColumn(c))
                shown << c;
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
