#include "intakefixture.h"

#include <intake/pricing.h>
#include <intake/ridestore.h>
#include <intake/tariffstore.h>
#include <gtest/gtest.h>

using intake::RideRow;
using intake::TariffStore;

namespace {

class TariffStoreTest : public IntakeDbTest {
protected:
    void addPeriod(int tariff, const QDateTime &from, const QDateTime &to, double bedrag, int reiId = 0, int payer = 0)
    {
        db.exec(QStringLiteral("insert into bedrijfstarievenperiodes (btp_bta_id, btp_startdatum, btp_einddatum,"
                               " btp_rei_id, btp_betalende, btp_bedrag, btp_extra) values (:t, :f, :to, :r, :p, :b, 0)"),
                {{":t", tariff}, {":f", from}, {":to", to}, {":r", reiId}, {":p", payer}, {":b", bedrag}});
    }

    void addBand(int tariff, double from, double to, double amount)
    {
        db.exec(QStringLiteral("insert into staffels (sta_bta_id, sta_vanaf, sta_tm, sta_bedrag) values (:t, :f, :to, :a)"),
                {{":t", tariff}, {":f", from}, {":to", to}, {":a", amount}});
    }
};

TEST_P(TariffStoreTest, TariffIsFoundOnlyForItsCompanyAndWithAKnownVatCode)
{
    const int own = addTariff(1, 9, 2.10, 5);
    const int other = addTariff(2, 9, 2.10, 5);
    const int noVat = addTariff(1, 9, 2.10, 5, 0, 0, QStringLiteral("X"));
    TariffStore store(db);
    const QDateTime moment(QDate(2026, 3, 1), QTime(9, 0));
    const auto found = store.tariff(1, own, moment);
    ASSERT_TRUE(found);
    const intake::TariffRow *t = &found->tariff;
    EXPECT_EQ(t->bta_soort, 9);
    EXPECT_DOUBLE_EQ(t->btw_perc, 9);
    EXPECT_DOUBLE_EQ(t->bta_marge, 2.5);
    EXPECT_FALSE(found->period);
    EXPECT_FALSE(store.tariff(1, other, moment));
    EXPECT_FALSE(store.tariff(1, noVat, moment));
}

TEST_P(TariffStoreTest, PeriodHoldsItsFirstAndLastDayAndIgnoresTravellerAndPayerRows)
{
    const int t = addTariff(1, 2, 1, 0);
    addPeriod(t, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(0, 0)), 7);
    addPeriod(t, QDateTime(QDate(2026, 3, 20), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(0, 0)), 6);
    addPeriod(t, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), QDateTime(QDate(2026, 4, 30), QTime(0, 0)), 8, 55);
    addPeriod(t, QDateTime(QDate(2026, 5, 1), QTime(0, 0)), QDateTime(QDate(2026, 5, 31), QTime(0, 0)), 9, 0, 1);
    TariffStore store(db);
    const struct {
        QDateTime moment;
        std::optional<double> bedrag;
    } cases[] = {
        {QDateTime(QDate(2026, 2, 28), QTime(23, 59)), std::nullopt},
        {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 7},
        {QDateTime(QDate(2026, 3, 31), QTime(18, 45)), 7},
        {QDateTime(QDate(2026, 4, 1), QTime(8, 0)), std::nullopt},
        {QDateTime(QDate(2026, 4, 15), QTime(8, 0)), std::nullopt},
        {QDateTime(QDate(2026, 5, 15), QTime(8, 0)), std::nullopt},
        {QDateTime(), std::nullopt},
    };
    for (const auto &c : cases) {
        const auto found = store.tariff(1, t, c.moment);
        ASSERT_TRUE(found);
        const auto &p = found->period;
        EXPECT_EQ(p.has_value(), c.bedrag.has_value()) << c.moment.toString().toStdString();
        if (p && c.bedrag) {
            EXPECT_DOUBLE_EQ(p->btp_bedrag, *c.bedrag);
        }
    }
}

TEST_P(TariffStoreTest, BandEdgesBelongToTheBandAndTheLowestBandWinsASharedBound)
{
    const int t = addTariff(1, 22, 2, 5);
    addBand(t, 0, 10, 20);
    addBand(t, 10, 25, 35);
    addBand(t, 30, 9999, 80);
    TariffStore store(db);
    EXPECT_EQ(store.bandAmount(t, 0.01), 20);
    EXPECT_EQ(store.bandAmount(t, 10), 20);
    EXPECT_EQ(store.bandAmount(t, 10.004), 20);   // written with two decimals: 10.00
    EXPECT_EQ(store.bandAmount(t, 10.01), 35);
    EXPECT_EQ(store.bandAmount(t, 25), 35);
    EXPECT_FALSE(store.bandAmount(t, 27.5));      // a gap between bands
    EXPECT_EQ(store.bandAmount(t, 30), 80);
}

