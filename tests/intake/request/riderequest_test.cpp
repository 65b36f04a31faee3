// The ride request's rules: a new ride's defaults, the checks before it is written, the
// distance buttons, the save with its copies and return ride, and the hand-over hours.
#include "requestfixture.h"

#include <intake/request/debtorfill.h>
#include <intake/request/ridechecks.h>
#include <intake/request/ridedefaults.h>
#include <intake/request/ridesave.h>

#include <gtest/gtest.h>

using namespace intake;

namespace {

QDateTime at(int h, int m, int day = 10) { return QDateTime(QDate(2025, 3, day), QTime(h, m)); }

RideValues plainRide()
{
    NewRideInputs in;
    in.now = at(9, 0);
    in.company = 1;
    in.tempKey = QStringLiteral("P1");
    in.con_stad = QStringLiteral("Utrecht");
    in.con_land = QStringLiteral("NL");
    in.con_tarief = 7;
    RideValues r = newRideDefaults(in);
    put(r, "pla_ophstraat", QStringLiteral("Neude"));
    return r;
}

} // namespace

TEST(RideDefaults, NewRideStartsWaitingAtTheLeadTimeWithTheCompanysPlaceAndCourierWindows)
{
    NewRideInputs in;
    in.now = at(23, 50);
    in.company = 4;
    in.tempKey = QStringLiteral("P20250310235000");
    in.con_opteltijd = 15;
    in.con_stad = QStringLiteral("Utrecht");
    in.con_land = QStringLiteral("NL");
    in.con_contant = 12;
    in.con_tarief = 3;
    in.con_nss_code = QStringLiteral("UT");
    const RideValues r = newRideDefaults(in);
    for (const char *c : {"pla_datum", "pla_tijdstip", "pla_tijdstip_locatie", "pla_isretour_datum", "pla_isretour_tijdstip"})
        EXPECT_EQ(momentOf(r, c), QDateTime(QDate(2025, 3, 11), QTime(0, 5))) << c;
    EXPECT_EQ(textOf(r, "pla_status"), "W");
    EXPECT_EQ(textOf(r, "pla_soortrit"), "S");
    EXPECT_EQ(textOf(r, "pla_soortvervoer"), "P");
    EXPECT_EQ(textOf(r, "pla_soortwagen"), "T");
    EXPECT_EQ(intOf(r, "pla_lopers"), 1);
    EXPECT_EQ(intOf(r, "pla_kopie_ritten"), 1);
    EXPECT_EQ(intOf(r, "pla_bdr_id"), 4);
    EXPECT_EQ(intOf(r, "pla_reiziger"), 12);
    EXPECT_EQ(intOf(r, "pla_tarief_bedrijf"), 3);
    EXPECT_EQ(textOf(r, "pla_beststad"), "Utrecht");
    EXPECT_EQ(textOf(r, "pla_best_land"), "NL");
    EXPECT_EQ(textOf(r, "pla_nss_code"), "NS-000");   // not among the active stations
    EXPECT_EQ(momentOf(r, "pla_datumtijd_oph_vanaf"), QDateTime(QDate(2025, 3, 10), QTime(8, 30)));
    EXPECT_EQ(momentOf(r, "pla_datumtijd_best_tot"), QDateTime(QDate(2025, 3, 11), QTime(16, 30)));
    in.stationIsActive = true;
    EXPECT_EQ(textOf(newRideDefaults(in), "pla_nss_code"), "UT");
}

TEST(RideDefaults, CourierDeliveryIsTheNextWorkday)
{
    const struct {
        int today;
        int delivery;
    } cases[] = {{13, 14}, {14, 17}, {15, 17}, {16, 17}, {17, 18}};   // Thursday 13 March 2025 on
    for (const auto &c : cases) {
        RideValues r;
        putCourierWindows(r, QDate(2025, 3, c.today));
        EXPECT_EQ(momentOf(r, "pla_datumtijd_best_vanaf"), QDateTime(QDate(2025, 3, c.delivery), QTime(8, 30))) << c.today;
        EXPECT_EQ(momentOf(r, "pla_datumtijd_best_tot"), QDateTime(QDate(2025, 3, c.delivery), QTime(16, 30)));
        EXPECT_EQ(momentOf(r, "pla_datumtijd_oph_vanaf"), QDateTime(QDate(2025, 3, c.today), QTime(8, 30)));
    }
}

