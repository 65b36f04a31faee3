#include <dispatch/displayrules.h>
#include <dispatch/enabling.h>

#include <gtest/gtest.h>

using namespace dispatch;

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(14, 0));

RowData ride(QVariantMap values)
{
    if (!values.contains("pla_status"))
        values.insert("pla_status", "W");
    return RowData::fromMap(values);
}

struct RowCase {
    const char *name;
    QVariantMap values;
    DisplaySettings settings;
    int record;
    bool selected;
    QColor background;
    QColor text;
};
const QColor kFilterColour(0x12, 0x34, 0x56), kOwn(0xAA, 0xBB, 0xCC), kSub(0x11, 0x22, 0x33);
const RowCase kRows[] = {
    {"odd_record_white", {}, {}, 1, false, colours::white, colours::black},
    {"even_record_cream", {}, {}, 2, false, colours::cream, colours::black},
    {"urgent_red", {{"pla_spoed", 1}}, {}, 1, false, colours::red, colours::black},
    {"urgent_of_filter_u_lime", {{"pla_spoed", 1}, {"pla_filter", "U"}}, {}, 1, false, colours::lime, colours::black},
    {"urgent_of_whole_row_filter_takes_filter",
     {{"pla_spoed", 1}, {"pla_filter", "A"}, {"kpf_code", "123456"}, {"kpf_tekst", "ffffff"}, {"kpf_regel", 1}},
     {}, 1, false, kFilterColour, colours::white},
    {"urgent_of_filter_u_with_row_colour_lime",
     {{"pla_spoed", 1}, {"pla_filter", "U"}, {"kpf_code", "123456"}, {"kpf_tekst", "ffffff"}, {"kpf_regel", 1}},
     {}, 1, false, colours::lime, colours::white},
    {"filter_colour_not_whole_row", {{"kpf_code", "123456"}, {"kpf_tekst", "ffffff"}, {"kpf_regel", 0}}, {}, 1, false,
     colours::white, colours::black},
    {"own_colour_needs_full_width", {{"pla_kleur", "aabbcc"}}, {}, 1, false, colours::white, colours::black},
    {"own_colour_full_width", {{"pla_kleur", "aabbcc"}}, {.VolleBreedte = true}, 1, false, kOwn, colours::black},
    {"sub_central_wins_over_own_colour", {{"pla_kleur", "aabbcc"}, {"sub_kleur", "112233"}},
     {.VolleBreedte = true, .chkSubcentrale = true}, 1, false, kSub, colours::black},
    {"selected_yellow_over_all", {{"pla_spoed", 1}, {"pla_filter", "U"}}, {}, 1, true, colours::yellow, colours::black},
    {"bad_colour_text_skipped", {{"pla_kleur", "zz"}}, {.VolleBreedte = true}, 2, false, colours::cream, colours::black},
};

TEST(RideRowLook, LaterRulesWin)
{
    for (const RowCase &c : kRows) {
        QStringList errors;
        const CellLook look = rideRowLook(ride(c.values), c.record, c.selected, c.settings, &errors);
        EXPECT_EQ(look.background, c.background) << c.name;
        EXPECT_EQ(look.text, c.text) << c.name;
    }
    QStringList errors;
    rideRowLook(ride({{"pla_kleur", "zz"}}), 1, false, {.VolleBreedte = true}, &errors);
    EXPECT_EQ(errors.size(), 1);
}

