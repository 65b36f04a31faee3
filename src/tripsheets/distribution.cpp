#include "distribution.h"

#include "ridetariff.h"
#include "services.h"

#include <intake/geo/services.h>
#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>

#include <cfenv>
#include <cmath>

namespace tripsheets {

namespace {

QDateTime dayAt(const QDateTime &day, const QDateTime &clock)
{
    return QDateTime(day.date(), clock.isValid() ? clock.time() : QTime(0, 0));
}

} // namespace

std::optional<GapDistance> programGapDistance(const RideAddress &from, const RideAddress &to)
{
    intake::GeoServices &g = intake::geo();
    auto strip = [](QString p) { return p.remove(QLatin1Char(' ')); };
    const intake::myKilometers cached = g.ZoekKilometers(strip(from.postcode) + strip(to.postcode));
    if (cached.Afstand > 0)
        return GapDistance{cached.Afstand, cached.Reistijd, true};
    if (!shell::session().Zorvan.Online)
        return std::nullopt;
    auto text = [](const RideAddress &a) {
        return QStringList{a.straat, a.nummer, a.postcode.left(4), a.stad}.join(QLatin1Char(' '));
    };
    intake::myKilometers found = g.OpvragenAfstand(text(from), text(to));
    g.GoogleDistance = 0;
    g.GoogleSeconds = 0;
    if (found.Afstand <= 0)
        return GapDistance{-1, found.Reistijd, false};
    if (!from.postcode.isEmpty() && !to.postcode.isEmpty()) {
        found.Postcodevan = from.postcode;
        found.Postcodenaar = to.postcode;
        g.ZoekKilometersInvoegen(found);
    }
    return GapDistance{found.Afstand, found.Reistijd, false};
}

QList<GapRide> planGaps(const QList<WalkRide> &rides, GapKind kind, const GapDistanceLookup &distance)
{
    QList<GapRide> gaps;
    const bool travel = kind == GapKind::Travel;
    // Travel-time rides never start or end at an earlier generated ride.
    QList<const WalkRide *> walk;
    for (const WalkRide &r : rides)
        if (!travel || r.pla_distributie == 0)
            walk.append(&r);
    if (walk.isEmpty())
        return gaps;
    const WalkRide *ref = walk.first();
    QDateTime R = travel ? dayAt(ref->pla_datumtijd, ref->pla_tijdstip_vrijmelden) : ref->pla_tijdstip_vrijmelden;
    RideAddress place = ref->best;
    bool takeOver = true;
    for (qsizetype i = 1; i < walk.size(); ++i) {
        const WalkRide &ride = *walk[i];
        const QDateTime T = ride.pla_datumtijd;
        if (R.isValid() && T.isValid() && T > R) {
            GapRide g;
            g.from = R;
            g.to = T;
            g.pickup = place;
            g.destination = ride.oph;
            g.destination.toe.clear();
            g.reference = *ref;
            if (travel) {
                const std::optional<GapDistance> d = distance ? distance(g.pickup, g.destination) : std::nullopt;
                if (d && d->km > 0) {
                    g.kmMap = d->km;
                    g.km = d->cached ? d->km : std::max(1.0, std::nearbyint(d->km));
                    g.minutes = d->minutes;
                    g.to = g.from.addSecs(qint64(g.minutes) * 60);
                } else {
                    g.km = -1;
                }
            } else {
                g.minutes = int(R.secsTo(T) / 60);
            }
            takeOver = g.minutes >= 1;
            if (takeOver)
                gaps.append(g);
        }
        if (takeOver) {
            ref = &ride;
            if (ride.pla_status == QLatin1String("V")) {
                R = dayAt(ride.pla_datumtijd, ride.pla_tijdstip_vrijmelden);
                place = ride.best;
            } else {
                R = dayAt(ride.pla_datumtijd, ride.pla_tijdstip_bestemmen);
                place = ride.oph;
            }
        }
    }
    return gaps;
}

int makeDistributionRides(SheetActor a, int lsnId, GapKind kind, const GapDistanceLookup &distance)
{
    const QVariantMap id{{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}};
    platform::Transaction tx(a.db);
    if (a.db.exec(QStringLiteral("update ritstaten set lsn_status = 1 where lsn_id = :l and lsn_bdr_id = :c and lsn_status = 1"),
                  id)
            .numRowsAffected() < 1)
        throw SheetRefused(QStringLiteral("Ritstaat %1 is geen beëindigde dienst (meer); er werden geen distributieritten "
                                          "aangemaakt.").arg(lsnId));
    // The nearest-integer rounding of the service's distance goes to the even neighbour.
    std::fesetround(FE_TONEAREST);
    QSqlQuery q = a.db.exec(QStringLiteral(
        "select pla_id, pla_status, coalesce(pla_distributie, 0), pla_datumtijd, pla_tijdstip_vrijmelden, pla_tijdstip_bestemmen,"
        " pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_oph_land,"
        " pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_best_land,"
        " coalesce(rei_betalende, 0), coalesce(pla_reiziger, 0), coalesce(pla_tarief_bedrijf, 0), coalesce(pla_wagen, 0),"
        " pla_soortvervoer, pla_soortwagen from planning left join reizigers on rei_id = pla_reiziger"
        " where pla_lsn = :l and pla_bdr_id = :c and pla_status <> 'D' and coalesce(pla_soortvervoer, '') <> 's'"
        " order by pla_tijdstip_vrijmelden, pla_id"),
        id);
    QList<WalkRide> rides;
    while (q.next()) {
        WalkRide r;
        int c = 0;
        auto t = [&] { return q.value(c++).toString(); };
        auto i = [&] { return q.value(c++).toInt(); };
        auto m = [&] { return q.value(c++).toDateTime(); };
        r.pla_id = i();
        r.pla_status = t();
        r.pla_distributie = i();
        r.pla_datumtijd = m();
        r.pla_tijdstip_vrijmelden = m();
        r.pla_tijdstip_bestemmen = m();
        r.oph = {t(), t(), t(), t(), t(), t()};
        r.best = {t(), t(), t(), t(), t(), t()};
        r.rei_betalende = i();
        r.pla_reiziger = i();
        r.pla_tarief_bedrijf = i();
        r.pla_wagen = i();
        r.pla_soortvervoer = t();
        r.pla_soortwagen = t();
        rides.append(r);
    }
    QSqlQuery company = a.db.exec(QStringLiteral("select bdr_dis_mat_tarief, bdr_bedrijfsnaam, bdr_dis_mat_deb_toevoegen"
                                                 " from bedrijven where bdr_id = :c"),
                                  {{QStringLiteral(":c"), a.company}});
    const bool hasCompany = company.next();
    const int defaultTariff = hasCompany ? company.value(0).toInt() : 0;
    const QString companyName = hasCompany ? company.value(1).toString() : QString();
    const bool addKind = hasCompany && company.value(2).toInt() == 1;
    const bool travel = kind == GapKind::Travel;

    int made = 0;
    for (const GapRide &g : planGaps(rides, kind, distance)) {
        const WalkRide &ref = g.reference;
        const int debtor = ref.rei_betalende >= 1 ? ref.rei_betalende : ref.pla_reiziger;
        int tariff = defaultTariff, rc = 0;
        QString name = companyName;
        QSqlQuery own = a.db.exec(QStringLiteral(
            "select dpd_tarief, dpd_rc, rei_aanhefnaam from distributieperdebiteur inner join reizigers on rei_id = dpd_rei_id"
            " where dpd_soort = :k and dpd_rei_id = :d and dpd_sv = :sv and rei_bdr_id = :c"),
            {{QStringLiteral(":k"), travel ? 0 : 1}, {QStringLiteral(":d"), debtor},
             {QStringLiteral(":sv"), ref.pla_soortvervoer}, {QStringLiteral(":c"), a.company}});
        if (own.next()) {
            tariff = own.value(0).toInt();
            rc = own.value(1).toInt();
            name = own.value(2).toString();
            if (addKind && debtor > 0
                && !a.db.scalar(QStringLiteral("select vpd_id from vervoersvormenperdebiteur where vpd_rei_id = :d"
                                               " and vpd_vor_id = 'M'"),
                                {{QStringLiteral(":d"), debtor}}).isValid())
                a.db.exec(QStringLiteral("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_oprekening,"
                                         " vpd_wso_id, vpd_actief, vpd_tarief) values (:d, 'M', :rc, :wso, 1, :t)"),
                          {{QStringLiteral(":d"), debtor}, {QStringLiteral(":rc"), rc},
                           {QStringLiteral(":wso"), ref.pla_soortwagen.left(1)}, {QStringLiteral(":t"), tariff}});
        }
        TariffRide price;
        price.inserting = true;
        price.pla_km_sqr = travel ? platform::Decimal::fromDouble(g.km) : platform::Decimal();
        price.pla_minuten = g.minutes;
        price.pla_onbeladen_minuten = g.minutes;
        price.pla_onbeladen_km = travel ? platform::Decimal::fromDouble(g.kmMap) : platform::Decimal();
        if (const std::optional<SheetTariff> t = readSheetTariff(a.db, a.company, tariff))
            updateTariff(price, *t);
        QVariantMap v{
            {QStringLiteral("pla_bdr_id"), a.company}, {QStringLiteral("pla_lsn"), lsnId},
            {QStringLiteral("pla_datum"), QDateTime(g.from.date(), QTime(0, 0))}, {QStringLiteral("pla_tijdstip"), g.from},
            {QStringLiteral("pla_tijdstip_toewijzen"), g.from}, {QStringLiteral("pla_tijdstip_bestemmen"), g.from},
            {QStringLiteral("pla_tijdstip_locatie"), g.to}, {QStringLiteral("pla_tijdstip_vrijmelden"), g.to},
            {QStringLiteral("pla_minuten"), g.minutes}, {QStringLiteral("pla_onbeladen_minuten"), g.minutes},
            {QStringLiteral("pla_filter"), travel ? QStringLiteral("a") : QStringLiteral("t")},
            {QStringLiteral("pla_eigenaar"), QStringLiteral("000")},
            {QStringLiteral("pla_ophstraat"), g.pickup.straat}, {QStringLiteral("pla_ophnummer"), g.pickup.nummer},
            {QStringLiteral("pla_ophnummertoe"), g.pickup.toe}, {QStringLiteral("pla_ophpostcode"), g.pickup.postcode},
            {QStringLiteral("pla_ophstad"), g.pickup.stad}, {QStringLiteral("pla_oph_land"), g.pickup.land},
            {QStringLiteral("pla_besstraat"), g.destination.straat}, {QStringLiteral("pla_bestnummer"), g.destination.nummer},
            {QStringLiteral("pla_bestpostcode"), g.destination.postcode}, {QStringLiteral("pla_beststad"), g.destination.stad},
            {QStringLiteral("pla_best_land"), g.destination.land}, {QStringLiteral("pla_opmerking"), QString()},
            {QStringLiteral("pla_wagen"), ref.pla_wagen}, {QStringLiteral("pla_reiziger"), debtor},
            {QStringLiteral("pla_tarief_bedrijf"), tariff}, {QStringLiteral("pla_distributie"), 1},
            {QStringLiteral("pla_rollers"), 0}, {QStringLiteral("pla_lopers"), 0}, {QStringLiteral("pla_status"), QStringLiteral("V")},
            {QStringLiteral("pla_soortvervoer"), QStringLiteral("M")}, {QStringLiteral("pla_rc"), rc},
            {QStringLiteral("pla_soortwagen"), ref.pla_soortwagen}, {QStringLiteral("pla_soortrit"), QStringLiteral("S")},
            {QStringLiteral("pla_is_materiaal"), 1}, {QStringLiteral("pla_naam_reiziger"), name.left(50)},
            {QStringLiteral("pla_mut"), 1},
            {QStringLiteral("pla_bedrag"), price.pla_bedrag.toVariant()},
            {QStringLiteral("pla_bedrag_4"), price.pla_bedrag_4.toVariant()},
            {QStringLiteral("pla_bedrag_opd"), price.pla_bedrag_opd.toVariant()},
            {QStringLiteral("pla_bedrag_onder"), price.pla_bedrag_onder.toVariant()},
            {QStringLiteral("pla_btw_perc"), price.pla_btw_perc.toVariant()}, {QStringLiteral("pla_belbus"), price.pla_belbus},
            {QStringLiteral("pla_wachttijd_bedrag"), price.pla_wachttijd_bedrag.toVariant()}};
        if (travel) {
            v.insert(QStringLiteral("pla_km_map"), g.kmMap);
            v.insert(QStringLiteral("pla_km_sqr"), price.pla_km_sqr.toVariant());
            v.insert(QStringLiteral("pla_onbeladen_km"), g.kmMap);
            v.insert(QStringLiteral("pla_aankomst"), g.to);
        }
        intake::insertRide(a.db, v);
        ++made;
    }
    tx.commit();
    return made;
}

int removeDistributionRides(SheetActor a, int lsnId)
{
    const QVariantMap id{{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}};
    platform::Transaction tx(a.db);
    QList<int> rides;
    QSqlQuery q = a.db.exec(QStringLiteral("select pla_id from planning where pla_distributie = 1 and pla_lsn = :l"
                                           " and pla_bdr_id = :c"), id);
    while (q.next())
        rides << q.value(0).toInt();
    refuseInvoicedRides(a, rides);
    a.db.exec(QStringLiteral("delete from planningdistributie where pld_pla_id in (select pla_id from planning"
                             " where pla_lsn = :l and pla_bdr_id = :c and pla_distributie = 1)"),
              id);
    const int removed = a.db.exec(QStringLiteral("delete from planning where pla_distributie = 1 and pla_lsn = :l"
                                                 " and pla_bdr_id = :c"), id).numRowsAffected();
    tx.commit();
    return removed;
}

bool recalcRideDistance(SheetActor a, int lsnId, int plaId, const GapDistanceLookup &distance)
{
    QSqlQuery q = a.db.exec(QStringLiteral(
        "select pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_oph_land,"
        " pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_best_land,"
        " pla_soortvervoer, pla_tijdstip from planning where pla_id = :p and pla_lsn = :l and pla_bdr_id = :c"),
        {{QStringLiteral(":p"), plaId}, {QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}});
    if (!q.next())
        throw SheetRefused(QStringLiteral("Rit %1 staat niet (meer) op deze ritstaat; vernieuw de lijst.").arg(plaId));
    int c = 0;
    auto t = [&] { return q.value(c++).toString(); };
    const RideAddress from{t(), t(), t(), t(), t(), t()};
    const RideAddress to{t(), t(), t(), t(), t(), t()};
    const bool care = q.value(12).toString() == QLatin1String("Z");
    const QDateTime pickup = q.value(13).toDateTime();
    const std::optional<GapDistance> d = distance ? distance(from, to) : std::nullopt;
    platform::Transaction tx(a.db);
    const QVariantMap id{{QStringLiteral(":p"), plaId}};
    if (d && d->km > 0) {
        std::fesetround(FE_TONEAREST);
        const double km = platform::roundMoney(d->km);
        const double priced = care ? std::max(1.0, std::nearbyint(km)) : km;
        QVariantMap b = id;
        b.insert(QStringLiteral(":map"), km);
        b.insert(QStringLiteral(":sqr"), priced);
        b.insert(QStringLiteral(":min"), d->minutes);
        b.insert(QStringLiteral(":arr"), pickup.addSecs(qint64(d->minutes) * 60));
        a.db.exec(QStringLiteral("update planning set pla_km_map = :map, pla_km_sqr = :sqr, pla_minuten = :min,"
                                 " pla_tijdstip_locatie = :arr, pla_aankomst = :arr where pla_id = :p"),
                  b);
        if (!d->cached)
            a.db.exec(QStringLiteral("update planning set pla_oph_latitude = 0, pla_oph_longitude = 0, pla_best_latitude = 0,"
                                     " pla_best_longitude = 0 where pla_id = :p"),
                      id);
    } else if (d) {
        // The service answered without a distance: the ride is marked for the office.
        a.db.exec(QStringLiteral("update planning set pla_km_sqr = -1, pla_minuten = :min where pla_id = :p"),
                  {{QStringLiteral(":p"), plaId}, {QStringLiteral(":min"), d->minutes}});
    }
    recomputeSheet(a.db, lsnId, a.company);
    tx.commit();
    return d && d->km > 0;
}

int makeMaterialRides(SheetActor a, int lsnId, const GapDistanceLookup &distance)
{
    const QVariantMap id{{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}};
    QSqlQuery start = a.db.exec(QStringLiteral(
        "select trim(coalesce(chf_naam, '') || ' ' || coalesce(chf_tussenvoegsel, '') || ' ' || coalesce(chf_voornaam, '')),"
        " case when chf_woonwerk = 1 then chf_straat else wag_vertrekstraat end,"
        " case when chf_woonwerk = 1 then chf_huisnummer else wag_vertrekhuisnummer end,"
        " case when chf_woonwerk = 1 then chf_postcode else wag_vertrekpostcode end,"
        " case when chf_woonwerk = 1 then chf_stad else wag_vertrekstad end"
        " from ritstaten inner join chauffeurs on chf_id = lsn_chf_id inner join wagens on wag_id = lsn_wag_id"
        " where lsn_id = :l and lsn_bdr_id = :c and wag_dat_id > 0"),
        id);
    if (!start.next())
        return 0;
    const QString driver = start.value(0).toString().left(50);
    const RideAddress home{start.value(1).toString(), start.value(2).toString(), {}, start.value(3).toString(),
                           start.value(4).toString(), QStringLiteral("NL")};
    struct Ride {
        QString kind;
        QDateTime datumtijd, vrijmelden;
        RideAddress oph, best;
        int wagen = 0, chauffeur = 0, reiziger = 0, tarief = 0;
        QString soortwagen;
    };
    QSqlQuery q = a.db.exec(QStringLiteral(
        "select coalesce(pla_soortvervoer, ''), pla_datumtijd, pla_tijdstip_vrijmelden, pla_ophstraat, pla_ophnummer,"
        " pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad, coalesce(pla_wagen, 0),"
        " coalesce(pla_chauffeur, 0), coalesce(pla_reiziger, 0), coalesce(pla_tarief_bedrijf, 0), pla_soortwagen"
        " from planning where pla_lsn = :l and pla_bdr_id = :c order by pla_datumtijd, pla_id"),
        id);
    QList<Ride> rides;
    while (q.next()) {
        auto t = [&](int i) { return q.value(i).toString(); };
        rides.append({t(0), q.value(1).toDateTime(), q.value(2).toDateTime(), {t(3), t(4), {}, t(5), t(6), QStringLiteral("NL")},
                      {t(7), t(8), {}, t(9), t(10), QStringLiteral("NL")}, q.value(11).toInt(), q.value(12).toInt(),
                      q.value(13).toInt(), q.value(14).toInt(), t(15)});
    }
    if (rides.isEmpty())
        return 0;
    const auto skipped = [](const Ride &r) {
        const QString k = r.kind.toUpper();
        return k == QLatin1String("S") || k == QLatin1String("M") || k == QLatin1String("D");
    };
    platform::Transaction tx(a.db);
    int made = 0;
    const auto make = [&](const Ride &r, const RideAddress &from, const RideAddress &to, bool toFirstPickup) {
        const std::optional<GapDistance> d = distance ? distance(from, to) : std::nullopt;
        const double km = d && d->km > 0 ? platform::roundMoney(d->km) : 0;
        const int minutes = d ? std::max(0, d->minutes) : 0;
        const QDateTime T = toFirstPickup ? r.datumtijd : r.vrijmelden;
        const QDateTime begin = toFirstPickup ? T.addSecs(-qint64(minutes) * 60) : T;
        const QDateTime end = begin.addSecs(qint64(minutes) * 60);
        QVariantMap v{{QStringLiteral("pla_rc"), 0}, {QStringLiteral("pla_soortrit"), QStringLiteral("S")},
                      {QStringLiteral("pla_status"), QStringLiteral("V")}, {QStringLiteral("pla_soortvervoer"), QStringLiteral("M")},
                      {QStringLiteral("pla_bdr_id"), a.company}, {QStringLiteral("pla_lsn"), lsnId},
                      {QStringLiteral("pla_naam_reiziger"), driver}, {QStringLiteral("pla_wagen"), r.wagen},
                      {QStringLiteral("pla_chauffeur"), r.chauffeur}, {QStringLiteral("pla_reiziger"), r.reiziger},
                      {QStringLiteral("pla_soortwagen"), r.soortwagen}, {QStringLiteral("pla_tarief_bedrijf"), r.tarief},
                      {QStringLiteral("pla_ophstraat"), from.straat}, {QStringLiteral("pla_ophnummer"), from.nummer},
                      {QStringLiteral("pla_ophpostcode"), from.postcode}, {QStringLiteral("pla_ophstad"), from.stad},
                      {QStringLiteral("pla_besstraat"), to.straat}, {QStringLiteral("pla_bestnummer"), to.nummer},
                      {QStringLiteral("pla_bestpostcode"), to.postcode}, {QStringLiteral("pla_beststad"), to.stad},
                      {QStringLiteral("pla_km_map"), km}, {QStringLiteral("pla_km_sqr"), km},
                      {QStringLiteral("pla_minuten"), minutes},
                      {QStringLiteral("pla_datum"), QDateTime(begin.date(), QTime(0, 0))},
                      {QStringLiteral("pla_tijdstip"), begin}, {QStringLiteral("pla_tijdstip_toewijzen"), begin},
                      {QStringLiteral("pla_tijdstip_bestemmen"), begin}, {QStringLiteral("pla_tijdstip_locatie"), end},
                      {QStringLiteral("pla_aankomst"), end}, {QStringLiteral("pla_tijdstip_vrijmelden"), end}};
        if (toFirstPickup)
            v.insert(QStringLiteral("pla_oph_land"), QStringLiteral("NL"));
        else
            v.insert(QStringLiteral("pla_best_land"), QStringLiteral("NL"));
        intake::insertRide(a.db, v);
        ++made;
    };
    const Ride first = rides.first(), last = rides.last();
    if (!skipped(first))
        make(first, home, first.oph, true);
    if (!skipped(last))
        make(last, last.best, home, false);
    tx.commit();
    return made;
}

} // namespace tripsheets
