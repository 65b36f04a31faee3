#include "dayoccupation.h"

namespace baseroutes {

namespace {
// The weekday's columns: flag, time at the location and approach time (Qt's 1 is Monday).
struct WeekdayColumns {
    const char *flag, *time, *approach;
};
const WeekdayColumns kWeekdays[] = {
    {"roo_ma", "roo_ma_tijd", "roo_ma_aanrijden"}, {"roo_di", "roo_di_tijd", "roo_di_aanrijden"},
    {"roo_wo", "roo_wo_tijd", "roo_wo_aanrijden"}, {"roo_do", "roo_do_tijd", "roo_do_aanrijden"},
    {"roo_vr", "roo_vrij_tijd", "roo_vr_aanrijden"}, {"roo_za", "roo_za_tijd", "roo_za_aanrijden"},
    {"roo_zo", "roo_zo_tijd", "roo_zo_aanrijden"},
};
} // namespace

QString routesOfDayStatement(const QDate &day)
{
    const WeekdayColumns &w = kWeekdays[day.isValid() ? day.dayOfWeek() - 1 : 0];
    // The column names come from the fixed table above, never from input.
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
        .arg(QLatin1String(w.time), QLatin1String(w.approach), QLatin1String(w.flag));
}

} // namespace baseroutes
