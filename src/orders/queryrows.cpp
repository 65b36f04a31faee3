#include "queryrows.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace orders {

QVariantMap rowOf(const QSqlQuery &query)
{
    QVariantMap row;
    const QSqlRecord r = query.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), query.value(i));
    return row;
}

QList<QVariantMap> rowsOf(platform::Db &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery q = db.exec(sql, binds);
    QList<QVariantMap> rows;
    while (q.next())
        rows << rowOf(q);
    return rows;
}

} // namespace orders
