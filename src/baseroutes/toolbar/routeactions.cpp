#include "routeactions.h"

#include "../routes/routestore.h"
#include "../sqlrows.h"
#include "../weekdays.h"

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>
#include <QStringList>

namespace baseroutes {

namespace {

// The route's columns a copy takes over; the rest keep the table's defaults.
QStringList copiedRouteColumns()
{
    QStringList c{QStringLiteral("roo_soort_loc_tijd"), QStringLiteral("roo_synoniem"), QStringLiteral("roo_sch_id"),
                  QStringLiteral("roo_wagen"), QStringLiteral("roo_chauffeur"), QStringLiteral("roo_start"),
                  QStringLiteral("roo_einde"), QStringLiteral("roo_afwijking"), QStringLiteral("roo_xmltag"),
                  QStringLiteral("roo_tarief_bedrijf"), QStringLiteral("roo_tarief"), QStringLiteral("roo_rc_koprit"),
                  QStringLiteral("roo_rc_subrit"), QStringLiteral("roo_stalling"), QStringLiteral("roo_vorige_adres"),
                  QStringLiteral("roo_snelheid"), QStringLiteral("roo_vorige_route")};
    for (int d = 0; d < kWeekdays; ++d)
        c << routeFlag(d) << routeTime(d);
    return c;
}

// The traveller columns a copy takes over: everything but the key, the route and the alighting
// positions.
QStringList copiedTravellerColumns()
{
    QStringList c{QStringLiteral("ver_rei_id"), QStringLiteral("ver_actief"), QStringLiteral("ver_tar_id"),
                  QStringLiteral("ver_afwijking"), QStringLiteral("ver_verwerkt"), QStringLiteral("ver_km_sqr"),
                  QStringLiteral("ver_km_map"), QStringLiteral("ver_start"), QStringLiteral("ver_einde"),
                  QStringLiteral("ver_xmltag"), QStringLiteral("ver_opteltijd"), QStringLiteral("ver_opmerking"),
                  QStringLiteral("ver_tekst")};
    for (int d = 0; d < kWeekdays; ++d)
        for (const char *suffix : {"", "_tijd", "_adres", "_locatie", "_pos", "_km", "_min"})
            c << travellerColumn(d, suffix);
    return c;
}

QVariantMap routeBinds(int company, int rooId)
{
    return {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}};
}

} // namespace

QString copyName(const QString &rooOmschrijving) { return rooOmschrijving + QStringLiteral(" (kopie)"); }

int copyRoute(platform::Db &db, int company, int rooId, const QString &name)
{
    const std::optional<QVariantMap> route = readRoute(db, company, rooId);
    if (!route)
        return 0;
    platform::Transaction tx(db);
    QVariantMap copy;
    for (const QString &c : copiedRouteColumns())
        copy.insert(c, route->value(c));
    copy.insert(QStringLiteral("roo_omschrijving"), name);
    copy.insert(QStringLiteral("roo_actief"), 0);
    copy.insert(QStringLiteral("roo_geblokkeerd"), 0);
    copy.insert(QStringLiteral("roo_taakplanner"), 2);
    copy.insert(QStringLiteral("roo_richting"), route->value(QStringLiteral("roo_richting")).toInt() == 0 ? 1 : 0);
    copy.insert(QStringLiteral("roo_wijziging"), 1);
    const int newId = platform::RowWriter(db, QStringLiteral("roosters"), QStringLiteral("roo_id")).insert(copy).toInt();

    platform::RowWriter travellers(db, QStringLiteral("vervoer"), QStringLiteral("ver_id"));
    QSqlQuery q = db.exec(QStringLiteral("select * from vervoer where ver_actief = 1 and ver_roo_id = :r and ver_xmltag = :c"
                                         " order by ver_id"),
                          routeBinds(company, rooId));
    const QStringList columns = copiedTravellerColumns();
    while (q.next()) {
        const QVariantMap source = rowMap(q);
        QVariantMap row;
        for (const QString &c : columns)
            row.insert(c, source.value(c));
        row.insert(QStringLiteral("ver_roo_id"), newId);
        travellers.insert(row);
    }
    db.exec(QStringLiteral("insert into locatiesperrooster (lpr_roo_id, lpr_sch_id)"
                           " select :n, lpr_sch_id from locatiesperrooster where lpr_roo_id = :r order by lpr_id"),
            {{QStringLiteral(":n"), newId}, {QStringLiteral(":r"), rooId}});
    markRouteChanged(db, company, newId);
    tx.commit();
    return newId;
}

int pushTariffToTravellers(platform::Db &db, int company, int rooId)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("update vervoer set ver_tar_id = (select roo_tarief_bedrijf from roosters"
                                         " where roo_id = :r and roo_xmltag = :c)"
                                         " where ver_roo_id = :r and exists (select 1 from roosters where roo_id = :r"
                                         " and roo_xmltag = :c)"),
                          routeBinds(company, rooId));
    const int changed = q.numRowsAffected();
    if (changed > 0)
        markRouteChanged(db, company, rooId);
    tx.commit();
    return changed;
}

int pushTimesToTravellers(platform::Db &db, int company, int rooId)
{
    const std::optional<QVariantMap> route = readRoute(db, company, rooId);
    if (!route)
        return 0;
    QStringList sets;
    QVariantMap binds = routeBinds(company, rooId);
    for (int d = 0; d < kWeekdays; ++d) {
        // Column names come from the fixed weekday tables; the values are bound.
        sets << QStringLiteral("%1 = :f%2").arg(travellerColumn(d)).arg(d)
             << QStringLiteral("%1 = :t%2").arg(travellerColumn(d, "_tijd")).arg(d);
        binds.insert(QStringLiteral(":f%1").arg(d), route->value(routeFlag(d)).toInt());
        binds.insert(QStringLiteral(":t%1").arg(d), route->value(routeTime(d)));
    }
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("update vervoer set %1 where ver_actief = 1 and ver_roo_id = :r and ver_xmltag = :c")
                              .arg(sets.join(QStringLiteral(", "))),
                          binds);
    const int changed = q.numRowsAffected();
    if (changed > 0)
        markRouteChanged(db, company, rooId);
    tx.commit();
    return changed;
}

DriverContact driverContact(platform::Db &db, int company, int chfId)
{
    DriverContact c;
    if (chfId <= 0)
        return c;
    QSqlQuery q = db.exec(QStringLiteral("select chf_werktelefoon, chf_mobiel, chf_email, chf_zoeknaam from chauffeurs"
                                         " where chf_id = :d and chf_bdr_id = :c"),
                          {{QStringLiteral(":d"), chfId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return c;
    const QString work = q.value(0).toString().trimmed();
    c.number = work.isEmpty() ? q.value(1).toString().trimmed() : work;
    c.email = q.value(2).toString().trimmed();
    c.zoeknaam = q.value(3).toString();
    return c;
}

} // namespace baseroutes
