#include "periods.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace shell {

QList<Period> periodsOf(platform::Db &db, int company, int year)
{
    QSqlQuery q = db.exec(QStringLiteral("select per_jaar, per_maand, per_status, per_export from periodes"
                                         " where per_bdr_id = :bedrijf and per_jaar = :jaar"
                                         " order by per_jaar, per_maand"),
                          {{QStringLiteral(":bedrijf"), company}, {QStringLiteral(":jaar"), year}});
    QList<Period> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    return out;
}

void createYear(platform::Db &db, int company, int year, bool closed)
{
    platform::Transaction t(db);
    for (int maand = 1; maand <= 12; ++maand)
        db.exec(QStringLiteral("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status, per_export)"
                               " values (:bedrijf, :jaar, :maand, :status, 0)"),
                {{QStringLiteral(":bedrijf"), company},
                 {QStringLiteral(":jaar"), year},
                 {QStringLiteral(":maand"), maand},
                 {QStringLiteral(":status"), closed ? 1 : 0}});
    t.commit();
}

void ensureOpenYears(platform::Db &db, int company, const QDate &today)
{
    for (const int year : {today.year(), today.year() + 1})
        if (db.scalar(QStringLiteral("select count(*) from periodes where per_bdr_id = :bedrijf and per_jaar = :jaar"),
                      {{QStringLiteral(":bedrijf"), company}, {QStringLiteral(":jaar"), year}})
                .toInt()
            == 0)
            createYear(db, company, year, false);
}

void closePeriodsUpTo(platform::Db &db, int company, int year, int month)
{
    db.exec(QStringLiteral("update periodes set per_status = 1"
                           " where ((per_jaar = :jaar and per_maand <= :maand) or per_jaar < :jaar2)"
                           " and per_bdr_id = :bedrijf"),
            {{QStringLiteral(":jaar"), year},
             {QStringLiteral(":maand"), month},
             {QStringLiteral(":jaar2"), year},
             {QStringLiteral(":bedrijf"), company}});
}

void reopenPeriodsFrom(platform::Db &db, int company, int year, int month)
{
    db.exec(QStringLiteral("update periodes set per_status = 0"
                           " where ((per_jaar = :jaar and per_maand >= :maand) or per_jaar > :jaar2)"
                           " and per_bdr_id = :bedrijf"),
            {{QStringLiteral(":jaar"), year},
             {QStringLiteral(":maand"), month},
             {QStringLiteral(":jaar2"), year},
             {QStringLiteral(":bedrijf"), company}});
}

} // namespace shell
