#pragma once

#include <platform/tablestore.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <algorithm>
#include <numeric>

namespace baseroutes {

// The current row of a query as a map of its lower-case column names.
inline QVariantMap rowMap(const QSqlQuery &q)
{
    QVariantMap row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), q.value(i));
    return row;
}

// The lower-case names of a statement's columns as its caller wrote them, with the order that
// sorts them: a row of hundreds of columns then becomes a map without asking the result for
// its record (which copies every value of the row) and without a search per column.
struct RowLayout {
    RowLayout() = default;
    explicit RowLayout(QStringList columns) : names(std::move(columns)), sorted(names.size())
    {
        std::iota(sorted.begin(), sorted.end(), 0);
        std::stable_sort(sorted.begin(), sorted.end(), [this](qsizetype a, qsizetype b) { return names.at(a) < names.at(b); });
    }
    QStringList names;
    QList<qsizetype> sorted;
};

// The current row of a query whose columns `layout` names, as rowMap(q) gives it.
inline QVariantMap rowMap(const QSqlQuery &q, const RowLayout &layout)
{
    QVariantMap row;
    // In key order each entry goes to the end of the map; of two columns of one name the
    // later one counts, as in rowMap(q).
    for (const qsizetype i : layout.sorted)
        row.insert(row.cend(), layout.names.at(i), q.value(int(i)));
    return row;
}

// Every row of a query, as the grids of the forms show them.
inline platform::RecordSet recordSet(QSqlQuery &q)
{
    platform::RecordSet set;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        set.fields << r.fieldName(i).toLower();
    while (q.next()) {
        QVariantList row;
        row.reserve(set.fields.size());
        for (int i = 0; i < set.fields.size(); ++i)
            row.append(q.value(i));
        set.rows.append(std::move(row));
    }
    return set;
}

// Every row of a query whose columns the caller names, lower case: as recordSet(q), without
// asking the result for them; each row has room for `added` columns the caller puts after them.
inline platform::RecordSet recordSet(QSqlQuery &q, const QStringList &fields, qsizetype added = 0)
{
    platform::RecordSet set;
    set.fields = fields;
    while (q.next()) {
        QVariantList row;
        row.reserve(fields.size() + added);
        for (int i = 0; i < fields.size(); ++i)
            row.append(q.value(i));
        set.rows.append(std::move(row));
    }
    return set;
}

} // namespace baseroutes
