#include "services.h"

#include "request/ridesave.h"
#include "request/ridevalues.h"

#include "pricing.h"
#include "ridestore.h"
#include "tariffstore.h"

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/log.h>

#include <QSqlQuery>

QList<platform::SchemaFile> intakeSchemaFiles();

namespace intake {

platform::SchemaComponent schema()
{
    registerProcedures();
    const QList<platform::SchemaFile> files = intakeSchemaFiles();
    // Version 2: the reference code tables and the railway stations, for databases made
    // before they existed. A fresh database gets them with the other files.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : files)
        if (f.name == QLatin1String("codetables.sql"))
            v2.sql = f.sql;
    Q_ASSERT(!v2.sql.isEmpty());
    // Version 3: the travel passes, vouchers and authorisation codes the ride request reads.
    platform::Migration v3;
    v3.version = 3;
    for (const platform::SchemaFile &f : files)
        if (f.name == QLatin1String("ridelists.sql"))
            v3.sql = f.sql;
    Q_ASSERT(!v3.sql.isEmpty());
    // Version 4: the ride's derived columns become generated columns (their stored values are
    // computed again by the database), with the indexes of the lists, runs and fixed positions.
    platform::Migration v4;
    v4.version = 4;
    for (const char *column : {"pla_datumtijd", "pla_reistijd_sqr", "pla_tijdsverschil", "pla_basepoint_minuten",
                               "pla_zoeker", "pla_eindpunt", "pla_totaal", "pla_totaal_opd", "pla_totaal_onder",
                               "pla_netto", "pla_btw", "pla_netto_opd", "pla_btw_opd", "pla_netto_onder",
                               "pla_btw_onder"})
        v4.sql += QStringLiteral("alter table planning drop column %1;\n").arg(QLatin1String(column));
    // The search value as written answers no look-up any more: the index without spaces replaces it.
    v4.sql += QStringLiteral("drop index if exists tarieventussenposities_search;\n");
    for (const platform::SchemaFile &f : files)
        if (f.name == QLatin1String("derived.sql"))
            v4.sql += f.sql;
    // Version 5: the net and VAT parts of the ride's amounts are kept to four decimals.
    platform::Migration v5;
    v5.version = 5;
    const QStringList parts{QStringLiteral("pla_netto"), QStringLiteral("pla_btw"), QStringLiteral("pla_netto_opd"),
                            QStringLiteral("pla_btw_opd"), QStringLiteral("pla_netto_onder"), QStringLiteral("pla_btw_onder")};
    for (const QString &column : parts)
        v5.sql += QStringLiteral("alter table planning drop column %1;\n").arg(column);
    for (const platform::SchemaFile &f : files)
        if (f.name == QLatin1String("derived.sql"))
            for (const QString &line : f.sql.split(QLatin1Char('\n')))
                for (const QString &column : parts)
                    if (line.contains(QStringLiteral(" add column %1 ").arg(column)))
                        v5.sql += line + QLatin1Char('\n');
    Q_ASSERT(v5.sql.count(QStringLiteral(" add column ")) == 2 * parts.size());
    // Version 6: the index of a traveller's waiting rides, which the ride request's look-up of a
    // duplicate booking reads instead of all of the company's rides before the pickup moment.
    platform::Migration v6;
    v6.version = 6;
    for (const platform::SchemaFile &f : files)
        if (f.name == QLatin1String("planning.sql"))
            for (const QString &line : f.sql.split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("create index planning_traveller_status ")))
                    v6.sql += line + QLatin1Char('\n');
    Q_ASSERT(!v6.sql.isEmpty());
    return {QStringLiteral("intake"), files, {v2, v3, v4, v5, v6}};
}

PriceResult priceRideWithLookups(platform::Db &db, const RideRow &ride, const PricingContext &context)
{
    TariffStore store(db);
    return priceRideWithLookups(store, ride, context);
}

