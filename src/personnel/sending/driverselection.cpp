#include "driverselection.h"

#include <platform/db.h>

#include <QDateTime>
#include <QSqlQuery>

namespace personnel {

QList<DriverCandidate> driverCandidates(platform::Db &db, int company, const DriverSelection &s)
{
    const platform::Dialect &d = db.dialect();
    // An address of blanks is none: nothing could be sent to it.
    QString sql =
        QStringLiteral("select chf_id, chf_kavri, chf_email, chf_naam, chf_zoeknaam from chauffeurs"
                       " where chf_actief = 1 and chf_bdr_id = :company and coalesce(trim(chf_email), '') <> ''");
    QVariantMap binds{{QStringLiteral(":company"), company}};
    if (s.soort == 0) {
        sql += QStringLiteral(" and exists (select 1 from voorplanningwagens where vpw_chauffeur = chf_id"
                              " and vpw_aanvang >= :start and vpw_einde <= :tot)");
        binds.insert(QStringLiteral(":start"), QDateTime(s.start, QTime(0, 0)));
        binds.insert(QStringLiteral(":tot"), QDateTime(s.tot.addDays(1), QTime(0, 0)));
    } else {
        sql += QStringLiteral(" and exists (select 1 from ritstaten where lsn_chf_id = chf_id and %1 = :jaar"
                              " and %2 = :maand and coalesce(lsn_tijd_stempel, 0) = 0)")
                   .arg(d.datePart(platform::Dialect::Part::Year, QStringLiteral("lsn_aanvang")),
                        d.datePart(platform::Dialect::Part::Month, QStringLiteral("lsn_aanvang")));
        binds.insert(QStringLiteral(":jaar"), s.jaar);
        binds.insert(QStringLiteral(":maand"), s.maand);
    }
    if (s.subcentrale > 0) {
        sql += QStringLiteral(" and chf_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), s.subcentrale);
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" order by chf_naam, chf_id"), binds);
    QList<DriverCandidate> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(3).toString(), q.value(1).toInt(), 0, q.value(2).toString(),
                     q.value(4).toString()});
    return rows;
}

} // namespace personnel
