#include <tripsheets/ridetariff.h>
#include <tripsheets/screen/sheetchecks.h>

#include <gtest/gtest.h>

using namespace tripsheets;

namespace {

using platform::Decimal;

Decimal D(const char *text) { return Decimal::parse(QString::fromUtf8(text)).value(); }

QDateTime moment(const char *text) { return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm")); }

SheetCheck checkSheet(const char *start, const char *end, int pauze = 0)
{
    SheetCheck s;
    s.lsn_aanvang = moment(start);
    s.lsn_einde = moment(end);
    s.lsn_aanvang_norm = s.lsn_aanvang;
    s.lsn_einde_norm = s.lsn_einde;
    s.lsn_pauze = pauze;
    return s;
}

} // namespace

TEST(SheetWarning, LaterRulesReplaceEarlierOnes)
{
    struct Case {
        const char *name;
        SheetCheck s;
        const char *expected;
    };
    SheetCheck late = checkSheet("2024-03-01 08:00", "2024-03-01 12:00");
    late.lsn_einde_norm = moment("2024-03-01 12:30");
    SheetCheck early = late;
    early.lsn_aanvang_norm = moment("2024-03-01 07:30");
    SheetCheck noRides = checkSheet("2024-03-01 08:00", "2024-03-01 12:00");
    noRides.lsn_einde_norm = moment("1899-12-30 00:00");
    noRides.lsn_aanvang_norm = moment("1899-12-30 00:00");
    SheetCheck zeroDate = noRides;
    zeroDate.lsn_einde_norm = moment("1900-01-01 00:00");
    const Case cases[] = {
        {"fine", checkSheet("2024-03-01 08:00", "2024-03-01 12:00"), ""},
        {"ride after the service", late, "Ritten na diensttijd"},
        {"ride before the service wins", early, "Ritten voor diensttijd"},
        {"540 minutes need no break", checkSheet("2024-03-01 08:00", "2024-03-01 17:00"), ""},
        {"541 minutes with 29", checkSheet("2024-03-01 08:00", "2024-03-01 17:01", 29), "Geen pauze aanwezig"},
        {"541 minutes with 30", checkSheet("2024-03-01 08:00", "2024-03-01 17:01", 30), ""},
        {"13 hours", checkSheet("2024-03-01 06:00", "2024-03-01 19:00"), "Dienst langer dan 12 uur"},
        {"end before start", checkSheet("2024-03-01 12:00", "2024-03-01 08:00"), "Einde dienst voor aanvang"},
        {"no rides", noRides, "Geen ritopdrachten"},
        {"no rides, other zero date", zeroDate, "Geen ritopdrachten"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sheetWarning(c.s), QString::fromUtf8(c.expected)) << c.name;
}

TEST(SheetFigures, CoverageAndMarginFollowTheWorkedMinutes)
{
    SheetCheck s = checkSheet("2024-03-01 08:00", "2024-03-01 12:30", 30);   // 240 worked minutes
    s.lsn_aanvang_rud = moment("2024-03-01 08:00");
    s.lsn_einde_rud = moment("2024-03-01 11:30");                           // 180 minutes
    s.lsn_bedrag_totaal = D("106");
    s.btw_perc = D("6");
    s.calcKilometers = D("100");
    s.chf_loonkost = D("30");
    s.wag_kost_per_km = D("0.2");
    s.wag_uurkosten = D("6");
    const Coverage c = sheetCoverage(s);
    EXPECT_EQ(c.omzet, D("100"));
    EXPECT_EQ(c.chf, D("90"));
    EXPECT_EQ(c.chfT, D("120"));
    EXPECT_EQ(c.wgn, D("38"));
    EXPECT_EQ(c.wgnT, D("44"));
    EXPECT_EQ(c.dekking, D("-28"));
    EXPECT_EQ(c.dekkingPercT, D("-64"));
    // A 9 % sheet is not taken as 6 %: 106 / 1.09 at four decimals.
    s.btw_perc = D("9");
    EXPECT_EQ(sheetCoverage(s).omzet, D("97.2477"));
    s.lsn_bedrag_totaal = Decimal();
    EXPECT_EQ(sheetCoverage(s).dekkingPerc, Decimal());

    // 240 minutes: 80.00 is exactly 20.00 an hour, 200.00 exactly 50.00.
    const struct { const char *total; const char *mark; } margins[] = {
        {"79.9999", "-€"}, {"80.00", ""}, {"200.00", ""}, {"200.0001", "+€"}};
    for (const auto &m : margins) {
        s.lsn_bedrag_totaal = D(m.total);
        EXPECT_EQ(marginMark(s), QString::fromUtf8(m.mark)) << m.total;
    }
    EXPECT_EQ(marginMark(checkSheet("2024-03-01 12:00", "2024-03-01 08:00")), QString());
}

TEST(RideWarning, TheLastRuleThatHoldsIsShown)
{
    RideCheck base;
    base.pla_status = QStringLiteral("V");
    base.pla_soortvervoer = QStringLiteral("A");
    base.pla_bedrag = D("20");
    base.pla_tarief_bedrijf = 4;
    RideCheck care = base;
    care.pla_soortvervoer = QStringLiteral("Z");
    care.pla_rc = 1;
    care.pla_machtiging = QStringLiteral("M1");
    care.pla_verwijzer = 3;
    care.pla_km_sqr = D("12");
    care.pla_reden = 2;
    care.pla_mut = 1;
    care.pla_extern = 5;
    auto with = [](RideCheck r, auto change) { change(r); return r; };
    const struct { const char *name; RideCheck r; const char *expected; } cases[] = {
        {"fine", base, ""},
        {"deleted", with(base, [](RideCheck &r) { r.pla_status = "D"; r.pla_tarief_bedrijf = 0; }), ""},
        {"on account without amount", with(base, [](RideCheck &r) { r.pla_rc = 1; r.pla_bedrag = Decimal(); }), "Bedrag foutief"},
        {"on account negative", with(base, [](RideCheck &r) { r.pla_rc = 1; r.pla_bedrag = D("-5"); }), "Geen ritbedrag"},
        {"zone count", with(base, [](RideCheck &r) { r.pla_soortvervoer = "C"; r.pla_zone_van = 1; r.pla_zone_naar = 2; }),
         "Geen zone aantal"},
        {"zone missing", with(base, [](RideCheck &r) { r.pla_soortvervoer = "C"; r.pla_zone_aantal = D("2"); }), "Zone ontbreekt"},
        {"care fine", care, ""},
        {"care no authorisation", with(care, [](RideCheck &r) { r.pla_machtiging.clear(); }), "Geen machtiging"},
        {"care cash", with(care, [](RideCheck &r) { r.pla_rc = 0; }), "Omzetten op rekening"},
        {"care negative", with(care, [](RideCheck &r) { r.pla_bedrag = D("-3"); }), "Negatief bedrag"},
        {"care no declaration", with(care, [](RideCheck &r) { r.pla_mut = 0; }), "Geen declaratie"},
        {"care Achmea", with(care, [](RideCheck &r) { r.pla_eigenaar = "018"; r.pla_extern = 0; }), "Koppelen Achmea"},
        {"care amount 0, no authorisation, no tariff",
         with(care, [](RideCheck &r) { r.pla_bedrag = Decimal(); r.pla_machtiging.clear(); r.pla_tarief_bedrijf = 0; }),
         "Geen tarief aanwezig"},
        {"lower-case z is no care", with(care, [](RideCheck &r) { r.pla_soortvervoer = "z"; r.pla_machtiging.clear(); }), ""},
        {"Arduin cash", with(base, [](RideCheck &r) { r.pla_soortvervoer = "P"; r.pla_eigenaar = "015"; }), "Arduin rekening"},
        {"inside a break", with(base, [](RideCheck &r) { r.insideBreak = true; }), "Binnen pauzeblok"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rideWarning(c.r), QString::fromUtf8(c.expected)) << c.name;
}

TEST(RideFigures, CompletedRidesOnlyWithPlannedMinutesAsFallback)
{
    SheetCheck costs;
    costs.chf_loonkost = D("30");
    costs.wag_kost_per_km = D("0.5");
    costs.wag_uurkosten = D("12");
    RideCheck r;
    r.pla_status = QStringLiteral("V");
    r.pla_netto = D("50");
    r.pla_km_sqr = D("10");
    r.pla_minuten = 20;
    r.pla_datumtijd = moment("2024-03-01 09:00");
    r.pla_tijdstip_locatie = moment("2024-03-01 09:10");
    const Coverage c = rideCoverage(r, costs);   // no boarding to completion time: 20 planned minutes
    EXPECT_EQ(c.chf, D("10"));
    EXPECT_EQ(c.wgn, D("9"));
    EXPECT_EQ(c.dekking, D("31"));
    EXPECT_EQ(c.chfT, D("5"));
    EXPECT_EQ(c.dekkingPerc, D("62"));
    for (const char *status : {"D", "W"}) {
        r.pla_status = QLatin1String(status);
        EXPECT_EQ(rideCoverage(r, costs).omzet, Decimal()) << status;
    }
    r.pla_status = QStringLiteral("V");
    r.pla_soortvervoer = QStringLiteral("s");
    EXPECT_EQ(rideCoverage(r, costs).chf, Decimal());
}

TEST(GridTints, StateStampsAndPunctuality)
{
    EXPECT_NE(actionTint("p").fill, actionTint("P").fill);
    EXPECT_EQ(sheetStatusTint(2).fill, Tint::Lime);
    EXPECT_FALSE(stampTint(0).showText);
    EXPECT_EQ(onlineTint(1, true, 1).fill, Tint::Red);
    EXPECT_EQ(onlineTint(1, false, 0).fill, Tint::Lime);
    EXPECT_EQ(onlineTint(0, true, 1).fill, Tint::Yellow);

    const QualityNorm norm{15, 10, std::nullopt, std::nullopt};
    RideCheck r;
    r.pla_datumtijd = moment("2024-03-01 09:00");
    const struct { const char *boarded; Tint fill; } boardings[] = {
        {"2024-03-01 08:40", Tint::Red}, {"2024-03-01 08:45", Tint::Lime},
        {"2024-03-01 09:10", Tint::Lime}, {"2024-03-01 09:11", Tint::Red}};
    for (const auto &b : boardings) {
        r.pla_tijdstip_bestemmen = moment(b.boarded);
        EXPECT_EQ(boardingTint(r, norm).fill, b.fill) << b.boarded;
    }
    EXPECT_EQ(boardingTint(r, QualityNorm{}).fill, Tint::None);

    r.pla_tijdstip_bestemmen = moment("2024-03-01 09:00");
    r.pla_minuten = 20;
    r.pla_tijdstip_vrijmelden = moment("2024-03-01 09:31");   // 11 minutes over
    EXPECT_EQ(completionTint(r, {std::nullopt, std::nullopt, 10, Decimal()}).fill, Tint::Red);
    EXPECT_EQ(completionTint(r, {std::nullopt, std::nullopt, 0, D("0.6")}).fill, Tint::Lime);
    EXPECT_EQ(completionTint(r, {std::nullopt, std::nullopt, 0, D("0.5")}).fill, Tint::Red);
    r.pla_tijdstip_toewijzen = moment("2024-03-01 09:01");
    EXPECT_EQ(assignedTint(r).fill, Tint::Red);
}

TEST(SheetTariff, EveryKindAsPriced)
{
    SheetTariff t;
    t.bta_extra = D("5");
    t.bta_bedrag = D("2");
    t.bta_km_grens = D("10");
    t.btw_perc = D("9");
    auto price = [&](int kind, const char *km, auto change) {
        SheetTariff tt = t;
        tt.bta_soort = kind;
        TariffRide r;
        r.pla_km_sqr = D(km);
        r.pla_bedrag = D("77");
        r.pla_lopers = 2;
        r.pla_rollers = 1;
        r.pla_minuten = 30;
        r.pla_belbus = 1;
        change(r, tt);
        updateTariff(r, tt);
        return r;
    };
    const auto none = [](TariffRide &, SheetTariff &) {};
    const struct { const char *name; TariffRide r; const char *amount; } cases[] = {
        {"0 exactly 2 km", price(0, "2", none), "5"},
        {"0 2.5 km", price(0, "2.5", none), "6"},
        {"1 passengers", price(1, "0", none), "11"},
        {"2 keeps", price(2, "0", none), "77"},
        {"3 per hour", price(3, "0", none), "6"},
        {"5 walkers and wheelchairs", price(5, "0", none), "9"},
        {"6 existing keeps", price(6, "0", none), "77"},
        {"6 new is 0", price(6, "0", [](TariffRide &r, SheetTariff &) { r.inserting = true; }), "0"},
        {"8 at the limit", price(8, "10", none), "5"},
        {"8 above", price(8, "12", none), "9"},
        {"10 at the limit", price(10, "10", none), "5"},
        {"10 above", price(10, "10.5", none), "21"},
        {"11 without km keeps", price(11, "0", none), "77"},
        {"11 raised to minimum", price(11, "3", none), "25"},
        {"17 with travel minutes",
         price(17, "4", [](TariffRide &, SheetTariff &x) { x.bta_wachttarief = D("12"); }), "19"},
        {"waiting money added once", price(4, "0", [](TariffRide &r, SheetTariff &x) {
             x.bta_wachttarief = D("30"); r.pla_wachttijd_minuten = 10; }), "12"},
        {"no waiting tariff, no waiting money",
         price(4, "0", [](TariffRide &r, SheetTariff &) { r.pla_wachttijd_minuten = 60; }), "7"},
        // Half a ten-thousandth goes to the even neighbour: 0.00005 to 0, 0.00015 to 0.0002.
        {"half down to even", price(9, "0.5", [](TariffRide &, SheetTariff &x) { x.bta_bedrag = D("0.0001"); x.bta_extra = {}; }),
         "0"},
        {"half up to even", price(9, "1.5", [](TariffRide &, SheetTariff &x) { x.bta_bedrag = D("0.0001"); x.bta_extra = {}; }),
         "0.0002"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.r.pla_bedrag, D(c.amount)) << c.name;

    const TariffRide kept = price(7, "0", none);
    EXPECT_EQ(kept.pla_belbus, 0);
    EXPECT_EQ(kept.pla_btw_perc, D("9"));
    EXPECT_EQ(price(12, "0", none).pla_belbus, 1);
    EXPECT_EQ(price(11, "3", none).pla_km_sqr, D("10"));

    // The split kinds: the ordering party's share stops at its limit.
    const auto split = [](TariffRide &, SheetTariff &x) {
        x.bta_bedrag_opdracht = D("1");
        x.bta_extra_opdracht = D("3");
        x.bta_km_grens_opdracht = D("8");
        x.bta_wachttarief = D("4");
    };
    EXPECT_EQ(price(16, "6", split).pla_bedrag_4, D("9"));
    EXPECT_EQ(price(16, "6", split).pla_bedrag, D("5"));
    EXPECT_EQ(price(16, "14", split).pla_bedrag_4, D("11"));
    EXPECT_EQ(price(16, "14", split).pla_bedrag, D("8"));
    EXPECT_EQ(price(18, "14", split).pla_bedrag, D("41"));

    // Pricing a ride again does not add its waiting money twice.
    TariffRide again = price(2, "0", [](TariffRide &r, SheetTariff &x) { x.bta_wachttarief = D("30"); r.pla_wachttijd_minuten = 10; });
    EXPECT_EQ(again.pla_bedrag, D("82"));
    SheetTariff keep = t;
    keep.bta_soort = 2;
    keep.bta_wachttarief = D("30");
    updateTariff(again, keep);
    EXPECT_EQ(again.pla_bedrag, D("82"));

    // The ride-times editor knows kind 19 and not 17.
    SheetTariff k19 = t;
    k19.bta_soort = 19;
    k19.bta_wachttarief = D("12");
    TariffRide r19;
    r19.pla_minuten = 30;
    r19.pla_lopers = 1;
    r19.pla_rollers = 1;
    updateTariff(r19, k19, true);
    EXPECT_EQ(r19.pla_bedrag, D("23"));
}
