#include "tripsheetfixture.h"

#include <tripsheets/distribution.h>

using namespace tripsheets;

namespace {

QDateTime when(const char *text)
{
    const QString t = QLatin1String(text);
    return QDateTime::fromString(t, t.size() > 16 ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : QStringLiteral("yyyy-MM-dd hh:mm"));
}

// A completed ride from `start` to `free`, picked up at `from` and set down at `to`.
WalkRide walked(const char *start, const char *free, const char *from, const char *to, int distributie = 0)
{
    WalkRide r;
    r.pla_status = QStringLiteral("V");
    r.pla_distributie = distributie;
    r.pla_datumtijd = when(start);
    r.pla_tijdstip_vrijmelden = when(free);
    r.oph.straat = QLatin1String(from);
    r.oph.toe = QStringLiteral("a");
    r.best.straat = QLatin1String(to);
    return r;
}

} // namespace

TEST(DistributionGaps, WaitingGapsRunFromTheReferenceToTheNextStart)
{
    const QList<WalkRide> rides = {walked("2024-03-01 08:00", "2024-03-01 08:30", "A", "B"),
                                   walked("2024-03-01 08:20", "2024-03-01 08:40", "C", "D"),   // overlaps: new reference
                                   walked("2024-03-01 09:00", "2024-03-01 09:20", "E", "F"),
                                   walked("2024-03-01 09:20:30", "2024-03-01 09:50", "G", "H"), // under a minute
                                   walked("2024-03-01 10:00", "2024-03-01 10:10", "I", "J")};
    const QList<GapRide> gaps = planGaps(rides, GapKind::Waiting);
    ASSERT_EQ(gaps.size(), 2);
    EXPECT_EQ(gaps[0].from, when("2024-03-01 08:40"));
    EXPECT_EQ(gaps[0].to, when("2024-03-01 09:00"));
    EXPECT_EQ(gaps[0].minutes, 20);
    EXPECT_EQ(gaps[0].pickup.straat, QStringLiteral("D"));
    EXPECT_EQ(gaps[0].destination.straat, QStringLiteral("E"));
    EXPECT_TRUE(gaps[0].destination.toe.isEmpty());
    // After the gap of less than a minute the next one is measured from the older reference.
    EXPECT_EQ(gaps[1].from, when("2024-03-01 09:20"));
    EXPECT_EQ(gaps[1].pickup.straat, QStringLiteral("F"));
    EXPECT_TRUE(planGaps({rides.first()}, GapKind::Waiting).isEmpty());
}

TEST(DistributionGaps, TravelGapsSkipGeneratedRidesAndNeedADistance)
{
    const QList<WalkRide> rides = {walked("2024-03-01 08:00", "2024-03-01 08:30", "A", "B"),
                                   walked("2024-03-01 08:30", "2024-03-01 08:50", "B", "X", 1),   // generated earlier
                                   walked("2024-03-01 09:00", "2024-03-01 09:20", "C", "D"),
                                   walked("2024-03-01 10:00", "2024-03-01 10:20", "NOWHERE", "F")};
    const auto distance = [](const RideAddress &from, const RideAddress &to) -> std::optional<GapDistance> {
        if (to.straat == QLatin1String("NOWHERE"))
            return std::nullopt;
        EXPECT_NE(from.straat, QStringLiteral("X"));
        return GapDistance{12.5, 14, false};
    };
    const QList<GapRide> gaps = planGaps(rides, GapKind::Travel, distance);
    ASSERT_EQ(gaps.size(), 1);
    EXPECT_EQ(gaps[0].pickup.straat, QStringLiteral("B"));
    EXPECT_EQ(gaps[0].to, when("2024-03-01 08:44"));
    EXPECT_DOUBLE_EQ(gaps[0].km, 12);       // the service's distance in whole km, half to even
    EXPECT_DOUBLE_EQ(gaps[0].kmMap, 12.5);
    const auto cached = [](const RideAddress &, const RideAddress &) { return std::optional(GapDistance{0.4, 2, true}); };
    EXPECT_DOUBLE_EQ(planGaps(rides, GapKind::Travel, cached).value(0).km, 0.4);
}

class DistributionTest : public TripSheetTest {};
INSTANTIATE_TEST_SUITE_P(Engines, DistributionTest, testsupport::engines(), testsupport::engineName);

TEST_P(DistributionTest, WaitingRidesArePricedForTheDebtorAndRemovedAgain)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int debtor = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_aanhefnaam) values (:c, 'Bakker',"
                                       " 'Bakkerij Bakker') returning rei_id", {{":c", company()}}));
    const int hourly = int(db().insert("insert into bedrijfstarieven (bta_bdr_id, bta_soort, bta_omschrijving, bta_bedrag)"
                                       " values (:c, 3, 'Wachten', 30) returning bta_id", {{":c", company()}}));
    db().exec("insert into distributieperdebiteur (dpd_rei_id, dpd_sv, dpd_tarief, dpd_soort, dpd_rc) values (:d, 'P', :t, 1, 1)",
              {{":d", debtor}, {":t", hourly}});
    db().exec("update bedrijven set bdr_dis_mat_deb_toevoegen = 1 where bdr_id = :c", {{":c", company()}});
    auto ride = [&](const char *start, const char *free) {
        return addRide(at(start), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_reiziger", debtor},
                                   {"pla_soortvervoer", "P"}, {"pla_tijdstip_vrijmelden", at(free)}, {"pla_wagen", wag}});
    };
    ride("2024-03-10 09:00", "2024-03-10 09:30");
    ride("2024-03-10 10:00", "2024-03-10 10:20");
    addRide(at("2024-03-10 11:00"), {{"pla_lsn", sheet}, {"pla_status", "D"}});   // deleted: not walked

    EXPECT_EQ(makeDistributionRides({db(), company(), 7}, sheet, GapKind::Waiting), 1);
    QSqlQuery q = db().exec("select pla_bedrag, pla_minuten, pla_rc, pla_naam_reiziger, pla_soortvervoer, pla_filter"
                            " from planning where pla_distributie = 1 and pla_lsn = :s", {{":s", sheet}});
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 15);   // 30 minutes at 30.00 an hour
    EXPECT_EQ(q.value(1).toInt(), 30);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Bakkerij Bakker"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("M"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("t"));
    // A second run walks the waiting ride it made: the gap is filled, nothing more is made and
    // the debtor's transport kind is not added twice.
    EXPECT_EQ(makeDistributionRides({db(), company(), 7}, sheet, GapKind::Waiting), 0);
    EXPECT_EQ(db().scalar("select count(*) from vervoersvormenperdebiteur where vpd_rei_id = :d and vpd_vor_id = 'M'",
                          {{":d", debtor}}).toInt(), 1);

    EXPECT_EQ(removeDistributionRides({db(), company(), 7}, sheet), 1);
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_lsn = :s", {{":s", sheet}}).toInt(), 3);
    closeSheet(db(), sheet, company());
    EXPECT_THROW(makeDistributionRides({db(), company(), 7}, sheet, GapKind::Waiting), SheetRefused);
}

