#pragma once

#include "dberror.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

class QSqlDatabase;

namespace platform {

// What a text column takes, read from the schema itself: the one source of the longest text
// an editor accepts and a store check lets through. PostgreSQL refuses a longer text after the
// statement (with its values) has reached the server, and its log; SQLite would keep it, so a
// value that one engine refuses must be refused on both, before anything is sent.

// Input refused before it was sent: a text longer than its column, or one the engines
// cannot store. what() is the Dutch text the user reads; nothing reached the database.
class InputRefused : public DbError {
public:
    explicit InputRefused(const QString &text) : DbError(DbFailure::Other, text) {}
};

// The declared length of each text column of the table that has one, by lower-case name.
// Read from the catalog once per connection and table (asked for tables that exist).
QHash<QString, int> textColumnLimits(const QSqlDatabase &db, const QString &table);
// The declared length in a type as SQLite reports it ("varchar(20)"), 0 for none.
int declaredTextLength(const QString &type);

// The columns that must hold a value (NOT NULL), by lower-case name, each with whether the
// database fills it when an insert leaves it out (a default, an identity or a computed
// column). Read from the catalog once per connection and table.
QHash<QString, bool> requiredColumns(const QSqlDatabase &db, const QString &table);
// The FROM and WHERE of a PostgreSQL catalog read of the columns `a` of the table bound as
// :t in the connection's schema (the catalog itself: information_schema's views cost a new
// connection some 10 ms per table).
QString pgTableColumnsClause();
// "Het veld <name> moet ingevuld zijn"
QString requiredRefusal(const QString &name);

// Whether a column holds a password, token, key (a service's API key included), PIN or hash:
// such a column is never a placeholder of a text made from a row, a write that carries one is
// checked whole before it is sent, the SQL Data Wizard never reads it and a form shows it
// masked. The one list of them, by name.
bool isSecretColumn(const QString &column);

// A text's length as the engines count it: in characters, not UTF-16 units.
qsizetype textLength(const QString &text);

// The Dutch refusal of a text that neither engine stores as typed (a NUL character cuts it
// on PostgreSQL, a lone surrogate half comes back altered on both); empty when it is fine.
QString unstorableTextRefusal(const QString &text);
// "Het veld <name> mag ten hoogste <limit> tekens bevatten"
QString tooLongRefusal(const QString &name, int limit);

// The refusal of one value of a column (lower-case name) against the limits, named by
// `captions` where they give the column's caption, else by the column; empty when fine or no text.
QString checkTextValue(const QString &column, const QVariant &value, const QHash<QString, int> &limits,
                       const QHash<QString, QString> &captions = {});
// The first refusal of the text values of a row (column -> value) against the limits, as
// checkTextValue; empty when fine.
QString checkTextValues(const QVariantMap &values, const QHash<QString, int> &limits,
                        const QHash<QString, QString> &captions = {});

} // namespace platform
