#pragma once

#include <platform/tablestore.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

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

} // namespace baseroutes
