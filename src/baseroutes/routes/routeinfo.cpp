#include "routeinfo.h"

#include "../sqlrows.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace baseroutes {

std::optional<QVariantMap> routeOverview(platform::Db &db, int company, int rooId)
{
    QSqlQuery q = db.exec(QStringLiteral("select roosters.*, wag_zoeker, chf_zoeknaam from roosters"
                                         " left join wagens on wag_id = roo_wagen left join chauffeurs on chf_id = roo_chauffeur"
                                         " where roo_id = :r and roo_xmltag = :c"),
                          {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    return rowMap(q);
}

int routeOfSheet(platform::Db &db, int company, int lsnId)
{
    return db.scalar(QStringLiteral("select pla_rooster from planning where pla_lsn = :s and pla_bdr_id = :c"
                                    " and coalesce(pla_rooster, 0) > 0 order by pla_datumtijd, pla_id")
                         + db.dialect().limit(1),
                     {{QStringLiteral(":s"), lsnId}, {QStringLiteral(":c"), company}})
        .toInt();
}

} // namespace baseroutes
