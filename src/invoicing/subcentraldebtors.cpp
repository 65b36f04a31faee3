#include "subcentraldebtors.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace invoicing {

QList<int> debtorsOfSubcentral(platform::Db &db, int company, int subcentral)
{
    QSqlQuery q = db.exec(QStringLiteral("select rei_id from reizigers where rei_bdr_id = :c and rei_subcentrale = :s"),
                          {{":c", company}, {":s", subcentral}});
    QList<int> ids;
    while (q.next())
        ids.append(q.value(0).toInt());
    return ids;
}

} // namespace invoicing
