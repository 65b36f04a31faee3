#pragma once

#include "rowchange.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace platform {

class Db;

// Writes rows of one table from maps of column name to value: the insert, update and delete
// every store and form of the program goes through when it writes a row it holds as a map.
//
// The table's columns are read once from the database's own catalog, and only those names
// ever reach a statement: a key of the map that is no column of the table is left out, so a
// map that carries more (a form's helper values, a joined text) writes what the table holds
// and nothing else. The table and column names in a statement are the catalog's spelling,
// never the caller's text; every value is a bound parameter. Generated columns are computed
// by the database and never written.
class RowWriter {
public:
    // Throws DbError when the database holds no such table or the key is none of its columns.
    RowWriter(Db &db, const QString &table, const QString &keyColumn);

    const QString &table() const { return m_table; }
    const QString &keyColumn() const { return m_key; }
    // Every column of the table, lower case, in the catalog's order.
    const QStringList &columns() const { return m_columns; }
    bool hasColumn(const QString &column) const { return m_columns.contains(column.toLower()); }
    // False for the columns the database computes itself.
    bool isWritable(const QString &column) const;

    // Inserts a row and gives its key (the one the database made, or the row's own).
    QVariant insert(const QVariantMap &values);
    // Inserts rows given as values in the order of `columns`, the same columns for every row, in
    // as few statements as the engine's limit on bound values allows, and gives each row's key
    // beside the value the row holds in `tagColumn`: the database need not return the rows in
    // the order given, so the caller tells them apart by a column whose values differ. A name
    // that is no writable column is left out with its values, as a map's key is; every row is
    // checked before the first statement is sent.
    QList<QPair<QVariant, QVariant>> insertMany(const QStringList &columns, const QList<QVariantList> &rows,
                                                const QString &tagColumn);
    // Writes the values into the row with this key; `scope` adds columns the row must hold
    // as well (the company of a company's table). False when there is no such row.
    bool update(const QVariant &key, const QVariantMap &values, const QVariantMap &scope = {});
    // Holds the row with this key (within the scope) until the caller's transaction ends, and
    // tells whether each column of `read` still holds the value read there (sameStoredValue).
    // A column of `read` that the table lacks throws, since leaving it out would let a change
    // through.
    RowCheck holdUnchanged(const QVariant &key, const QVariantMap &read, const QVariantMap &scope = {});
    // Writes the values into the row only while each column of `read` still holds the value the
    // form read: the check and the write are one transaction with the row held between them, so
    // a change another workstation made since the read is never written over. Unchanged when
    // the values were written; nothing is written otherwise.
    RowCheck updateUnchanged(const QVariant &key, const QVariantMap &values, const QVariantMap &read,
                             const QVariantMap &scope = {});
    // What a form read (`read`, by column name) of the writable columns the values set: what
    // updateUnchanged compares when only a change the save would write over refuses it.
    QVariantMap readOfWritten(const QVariantMap &values, const QVariantMap &read) const;
    // Deletes the row with this key (within the scope); false when there was none.
    bool remove(const QVariant &key, const QVariantMap &scope = {});

private:
    // The catalog's names of the writable columns the map sets, with their values.
    QList<QPair<QString, QVariant>> written(const QVariantMap &values, bool inserting) const;
    // A write to a table that holds a secret must not fail at the server, which would log the
    // refused row with the secret: a required column left empty is refused here, in Dutch.
    void checkRequired(const QVariantMap &values, bool inserting) const;
    // Inserts the rows on PostgreSQL as one JSON text per statement; false, and nothing sent,
    // when a value is of a kind that only the driver binds.
    bool insertAsJson(const QStringList &names, const QList<std::pair<int, qsizetype>> &placed,
                      const QList<QVariantList> &rows, const QString &tag, QList<QPair<QVariant, QVariant>> &keys);
    // A value as it is bound for its column.
    QVariant columnValue(const QVariant &value) const;
    // " and <column> = :s0 ..." for the scope; throws for a column the table lacks, since
    // leaving a condition out would widen the statement.
    QString scopeCondition(const QVariantMap &scope, QVariantMap &binds) const;

    Db &m_db;
    QString m_table;
    QString m_key;
    QStringList m_columns;
    QSet<QString> m_generated;
    QHash<QString, int> m_places;   // each column's place in m_columns
    bool m_holdsSecret = false;
};

} // namespace platform
