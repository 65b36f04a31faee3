#include "refusals.h"

#include <platform/db.h>

#include <QDateTime>

namespace rideadmin {

QList<MonthCount> refusalsPerMonth(platform::Db &db, int year)
{
    const QString month = db.dialect().datePart(platform::Dialect::Part::Month, QStringLiteral("tra_datum"));
    QSqlQuery q = db.exec(QStringLiteral("select ") + month +
                              QStringLiteral(" as maand, count(*) as aantal from transacties"
                                             " where tra_code = :code and tra_datum >= :from and tra_datum < :to"
                                             " group by ") +
                              month + QStringLiteral(" order by 1"),
                          {{QStringLiteral(":code"), kRefusalLogCode},
                           {QStringLiteral(":from"), QDateTime(QDate(year, 1, 1), QTime(0, 0))},
                           {QStringLiteral(":to"), QDateTime(QDate(year + 1, 1, 1), QTime(0, 0))}});
    QList<MonthCount> result;
    while (q.next())
        result.append({q.value(0).toInt(), q.value(1).toInt()});
    return result;
}

} // namespace rideadmin