// Each refusal of the checks before writing, with its text, caption and icon.
struct RefusalCase {
    const char *name;
    std::function<void(RideValues &, BeforePostInputs &)> arrange;
    const char *text;
    const char *caption;
    platform::MessageKind kind;
};

class BeforePostRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(BeforePostRefusal, RefusesWithTheText)
{
    RideValues r = plainRide();
    BeforePostInputs in;
    in.inserting = true;
    GetParam().arrange(r, in);
    const BeforePostResult result = checkBeforePost(r, in);
    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(result.refusal->text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(result.refusal->caption, QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(result.refusal->kind, GetParam().kind);
}

const RefusalCase kRefusals[] = {
    {"closed_period", [](RideValues &, BeforePostInputs &in) { in.periodOpen = false; },
     "Boekingsperiode werd reeds afgesloten", "Controle periode", platform::MessageKind::Warning},
    {"month_without_a_period",
     [](RideValues &, BeforePostInputs &in) {
         in.periodOpen = false;
         in.periodExists = false;
     },
     "Er is geen boekingsperiode voor de maand van deze rit. Voeg de periode toe met Tabellen > Overige tabellen >"
     " Instellen boekingsperiodes.",
     "Controle periode", platform::MessageKind::Warning},
    {"call_bus_arrives_before_it_leaves",
     [](RideValues &r, BeforePostInputs &in) {
         in.callBusVisible = true;
         put(r, "pla_tijdstip", at(10, 0));
         put(r, "pla_tijdstip_locatie", at(9, 0));
     },
     "Tijdstip op locatie ligt voor de vertrektijd!", "Controle belbus informatie", platform::MessageKind::Warning},
    {"sub_central_without_right", [](RideValues &, BeforePostInputs &in) { in.isSubCentrale = true; },
     "U bent niet gemachtigd om deze rit te wijzigen.", "Controle subcentrale", platform::MessageKind::Warning},
    {"no_tariff", [](RideValues &r, BeforePostInputs &) { put(r, "pla_tarief_bedrijf", 0); },
     "Selecteer een tariefcode voor deze aanvraag", "Opslaan ritaanvraag", platform::MessageKind::Information},
    {"no_tariff_in_the_company",
     [](RideValues &r, BeforePostInputs &in) {
         put(r, "pla_tarief_bedrijf", 0);
         in.companyHasTariffs = false;
     },
     "Selecteer een tariefcode voor deze aanvraag. Dit bedrijf heeft nog geen tarief: maak er een met"
     " Stamgegevens > Tarieven.",
     "Opslaan ritaanvraag", platform::MessageKind::Information},
    {"no_transport_form", [](RideValues &r, BeforePostInputs &) { put(r, "pla_soortvervoer", QStringLiteral(" ")); },
     "Selecteer een soort vervoer voor deze aanvraag", "Opslaan ritaanvraag", platform::MessageKind::Information},
    {"no_pickup_street", [](RideValues &r, BeforePostInputs &) { put(r, "pla_ophstraat", QStringLiteral("  ")); },
     "Voer minimaal een ophaaladres in voor deze ritaanvraag", "Opslaan ritaanvraag",
     platform::MessageKind::Information},
};
INSTANTIATE_TEST_SUITE_P(Checks, BeforePostRefusal, testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BeforePost, DerivesTravelTimeApproachAndLeavesCopiesUnplanned)
{
    RideValues r = plainRide();
    put(r, "pla_tijdstip", at(10, 0));
    put(r, "pla_datum", at(10, 0));
    put(r, "pla_tijdstip_locatie", at(10, 0));
    put(r, "pla_km_sqr", 30.0);
    put(r, "pla_mirelta_status", 1);
    put(r, "pla_opmerking", QString(60, QLatin1Char('x')));
    put(r, "pla_kopie_ritten", 3);
    put(r, "pla_planning_kavri", 17);
    BeforePostInputs in;
    in.inserting = true;
    in.approachSetting = true;
    in.roadDistance = [](const QString &, const QString &) { return RoadLeg{8.5, 12}; };
    const BeforePostResult result = checkBeforePost(r, in);
    ASSERT_FALSE(result.refusal);
    finishBeforePost(r, in);
    EXPECT_EQ(intOf(r, "pla_minuten"), 20);
    EXPECT_EQ(momentOf(r, "pla_tijdstip_locatie"), at(10, 20));
    EXPECT_EQ(intOf(r, "pla_mirelta_status"), 0);
    EXPECT_EQ(textOf(r, "pla_opmerking").size(), 50);
    EXPECT_EQ(momentOf(r, "pla_tijdstip_aanrijden"), at(9, 43));
    EXPECT_EQ(momentOf(r, "pla_tijdstip_toewijzer"), at(9, 33));   // alarm 10 minutes before
    EXPECT_EQ(intOf(r, "pla_onbeladen_minuten"), 12);
    EXPECT_EQ(intOf(r, "pla_planning_kavri"), 0);
    EXPECT_EQ(momentOf(r, "pla_txtext_vanaf"), at(10, 0));

    RideValues blocked = plainRide();
    put(blocked, "pla_tijdstip", at(10, 0));
    put(blocked, "pla_tijdstip_locatie", at(10, 0));
    put(blocked, "pla_km_sqr", 30.0);
    put(blocked, "pla_bloktijd", 1);
    finishBeforePost(blocked, BeforePostInputs{});
    EXPECT_EQ(intOf(blocked, "pla_minuten"), 0);
    EXPECT_EQ(momentOf(blocked, "pla_tijdstip_locatie"), at(10, 0));
}

// A ride moved to another day keeps the day it was taken in pla_tijdstip; the arrival and
// the call-bus check follow the pickup moment, on the ride's own day.
TEST(BeforePost, AMovedRideArrivesAndIsCheckedOnItsNewDay)
{
    RideValues moved = plainRide();
    put(moved, "pla_datum", at(0, 0, 12));
    put(moved, "pla_tijdstip", at(10, 0, 10));
    put(moved, "pla_tijdstip_locatie", at(10, 0, 10));
    put(moved, "pla_km_sqr", 30.0);
    finishBeforePost(moved, BeforePostInputs{});
    EXPECT_EQ(momentOf(moved, "pla_tijdstip_locatie"), at(10, 20, 12));

    RideValues earlier = plainRide();
    put(earlier, "pla_datum", at(0, 0, 8));
    put(earlier, "pla_tijdstip", at(10, 0, 10));
    put(earlier, "pla_tijdstip_locatie", at(10, 30, 8));
    BeforePostInputs in;
    in.callBusVisible = true;
    EXPECT_FALSE(checkBeforePost(earlier, in).refusal) << "the call bus was refused on the ride's old day";
}

TEST(BeforePost, BusKindWarnsAndCareRideWithoutAuthorisationAsks)
{
    RideValues r = plainRide();
    put(r, "pla_soortwagen", QStringLiteral("R"));
    put(r, "pla_soortvervoer", QStringLiteral("Z"));
    put(r, "pla_bedrag", 12.5);
    BeforePostInputs in;
    in.inserting = true;
    in.materialSetting = true;
    const BeforePostResult result = checkBeforePost(r, in);
    EXPECT_FALSE(result.refusal);
    ASSERT_TRUE(result.notice);
    EXPECT_EQ(result.notice->text, "U koos een bus maar dit is niet toegestaan bij deze debiteur");
    EXPECT_EQ(result.notice->caption, "Controle gegevens");
    EXPECT_TRUE(result.needsAuthorisation);
    putOwnContribution(r);
    EXPECT_DOUBLE_EQ(numberOf(r, "pla_bedrag_3"), 12.5);

    in.geenbus = 1;
    EXPECT_FALSE(checkBeforePost(r, in).notice);
}

TEST(RideDistance, ButtonsWriteKilometresAndTimesByTheTimeMode)
{
    ZorvanAfstandVia answer;
    answer.Afstand = 12.6;
    answer.Minuten = 25;

    RideValues from = plainRide();
    put(from, "pla_tijdstip_locatie", at(10, 0));
    putDistanceFrom(from, answer);
    EXPECT_EQ(pickupMoment(from), at(9, 35));
    EXPECT_EQ(momentOf(from, "pla_aankomst"), at(10, 0));
    EXPECT_DOUBLE_EQ(numberOf(from, "pla_km_map"), 12.6);

    RideValues blocked = plainRide();
    put(blocked, "pla_bloktijd", 1);
    put(blocked, "pla_minuten", 40);
    put(blocked, "pla_tijdstip", at(9, 0));
    put(blocked, "pla_tijdstip_locatie", at(11, 0));
    putDistanceTowards(blocked, answer);
    EXPECT_EQ(intOf(blocked, "pla_minuten"), 40);
    EXPECT_EQ(momentOf(blocked, "pla_tijdstip_locatie"), at(11, 0));
    EXPECT_EQ(momentOf(blocked, "pla_aankomst"), at(9, 40));
    EXPECT_DOUBLE_EQ(numberOf(blocked, "pla_km_sqr"), 12.6);

    RideValues care = plainRide();
    EXPECT_FALSE(distanceRequest(care, false, false).Afronden);
    put(care, "pla_soortvervoer", QStringLiteral("Z"));
    EXPECT_TRUE(distanceRequest(care, false, false).Afronden);
    put(care, "pla_via", 1);
    ASSERT_TRUE(checkDistanceAddresses(care));
    EXPECT_EQ(checkDistanceAddresses(care)->text, "Voer minimaal een viapunt in voor deze ritaanvraag");
}

TEST(HandOver, HoursRunThroughMidnightAndKindsNeedTheirSwitch)
{
    HandOverSettings night{22, 6, true, false, false, false};
    EXPECT_TRUE(handOverDue(QTime(23, 15), QStringLiteral("P"), night));
    EXPECT_TRUE(handOverDue(QTime(4, 30), QStringLiteral("P"), night));
    EXPECT_FALSE(handOverDue(QTime(12, 0), QStringLiteral("P"), night));
    EXPECT_FALSE(handOverDue(QTime(23, 15), QStringLiteral("Z"), night));
    EXPECT_TRUE(handOverDue(QTime(23, 15), QStringLiteral("T"), night));
    HandOverSettings day{8, 17, true, true, true, true};
    EXPECT_TRUE(handOverDue(QTime(17, 0), QStringLiteral("C"), day));
    EXPECT_FALSE(handOverDue(QTime(17, 0, 1), QStringLiteral("C"), day));
}

class RideSaveTest : public RequestTest {};

TEST_P(RideSaveTest, ANewRideIsWrittenWithItsLogAndInternalActionAndPriced)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    RideValues r = newRide(tariff);
    put(r, "pla_km_sqr", 33.5);
    put(r, "pla_zitplaats", 1);
    db().exec("insert into zitplaatsen (zit_temp, zit_opmerking) values (:k, 'stoel')", {{":k", textOf(r, "pla_temp")}});
    putPrice(r, priceRideWithLookups(db(), rideRowOf(r, true)));
    const SaveOutcome out = saveRide(db(), {r, 0, program.company(), 7});
    ASSERT_GT(out.rideId, 0);
    EXPECT_TRUE(out.wasNew);
    EXPECT_NEAR(db().scalar("select pla_bedrag from planning where pla_id = :id", {{":id", out.rideId}}).toDouble(),
                33.35, 1e-9);
    EXPECT_NEAR(db().scalar("select pla_netto from planning where pla_id = :id", {{":id", out.rideId}}).toDouble(),
                33.35 / 1.09, 1e-3);
    EXPECT_EQ(logCodes(out.rideId), QList<int>{1});
    EXPECT_EQ(db().scalar("select iac_code from interneacties where iac_rit = :id", {{":id", out.rideId}}).toInt(), 7);
    EXPECT_EQ(db().scalar("select zit_pla_id from zitplaatsen").toInt(), out.rideId);

    RideValues change{{QStringLiteral("pla_km_sqr"), 10.0}};
    saveRide(db(), {change, out.rideId, program.company(), 7});
    EXPECT_EQ(logCodes(out.rideId), (QList<int>{1, 2}));
    EXPECT_EQ(count("interneacties"), 1);
}

// A job's rides held as their own values over a shared base are priced as the whole rides:
// a ride's own day, kilometres, tariff or amount count over the base's.
TEST_P(RideSaveTest, RidesOverABaseArePricedAsTheWholeRides)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    const int other = addTariff(8, 3.00, 1.00, 10);
    RideValues base = newRide(tariff);
    put(base, "pla_km_sqr", 33.5);
    const QList<RideValues> own{{},
                                {{QStringLiteral("pla_km_sqr"), 12.0}},
                                {{QStringLiteral("pla_tarief_bedrijf"), other},
                                 {QStringLiteral("pla_datum"), at(0, 0, 11)},
                                 {QStringLiteral("pla_tijdstip"), at(7, 15, 11)}},
                                {{QStringLiteral("pla_tarief_bedrijf"), 999999}},   // no such tariff: not priced
                                {{QStringLiteral("pla_bedrag"), 4.0}, {QStringLiteral("pla_lopers"), 3}}};
    const auto over = [&base](const RideValues &values) {
        RideValues ride = base;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            ride.insert(it.key(), it.value());
        return ride;
    };
    QList<RideValues> whole;
    for (const RideValues &values : own)
        whole << over(values);
    QList<RideValues> priced = own;
    TariffStore store(db());
    priceNewRides(store, base, priced);
    priceNewRides(db(), whole);
    for (qsizetype i = 0; i < own.size(); ++i)
        EXPECT_EQ(over(priced.at(i)), whole.at(i)) << i;
    EXPECT_NE(whole.at(0).value("pla_bedrag"), whole.at(1).value("pla_bedrag"));
    EXPECT_NE(whole.at(0).value("pla_bedrag"), whole.at(2).value("pla_bedrag"));
    EXPECT_FALSE(priced.at(3).contains(QStringLiteral("pla_bedrag")));
}

