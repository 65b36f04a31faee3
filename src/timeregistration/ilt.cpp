#include "ilt.h"

#include <platform/db.h>

namespace timeregistration {

namespace {

QString driverJoin(const QString &alias, bool bySubcentral)
{
    return QStringLiteral(" inner join chauffeurs c on c.chf_id = %1.lsn_chf_id and c.chf_kavri >= :V and c.chf_kavri <= :T%2")
        .arg(alias, bySubcentral ? QStringLiteral(" and c.chf_subcentrale = :sub") : QString());
}

} // namespace

ListQuery iltBreakCheckQuery(const platform::Dialect &d, bool bySubcentral)
{
    const QString m = d.elapsedMinutes(QStringLiteral("r.lsn_aanvang"), QStringLiteral("r.lsn_einde"));
    const QString b = QStringLiteral("coalesce(r.lsn_pauze, 0)");
    ListQuery q;
    q.sql = QStringLiteral("select c.chf_zoeknaam as Chauffeur, w.wag_kavri as Wagen, r.lsn_id as Ritstaat, r.lsn_aanvang as Aanvang,"
                           " r.lsn_einde as Einde, %1 as Uren, %2 as Pauze,"
                           " case when %3 > 900 then 'Dienst ILT controle'"
                           " when %3 > 600 and %4 < 45 then 'ILT controle'"
                           " when %3 > 330 and %3 <= 600 and %4 < 30 then 'ILT controle' else '' end as Status"
                           " from ritstaten r%5 inner join wagens w on w.wag_id = r.lsn_wag_id"
                           " where %3 > 330 and r.lsn_aanvang >= :F and r.lsn_aanvang < :E and r.lsn_status = :status"
                           " and r.lsn_bdr_id = :Bedrijf order by c.chf_zoeknaam, r.lsn_aanvang, r.lsn_id")
                .arg(clockExpression(m), clockExpression(b), m, b, driverJoin(QStringLiteral("r"), bySubcentral));
    return q;
}

ListQuery iltBreakDetailQuery(const platform::Dialect &d)
{
    const QString m = d.elapsedMinutes(QStringLiteral("p.pau_start"), QStringLiteral("p.pau_einde"));
    ListQuery q;
    q.sql = QStringLiteral("select p.pau_start as PauzeStart, p.pau_einde as PauzeEinde, %1 as PauzeUren,"
                           " case when coalesce(%2, 0) < 15 then 'ILT pauze duur' else '' end as PauzeStatus"
                           " from pauzes p where p.pau_lsn_id = :Ritstaat order by p.pau_start")
                .arg(clockExpression(QStringLiteral("coalesce(%1, 0)").arg(m)), m);
    return q;
}

ListQuery iltRestCheckQuery(const platform::Dialect &d, bool bySubcentral)
{
    using Part = platform::Dialect::Part;
    const QString lastEnd = QStringLiteral("(select max(r2.lsn_einde) from ritstaten r2 where r2.lsn_chf_id = r1.lsn_chf_id"
                                           " and r2.lsn_einde < r1.lsn_aanvang)");
    // The rest counts from the latest end on another day number than the new start: a service
    // that ended on the same day is not the previous one.
    const QString restEnd = QStringLiteral("(select max(r2.lsn_einde) from ritstaten r2 where r2.lsn_chf_id = r1.lsn_chf_id"
                                           " and %1 <> %2 and r2.lsn_einde < r1.lsn_aanvang)")
                                .arg(d.datePart(Part::Day, QStringLiteral("r2.lsn_einde")),
                                     d.datePart(Part::Day, QStringLiteral("r1.lsn_aanvang")));
    const QString rest = d.elapsedMinutes(restEnd, QStringLiteral("r1.lsn_aanvang"));
    ListQuery q;
    q.sql = QStringLiteral("select c.chf_zoeknaam as Chauffeur, r1.lsn_id as Ritstaat, r1.lsn_aanvang as Aanvang, %1 as Einde,"
                           " %2 / 60.00 as Uren from ritstaten r1%3"
                           " where r1.lsn_status > 0 and %2 < (:uren * 60) and r1.lsn_aanvang >= :F and r1.lsn_aanvang < :E"
                           " and r1.lsn_bdr_id = :Bedrijf order by c.chf_zoeknaam, r1.lsn_aanvang, r1.lsn_id")
                .arg(lastEnd, rest, driverJoin(QStringLiteral("r1"), bySubcentral));
    return q;
}

QString iltTitle(int rapport, int ritstaten, int uren)
{
    const QString kind = ritstaten == 1 ? QStringLiteral("afgesloten diensten") : QStringLiteral("afgewerkte ritstaten");
    switch (rapport) {
    case 2: return QStringLiteral("Overtredingen - controle rij- en rusttijden per periode - %1 uur").arg(uren == 9 ? 9 : 11);
    case 3: return QStringLiteral("Controle rij- en rusttijden per periode met details - ") + kind;
    default: return QStringLiteral("Controle rij- en rusttijden per periode - ") + kind;
    }
}

} // namespace timeregistration
