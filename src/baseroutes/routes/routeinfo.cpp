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

} // namespace baseroutes
