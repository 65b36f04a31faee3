#include "tripsheetfixture.h"

#include <timeregistration/frmRitstatenSheet.h>
#include <timeregistration/ridetimes.h>

#include <shell/services.h>

#include <QComboBox>
#include <QDateEdit>
#include <QTableWidget>
#include <QTimeEdit>

using namespace timeregistration;

namespace {

using platform::Decimal;

Decimal D(const char *text) { return Decimal::parse(QString::fromUtf8(text)).value(); }

struct TariffCase {
    const char *name;
    int kind;
    const char *km;
    bool inserting;
    const char *expected;
};
// E 5.00, B 2.00, G 10, WT 0 unless the case says; the ride had 7.00, 30 minutes, 2 + 1 passengers.
const TariffCase kTariffCases[] = {
    {"kind0_first_two_km_in_the_base", 0, "2", false, "5"}, {"kind0_beyond", 0, "2.5", false, "6"},
    {"kind8_at_the_limit", 8, "10", false, "5"},           {"kind10_at_the_limit", 10, "10", false, "5"},
    {"kind10_above", 10, "10.5", false, "21"},             {"kind11_without_distance", 11, "0", false, "7"},
    {"kind11_raised_to_the_minimum", 11, "3", false, "25"}, {"kind6_existing_keeps", 6, "4", false, "7"},
    {"kind6_new_is_free", 6, "4", true, "0"},              {"kind17_unchanged_here", 17, "4", false, "7"},
    {"kind16_customer_above_limit", 16, "12", false, "4"},  {"kind19_minutes_and_passengers", 19, "4", false, "19"},
};

class TariffRule : public testing::TestWithParam<TariffCase> {};

TEST_P(TariffRule, PricesTheRide)
{
    const TariffCase &c = GetParam();
    RideTimes r;
    r.pla_bedrag = D("7");
    r.pla_km_sqr = D(c.km);
    r.pla_minuten = 30;
    r.pla_lopers = 2;
    r.pla_rollers = 1;
    tripsheets::SheetTariff t;
    t.bta_soort = c.kind;
    t.bta_extra = D("5");
    t.bta_bedrag = D("2");
    t.bta_km_grens = D("10");
    updateTarief(r, t, c.inserting);
    EXPECT_EQ(r.pla_bedrag, D(c.expected));
    if (c.kind == 11 && r.pla_km_sqr != D(c.km)) {
        EXPECT_EQ(r.pla_km_sqr, D("10"));
    }
}
INSTANTIATE_TEST_SUITE_P(Kinds, TariffRule, testing::ValuesIn(kTariffCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(RideTimesRules, WaitingAmountIsAddedLastAndOnlyWithATariff)
{
    RideTimes r;
    r.pla_wachttijd_minuten = 30;
    tripsheets::SheetTariff t;
    t.bta_soort = 4;
    t.bta_bedrag = D("10");
    t.btw_perc = D("9");
    updateTarief(r, t);
    EXPECT_EQ(r.pla_bedrag, D("10"));
    EXPECT_EQ(r.pla_wachttijd_bedrag, Decimal());
    t.bta_wachttarief = D("30");
    updateTarief(r, t);
    EXPECT_EQ(r.pla_wachttijd_bedrag, D("15"));
    EXPECT_EQ(r.pla_bedrag, D("25"));
    EXPECT_EQ(r.pla_btw_perc, D("9"));
}

TEST(RideTimesRules, AskedTimeAndTransportForm)
{
    RideTimes r;
    joinAskedTime(r, QDate(2026, 3, 3), QTime(14, 5));
    EXPECT_EQ(r.pla_datum, QDateTime(QDate(2026, 3, 3), QTime(14, 5)));
    EXPECT_EQ(r.pla_tijdstip, r.pla_datum);
    r.pla_rolstoel = 1;
    applyTransportForm(r, {QStringLiteral("C"), QStringLiteral("T"), 1, 1, 0, 7});
    EXPECT_EQ(r.pla_soortwagen, QStringLiteral("R"));
    EXPECT_EQ(r.pla_lopers, 2);
    EXPECT_EQ(r.pla_zone_begeleiding_aantal, 1);
    EXPECT_EQ(r.pla_tarief_bedrijf, 7);
    EXPECT_EQ(rideStatusText(QStringLiteral("V")), QStringLiteral("Afgewerkt"));
    EXPECT_TRUE(rideStatusText(QStringLiteral("M")).isEmpty());
}

class RideTimesFormTest : public TripSheetTest {};
INSTANTIATE_TEST_SUITE_P(Engines, RideTimesFormTest, testsupport::engines(), testsupport::engineName);

TEST_P(RideTimesFormTest, EditsRidesAndReportsWhetherAnythingChanged)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    const int lsn = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    const int tariff = int(db().insert(QStringLiteral("insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_actief, bta_soort,"
                                                     " bta_bedrag, bta_extra) values (:c, 'Oud', 0, 4, 20, 5) returning bta_id"),
                                      {{":c", company()}}));
    const int ride = addRide(at("2026-03-03 09:00"), {{"pla_lsn", lsn}, {"pla_status", "V"}, {"pla_naam_reiziger", "Pietersen"}});
    addRide(at("2026-03-03 10:00"), {{"pla_lsn", lsn}, {"pla_status", "M"}});

    {
        TFRitstatenSheet form(db(), company(), lsn, {QStringLiteral("V"), QStringLiteral("L")});
        EXPECT_EQ(form.Ritten->rowCount(), 1);   // the material ride is not listed from here
        form.RitToevoegenClick();
        EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Invoeren vanuit dit scherm niet toegestaan"));
        EXPECT_EQ(form.bijgewerkt, 0);
    }
    TFRitstatenSheet form(db(), company(), lsn, {QStringLiteral("V"), QStringLiteral("L")});
    EXPECT_GE(form.CmbTarief->findData(tariff), 0);   // an inactive tariff can be chosen
    form.CmbTarief->setCurrentIndex(form.CmbTarief->findData(tariff));
    form.EdtTijdstip->setTime(QTime(14, 5));
    form.RitOpslaanClick();
    EXPECT_EQ(form.bijgewerkt, 1);
    EXPECT_EQ(rideValue(ride, "pla_tijdstip").toDateTime(), at("2026-03-03 14:05"));
    EXPECT_EQ(rideValue(ride, "pla_datum").toDateTime(), at("2026-03-03 14:05"));
    EXPECT_EQ(Decimal::fromVariant(rideValue(ride, "pla_bedrag")), D("25"));

    program.prompts.answers = {platform::Button::Yes};
    form.MaakDefinitiefClick();
    EXPECT_EQ(sheetValue(lsn, "lsn_tijd_stempel").toInt(), 0);
    EXPECT_EQ(sheetValue(lsn, "lsn_online").toInt(), 0);   // the editor leaves the publication alone
}

TEST_P(RideTimesFormTest, DeletingABreakTellsTheOpenerToRecompute)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    const int lsn = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    db().exec(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:id, :a, :e)"),
              {{":id", lsn}, {":a", at("2026-03-03 12:00")}, {":e", at("2026-03-03 12:30")}});
    tripsheets::recomputeSheet(db(), lsn, company());
    ASSERT_EQ(sheetValue(lsn, "lsn_pauze").toInt(), 30);
    TFRitstatenSheet form(db(), company(), lsn, {QStringLiteral("V"), QStringLiteral("L")});
    ASSERT_EQ(form.Pauzes->rowCount(), 1);
    form.PauzeVerwijderenClick();
    EXPECT_EQ(form.bijgewerkt, 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from transacties where tra_ritstaat = :id and tra_code = 46"),
                          {{":id", lsn}}).toInt(), 1);
}

