#include "routeselection.h"

#include <platform/db.h>
#include <platform/utils/textfilters.h>

#include <QSqlQuery>
#include <QVariantMap>

namespace baseroutes {

QList<ListedRoute> searchRoutes(platform::Db &db, int company, RouteList list, const RouteSearch &search)
{
    QString sql = QStringLiteral("select roo_id, roo_omschrijving, roo_start, roo_einde, roo_verwerkingsdatum from roosters"
                                 " inner join locaties on sch_id = roo_sch_id inner join opdrachtgevers on opd_id = sch_opd_id"
                                 " where opd_bdr_id = :c and roo_xmltag = :c");
    QVariantMap binds{{QStringLiteral(":c"), company}};
    switch (list) {
    case RouteList::Activate: sql += QStringLiteral(" and roo_actief = 0 and roo_einde >= :now"); break;
    case RouteList::Deactivate: sql += QStringLiteral(" and roo_actief = 1"); break;
    case RouteList::ContinueInactive: sql += QStringLiteral(" and roo_actief = 0 and roo_verwerkingsdatum < roo_einde"); break;
    case RouteList::ContinueActive:
        sql += QStringLiteral(" and roo_actief = 1 and roo_verwerkingsdatum < roo_einde and roo_verwerkingsdatum < :soon");
        break;
    case RouteList::ContinueChanged:
        sql += QStringLiteral(" and roo_actief = 1 and roo_wijziging = 1 and roo_verwerkingsdatum < roo_einde"
                              " and roo_verwerkingsdatum < :soon");
        break;
    case RouteList::Norming: sql += QStringLiteral(" and roo_geblokkeerd = 0 and roo_einde > :now"); break;
    case RouteList::ReplaceVehicle: sql += QStringLiteral(" and roo_einde >= :now and roo_wagen = :subject"); break;
    case RouteList::ReplaceDriver: sql += QStringLiteral(" and roo_einde >= :now and roo_chauffeur = :subject"); break;
    case RouteList::ReplaceEscort: sql += QStringLiteral(" and roo_einde >= :now"); break;
    }
    if (sql.contains(QLatin1String(":now")))
        binds.insert(QStringLiteral(":now"), search.now);
    if (sql.contains(QLatin1String(":soon")))
        binds.insert(QStringLiteral(":soon"), search.now.addDays(21));
    if (sql.contains(QLatin1String(":subject")))
        binds.insert(QStringLiteral(":subject"), search.subject);
    if (!search.key.isEmpty()) {
        sql += QStringLiteral(" and lower(roo_omschrijving) like lower(:key)") + platform::Dialect::likeEscape();
        binds.insert(QStringLiteral(":key"), platform::likeContains(platform::ZorvanFilter_string(search.key)));
    }
    if (search.subcentral) {
        sql += QStringLiteral(" and roo_wagen in (select wag_id from wagens where wag_subcentrale = :sub)");
        binds.insert(QStringLiteral(":sub"), *search.subcentral);
    }
    sql += QStringLiteral(" order by roo_omschrijving, roo_id");
    QList<ListedRoute> out;
    QSqlQuery q = db.exec(sql, binds);
    const int mark = list == RouteList::Deactivate ? 1 : 0;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), mark, q.value(2).toDateTime(), q.value(3).toDateTime(),
                    q.value(4).toDateTime()});
    return out;
}

} // namespace baseroutes
