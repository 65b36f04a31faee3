#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform {
class Db;
class OutsideCall;
struct DbSettings;
}

namespace shell::admin {

// The result of a query of the SQL data wizard: its column names and rows.
struct QueryResult {
    QStringList columns;
    QList<QVariantList> rows;
    bool cancelled = false;   // "Annuleren" stopped it: no rows
};

// Runs one statement of the SQL data wizard on a connection of its own that can only read:
// on SQLite the file opened read-only with an authorizer that refuses attaching, pragmas,
// transaction statements, writes and every column that holds a secret
// (platform::isSecretColumn); on PostgreSQL a read-only transaction of the read-only role
// (readOnlyRole()), which may select every column but those, with a statement time-out. The
// connection is closed afterwards, with whatever the statement took. A text that is not one
// statement asking for rows, or that calls a function reaching outside the database, is refused
// before it reaches the engine, naming what was refused; one that wants a secret fails with
// secretColumnText or deniedText; any other refusal of the engine is a platform::EngineError,
// which platform::failureText tells in Dutch with the engine's code.
// `maxRows` limits the rows read (0: all). The Db variant first brings the role's grants up to
// date (grantReaderColumns), then runs the statement as an outside call (platform::runOutside):
// off the user-interface thread, with the wait window's "Annuleren", which stops the statement.
// The settings variant runs on the calling thread; `call`, when given, can stop it.
QueryResult runReadOnlyQuery(platform::Db &db, const QString &sql, int maxRows = 0);
QueryResult runReadOnlyQuery(const platform::DbSettings &settings, const QString &sql, int maxRows = 0,
                             platform::OutsideCall *call = nullptr);
// The PostgreSQL role the wizard reads with: the office's login with "_lezer" after it, with
// the same password and the right to log in only (the README's server set-up makes it).
QString readOnlyRole(const platform::DbSettings &settings);
// Gives the read-only role, where it exists, the right to select every column of the
// connection's schema except the secret ones, once per run and schema, on the connection of
// the tables' owner. A role that is a member of pg_read_all_data (which reads every column)
// loses that membership where the login may take it away.
void grantReaderColumns(platform::Db &db);
QString secretColumnText(const QString &column);
// The refusal of a statement that wants what the role may not read, naming the table when known.
QString deniedText(const QString &table);
// What the wizard says when that role is missing or may do more than read.
QString missingRoleText(const platform::DbSettings &settings);

// The query builder's description of a query: one table, the columns shown (none: all),
// conditions joined by "and", and an order.
struct QueryCondition {
    QString column;
    QString op;      // one of builderOperators()
    QString value;   // taken as written, as a text value
};
struct BuiltQuerySpec {
    QString table;
    QStringList columns;
    QList<QueryCondition> conditions;
    QString orderBy;
    bool descending = false;
};
// The comparisons the builder offers: =, <>, <, >, <=, >=, "bevat", "begint met", "is leeg".
QStringList builderOperators();
// The tables of the database, by name.
QStringList builderTables(platform::Db &db);
// The statement of a built query. Table and columns must be the database's own and operators
// the builder's; values become quoted text, so what is typed can never end the statement.
// Throws std::invalid_argument with the reason when the description is not sound.
QString buildQuery(platform::Db &db, const BuiltQuerySpec &spec);

// Query definition files (.qdf): the wizard's queries, separated by lines of "--".
QStringList parseQueryFile(const QString &text);
QString writeQueryFile(const QStringList &queries);

} // namespace shell::admin
