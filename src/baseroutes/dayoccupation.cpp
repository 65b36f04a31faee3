#include "dayoccupation.h"

#include "weekdays.h"

namespace baseroutes {

QString routesOfDayStatement(const QDate &day)
{
    const int d = weekdayOf(day);
    return QStringLiteral(
               "select wag_zoeker, roo_omschrijving, coalesce(chf_zoeknaam, '') as chf_zoeknaam, sch_naam, roo_richting,"
               " %1 as LocatieTijd, %2 as MateriaalTijd,"
               " case when roo_richting = 0 then %2 else %1 end as FakeAanvang,"
               " case when roo_richting = 0 then %1 else %2 end as FakeEinde,"
               " case when roo_richting = 0 then 'Naar ' || sch_naam else 'Vanuit ' || sch_naam end as Richting"
               " from roosters"
               " inner join wagens on wag_id = roo_wagen"
               " inner join locaties on sch_id = roo_sch_id"
               " left join chauffeurs on chf_id = roo_chauffeur"
               " where roo_xmltag = :c and %3 = 1 and roo_start <= :dayEnd and roo_einde >= :day"
               " order by roo_richting, wag_kavri")
        .arg(routeTime(d), routeApproach(d), routeFlag(d));
}

} // namespace baseroutes