struct CellCase {
    const char *name;
    const char *field;
    QVariantMap values;
    int view;
    int picture;
    bool hideText;
};
const CellCase kPictures[] = {
    {"temp_view0_passed_over_text", "pla_temp", {{"pla_datum", QDateTime(QDate(2026, 3, 10), QTime())},
                                                 {"pla_tijdstip", QDateTime(QDate(2026, 3, 10), QTime(13, 0))}}, 0, 12, false},
    {"temp_view0_to_come", "pla_temp", {{"pla_datum", QDateTime(QDate(2026, 3, 11), QTime())},
                                        {"pla_tijdstip", QDateTime(QDate(2026, 3, 9), QTime(9, 0))}}, 0, 10, false},
    {"temp_view1_assigned", "pla_temp", {{"pla_status", "T"}}, 1, 2, true},
    {"temp_view4_noshow", "pla_temp", {{"pla_status", "L"}}, 4, 4, true},
    {"status_w", "pla_status", {}, 0, 1, true},
    {"status_k", "pla_status", {{"pla_status", "K"}}, 2, 4, true},
    {"status_v", "pla_status", {{"pla_status", "V"}}, 4, 7, true},
    {"status_b_none", "pla_status", {{"pla_status", "B"}}, 3, -1, true},
    {"route_member", "pla_route", {{"pla_route", 3}}, 0, 39, true},
    {"single_not_combinable", "pla_route", {}, 0, 13, true},
    {"combinable", "pla_route", {{"pla_combineren", 1}}, 0, 40, true},
    {"seat_ride_wins", "pla_route", {{"pla_route", 3}, {"pla_belbus", 1}, {"pla_zitplaats", 1}}, 0, 48, true},
    {"planner_unplanned", "pla_hulpstukken", {{"pla_wagenplanner", 1}}, 0, 56, true},
    {"no_planner_planned", "pla_hulpstukken", {{"pla_planning", 4}}, 0, 58, true},
    {"account", "pla_rc", {{"pla_rc", 1}}, 0, 16, true},
    {"cash", "pla_rc", {{"pla_rc", 0}}, 0, 15, true},
    {"wheelchair", "pla_rolstoel", {{"pla_rolstoel", 1}}, 0, 9, true},
    {"planning_nothing", "pla_planning", {}, 0, -1, true},
    {"planning_vehicle", "pla_planning", {{"pla_planning_kavri", 5}}, 0, 17, true},
    {"planning_app_status", "pla_planning", {{"pla_planning_chauffeur", 5}, {"pla_mirelta_status", 2}}, 0, 19, true},
    {"planning_auto_later", "pla_planning", {{"pla_planning_kavri", 5}, {"pla_auto_toewijzen", 1},
                                             {"pla_tijdstip_toewijzer", kNow.addSecs(60)}}, 0, 32, true},
    {"planning_auto_overdue", "pla_planning", {{"pla_planning_kavri", 5}, {"pla_auto_toewijzen", 1},
                                               {"pla_tijdstip_toewijzer", kNow.addSecs(-180)}}, 0, 4, true},
    {"planning_auto_just_due", "pla_planning", {{"pla_planning_kavri", 5}, {"pla_auto_toewijzen", 1},
                                                {"pla_tijdstip_toewijzer", kNow.addSecs(-60)}}, 0, 17, true},
    {"planning_alarm_handled_waiting", "pla_planning", {{"pla_planning", 2}, {"pla_planning_chauffeur", 5},
                                                        {"pla_alarm_soort", 5}, {"pla_alarm_verwerkt", 1}}, 0, 51, true},
    {"lopers_zero_empty", "pla_lopers", {{"pla_lopers", 0}}, 0, -1, true},
    {"lopers_shown", "pla_lopers", {{"pla_lopers", 2}}, 0, -1, false},
};

TEST(RideCellRules, PicturesAndEmptyCells)
{
    for (const CellCase &c : kPictures) {
        RideCellContext ctx;
        ctx.view = c.view;
        ctx.now = kNow;
        CellLook look;
        applyRideColumnRule(c.field, ride(c.values), ctx, look);
        EXPECT_EQ(look.picture, c.picture) << c.name;
        EXPECT_EQ(look.hideText, c.hideText) << c.name;
    }
}