TEST_P(DistributionTest, ARidesDistanceIsRecalculatedWholeForCareRides)
{
    const int sheet = addEndedSheet(addVehicle(3), addDriver(10, QStringLiteral("Jansen")), at("2024-03-10 08:00"),
                                    at("2024-03-10 16:00"));
    struct Case { const char *kind; double km; bool cached; double sqr; double map; };
    const Case cases[] = {{"Z", 0.4, true, 1, 0.4}, {"A", 0.4, true, 0.4, 0.4}, {"Z", 12.5, true, 12, 12.5},
                          {"Z", 13.5, false, 14, 13.5}, {"A", 13.5, false, 13.5, 13.5}};
    for (const Case &c : cases) {
        const int ride = addRide(at("2024-03-10 09:00"), {{"pla_lsn", sheet}, {"pla_status", "V"},
                                                          {"pla_soortvervoer", c.kind}, {"pla_bedrag", 10}});
        const auto lookup = [&](const RideAddress &, const RideAddress &) {
            return std::optional(GapDistance{c.km, 25, c.cached});
        };
        EXPECT_TRUE(recalcRideDistance({db(), company(), 7}, sheet, ride, lookup));
        EXPECT_DOUBLE_EQ(rideValue(ride, "pla_km_sqr").toDouble(), c.sqr) << c.kind << c.km;
        EXPECT_DOUBLE_EQ(rideValue(ride, "pla_km_map").toDouble(), c.map) << c.kind << c.km;
        EXPECT_EQ(rideValue(ride, "pla_tijdstip_locatie").toDateTime(), at("2024-03-10 09:25"));
    }
    const int lost = addRide(at("2024-03-10 10:00"), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_km_sqr", 5}});
    EXPECT_FALSE(recalcRideDistance({db(), company(), 7}, sheet, lost, [](const RideAddress &, const RideAddress &) {
        return std::optional(GapDistance{-1, 0, false});
    }));
    EXPECT_DOUBLE_EQ(rideValue(lost, "pla_km_sqr").toDouble(), -1);
    // Offline without a cached distance nothing changes.
    db().exec("update planning set pla_km_sqr = 5 where pla_id = :p", {{":p", lost}});
    EXPECT_FALSE(recalcRideDistance({db(), company(), 7}, sheet, lost, [](const RideAddress &, const RideAddress &) {
        return std::optional<GapDistance>();
    }));
    EXPECT_DOUBLE_EQ(rideValue(lost, "pla_km_sqr").toDouble(), 5);
}

TEST_P(DistributionTest, MaterialRidesRunFromTheStartAddressToTheFirstPickupAndBack)
{
    const int wag = addVehicle(3);
    db().exec("update wagens set wag_dat_id = 1, wag_vertrekstraat = 'Garageweg' where wag_id = :w", {{":w", wag}});
    const int chf = addDriver(10, QStringLiteral("Jansen"));
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 07:00"), at("2024-03-10 18:00"));
    addRide(at("2024-03-10 08:00"), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_soortvervoer", "A"},
                                     {"pla_ophstraat", "Dorpsstraat"}, {"pla_besstraat", "Stationsplein"},
                                     {"pla_tijdstip_vrijmelden", at("2024-03-10 17:10")}});
    const auto lookup = [](const RideAddress &from, const RideAddress &) {
        return std::optional(GapDistance{10, from.straat == QLatin1String("Garageweg") ? 25 : 40, true});
    };
    EXPECT_EQ(makeMaterialRides({db(), company(), 7}, sheet, lookup), 2);   // one ride is first and last
    QSqlQuery q = db().exec("select pla_ophstraat, pla_besstraat, pla_tijdstip, pla_tijdstip_vrijmelden from planning"
                            " where pla_lsn = :s and pla_soortvervoer = 'M' order by pla_tijdstip", {{":s", sheet}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Garageweg"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Dorpsstraat"));
    EXPECT_EQ(q.value(2).toDateTime(), at("2024-03-10 07:35"));
    EXPECT_EQ(q.value(3).toDateTime(), at("2024-03-10 08:00"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Stationsplein"));
    EXPECT_EQ(q.value(2).toDateTime(), at("2024-03-10 17:10"));
    EXPECT_EQ(q.value(3).toDateTime(), at("2024-03-10 17:50"));
    // Both ends are material rides now: nothing new.
    EXPECT_EQ(makeMaterialRides({db(), company(), 7}, sheet, lookup), 0);
}
