// A generated route written as an inactive base route of group transport.
#include "baseroutemaker.h"

#include "elements.h"

#include <baseroutes/services.h>

namespace routegenerator {

QString proposedRouteName(const QString &prefix, int richting, int batch, int fleetNumber)
{
    return prefix + (richting == 0 ? QStringLiteral("-O-") : QStringLiteral("-M-")) + QString::number(batch) + u'-'
        + QString::number(fleetNumber);
}

BaseRouteOutcome createBaseRoute(platform::Db &db, int company, int batch, const BaseRouteRequest &rq, const QDateTime &now)
{
    if (rq.name.trimmed().isEmpty() || rq.location <= 0)
        return {.refusal = kNameOrLocation};
    const QList<QVariantMap> elements = routeElements(db, company, batch, rq.route);
    if (elements.isEmpty())
        return {.refusal = QStringLiteral("Route %1 heeft geen onderdelen meer").arg(rq.route)};
    for (const QVariantMap &e : elements)
        if (e.value(QStringLiteral("iel_rei_id")).toInt() <= 0)
            return {.refusal = kNotAllLinked};

    platform::Transaction tx(db);
    QVariantMap route = baseroutes::newRouteValues(company, now);
    for (int d = 0; d < 7; ++d) {
        route.insert(baseroutes::routeFlag(d), rq.days[size_t(d)] ? 1 : 0);
        if (rq.days[size_t(d)])
            route.insert(baseroutes::routeTime(d), rq.time);
    }
    const QVariantMap &first = elements.front();
    route.insert(QStringLiteral("roo_wagen"), rq.takeVehicle ? first.value(QStringLiteral("wag_id")).toInt() : 0);
    route.insert(QStringLiteral("roo_chauffeur"), 0);
    route.insert(QStringLiteral("roo_omschrijving"), rq.name.trimmed());
    route.insert(QStringLiteral("roo_synoniem"), rq.synonym.trimmed());
    route.insert(QStringLiteral("roo_sch_id"), rq.location);
    route.insert(QStringLiteral("roo_richting"), rq.richting);
    route.insert(QStringLiteral("roo_soort_loc_tijd"), rq.soortLocTijd);
    const baseroutes::RouteSave saved = baseroutes::saveRoute(db, company, route);
    if (saved.refusal)
        return {.refusal = saved.refusal};
    const int rooId = saved.rooId;

    for (const QVariantMap &e : elements) {
        const auto i = [&](const char *c) { return e.value(QLatin1String(c)).toInt(); };
        const int primary = i("rei_primair");
        QVariantMap ver{{QStringLiteral("ver_rei_id"), i("iel_rei_id")},
                        {QStringLiteral("ver_actief"), 1},
                        {QStringLiteral("ver_roo_id"), rooId},
                        {QStringLiteral("ver_tar_id"), i("vpd_tarief")},
                        {QStringLiteral("ver_opmerking"), e.value(QStringLiteral("iel_ref_deb")).toString()}};
        for (int d = 0; d < 7; ++d) {
            const bool on = rq.days[size_t(d)];
            ver.insert(baseroutes::travellerColumn(d), on ? 1 : 0);
            ver.insert(baseroutes::travellerColumn(d, "_adres"), on && i("iel_adres_id") > 0 ? i("iel_adres_id") : primary);
            if (on && i("iel_locatie_id") > 0)
                ver.insert(baseroutes::travellerColumn(d, "_locatie"), i("iel_locatie_id"));
            if (on)
                ver.insert(baseroutes::travellerColumn(d, "_tijd"), rq.time);
            ver.insert(baseroutes::travellerColumn(d, "_pos"), i("iel_pla_instap"));
            ver.insert(baseroutes::travellerColumn(d, "_pos_uit"), i("iel_pla_uitstap"));
        }
        const int verId = baseroutes::insertTravellerRow(db, company, ver);
        const QDateTime in = e.value(QStringLiteral("iel_instap_tijdstip")).toDateTime();
        const QDateTime out = e.value(QStringLiteral("iel_uitstap_tijdstip")).toDateTime();
        for (int d = 0; d < 7; ++d) {
            if (!rq.days[size_t(d)])
                continue;
            baseroutes::insertNormRow(
                db, company,
                {{QStringLiteral("nor_roo_id"), rooId},
                 {QStringLiteral("nor_dag"), d},
                 {QStringLiteral("nor_rei_id"), i("iel_rei_id")},
                 {QStringLiteral("nor_rei_instap"), i("iel_pla_instap")},
                 {QStringLiteral("nor_rei_uitstap"), i("iel_pla_uitstap")},
                 {QStringLiteral("nor_rei_ophstraat"), e.value(QStringLiteral("iel_ophstraat"))},
                 {QStringLiteral("nor_rei_ophnummer"), e.value(QStringLiteral("iel_ophnummer"))},
                 {QStringLiteral("nor_rei_oph_toe"), e.value(QStringLiteral("iel_ophtoevoeging"))},
                 {QStringLiteral("nor_rei_ophpostcode"), e.value(QStringLiteral("iel_ophpostcode"))},
                 {QStringLiteral("nor_rei_ophstad"), e.value(QStringLiteral("iel_ophstad"))},
                 {QStringLiteral("nor_rei_beststraat"), e.value(QStringLiteral("iel_beststraat"))},
                 {QStringLiteral("nor_rei_bestnummer"), e.value(QStringLiteral("iel_bestnummer"))},
                 {QStringLiteral("nor_rei_best_toe"), e.value(QStringLiteral("iel_besttoevoeging"))},
                 {QStringLiteral("nor_rei_bestpostcode"), e.value(QStringLiteral("iel_bestpostcode"))},
                 {QStringLiteral("nor_rei_beststad"), e.value(QStringLiteral("iel_beststad"))},
                 {QStringLiteral("nor_rei_rolstoel"), i("iel_roller")},
                 {QStringLiteral("nor_rei_aankomsttijd_oph"), in},
                 {QStringLiteral("nor_rei_vertrektijd_oph"), in.addSecs(60LL * i("iel_instap_minuten"))},
                 {QStringLiteral("nor_rei_aankomsttijd_best"), out},
                 {QStringLiteral("nor_rei_vertrektijd_best"), out.addSecs(60LL * i("iel_uitstap_minuten"))},
                 {QStringLiteral("nor_afstand"), e.value(QStringLiteral("iel_afstand_totaal")).toDouble()},
                 {QStringLiteral("nor_minuten"), i("iel_reistijd_totaal")},
                 {QStringLiteral("nor_oph_latitude"), e.value(QStringLiteral("iel_oph_lat")).toDouble()},
                 {QStringLiteral("nor_oph_longitude"), e.value(QStringLiteral("iel_oph_long")).toDouble()},
                 {QStringLiteral("nor_best_latitude"), e.value(QStringLiteral("iel_best_lat")).toDouble()},
                 {QStringLiteral("nor_best_longitude"), e.value(QStringLiteral("iel_best_long")).toDouble()},
                 {QStringLiteral("nor_rei_opteltijd"), i("iel_instap_minuten")},
                 {QStringLiteral("nor_richting"), rq.richting},
                 {QStringLiteral("nor_ver_id"), verId}});
        }
    }
    tx.commit();
    return {.rooId = rooId};
}

} // namespace routegenerator