// Producers of many rides compare only these columns with what a ride was made from: a column
// that pricing writes and the list leaves out would keep the price of the ride it was copied from.
TEST(RidePrice, PricingWritesExactlyTheColumnsItNames)
{
    PriceResult price;
    price.priced = true;
    RideValues ride;
    putPrice(ride, price);
    QStringList named = pricedColumns();
    named.sort();
    EXPECT_EQ(ride.keys(), named);
}

TEST_P(RideSaveTest, ThreeRidesAndAReturnMakeSixRidesEachLogged)
{
    RideValues r = newRide(addTariff(8, 2.10, 5.00, 20));
    put(r, "pla_kopie_ritten", 3);
    put(r, "pla_isretour", 1);
    put(r, "pla_minuten", 20);
    put(r, "pla_besstraat", QStringLiteral("Neude"));
    put(r, "pla_beststad", QStringLiteral("Utrecht"));
    put(r, "pla_isretour_datum", at(0, 0, 12));
    put(r, "pla_isretour_tijdstip", at(17, 30));
    const SaveOutcome out = saveRide(db(), {r, 0, program.company(), 0});
    ASSERT_EQ(out.copies.size(), 2);
    ASSERT_EQ(out.returnCopies.size(), 2);
    ASSERT_GT(out.outboundCopy, 0);
    EXPECT_EQ(count("planning"), 6);

    // The entered row became the way back; the outbound copy keeps the way there.
    EXPECT_EQ(db().scalar("select pla_ophstraat from planning where pla_id = :id", {{":id", out.rideId}}).toString(),
              "Neude");
    EXPECT_EQ(db().scalar("select pla_datumtijd from planning where pla_id = :id", {{":id", out.rideId}}).toDateTime(),
              at(17, 30, 12));
    EXPECT_EQ(db().scalar("select pla_tijdstip_locatie from planning where pla_id = :id", {{":id", out.rideId}})
                  .toDateTime(),
              at(17, 50, 12));
    EXPECT_EQ(db().scalar("select pla_origin from planning where pla_id = :id", {{":id", out.rideId}}).toInt(),
              out.outboundCopy);
    EXPECT_EQ(db().scalar("select pla_ophstraat from planning where pla_id = :id", {{":id", out.outboundCopy}}).toString(),
              "Stationsplein");
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_ophstraat = 'Stationsplein'").toInt(), 3);
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_vervoer = :id", {{":id", out.rideId}}).toInt(), 6);
    for (int copy : out.copies)
        EXPECT_EQ(logCodes(copy), QList<int>{28});
    for (int copy : out.returnCopies)
        EXPECT_EQ(logCodes(copy), QList<int>{29});
    EXPECT_EQ(logCodes(out.rideId), (QList<int>{1, 29}));
    EXPECT_EQ(db().scalar("select count(distinct pla_temp) from planning").toInt(), 4);
}

