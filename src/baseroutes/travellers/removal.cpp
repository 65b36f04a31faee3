#include "removal.h"

#include "../lifecycle/activation.h"
#include "../routes/routestore.h"

#include <platform/db.h>
#include <platform/procedures.h>

#include <QList>

namespace baseroutes {

int removeTravellerFromRoutes(platform::Db &db, int company, int reiId, const TravellerRemoval &how, const QDate &today)
{
    platform::Transaction tx(db);
    QList<int> routes, active;
    QSqlQuery q = db.exec(QStringLiteral("select roo_id, roo_actief from roosters where roo_xmltag = :c and roo_id in"
                                         " (select ver_roo_id from vervoer where ver_rei_id = :rei) order by roo_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":rei"), reiId}});
    while (q.next()) {
        routes << q.value(0).toInt();
        if (q.value(1).toInt() == 1)
            active << q.value(0).toInt();
    }
    if (how.switchOff)
        for (const int rooId : active)
            switchRouteOff(db, company, rooId, {.method = 0, .date = today, .keepPlanning = true}, today);
    if (how.remove)
        for (const int rooId : routes)
            db.exec(QStringLiteral("delete from vervoer where ver_roo_id = :r and ver_rei_id = :rei"),
                    {{QStringLiteral(":r"), rooId}, {QStringLiteral(":rei"), reiId}});
    // Every writer of a route's travellers marks it changed, so removing does as well.
    if (how.remove || how.renorm)
        for (const int rooId : routes)
            markRouteChanged(db, company, rooId);
    tx.commit();
    return int(routes.size());
}

void registerTravellerProcedures()
{
    platform::registerProcedure(QStringLiteral("PROC_OVERLEDEN_BASISROUTES"), [](platform::Db &db, const QVariantMap &a) {
        const auto flag = [&a](const char *name) { return a.value(QLatin1String(name)).toInt() == 1; };
        return QVariant(removeTravellerFromRoutes(db, a.value(QStringLiteral("bedrijf")).toInt(),
                                                  a.value(QStringLiteral("reiziger")).toInt(),
                                                  {.remove = flag("verwijderen"), .renorm = flag("hernormeren"),
                                                   .switchOff = flag("uitschakelen")}));
    });
}

} // namespace baseroutes