// A ride whose tariff keeps its amount gets its waiting money once, however often it is saved.
TEST_P(RideTimesFormTest, ARideSavedTwiceKeepsItsAmount)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    const int lsn = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    const int tariff = int(db().insert(QStringLiteral("insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_actief, bta_soort,"
                                                     " bta_wachttarief) values (:c, 'Vast', 1, 2, 30) returning bta_id"),
                                      {{":c", company()}}));
    const int ride = addRide(at("2026-03-03 09:00"), {{"pla_lsn", lsn}, {"pla_status", "V"}, {"pla_bedrag", 50},
                                                      {"pla_tarief_bedrijf", tariff}});
    TFRitstatenSheet form(db(), company(), lsn, {QStringLiteral("V"), QStringLiteral("L")});
    form.EdtWachttijd->setValue(30);
    for (int save = 1; save <= 2; ++save) {
        form.RitOpslaanClick();
        EXPECT_EQ(Decimal::fromVariant(rideValue(ride, "pla_bedrag")), D("65")) << save;
        EXPECT_EQ(Decimal::fromVariant(rideValue(ride, "pla_wachttijd_bedrag")), D("15")) << save;
    }
    // Opened again, as the office does the next day.
    TFRitstatenSheet again(db(), company(), lsn, {QStringLiteral("V"), QStringLiteral("L")});
    again.RitOpslaanClick();
    EXPECT_EQ(Decimal::fromVariant(rideValue(ride, "pla_bedrag")), D("65"));
}