TEST(RideCellRules, ColourMarksAndCompanyColours)
{
    RideCellContext ctx;
    ctx.now = kNow;
    ctx.colours.telaatAchtergrond = "ff8000";
    ctx.colours.telaatTekst = "000080";
    ctx.colours.stadsgebied = " Utrecht ";
    ctx.colours.stadAchtergrond = "00ffff";
    ctx.colours.stadTekst = "000000";
    ctx.colours.opmerkingAchtergrond = "ffff80";
    ctx.colours.opmerkingTekst = "800000";
    auto look = [&](const char *field, QVariantMap values) {
        CellLook l;
        applyRideColumnRule(field, ride(values), ctx, l);
        return l;
    };
    // A ride of a noted ride is purple in "#", its own colour wins.
    EXPECT_EQ(look("pla_soortrit", {{"pla_ntr", 4}}).background, colours::purple);
    EXPECT_EQ(look("pla_soortrit", {{"pla_ntr", 4}, {"pla_kleur", "aabbcc"}}).background, kOwn);
    // Late pickup: yesterday, or today not later than now.
    const QVariantMap late{{"pla_datum", QDateTime(kNow.date(), QTime())}, {"pla_tijdstip", QDateTime(QDate(2020, 1, 1), QTime(14, 0))}};
    EXPECT_EQ(look("pla_tijdstip", late).background, QColor(0xff, 0x80, 0));
    const QVariantMap onTime{{"pla_datum", QDateTime(kNow.date(), QTime())}, {"pla_tijdstip", QDateTime(kNow.date(), QTime(14, 1))}};
    EXPECT_EQ(look("pla_datum", onTime).background, colours::white);
    // A city outside the company's own area.
    EXPECT_EQ(look("pla_ophstad", {{"pla_ophstad", "utrecht"}}).background, colours::white);
    EXPECT_EQ(look("pla_beststad", {{"pla_beststad", "Zeist"}}).background, QColor(0, 0xff, 0xff));
    // A remark, struck through when it says it was deleted.
    EXPECT_FALSE(look("pla_opmerking", {{"pla_opmerking", "bellen"}}).strike);
    EXPECT_TRUE(look("pla_opmerking", {{"pla_opmerking", "rit verwijderd"}}).strike);
    EXPECT_EQ(look("pla_com_status", {{"pla_com_status", QVariant()}}).background, colours::maroon);
    EXPECT_EQ(look("pla_com_status", {{"pla_com_status", -1}}).text, colours::red);
    EXPECT_EQ(look("wag_kavri", {{"pla_status", "T"}}).background, colours::blue);
    // The automatic assignment's time: to come green, passed late, long gone empty.
    const QVariantMap planned{{"pla_planning_kavri", 3}, {"pla_auto_toewijzen", 1}};
    QVariantMap v = planned;
    v.insert("pla_tijdstip_toewijzer", kNow.addSecs(600));
    EXPECT_EQ(look("pla_tijdstip_toewijzer", v).background, colours::green);
    v.insert("pla_tijdstip_toewijzer", kNow.addDays(-2));
    EXPECT_EQ(look("pla_tijdstip_toewijzer", v).background, QColor(0xff, 0x80, 0));
    v.insert("pla_tijdstip_toewijzer", kNow.addDays(-11));
    EXPECT_TRUE(look("pla_tijdstip_toewijzer", v).hideText);
    v.insert("pla_planning_kavri", 0);
    v.insert("pla_tijdstip_toewijzer", kNow.addSecs(600));
    EXPECT_TRUE(look("pla_tijdstip_toewijzer", v).hideText);
}

TEST(RideCalculatedFields, DriverEtaAndCover)
{
    EXPECT_EQ(fakeChauffeur(ride({{"chf_naam", "de Vries"}, {"pla_planning_chauffeur", 12}}), true), "DE VR");
    EXPECT_EQ(fakeChauffeur(ride({{"chf_naam", "de Vries"}, {"pla_planning_chauffeur", 12}}), false), "12");
    EXPECT_EQ(fakeChauffeur(ride({{"pla_planning_chauffeur", 0}}), false), "");
    EXPECT_EQ(fakeEtaEtd(ride({{"pla_status", "T"}, {"pla_eta", QDateTime(kNow.date(), QTime(0, 0))}})), "");
    EXPECT_EQ(fakeEtaEtd(ride({{"pla_status", "K"}, {"pla_etd", QDateTime(kNow.date(), QTime(9, 5))}})), "09:05");
    EXPECT_EQ(fakeEtaEtd(ride({{"pla_status", "W"}, {"pla_etd", QDateTime(kNow.date(), QTime(9, 5))}})), "");

    // 30 minutes at 24.00 an hour for the driver, 10 km at 0.50 and 60.00 an hour for the vehicle.
    const QVariantMap base{{"pla_datumtijd", kNow}, {"pla_tijdstip_locatie", kNow.addSecs(-30 * 60)},
                           {"pla_netto", 50.0}, {"chf_loonkost", 24.0}, {"pla_km_sqr", 10.0},
                           {"wag_kost_per_km", 0.5}, {"wag_uurkosten", 60.0}, {"pla_soortvervoer", "P"}};
    const Cover c = coverCalculation(ride(base));
    EXPECT_DOUBLE_EQ(c.chf, 12.0);
    EXPECT_DOUBLE_EQ(c.wgn, 35.0);
    EXPECT_DOUBLE_EQ(c.dekking, 3.0);
    EXPECT_DOUBLE_EQ(c.dekkingPerc, 6.0);
    QVariantMap v = base;
    v.insert("pla_status", "V");
    EXPECT_DOUBLE_EQ(coverCalculation(ride(v)).omzet, 0.0);
    v = base;
    v.insert("pla_netto", 0.0);
    EXPECT_DOUBLE_EQ(coverCalculation(ride(v)).dekkingPerc, 0.0);
    v = base;
    v.insert("pla_tijdstip_locatie", kNow);   // no minutes between: the ride's own minutes
    v.insert("pla_minuten", 60);
    EXPECT_DOUBLE_EQ(coverCalculation(ride(v)).chf, 24.0);
}