TEST_P(TariffStoreTest, PositionPriceMatchesWithOrWithoutSpacesWithinTheTariff)
{
    const int t = addTariff(1, 20, 0, 0);
    const int other = addTariff(1, 20, 0, 0);
    intake::saveLocationTariff(db, t, QStringLiteral("8011 AB"), QStringLiteral("12"), QStringLiteral("8261 CD"),
                               QStringLiteral("3"), 42.5);
    intake::saveLocationTariff(db, other, QStringLiteral("1234 ZZ"), QStringLiteral("1"), QStringLiteral("1234 ZY"),
                               QStringLiteral("2"), 99);
    TariffStore store(db);
    EXPECT_EQ(store.positionAmount(t, QStringLiteral("8011 AB128261 CD3")), 42.5);
    EXPECT_EQ(store.positionAmount(t, QStringLiteral("8011AB128261CD3")), 42.5);
    EXPECT_FALSE(store.positionAmount(t, QStringLiteral("1234 ZZ11234 ZY2")));
    EXPECT_FALSE(store.positionAmount(t, QStringLiteral("x' or '1'='1")));
}

TEST_P(TariffStoreTest, PricingWithLookupsUsesThePeriodBandAndRoad)
{
    const int banded = addTariff(1, 22, 2.10, 5, 0, 30);
    addBand(banded, 0, 50, 15);
    addPeriod(banded, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 31), QTime(0, 0)), 99);
    RideRow ride;
    ride.pla_bdr_id = 1;
    ride.pla_tarief_bedrijf = banded;
    ride.pla_km_sqr = 12;
    ride.pla_tussenstops = 1;
    ride.pla_wachttijd_minuten = 10;
    ride.pla_datum = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
    ride.pla_tijdstip = QDateTime(QDate(1899, 12, 30), QTime(9, 0));
    // Band 15 + start 5.00 + one stop at 2.10; the period has no waiting tariff, so no waiting money.
    intake::PriceResult r = intake::priceRideWithLookups(db, ride);
    ASSERT_TRUE(r.priced);
    EXPECT_NEAR(r.pla_bedrag, 22.10, 1e-9);
    EXPECT_DOUBLE_EQ(r.pla_wachttijd_bedrag, 0);
    ride.pla_datum = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
    r = intake::priceRideWithLookups(db, ride);
    EXPECT_NEAR(r.pla_bedrag, 22.10 + 5.00, 1e-9);   // outside the period: the tariff's 30 an hour

    const int approach = addTariff(1, 21, 2, 5, 0, 1);
    ride.pla_tarief_bedrijf = approach;
    ride.pla_wachttijd_minuten = 0;
    ride.pla_ophstraat = QStringLiteral("Markt");
    ride.pla_ophnummer = QStringLiteral("1");
    ride.pla_ophpostcode = QStringLiteral("8011 AB");
    ride.pla_ophstad = QStringLiteral("Zwolle");
    ride.pla_besstraat = QStringLiteral("Oudestraat");
    ride.pla_bestnummer = QStringLiteral("5");
    ride.pla_bestpostcode = QStringLiteral("8261CD");
    ride.pla_beststad = QStringLiteral("Kampen");
    ride.pla_planning_kavri = 17;
    QStringList asked;
    intake::PricingContext context;
    context.companyAddress = QStringLiteral("Kantoor");
    context.vehicleAddress = [](int fleet) { return QStringLiteral("Garage %1").arg(fleet); };
    context.roadDistance = [&asked](const QString &from, const QString &to) {
        asked << from + QStringLiteral(" -> ") + to;
        return intake::RoadLeg{3, 6};
    };
    r = intake::priceRideWithLookups(db, ride, context);
    EXPECT_EQ(asked, QStringList({QStringLiteral("Garage 17 -> Markt 1 8011 Zwolle"),
                                  QStringLiteral("Oudestraat 5 8261 Kampen -> Garage 17")}));
    EXPECT_NEAR(r.pla_bedrag, 2 * 12 + 5 + 6 * 1, 1e-9);
    EXPECT_EQ(r.pla_onbeladen_minuten, 12);

    // A leg the service cannot answer (its -1) is no leg: only the approach counts.
    context.roadDistance = [](const QString &from, const QString &) {
        return from.startsWith(QLatin1String("Garage")) ? intake::RoadLeg{3, 6} : intake::RoadLeg{-1, 0};
    };
    r = intake::priceRideWithLookups(db, ride, context);
    EXPECT_NEAR(r.pla_onbeladen_km, 3, 1e-9);
    EXPECT_EQ(r.pla_onbeladen_minuten, 6);
    EXPECT_NEAR(r.pla_bedrag, 2 * 12 + 5 + 3 * 1, 1e-9);

    ride.pla_tarief_bedrijf = 12345;
    r = intake::priceRideWithLookups(db, ride);
    EXPECT_FALSE(r.priced);
    EXPECT_EQ(r.message, intake::unknownTariffText(12345));
}