namespace {

class RefusingLogHost final : public shell::Host {
public:
    bool LogTransactie(int, int, int, int, int code, const QString &) override { return code != 28; }
};

} // namespace

TEST_P(RideSaveTest, AFailingStepLeavesNoRideCopyOrLogRow)
{
    RideValues r = newRide(addTariff(8, 2.10, 5.00, 20));
    put(r, "pla_kopie_ritten", 2);
    RefusingLogHost refusing;
    shell::Host *previous = shell::setHost(&refusing);
    EXPECT_THROW(saveRide(db(), {r, 0, program.company(), 3}), platform::DbError);
    shell::setHost(previous);
    EXPECT_EQ(count("planning"), 0);
    EXPECT_EQ(count("transacties"), 0);
    EXPECT_EQ(count("interneacties"), 0);
}

TEST_P(RideSaveTest, DuplicateRegionAndPostcodeLookUps)
{
    const int tariff = addTariff(15, 1, 1);
    RideValues r = newRide(tariff);
    put(r, "pla_reiziger", 55);
    put(r, "pla_tijdstip_locatie", at(10, 30));
    put(r, "pla_besstraat", QStringLiteral("Neude"));
    saveRide(db(), {r, 0, program.company(), 0});
    const auto dup = findDuplicateBooking(db(), program.company(), 55, at(10, 15));
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->question, QStringLiteral("Er bestaat reeds een boeking voor deze klant met ritnummer %1 van"
                                            " stationsplein naar neude  om 10:00 uur, wenst u toch te boeken?")
                                 .arg(dup->pla_id));
    EXPECT_FALSE(findDuplicateBooking(db(), program.company(), 55, at(10, 45)));
    EXPECT_FALSE(findDuplicateBooking(db(), program.company(), 56, at(10, 15)));
    // A later booking over the same moment, and one no longer waiting: the first waiting one is named.
    put(r, "pla_besstraat", QStringLiteral("Domplein"));
    saveRide(db(), {r, 0, program.company(), 0});
    const int done = saveRide(db(), {r, 0, program.company(), 0}).rideId;
    db().exec("update planning set pla_status = 'A' where pla_id = :id", {{":id", done}});
    const auto first = findDuplicateBooking(db(), program.company(), 55, at(10, 15));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pla_id, dup->pla_id);
    db().exec("update planning set pla_status = 'A' where pla_id = :id", {{":id", dup->pla_id}});
    const auto next = findDuplicateBooking(db(), program.company(), 55, at(10, 15));
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->question.contains(QStringLiteral("naar domplein"))) << next->question.toStdString();
    EXPECT_NE(next->pla_id, done);

    db().exec("insert into regiotabel (reg_bta_id, reg_postcode, reg_actief) values (:t, '3511', 1)", {{":t", tariff}});
    EXPECT_EQ(regionRefusals(db(), program.company(), tariff, "3511 AB", "3511CD"), QStringList());
    EXPECT_EQ(regionRefusals(db(), program.company(), tariff, "1012 AB", "9999"),
              (QStringList{"Ritaanvraag niet toegestaan of adres 1012 buiten regio tarief",
                           "Ritaanvraag niet toegestaan of adres 9999 buiten regio tarief"}));
    EXPECT_EQ(regionRefusals(db(), program.company(), addTariff(8, 1, 1), "1012", "9999"), QStringList());

    db().exec("insert into straten (str_wijkcode, str_lettercombinatie, str_huisnr_van, str_huisnr_tm,"
              " str_reeksindicatie, str_straatnaam, str_plaatsnaam) values ('3511', 'AA', 1, 99, '0', 'Neude', 'Utrecht'),"
              " ('3511', 'AB', 2, 98, '1', 'Neude', 'Utrecht')");
    EXPECT_EQ(postcodeFromStreets(db(), "neude", "11", "UTRECHT"), std::optional<QString>("3511 AA"));
    EXPECT_EQ(postcodeFromStreets(db(), "Neude", "12", "Utrecht"), std::optional<QString>("3511 AB"));
    EXPECT_FALSE(postcodeFromStreets(db(), "Neude", "0", "Utrecht"));
    // A street typed into the register without a house-number range holds every number; a
    // segment with a range goes first.
    db().exec("insert into straten (str_wijkcode, str_lettercombinatie, str_huisnr_van, str_huisnr_tm,"
              " str_reeksindicatie, str_straatnaam, str_plaatsnaam) values ('3512', 'KL', 0, 0, '', 'Domplein', 'Utrecht'),"
              " ('3511', 'ZZ', 0, 0, null, 'Neude', 'Utrecht')");
    EXPECT_EQ(postcodeFromStreets(db(), "Domplein", "7", "Utrecht"), std::optional<QString>("3512 KL"));
    EXPECT_EQ(postcodeFromStreets(db(), "Neude", "11", "Utrecht"), std::optional<QString>("3511 AA"));
    EXPECT_EQ(postcodeFromStreets(db(), "Neude", "101", "Utrecht"), std::optional<QString>("3511 ZZ"));
}