TEST(VehicleLook, StatesShiftEndAndStatusPicture)
{
    auto vehicle = [](const char *state, QVariantMap extra = {}) {
        extra.insert("lsn_actie", state);
        if (!extra.contains("lsn_einde"))
            extra.insert("lsn_einde", kNow.addSecs(3600));
        return RowData::fromMap(extra);
    };
    EXPECT_EQ(vehicleLook(vehicle("p"), kNow, true).background, colours::olive);
    EXPECT_EQ(vehicleLook(vehicle("P"), kNow, true).background, colours::purple);
    EXPECT_EQ(vehicleLook(vehicle("L"), kNow, true).text, colours::red);
    EXPECT_EQ(vehicleLook(vehicle("E"), kNow, true).background, colours::white);
    EXPECT_TRUE(vehicleLook(vehicle("B", {{"lsn_einde", kNow.addSecs(9 * 60)}}), kNow, true).strike);
    EXPECT_FALSE(vehicleLook(vehicle("B", {{"lsn_einde", kNow.addSecs(9 * 60)}}), kNow, false).strike);
    EXPECT_FALSE(vehicleLook(vehicle("B", {{"lsn_einde", kNow.addSecs(11 * 60)}}), kNow, true).strike);

    EXPECT_EQ(vehicleLedSlot(vehicle("B"), kNow, true), 46);
    EXPECT_EQ(vehicleLedSlot(vehicle("P"), kNow, true), -1);
    EXPECT_EQ(vehicleLedSlot(vehicle("P", {{"lsn_einde", kNow.addSecs(60)}}), kNow, true), 0);
    EXPECT_EQ(vehicleLedSlot(vehicle("T", {{"pla_datumtijd", kNow.addSecs(-20 * 60)}}), kNow, true), 45);
    EXPECT_EQ(vehicleLedSlot(vehicle("T", {{"pla_datumtijd", kNow.addSecs(-7 * 60)}}), kNow, true), 52);
    EXPECT_EQ(vehicleLedSlot(vehicle("T", {{"pla_datumtijd", kNow.addSecs(-2 * 60)}}), kNow, true), 34);
    EXPECT_EQ(vehicleLedSlot(vehicle("K", {{"pla_datumtijd", QDateTime(QDate(2020, 1, 1), QTime(13, 0))},
                                           {"pla_tijdstip_locatie", kNow}}), kNow, true), 56);
    EXPECT_EQ(vehicleLedSlot(vehicle("R", {{"pla_tijdstip_locatie", kNow.addSecs(-6 * 60)}}), kNow, true), 45);
}

RideState rideState(const char *status, int route = 0, int van = 0, QVariantMap extra = {})
{
    extra.insert("pla_status", status);
    extra.insert("pla_route", route);
    extra.insert("pla_van", van);
    if (!extra.contains("pla_soortrit"))
        extra.insert("pla_soortrit", "S");
    if (!extra.contains("pla_id"))
        extra.insert("pla_id", 7);
    return RideState::fromRow(RowData::fromMap(extra));
}

