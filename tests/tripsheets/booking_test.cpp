#include "tripsheetfixture.h"

using namespace tripsheets;

class BookingTest : public TripSheetTest {
protected:
    int wag = 0, chf = 0;
    void SetUp() override
    {
        wag = addVehicle(3);
        chf = addDriver(10, QStringLiteral("Jansen"));
    }
    RideToBook rideOf(int rideId, int route = 0, int wagen = 3, int chauffeur = 10)
    {
        RideToBook r;
        r.Ritnummer = rideId;
        r.Route = route;
        r.Wagen = wagen;
        r.Chauffeur = chauffeur;
        r.Aanvang = rideValue(rideId, "pla_datumtijd").toDateTime();
        r.Einde = QDateTime(r.Aanvang.date(), QTime(10, 30));
        return r;
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, BookingTest, testsupport::engines(), testsupport::engineName);

TEST_P(BookingTest, CandidatesAreTheVehiclesOpenSheetsAroundTheRidesDay)
{
    const int ride = addRide(at("2024-03-10 09:00"));
    const int dayBefore = addEndedSheet(wag, chf, at("2024-03-09 08:00"), at("2024-03-09 16:00"));
    const int sameDay = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    addEndedSheet(wag, chf, at("2024-03-07 08:00"), at("2024-03-07 16:00"));              // too early
    const int closed = addEndedSheet(wag, chf, at("2024-03-10 17:00"), at("2024-03-10 23:00"));
    closeSheet(db(), closed, company());
    addEndedSheet(addVehicle(4), chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));    // another vehicle
    QList<int> found;
    for (const SheetListRow &s : candidateSheets(db(), company(), rideOf(ride)))
        found << s.lsn_id;
    EXPECT_EQ(found, (QList<int>{sameDay, dayBefore}));
}