TEST_P(RideSaveTest, TheDebtorsTransportFormGivesItsTariffAndVehicle)
{
    RideValues r = newRide(0);
    invoicing::DebtorTransportForm form;
    form.vpd_vor_id = QStringLiteral("C");
    form.vpd_tarief = 9;
    form.vpd_wso_id = QStringLiteral("T");
    form.vpd_begeleiding = 1;
    put(r, "pla_rolstoel", 1);
    putTransportForm(r, form, 4);
    EXPECT_EQ(intOf(r, "pla_tarief_bedrijf"), 9);
    EXPECT_EQ(textOf(r, "pla_soortwagen"), "R");
    EXPECT_EQ(intOf(r, "pla_lopers"), 2);
    EXPECT_EQ(intOf(r, "pla_zone_begeleiding_aantal"), 1);
    // A form without a tariff, or no form at all: the company's default tariff, not none.
    form.vpd_tarief = 0;
    putTransportForm(r, form, 4);
    EXPECT_EQ(intOf(r, "pla_tarief_bedrijf"), 4);
    putTransportForm(r, std::nullopt, 4);
    EXPECT_EQ(intOf(r, "pla_tarief_bedrijf"), 4);
    EXPECT_EQ(textOf(r, "pla_soortvervoer"), "");
}

