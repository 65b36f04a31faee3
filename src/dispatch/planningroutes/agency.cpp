#include "agency.h"

#include <intake/services.h>

#include <platform/db.h>

#include <QRandomGenerator>
#include <QSqlQuery>

namespace dispatch::planningroutes {

QList<AgencyTraveller> agencyTravellers(platform::Db &db, int company, int agency, const QString &vor_id)
{
    QSqlQuery q = db.exec(QStringLiteral("select rei_id, rei_zoeknaam, rei_rolstoel, adr_zoeker from reizigers"
                                         " inner join adressen on adr_id = rei_primair"
                                         " inner join vervoersvormenperdebiteur on vpd_rei_id = rei_id and vpd_vor_id = :vor"
                                         " where rei_actief = 1 and rei_betalende = :agency and rei_bdr_id = :c"
                                         " order by rei_naam, rei_id"),
                          {{QStringLiteral(":vor"), vor_id}, {QStringLiteral(":agency"), agency}, {QStringLiteral(":c"), company}});
    QList<AgencyTraveller> rows;
    while (q.next()) {
        AgencyTraveller t;
        t.roo_id = q.value(0).toInt();
        t.roo_omschrijving = q.value(1).toString().left(50);
        t.rolstoel = q.value(2).toInt() == 1;
        t.FakeAdres = q.value(3).toString().left(50);
        rows << t;
    }
    return rows;
}

std::optional<FixedAddress> agencyFixedAddress(platform::Db &db, int company, int vas_id)
{
    QSqlQuery q = db.exec(QStringLiteral("select vas_straat, vas_nummer, vas_toevoeging, vas_postcode, vas_stad, vas_land,"
                                         " vas_opmerking from vasteadressen where vas_id = :v and vas_bdr_id = :c and vas_actief = 1"),
                          {{QStringLiteral(":v"), vas_id}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    return FixedAddress{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
}

AgencyRides writeAgencyRides(platform::Db &db, int company, int route, const QList<AgencyTraveller> &travellers,
                             const QString &vor_id, const FixedAddress &fixed, bool toAddress, const QDateTime &moment)
{
    if (route <= 0)
        return {.refusal = QStringLiteral("Selecteer eerst een rit van een route")};
    platform::Transaction tx(db);
    AgencyRides result;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = QDate::currentDate();
    int t = 2;
    for (const AgencyTraveller &traveller : travellers) {
        if (!traveller.roo_actief)
            continue;
        QSqlQuery q = db.exec(QStringLiteral("select rei_aanhefnaam, vpd_oprekening, vpd_wso_id, rei_email, vpd_combineren,"
                                             " rei_rolstoel, adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode, adr_stad,"
                                             " adr_land from reizigers inner join adressen on adr_id = rei_primair"
                                             " inner join vervoersvormenperdebiteur on vpd_rei_id = rei_id and vpd_vor_id = :vor"
                                             " where rei_id = :r and rei_bdr_id = :c"),
                              {{QStringLiteral(":vor"), vor_id}, {QStringLiteral(":r"), traveller.roo_id},
                               {QStringLiteral(":c"), company}});
        if (!q.next())
            return {.refusal = QStringLiteral("Reiziger %1 is intussen gewijzigd; toon de reizigers opnieuw.").arg(traveller.roo_id)};
        const bool rolstoel = q.value(5).toInt() == 1;
        const QStringList home{q.value(6).toString(), q.value(7).toString(), q.value(8).toString(), q.value(9).toString(),
                               q.value(10).toString(), q.value(11).toString()};
        const QStringList there{fixed.straat, fixed.nummer, fixed.toevoeging, fixed.postcode, fixed.stad, fixed.land};
        const QStringList &from = toAddress ? home : there;
        const QStringList &to = toAddress ? there : home;
        QVariantMap ride{
            {QStringLiteral("pla_bdr_id"), company}, {QStringLiteral("pla_datum"), QDateTime(moment.date(), QTime(0, 0))},
            {QStringLiteral("pla_tijdstip"), moment}, {QStringLiteral("pla_tijdstip_locatie"), moment},
            {QStringLiteral("pla_isretour_datum"), moment}, {QStringLiteral("pla_isretour_tijdstip"), moment},
            {QStringLiteral("pla_start_wacht"), now}, {QStringLiteral("pla_eind_wacht"), now},
            {QStringLiteral("pla_start_retour"), now}, {QStringLiteral("pla_eind_retour"), now},
            {QStringLiteral("pla_datumtijd_oph_vanaf"), QDateTime(today, QTime(8, 30))},
            {QStringLiteral("pla_datumtijd_oph_tot"), QDateTime(today, QTime(16, 30))},
            {QStringLiteral("pla_datumtijd_best_vanaf"), QDateTime(today.addDays(1), QTime(8, 30))},
            {QStringLiteral("pla_datumtijd_best_tot"), QDateTime(today.addDays(1), QTime(16, 30))},
            {QStringLiteral("pla_status"), QStringLiteral("W")}, {QStringLiteral("pla_soortrit"), QStringLiteral("S")},
            {QStringLiteral("pla_soortvervoer"), QStringLiteral("P")}, {QStringLiteral("pla_mut"), 1},
            {QStringLiteral("pla_cloud"), 0}, {QStringLiteral("pla_heenrit"), 1}, {QStringLiteral("pla_kopie_ritten"), 1},
            {QStringLiteral("pla_wagenplanner"), 1}, {QStringLiteral("pla_eigenaar"), QStringLiteral("000")},
            {QStringLiteral("pla_nss_code"), QStringLiteral("NS-000")},
            {QStringLiteral("pla_temp"), intake::makeTempKey(QStringLiteral("P"), now, int(QRandomGenerator::global()->bounded(1000)))},
            {QStringLiteral("pla_alarm"), 1}, {QStringLiteral("pla_alarm_minuten"), 10},
            {QStringLiteral("pla_reiziger"), traveller.roo_id}, {QStringLiteral("pla_naam_reiziger"), q.value(0).toString()},
            {QStringLiteral("pla_rc"), q.value(1).toInt()},
            {QStringLiteral("pla_soortwagen"), rolstoel ? QStringLiteral("R") : q.value(2).toString()},
            {QStringLiteral("pla_email"), q.value(3).toString()}, {QStringLiteral("pla_combineren"), q.value(4).toInt()},
            {QStringLiteral("pla_rolstoel"), rolstoel ? 1 : 0}, {QStringLiteral("pla_lopers"), rolstoel ? 0 : 1},
            {QStringLiteral("pla_rollers"), rolstoel ? 1 : 0},
            {QStringLiteral("pla_ophstraat"), from[0]}, {QStringLiteral("pla_ophnummer"), from[1]},
            {QStringLiteral("pla_ophnummertoe"), from[2]}, {QStringLiteral("pla_ophpostcode"), from[3]},
            {QStringLiteral("pla_ophstad"), from[4]}, {QStringLiteral("pla_oph_land"), from[5]},
            {QStringLiteral("pla_besstraat"), to[0]}, {QStringLiteral("pla_bestnummer"), to[1]},
            {QStringLiteral("pla_bestnummertoe"), to[2]}, {QStringLiteral("pla_bestpostcode"), to[3]},
            {QStringLiteral("pla_beststad"), to[4]}, {QStringLiteral("pla_best_land"), to[5]},
            {toAddress ? QStringLiteral("pla_bes_syn") : QStringLiteral("pla_oph_syn"), fixed.opmerking}};
        q.finish();
        // The new ride's key comes back from the insert; it joins the route by the route rules.
        const int id = intake::insertRide(db, ride);
        const intake::RouteWrite w = intake::addRideToRoute(db, company, route, id, {.van = t, .naar = t + 1, .renumber = false});
        if (!w.ok)
            return {.refusal = w.refusal};
        result.rides << id;
        t += 2;
    }
    // The new rides keep their provisional positions 2/3, 4/5, ... until the route is normed; the
    // head carries the walkers and wheelchairs of all its rides, the earlier ones included.
    intake::carryMembersOnHead(db, company, route);
    tx.commit();
    result.ok = true;
    return result;
}

} // namespace dispatch::planningroutes