TEST_P(BookingTest, ARideIsBookedCompletedAtItsOwnMomentAndTheSheetRecomputed)
{
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int ride = addRide(at("2024-03-10 09:00"), {{"pla_bedrag", 23.5}, {"pla_km_sqr", 11}});
    const int other = addRide(at("2024-03-10 09:30"), {{"pla_bedrag", 40}});
    EXPECT_EQ(bookOnSheet(db(), company(), rideOf(ride), sheet, wag, chf), 1);
    platform::expectColumns(db(), QStringLiteral("planning"), QStringLiteral("pla_id = :id"), {{":id", ride}},
                            {{"pla_status", QStringLiteral("V")}, {"pla_lsn", sheet}, {"pla_wagen", wag},
                             {"pla_chauffeur", chf}, {"pla_cloud", 2}, {"pla_tijdstip_toewijzen", at("2024-03-10 09:00")},
                             {"pla_tijdstip_bestemmen", at("2024-03-10 09:00")},
                             {"pla_tijdstip_vrijmelden", at("2024-03-10 09:00")}});
    EXPECT_EQ(rideValue(other, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(sheetValue(sheet, "lsn_ritten").toInt(), 1);
    EXPECT_DOUBLE_EQ(sheetValue(sheet, "lsn_bedrag_contant").toDouble(), 23.5);
}

TEST_P(BookingTest, ARouteIsBookedWholeAndTheSheetItLeftIsRecomputed)
{
    const int old = addEndedSheet(wag, chf, at("2024-03-10 06:00"), at("2024-03-10 07:00"));
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int head = addRide(at("2024-03-10 09:00"), {{"pla_route", 77}, {"pla_bedrag", 10}});
    const int deleted = addRide(at("2024-03-10 09:10"), {{"pla_route", 77}, {"pla_status", "D"}, {"pla_bedrag", 10}});
    const int moved = addRide(at("2024-03-10 09:20"), {{"pla_route", 77}, {"pla_lsn", old}, {"pla_status", "V"},
                                                       {"pla_bedrag", 10}});
    recomputeSheet(db(), old, company());
    ASSERT_EQ(sheetValue(old, "lsn_ritten").toInt(), 1);
    EXPECT_EQ(bookOnSheet(db(), company(), rideOf(head, 77), sheet, wag, chf), 3);
    for (int ride : {head, deleted, moved}) {
        EXPECT_EQ(rideValue(ride, "pla_status").toString(), QStringLiteral("V"));
        EXPECT_EQ(rideValue(ride, "pla_lsn").toInt(), sheet);
    }
    EXPECT_EQ(sheetValue(sheet, "lsn_ritten").toInt(), 3);
    EXPECT_EQ(sheetValue(old, "lsn_ritten").toInt(), 0);
}

// A ride still being driven by a vehicle in service, booked onto another sheet, leaves that
// vehicle free: it is on one sheet only.
TEST_P(BookingTest, ARideBookedAwayFromARunningServiceFreesItsVehicle)
{
    const int running = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", addVehicle(5)}, {"lsn_chf_id", chf},
                                            {"lsn_status", 0}, {"lsn_actie", "T"}});
    const int ride = addRide(at("2024-03-10 09:00"), {{"pla_lsn", running}, {"pla_status", "T"}});
    db().exec(QStringLiteral("update ritstaten set lsn_rit = :r where lsn_id = :l"), {{":r", ride}, {":l", running}});
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    ASSERT_EQ(bookOnSheet(db(), company(), rideOf(ride), sheet, wag, chf), 1);
    EXPECT_EQ(sheetValue(running, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(sheetValue(running, "lsn_status").toInt(), 0);
}

TEST_P(BookingTest, ANewSheetIsMadeForThePlannedVehicleAndDriver)
{
    const int ride = addRide(at("2024-03-10 09:00"), {{"pla_bedrag", 12}});
    RideToBook r = rideOf(ride);
    r.Einde = at("2024-03-10 08:45");   // arrival earlier than pickup: the sheet ends before it starts
    const int sheet = bookOnNewSheet(db(), company(), r);
    ASSERT_GT(sheet, 0);
    platform::expectColumns(db(), QStringLiteral("ritstaten"), QStringLiteral("lsn_id = :id"), {{":id", sheet}},
                            {{"lsn_status", 1}, {"lsn_actie", QStringLiteral("E")}, {"lsn_wag_id", wag},
                             {"lsn_chf_id", chf}, {"lsn_aanvang", at("2024-03-10 09:00")},
                             {"lsn_einde", at("2024-03-10 08:45")}, {"lsn_ritten", 1}});
    EXPECT_EQ(rideValue(ride, "pla_lsn").toInt(), sheet);

    struct Unknown { const char *name; int wagen, chauffeur; };
    for (const Unknown &u : {Unknown{"vehicle", 999, 10}, Unknown{"driver", 3, 999}, Unknown{"no driver", 3, 0}}) {
        const int before = db().scalar(QStringLiteral("select count(*) from ritstaten")).toInt();
        EXPECT_EQ(bookOnNewSheet(db(), company(), rideOf(ride, 0, u.wagen, u.chauffeur)), 0) << u.name;
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ritstaten")).toInt(), before) << u.name;
    }
    EXPECT_EQ(rideValue(ride, "pla_lsn").toInt(), sheet);
    EXPECT_EQ(closeQuestion(rideOf(ride)), QStringLiteral("Wenst u de rit %1  te sluiten?").arg(ride));
    EXPECT_EQ(closeQuestion(rideOf(ride, 12)), QStringLiteral("Wenst u de route 12  te sluiten?"));
}

TEST_P(BookingTest, OfficeSheetsAreEndedWithTheirReferenceAndVektisSheetsFoundByNumber)
{
    const QDateTime now = at("2024-03-09 22:30");
    OfficeSheet s = proposedOfficeSheet(company(), now, 8);
    EXPECT_EQ(s.einde, at("2024-03-10 06:30"));
    EXPECT_EQ(officeSheetRefusal(s), QStringLiteral("Selecteer een wagen om in dienst te nemen"));
    s.wag_id = wag;
    EXPECT_EQ(officeSheetRefusal(s), QStringLiteral("Selecteer een chauffeur om in dienst te nemen"));
    s.chf_id = chf;
    s.einde = at("2024-03-09 22:00");
    EXPECT_EQ(officeSheetRefusal(s), QStringLiteral("Einde dienst voor aanvang dienst"));
    s.einde = at("2024-03-10 06:30");
    EXPECT_TRUE(officeSheetRefusal(s).isEmpty());
    // A driver in service elsewhere still gets an office sheet.
    startService(db(), {.company = company(), .wag_id = wag, .chf_id = chf, .aanvang = now, .einde = s.einde}, {});
    const int plain = insertOfficeSheet(db(), s, now);
    platform::expectColumns(db(), QStringLiteral("ritstaten"), QStringLiteral("lsn_id = :id"), {{":id", plain}},
                            {{"lsn_status", 1}, {"lsn_actie", QStringLiteral("E")}, {"lsn_omschrijving", QStringLiteral("240309")},
                             {"lsn_vektisstaat", 0}, {"lsn_aanvang_verloning", now}, {"lsn_pauze_verloning", 0},
                             {"lsn_treintaxi", 0}, {"lsn_ana", 0}});

    OfficeSheet v = proposedOfficeSheet(company(), now, 8, true, 3311);
    v.wag_id = wag;
    v.chf_id = chf;
    const int credit = insertOfficeSheet(db(), v, now);
    EXPECT_EQ(sheetValue(credit, "lsn_omschrijving").toString(), QStringLiteral("Vektis CR 240309"));
    EXPECT_EQ(sheetValue(credit, "lsn_vektisstaat_uzovi").toInt(), 3311);
    QList<int> found;
    for (const SheetListRow &row : vektisSheets(db(), company(), 3311))
        found << row.lsn_id;
    EXPECT_EQ(found, QList<int>{credit});
    EXPECT_TRUE(vektisSheets(db(), company(), 4400).isEmpty());
    EXPECT_EQ(openSheets(db(), company()).size(), 3);   // the running service too
}
