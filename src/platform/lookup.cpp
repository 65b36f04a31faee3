#include "lookup.h"

#include "db.h"

namespace platform {

QList<LookupItem> readLookup(Db &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery q = db.exec(sql, binds);
    QList<LookupItem> items;
    while (q.next())
        items.append({q.value(0), q.value(1).toString()});
    return items;
}

} // namespace platform