TEST(CommandEnabling, RideCommandsFollowStatusAndRoute)
{
    EXPECT_TRUE(enabledRideCommands(RideState{}, false).isEmpty());

    const QSet<QString> waiting = enabledRideCommands(rideState("W"), false);
    for (const char *c : {"Kopieerrit", "Retourrit", "Toewijzenrit", "Verwijderenritopdracht", "Omzettennaareennoteerrit",
                          "Splitsritaanvraagtweedeopdracht", "Emailbevestigingnaarklantverzenden"})
        EXPECT_TRUE(waiting.contains(c)) << c;
    for (const char *c : {"OngedaanToewijzing", "BestemmenRit", "VrijmeldenRit", "SMSbevestigingverzendennaarklant",
                          "Combinatieactiveren", "Startpuntcombinatie"})
        EXPECT_FALSE(waiting.contains(c)) << c;

    const QSet<QString> head = enabledRideCommands(rideState("W", 4, 1), false);
    EXPECT_FALSE(head.contains("Kopieerrit"));
    EXPECT_FALSE(head.contains("Retourrit"));
    EXPECT_FALSE(head.contains("Splitsritaanvraagtweedeopdracht"));
    EXPECT_TRUE(head.contains("Combinatieactiveren"));
    EXPECT_TRUE(head.contains("RouteKnop"));
    // The route's own work waits for a waiting ride of a route; the vehicle's variants for a planned vehicle.
    for (const char *c : {"Tijdennormerenvanderoute1", "Normaliseringsrapport1", "Routeelementenexporteren1", "Naarbestemming1"}) {
        EXPECT_TRUE(head.contains(c)) << c;
        EXPECT_FALSE(waiting.contains(c)) << c;
    }
    for (const char *c : {"Optimaliserennaarbestemmingwagenlocatiestartpunt1", "Optimaliserenvanuitophaaladreswagenlocatiestartpunt2"}) {
        EXPECT_FALSE(head.contains(c)) << c;
        EXPECT_TRUE(enabledRideCommands(rideState("W", 4, 1, {{"pla_planning_kavri", 12}}), false).contains(c)) << c;
    }

    const QSet<QString> assigned = enabledRideCommands(rideState("T", 4, 2, {{"pla_telefoon", "0612"}}), false);
    EXPECT_EQ(assigned, (QSet<QString>{"OngedaanToewijzing", "BestemmenRit", "actInstappen", "VrijmeldenRit",
                                       "SMSbevestigingverzendennaarklant", "Ritudecombinatieverwijderen"}));
    EXPECT_EQ(enabledRideCommands(rideState("K"), false), (QSet<QString>{"VrijmeldenRit", "actKlantStaptUit"}));

    EXPECT_TRUE(enabledRideCommands(rideState("W", 0, 0, {{"pla_combineren", 1}}), true).contains("Opnemenincombinatie"));
    EXPECT_TRUE(enabledRideCommands(rideState("W", 0, 0, {{"pla_combineren", 1}}), false).contains("Startpuntcombinatie"));
    // The click decides the noted-ride commands without the status.
    EXPECT_EQ(clickedNotedRideCommands(rideState("V", 3, 1, {{"pla_ntr", 2}})),
              QSet<QString>{"Loskoppelenroutevanuitdenoteerrit"});
}

TEST(CommandEnabling, VehicleCommandsFollowTheVehicleState)
{
    auto vehicle = [](const char *state, int terminal = 0) {
        return VehicleState::fromRow(RowData::fromMap({{"lsn_actie", state}, {"wag_dat_id", terminal}}));
    };
    EXPECT_EQ(enabledVehicleCommands(vehicle("p", 2), {}), (QSet<QString>{"Statusdataterminal"}));
    EXPECT_FALSE(enabledVehicleCommands(vehicle("B", 2), {}).contains("Statusdataterminal"));
    EXPECT_TRUE(enabledVehicleCommands(vehicle("B"), rideState("W")).contains("Rittoewijzenenmeteenbestemmen"));
    EXPECT_FALSE(enabledVehicleCommands(vehicle("T"), rideState("W")).contains("Rittoewijzenenmeteenbestemmen"));
    EXPECT_TRUE(enabledVehicleCommands(vehicle("T"), rideState("T")).contains("Ritbestemmenenvrijmelden"));
    EXPECT_EQ(enabledVehicleCommands(vehicle("P"), {}), (QSet<QString>{"Pauzestoppen", "Pauzestoppen2"}));
    // The buttons of the page "Wagens" follow their menu items.
    EXPECT_TRUE(enabledVehicleCommands(vehicle("L"), {}).contains("Einddienst2"));
    EXPECT_TRUE(enabledVehicleCommands(vehicle("T"), {}).contains("Ritbestemmen2"));
    EXPECT_TRUE(enabledVehicleCommands(vehicle("K"), {}).contains("Ritvrijmelden2"));
    EXPECT_TRUE(enabledVehicleCommands(vehicle("M"), {}).contains("Vrijnaverplaatsing"));
    EXPECT_FALSE(enabledVehicleCommands(vehicle("M"), {}).contains("Uitdienstnemen"));
}

TEST(CommandEnabling, SearchResultPopupFollowsTheRow)
{
    EXPECT_TRUE(enabledSearchCommands(nullptr).isEmpty());
    const RowData route = RowData::fromMap({{"pla_id", 3}, {"pla_route", 5}, {"pla_status", "V"}, {"pla_planning", QVariant()}});
    EXPECT_EQ(enabledSearchCommands(&route), (QSet<QString>{"Wijzigenvanderoute", "Verwijderenvanderitopdracht",
                                                           "SMSverzendennaarchauffeur", "Verplaatsennaardeagenda"}));
    const RowData ride = RowData::fromMap({{"pla_id", 3}, {"pla_route", 0}, {"pla_status", "W"}, {"pla_planning", 2}});
    EXPECT_EQ(enabledSearchCommands(&ride), (QSet<QString>{"Wijzigenvanderitopdracht", "Verwijderenvanderitopdracht",
                                                          "SMSverzendennaarchauffeur", "Chatberichtnaarwagen"}));
}

} // namespace
