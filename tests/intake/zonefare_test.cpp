#include <intake/zonefare.h>

#include <gtest/gtest.h>

using intake::CollectiveTraveller;
using intake::RideRow;
using intake::ZoneFare;
using intake::ZoneMatrixFare;

namespace {

// Answers the look-ups from fields and counts the calls, so a refusal can be shown to
// come before any query.
class FakeLookups final : public intake::ZoneLookups {
public:
    std::optional<CollectiveTraveller> person = CollectiveTraveller{"A", 1, 0, "B", 900};
    std::optional<QString> point;
    std::optional<ZoneMatrixFare> fare = ZoneMatrixFare{3, 2.00, 1.50, 0.75, 1.25, 0.40, 0.90, 4.00, 1.10};
    int calls = 0;
    QString askedLetter, askedPickup, askedDestination;

    std::optional<CollectiveTraveller> traveller(int) override
    {
        ++calls;
        return person;
    }
    std::optional<QString> pointDestination(int, const QString &, const QString &, int, const QString &pickup,
                                            const QString &destination) override
    {
        ++calls;
        askedPickup = pickup;
        askedDestination = destination;
        return point;
    }
    std::optional<ZoneMatrixFare> matrixFare(int, int, int, const QString &, const QString &letter) override
    {
        ++calls;
        askedLetter = letter;
        return fare;
    }
};

RideRow collectiveRide()
{
    RideRow r;
    r.pla_eigenaar = QStringLiteral("000");
    r.pla_reiziger = 5;
    r.pla_zone_van = 3;
    r.pla_zone_naar = 7;
    r.pla_ophstad = QStringLiteral("Zwolle");
    r.pla_beststad = QStringLiteral("Kampen");
    return r;
}

const intake::CollectiveSettings kSettings{1, false};

TEST(Collective, MissingZoneIsRefusedBeforeAnyQuery)
{
    FakeLookups fake;
    RideRow ride = collectiveRide();
    ride.pla_zone_naar = 0;
    const ZoneFare f = intake::BerekenCollectief(ride, fake, kSettings);
    EXPECT_EQ(f.refused, QStringLiteral("Controleer zones, niet beide zones werden ingevuld"));
    EXPECT_TRUE(f.toCollectivePage);
    EXPECT_EQ(fake.calls, 0);
}

TEST(Collective, TravellerChecksAndInvalidTripAreRefused)
{
    struct Case {
        std::optional<CollectiveTraveller> person;
        bool fare;
        const char *text;
    };
    const Case cases[] = {
        {std::nullopt, true, "Controleer de tariefletter van de reiziger"},
        {CollectiveTraveller{"", 1, 0, "B", 0}, true, "Controleer de tariefletter van de reiziger"},
        {CollectiveTraveller{"A", 0, 0, "B", 0}, true, "Controleer de rekenregel van deze reiziger"},
        {CollectiveTraveller{"A", 1, 0, "B", 0}, false, "Traject of puntbestemming tussen zones is ongeldig"},
    };
    for (const Case &c : cases) {
        FakeLookups fake;
        fake.person = c.person;
        if (!c.fare)
            fake.fare.reset();
        const ZoneFare f = intake::BerekenCollectief(collectiveRide(), fake, kSettings);
        EXPECT_EQ(f.refused, QString::fromUtf8(c.text));
        EXPECT_FALSE(f.written);
        EXPECT_FALSE(f.toCollectivePage);
    }
}

TEST(Collective, RuleOtherThanOneOrTwoWritesNothing)
{
    FakeLookups fake;
    fake.person->rei_col_rekenregel = 3;
    const ZoneFare f = intake::BerekenCollectief(collectiveRide(), fake, kSettings);
    EXPECT_TRUE(f.refused.isEmpty());
    EXPECT_FALSE(f.written);
}

TEST(Collective, FullZoneFareWithCompanionsAndFamily)
{
    struct Case {
        int escort, companions, family, pass;
        double begeleiding, familie;
    };
    // tar_begeleiding_2 (first paying) 1.25, tar_begeleiding_1 (further) 0.75,
    // tar_familie (with pass) 0.40, tar_gezinspas (without) 0.90.
    const Case cases[] = {
        {1, 2, 0, 0, 1.25, 0},              // escort: one free, one first paying
        {1, 1, 0, 0, 0, 0},                 // escort: the only companion is free
        {0, 3, 0, 0, 1.25 + 2 * 0.75, 0},   // one first paying, two further
        {1, 4, 0, 0, 1.25 + 2 * 0.75, 0},
        {0, 0, 2, 0, 0, 1.80},              // family without pass
        {0, 0, 2, 1, 0, 0.80},              // family with pass
        {0, 0, 2, 2, 0, 0},                 // another pass value leaves 0
    };
    for (const Case &c : cases) {
        FakeLookups fake;
        fake.person->rei_col_gezinspas = c.pass;
        RideRow ride = collectiveRide();
        ride.pla_begeleiding = c.escort;
        ride.pla_zone_begeleiding_aantal = c.companions;
        ride.pla_zone_familie_aantal = c.family;
        const ZoneFare f = intake::BerekenCollectief(ride, fake, kSettings);
        ASSERT_TRUE(f.written);
        EXPECT_EQ(f.pla_col_tariefletter, QStringLiteral("A"));
        EXPECT_EQ(f.pla_zone_vervoersoort, QStringLiteral("B"));
        EXPECT_EQ(f.pla_zone_aantal, 3);
        EXPECT_NEAR(f.pla_zone_gemeente, 5.10, 1e-9);
        EXPECT_NEAR(f.pla_zone_passagier, 3.50, 1e-9);
        EXPECT_NEAR(f.pla_zone_begeleiding, c.begeleiding, 1e-9);
        EXPECT_NEAR(f.pla_zone_familie, c.familie, 1e-9);
        EXPECT_NEAR(f.pla_bedrag, 3.50 + c.begeleiding + c.familie, 1e-9);
        EXPECT_EQ(f.pla_lopers, c.family + c.companions + 1);
    }
}

TEST(Collective, RuleTwoRoundsTheTotalToFiveCents)
{
    struct Case {
        double base;
        double expected;
    };
    for (const Case c : {Case{12.37, 12.35}, Case{12.38, 12.40}, Case{12.375, 12.40}, Case{0, 0}}) {
        FakeLookups fake;
        fake.person->rei_col_rekenregel = 2;
        fake.fare = ZoneMatrixFare{1, c.base, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_NEAR(intake::BerekenCollectief(collectiveRide(), fake, kSettings).pla_bedrag, c.expected, 1e-9);
        fake.person->rei_col_rekenregel = 1;
        EXPECT_NEAR(intake::BerekenCollectief(collectiveRide(), fake, kSettings).pla_bedrag, c.base, 1e-9);
    }
}

TEST(Collective, PointDestinationReplacesTheLetterOnlyWhenSwitchedOn)
{
    FakeLookups fake;
    fake.point = QStringLiteral("C");
    intake::BerekenCollectief(collectiveRide(), fake, kSettings);
    EXPECT_EQ(fake.askedLetter, QStringLiteral("A"));

    const ZoneFare f = intake::BerekenCollectief(collectiveRide(), fake, {1, true});
    EXPECT_EQ(fake.askedLetter, QStringLiteral("C"));
    EXPECT_EQ(fake.askedPickup, QStringLiteral("Zwolle"));
    EXPECT_EQ(fake.askedDestination, QStringLiteral("Kampen"));
    EXPECT_EQ(f.pla_col_tariefletter, QStringLiteral("C"));
}

TEST(Collective, Owner015PaysTheMunicipalitysPartsOnly)
{
    FakeLookups fake;
    fake.point = QStringLiteral("C");
    fake.person->rei_col_rekenregel = 2;
    fake.fare->tar_gemeente_2 = 1.12;
    RideRow ride = collectiveRide();
    ride.pla_eigenaar = QStringLiteral("015");
    ride.pla_zone_begeleiding_aantal = 3;
    ride.pla_zone_familie_aantal = 2;
    const ZoneFare f = intake::BerekenCollectief(ride, fake, {1, true});
    ASSERT_TRUE(f.written);
    EXPECT_TRUE(f.ownerPath);
    EXPECT_EQ(fake.askedLetter, QStringLiteral("A"));   // no point-destination step
    EXPECT_NEAR(f.pla_bedrag, 5.12, 1e-9);               // 4.00 + 1.12, not rounded to 0.05
    EXPECT_DOUBLE_EQ(f.pla_zone_begeleiding, 0);
    EXPECT_DOUBLE_EQ(f.pla_zone_familie, 0);
    EXPECT_EQ(f.pla_zone_aantal, 3);
}

} // namespace