TEST_P(TariffStoreTest, CollectiveFareReadsMatrixFaresAndPointDestinations)
{
    // A minimal debtor file: the traveller and its primary address.
    db.execScript(QStringLiteral(
        "insert into adressen (adr_id) values (1);\n"
        "insert into reizigers (rei_id, rei_primair, rei_col_tariefletter, rei_col_rekenregel, rei_col_gezinspas,"
        " rei_col_vervoersoort, rei_col_hoofd) values (5, 1, 'A', 1, 0, 'B', 900);\n"
        "insert into zonematrix (mat_zon_van, mat_zon_bdr_id_van, mat_zon_naar, mat_zon_bdr_id_naar, mat_aantal_zones,"
        " mat_vervoer) values (3, 1, 7, 1, 2, 'B');\n"
        "insert into zonetarieven (tar_bdr_id, tar_aantal_zones, tar_vervoer, tar_tariefletter, tar_basistarief_1,"
        " tar_basistarief_2, tar_gemeente_1, tar_gemeente_2) values (1, 2, 'B', 'A', 3.00, 0.50, 4.00, 1.00);\n"
        "insert into zonetarieven (tar_bdr_id, tar_aantal_zones, tar_vervoer, tar_tariefletter, tar_basistarief_1,"
        " tar_basistarief_2) values (1, 2, 'B', 'C', 1.00, 0.25);\n"
        "insert into puntbestemmingen (pun_bdr_id, pun_stad, pun_vervoersvorm, pun_tariefgroep_oud,"
        " pun_tariefgroep_nieuw, pun_gemeente) values (1, 'Kampen Centrum', 'B', 'A', 'C', 900);\n"));
    RideRow ride;
    ride.pla_reiziger = 5;
    ride.pla_zone_van = 3;
    ride.pla_zone_naar = 7;
    ride.pla_ophstad = QStringLiteral("Zwolle");
    ride.pla_beststad = QStringLiteral("kampen");
    intake::ZoneFare f = intake::collectiveFareWithLookups(db, ride, {1, false});
    ASSERT_TRUE(f.written) << f.refused.toStdString();
    EXPECT_NEAR(f.pla_bedrag, 3.50, 1e-9);
    EXPECT_EQ(f.pla_zone_aantal, 2);

    f = intake::collectiveFareWithLookups(db, ride, {1, true});
    EXPECT_EQ(f.pla_col_tariefletter, QStringLiteral("C"));   // "Kampen Centrum" begins with the city
    EXPECT_NEAR(f.pla_bedrag, 1.25, 1e-9);

    ride.pla_beststad = QStringLiteral("Kampen Centrum Oost");  // longer than the stored name: no match
    f = intake::collectiveFareWithLookups(db, ride, {1, true});
    EXPECT_EQ(f.pla_col_tariefletter, QStringLiteral("A"));

    f = intake::collectiveFareWithLookups(db, ride, {2, false});
    EXPECT_EQ(f.refused, intake::kInvalidTripText);
}

TEST_P(TariffStoreTest, CollectiveFareReadsOnlyTheCompanysOwnZoneFares)
{
    // Company 2 keeps a fare for the same number of zones, kind and letter, stored first.
    db.execScript(QStringLiteral(
        "insert into adressen (adr_id) values (1);\n"
        "insert into reizigers (rei_id, rei_primair, rei_col_tariefletter, rei_col_rekenregel, rei_col_gezinspas,"
        " rei_col_vervoersoort, rei_col_hoofd) values (5, 1, 'A', 1, 0, 'B', 900);\n"
        "insert into zonematrix (mat_zon_van, mat_zon_bdr_id_van, mat_zon_naar, mat_zon_bdr_id_naar, mat_aantal_zones,"
        " mat_vervoer) values (3, 1, 7, 1, 2, 'B');\n"
        "insert into zonetarieven (tar_bdr_id, tar_aantal_zones, tar_vervoer, tar_tariefletter, tar_basistarief_1,"
        " tar_basistarief_2, tar_gemeente_1) values (2, 2, 'B', 'A', 9.00, 1.00, 7.00);\n"));
    RideRow ride;
    ride.pla_reiziger = 5;
    ride.pla_zone_van = 3;
    ride.pla_zone_naar = 7;
    intake::ZoneFare f = intake::collectiveFareWithLookups(db, ride, {1, false});
    EXPECT_EQ(f.refused, intake::kInvalidTripText);   // the other company's fare is not ours

    db.exec(QStringLiteral("insert into zonetarieven (tar_bdr_id, tar_aantal_zones, tar_vervoer, tar_tariefletter,"
                           " tar_basistarief_1, tar_basistarief_2, tar_gemeente_1) values (1, 2, 'B', 'A', 3.00, 0.50, 4.00)"));
    f = intake::collectiveFareWithLookups(db, ride, {1, false});
    ASSERT_TRUE(f.written) << f.refused.toStdString();
    EXPECT_NEAR(f.pla_bedrag, 3.50, 1e-9);
    EXPECT_NEAR(f.pla_zone_gemeente, 4.00, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Engines, TariffStoreTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

} // namespace