PriceResult priceRideWithLookups(TariffStore &store, const RideRow &ride, const PricingContext &context)
{
    PricingInputs in;
    const auto found = store.tariff(ride.pla_bdr_id, ride.pla_tarief_bedrijf, ride.pickupMoment());
    if (!found)
        return priceRide(ride, in);
    in.tariff = found->tariff;
    in.period = found->period;
    const int kind = in.tariff->bta_soort;
    if (kindNeedsBand(kind) && ride.pla_km_sqr > 0)
        in.bandAmount = store.bandAmount(in.tariff->bta_id, ride.pla_km_sqr);
    if (kindNeedsPosition(kind))
        in.positionAmount = store.positionAmount(
            in.tariff->bta_id,
            positionSearchValue(ride.pla_ophpostcode, ride.pla_ophnummer, ride.pla_bestpostcode, ride.pla_bestnummer));
    if (kindNeedsRoadLegs(kind)) {
        if (!context.roadDistance) {
            platform::logLine(QStringLiteral("Afstandsberekening niet beschikbaar: aan- en afrijden van rit %1 niet berekend")
                                  .arg(ride.pla_id));
        } else {
            const QString depot = ride.pla_planning_kavri != 0 && context.vehicleAddress
                                      ? context.vehicleAddress(ride.pla_planning_kavri)
                                      : context.companyAddress;
            const QString pickup = addressText(ride.pla_ophstraat, ride.pla_ophnummer, ride.pla_ophpostcode, ride.pla_ophstad);
            const QString destination =
                addressText(ride.pla_besstraat, ride.pla_bestnummer, ride.pla_bestpostcode, ride.pla_beststad);
            // A leg the service cannot answer counts as no leg, and the log says so.
            const auto leg = [&](const QString &from, const QString &to, const QString &what) {
                const RoadLeg l = depot.trimmed().isEmpty() ? RoadLeg{-1, 0} : context.roadDistance(from, to);
                if (l.km < 0)
                    platform::logLine(QStringLiteral("Rit %1: %2 zonder afstand (%3 naar %4), niet meegeteld")
                                          .arg(ride.pla_id).arg(what, from, to));
                return l;
            };
            in.approach = leg(depot, pickup, QStringLiteral("aanrijden"));
            in.returnLeg = leg(destination, depot, QStringLiteral("afrijden"));
        }
    }
    return priceRide(ride, in);
}

int repriceRides(platform::Db &db, int companyId, const QList<int> &rideIds, const PricingContext &context)
{
    TariffStore store(db);
    platform::Transaction tx(db);
    QList<QPair<int, PriceResult>> prices;
    for (const RideRow &ride : readRides(db, companyId, rideIds)) {
        PriceResult price = priceRideWithLookups(store, ride, context);
        if (price.priced)
            prices.append({ride.pla_id, std::move(price)});
    }
    writeRidePrices(db, prices);
    tx.commit();
    return int(prices.size());
}

void priceNewRides(platform::Db &db, QList<QVariantMap> &rides, const PricingContext &context)
{
    TariffStore store(db);
    priceNewRides(store, rides, context);
}

void priceNewRides(TariffStore &store, QList<QVariantMap> &rides, const PricingContext &context)
{
    for (QVariantMap &ride : rides)
        putPrice(ride, priceRideWithLookups(store, rideRowOf(ride, true), context));
}

void priceNewRides(TariffStore &store, const QVariantMap &base, QList<QVariantMap> &rides, const PricingContext &context)
{
    const RideRow baseRow = rideRowOf(base, true);
    for (QVariantMap &ride : rides)
        putPrice(ride, priceRideWithLookups(store, rideRowOver(baseRow, ride), context));
}

namespace {

class DbZoneLookups final : public ZoneLookups {
public:
    explicit DbZoneLookups(platform::Db &db) : m_db(db) {}

    std::optional<CollectiveTraveller> traveller(int reiId) override
    {
        const auto t = invoicing::collectiveTraveller(m_db, reiId);
        if (!t)
            return std::nullopt;
        return CollectiveTraveller{t->rei_col_tariefletter, t->rei_col_rekenregel, t->rei_col_gezinspas,
                                   t->rei_col_vervoersoort, t->rei_col_hoofd};
    }

    std::optional<QString> pointDestination(int companyId, const QString &tariffLetter, const QString &transportKind,
                                            int municipality, const QString &pickupCity,
                                            const QString &destinationCity) override
    {
        const QVariant letter = m_db.scalar(
            QStringLiteral("select pun_tariefgroep_nieuw from puntbestemmingen where pun_bdr_id = :company"
                           " and pun_tariefgroep_oud = :letter and pun_vervoersvorm = :kind and pun_gemeente = :municipality"
                           " and (%1 or %2) order by pun_id")
                    .arg(m_db.dialect().ciLike(QStringLiteral("pun_stad"), QStringLiteral(":pickup")),
                         m_db.dialect().ciLike(QStringLiteral("pun_stad"), QStringLiteral(":destination")))
                + m_db.dialect().limit(1),
            {{QStringLiteral(":company"), companyId}, {QStringLiteral(":letter"), tariffLetter},
             {QStringLiteral(":kind"), transportKind}, {QStringLiteral(":municipality"), municipality},
             {QStringLiteral(":pickup"), platform::likeStartsWith(pickupCity)},
             {QStringLiteral(":destination"), platform::likeStartsWith(destinationCity)}});
        return letter.isValid() ? std::optional<QString>(letter.toString()) : std::nullopt;
    }