TEST_P(RideSaveTest, ADebtorWithoutHomeAddressIsFoundAndLeavesThePickup)
{
    addDebtor("Jansen", "Stationsplein");
    const int bare = int(db().insert("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_aanhefnaam,"
                                     " rei_actief) values (:c, 900, 'Zorgklant', 'Zorgklant', 1) returning rei_id",
                                     {{":c", program.company()}}));
    QList<int> found;
    for (const invoicing::DebtorValues &d : invoicing::debtorsForRide(db(), program.company(), true))
        found << d.value("rei_id").toInt();
    EXPECT_TRUE(found.contains(bare));
    const auto d = invoicing::debtorForRide(db(), program.company(), bare);
    ASSERT_TRUE(d);
    EXPECT_FALSE(hasHomeAddress(*d));
    RideValues r = newRide(0);
    putDebtor(r, *d, true, true, false);
    EXPECT_EQ(intOf(r, "pla_reiziger"), bare);
    EXPECT_EQ(textOf(r, "pla_ophstraat"), "Stationsplein");
    EXPECT_EQ(textOf(r, "pla_ophstad"), "Amsterdam");
}

INSTANTIATE_TEST_SUITE_P(Engines, RideSaveTest, testsupport::engines(), testsupport::engineName);

TEST_P(RideSaveTest, AuthorisationsAreValidByPeriodWithItsNextDayOrByRidesLeft)
{
    const int debtor = addDebtor("Zorg", "Dam");
    db().exec("insert into redenen (red_code, red_omschrijving) values (12, 'Dialyse')");
    const int reden = db().scalar("select red_id from redenen").toInt();
    db().exec("insert into machtigingen (mac_rei_id, mac_omschrijving, mac_nummer, mac_start, mac_einde, mac_soort,"
              " mac_resterend, mac_red_id) values (:d, 'Periode', 'M1', :s, :e, 0, 0, :r), (:d, 'Aantal', 'M2', :s, :e, 1,"
              " 0, :r)",
              {{":d", debtor}, {":s", at(0, 0, 10)}, {":e", at(0, 0, 20)}, {":r", reden}});
    auto numbers = [&](int day) {
        QStringList n;
        for (const invoicing::Authorisation &a : invoicing::validAuthorisations(db(), debtor, QDate(2025, 3, day)))
            n << a.mac_nummer;
        return n;
    };
    EXPECT_EQ(numbers(9), QStringList());
    EXPECT_EQ(numbers(10), QStringList{"M1"});
    EXPECT_EQ(numbers(21), QStringList{"M1"});   // the day after the end still counts
    EXPECT_EQ(numbers(22), QStringList());
    db().exec("update machtigingen set mac_resterend = 2 where mac_nummer = 'M2'");
    EXPECT_EQ(numbers(22), QStringList{"M2"});

    // Taken over on the 21st: outside the period, and no rides left on a counted one.
    const QList<invoicing::Authorisation> valid = invoicing::validAuthorisations(db(), debtor, QDate(2025, 3, 21));
    ASSERT_EQ(valid.size(), 2);   // by description: "Aantal" before "Periode"
    invoicing::Authorisation a = valid.at(1);
    RideValues r = newRide(1);
    put(r, "pla_datum", at(9, 0, 21));
    AuthorisationWarnings w = putAuthorisation(r, a);
    EXPECT_EQ(textOf(r, "pla_machtiging"), "M1");
    EXPECT_EQ(intOf(r, "pla_reden"), 12);
    EXPECT_TRUE(w.outsidePeriod);
    EXPECT_FALSE(w.noRidesLeft);
    a.mac_soort = 1;
    a.mac_resterend = 0;
    w = putAuthorisation(r, a);
    EXPECT_TRUE(w.outsidePeriod && w.noRidesLeft);
}
