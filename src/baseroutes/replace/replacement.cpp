#include "replacement.h"

#include "../events.h"

#include <intake/services.h>

#include <platform/db.h>

#include <QSqlQuery>
#include <QVariantMap>

namespace baseroutes {

QString chooseReplacementFirst(ReplaceKind kind)
{
    switch (kind) {
    case ReplaceKind::Vehicle: return QStringLiteral("Selecteer eerst een wagen");
    case ReplaceKind::Driver: return QStringLiteral("Selecteer eerst een chauffeur");
    case ReplaceKind::Escort: return QStringLiteral("Selecteer eerst een begeleider");
    }
    return {};
}

QString replaceCaption(const QString &name) { return QStringLiteral("Vervangen ") + name.toLower() + QStringLiteral(" op routes"); }

void replaceOnRoute(platform::Db &db, int company, int rooId, const Replacement &r)
{
    const QString oldMark = QLatin1Char('-') + QString::number(r.oldNumber) + QLatin1Char('-');
    const QString newMark = QLatin1Char('-') + QString::number(r.newNumber) + QLatin1Char('-');
    const QVariantMap route{{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}, {QStringLiteral(":n"), r.newId}};
    platform::Transaction tx(db);
    int changed = 0;
    switch (r.kind) {
    case ReplaceKind::Vehicle: {
        QVariantMap binds = route;
        binds.insert(QStringLiteral(":o"), oldMark);
        binds.insert(QStringLiteral(":m"), newMark);
        changed = db.exec(QStringLiteral("update roosters set roo_wijziging = 1, roo_omschrijving = replace(roo_omschrijving, :o, :m),"
                                         " roo_synoniem = replace(roo_synoniem, :o, :m), roo_wagen = :n"
                                         " where roo_id = :r and roo_xmltag = :c"),
                          binds)
                      .numRowsAffected();
        break;
    }
    case ReplaceKind::Driver:
        changed = db.exec(QStringLiteral("update roosters set roo_wijziging = 1, roo_chauffeur = :n where roo_id = :r and roo_xmltag = :c"),
                          route)
                      .numRowsAffected();
        break;
    case ReplaceKind::Escort:
        changed = db.exec(QStringLiteral("update roosters set roo_wijziging = 1, roo_begeleiding = :n where roo_id = :r and roo_xmltag = :c"),
                          route)
                      .numRowsAffected();
        break;
    }
    if (changed != 1)
        return;
    static const char *const deviationColumns[] = {"", "rop_roo_wagen", "rop_roo_chauffeur", "rop_roo_begeleiding"};
    const QLatin1String column(deviationColumns[int(r.kind)]);
    db.exec(QStringLiteral("update roosterparameters set %1 = :n where %1 = :x and rop_roo_id = :r").arg(column),
            {{QStringLiteral(":n"), r.newId}, {QStringLiteral(":x"), r.oldId}, {QStringLiteral(":r"), rooId}});
    if (r.waitingRides) {
        QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_opmerking from planning where pla_status = 'W'"
                                             " and coalesce(pla_rooster, 0) = :r and pla_bdr_id = :c"),
                              {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
        QList<std::pair<int, QString>> rides;
        while (q.next())
            rides.append({q.value(0).toInt(), q.value(1).toString()});
        for (const auto &[id, remark] : rides) {
            QVariantMap values;
            switch (r.kind) {
            case ReplaceKind::Vehicle:
                values = {{QStringLiteral("pla_opmerking"), QString(remark).replace(oldMark, newMark)},
                          {QStringLiteral("pla_planning"), r.newId},
                          {QStringLiteral("pla_planning_kavri"), r.newNumber}};
                break;
            case ReplaceKind::Driver: values = {{QStringLiteral("pla_planning_chauffeur"), r.newNumber}}; break;
            case ReplaceKind::Escort: values = {{QStringLiteral("pla_begeleiding"), r.newId}}; break;
            }
            intake::updateWaitingRide(db, id, company, values);
        }
        if (!rides.isEmpty())
            announceRides(rooId);
    }
    tx.commit();
    announceRouteChanged(rooId);
}

} // namespace baseroutes