    std::optional<ZoneMatrixFare> matrixFare(int companyId, int zoneFrom, int zoneTo, const QString &transportKind,
                                             const QString &tariffLetter) override
    {
        QSqlQuery q = m_db.exec(
            QStringLiteral("select mat_aantal_zones, tar_basistarief_1, tar_basistarief_2, tar_begeleiding_1,"
                           " tar_begeleiding_2, tar_familie, tar_gezinspas, tar_gemeente_1, tar_gemeente_2"
                           " from zonematrix inner join zonetarieven on tar_aantal_zones = mat_aantal_zones"
                           " and tar_vervoer = mat_vervoer and tar_tariefletter = :letter and tar_bdr_id = :company3"
                           " where mat_zon_bdr_id_van = :company and mat_zon_bdr_id_naar = :company2"
                           " and mat_zon_van = :van and mat_zon_naar = :naar and mat_vervoer = :kind"
                           " order by mat_id, tar_id")
                + m_db.dialect().limit(1),
            {{QStringLiteral(":letter"), tariffLetter}, {QStringLiteral(":company"), companyId},
             {QStringLiteral(":company2"), companyId}, {QStringLiteral(":company3"), companyId},
             {QStringLiteral(":van"), zoneFrom},
             {QStringLiteral(":naar"), zoneTo}, {QStringLiteral(":kind"), transportKind}});
        if (!q.next())
            return std::nullopt;
        ZoneMatrixFare f;
        f.mat_aantal_zones = q.value(0).toInt();
        f.tar_basistarief_1 = q.value(1).toDouble();
        f.tar_basistarief_2 = q.value(2).toDouble();
        f.tar_begeleiding_1 = q.value(3).toDouble();
        f.tar_begeleiding_2 = q.value(4).toDouble();
        f.tar_familie = q.value(5).toDouble();
        f.tar_gezinspas = q.value(6).toDouble();
        f.tar_gemeente_1 = q.value(7).toDouble();
        f.tar_gemeente_2 = q.value(8).toDouble();
        return f;
    }

private:
    platform::Db &m_db;
};

} // namespace

ZoneFare collectiveFareWithLookups(platform::Db &db, const RideRow &ride, const CollectiveSettings &settings)
{
    DbZoneLookups lookups(db);
    return BerekenCollectief(ride, lookups, settings);
}

QString CheckKenmerkenPerReiziger(platform::Db &db, int reiziger)
{
    QStringList lines;
    const QVariantMap binds{{QStringLiteral(":reiziger"), reiziger}};
    QSqlQuery ind = db.exec(QStringLiteral("select ind_omschrijving from indicatiesperdebiteur"
                                           " inner join indicaties on ind_id = ipd_ind_id"
                                           " where ipd_rei_id = :reiziger order by ind_omschrijving"),
                            binds);
    while (ind.next())
        lines << ind.value(0).toString();
    QSqlQuery hul = db.exec(QStringLiteral("select hul_omschrijving from hulpstukkenperdebiteur"
                                           " inner join hulpstukken on hul_id = hpd_hul_id"
                                           " where hpd_rei_id = :reiziger order by hul_omschrijving"),
                            binds);
    while (hul.next())
        lines << hul.value(0).toString();
    if (!lines.isEmpty())
        lines.prepend(QStringLiteral("Indicaties / kenmerken reiziger:"));
    return lines.join(QLatin1Char('\n'));
}

int reofferHandBacks(platform::Db &db, int company, int mark)
{
    return db.exec(QStringLiteral("update planning set pla_retour_rbs = 1 where pla_bdr_id = :company"
                                  " and pla_retour_rbs = :mark and pla_eigenaar in ('002', '003', '013')"),
                   {{QStringLiteral(":company"), company}, {QStringLiteral(":mark"), mark}})
        .numRowsAffected();
}

int storeCompletedRide(platform::Db &db, int company, const QVariantMap &ride)
{
    SaveRequest request;
    request.ride = ride;
    request.company = company;
    request.con_aanvraag_verzenden = shell::session().constants().integer(QStringLiteral("con_aanvraag_verzenden"));
    return saveRide(db, request).rideId;
}

} // namespace intake
