#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform {
class Db;
}

namespace shell::admin {

// The result of a query of the SQL data wizard: its column names and rows.
struct QueryResult {
    QStringList columns;
    QList<QVariantList> rows;
};

// Runs one statement of the SQL data wizard inside a read-only transaction: the wizard
// reads the database and never changes it; a statement that would write fails with the
// engine's error. `maxRows` limits the rows read (0: all).
QueryResult runReadOnlyQuery(platform::Db &db, const QString &sql, int maxRows = 0);

// Query definition files (.qdf): the wizard's queries, separated by lines of "--".
QStringList parseQueryFile(const QString &text);
QString writeQueryFile(const QStringList &queries);

} // namespace shell::admin
