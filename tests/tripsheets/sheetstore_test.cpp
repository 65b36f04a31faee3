#include "tripsheetfixture.h"

#include <tripsheets/sheetactions.h>

#include <platform/procedures.h>

#include <testsupport.h>

using namespace tripsheets;

class SheetStoreTest : public TripSheetTest {};
INSTANTIATE_TEST_SUITE_P(Engines, SheetStoreTest, testsupport::engines(), testsupport::engineName);

TEST_P(SheetStoreTest, NewServiceReadsFreeWithOpenTimeRegistrationAndZeroTotals)
{
    const int id = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_aanvang", at("2024-03-01 08:00")},
                                      {"lsn_einde", at("2024-03-01 16:00")}, {"lsn_status", 0}});
    platform::expectColumns(db(), QStringLiteral("ritstaten"), QStringLiteral("lsn_id = :id"), {{":id", id}},
                            {{"lsn_actie", QStringLiteral("B")}, {"lsn_tijd_stempel", 1}, {"lsn_ritten", 0},
                             {"lsn_pauze", 0}, {"lsn_bedrag_totaal", 0.0}, {"lsn_afstortbedrag", 0.0},
                             {"lsn_bedrag_verschil_kosten", 0.0}, {"lsn_rit", 0}, {"lsn_pau_id", 0}});
}

// Worked 22:30 to 06:45 the next day (8h15) with 50 break minutes; cash 120.00, costs 15.50,
// handed in 80.00 and deposited 20.00.
TEST_P(SheetStoreTest, DerivedColumnsFollowTheirSourcesOnEveryWrite)
{
    const int id = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_aanvang", at("2024-03-01 22:30")},
                                      {"lsn_einde", at("2024-03-02 06:45")}, {"lsn_status", 1}, {"lsn_pauze", 50},
                                      {"lsn_omschrijving", "240301"}, {"lsn_bedrag_contant", 120.0},
                                      {"lsn_bedrag_rc", 35.25}, {"lsn_kosten", 15.5}, {"lsn_bedrag_afgedragen", 80.0},
                                      {"lsn_afstortbedrag", 20.0}, {"lsn_aanvang_verloning", at("2024-03-01 22:00")},
                                      {"lsn_einde_verloning", at("2024-03-02 07:00")}, {"lsn_pauze_verloning", 45}});
    EXPECT_EQ(sheetValue(id, "lsn_gewerkt").toDateTime(), at("1900-01-01 08:15"));
    EXPECT_EQ(sheetValue(id, "lsn_prestatie").toDateTime(), at("1900-01-01 07:25"));
    // The payroll times are the sheet's own, whatever a writer put there.
    EXPECT_EQ(sheetValue(id, "lsn_aanvang_verloning").toDateTime(), at("2024-03-01 22:30"));
    EXPECT_EQ(sheetValue(id, "lsn_einde_verloning").toDateTime(), at("2024-03-02 06:45"));
    EXPECT_EQ(sheetValue(id, "lsn_pauze_verloning").toInt(), 50);
    EXPECT_EQ(sheetValue(id, "lsn_gewerkt_verloning").toDateTime(), at("1900-01-01 07:25"));
    EXPECT_TRUE(sheetValue(id, "lsn_gewerkt_rud").isNull());
    EXPECT_DOUBLE_EQ(sheetValue(id, "lsn_bedrag_totaal").toDouble(), 155.25);
    EXPECT_DOUBLE_EQ(sheetValue(id, "lsn_bedrag_verschil").toDouble(), -20.0);
    EXPECT_DOUBLE_EQ(sheetValue(id, "lsn_bedrag_verschil_kosten").toDouble(), 4.5);
    EXPECT_EQ(sheetValue(id, "lsn_zoeksleutel").toString(), QStringLiteral("240301 %1").arg(id));

    // The remittance balances once the rest is handed in.
    ASSERT_TRUE(updateSheet(db(), company(), id, {{"lsn_bedrag_afgedragen", 84.5}}));
    EXPECT_DOUBLE_EQ(sheetValue(id, "lsn_bedrag_verschil_kosten").toDouble(), 0.0);
    // Another company's sheet is not changed.
    EXPECT_FALSE(updateSheet(db(), company() + 1, id, {{"lsn_kosten", 0}}));
}

// Rides and breaks booked on a sheet, recomputed by the procedure as the callers run it by
// name; the hand-computed figures are those of the rules' sheet.
TEST_P(SheetStoreTest, BijwerkenlsnTotalsTheSheetsRidesAndBreaks)
{
    const int id = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_aanvang", at("2024-03-01 08:00")},
                                      {"lsn_einde", at("2024-03-01 17:00")}, {"lsn_status", 1}});
    addRide(at("2024-03-01 09:00"), {{"pla_lsn", id}, {"pla_status", "V"}, {"pla_km_sqr", 12.5}, {"pla_onbeladen_km", 2},
                                     {"pla_bedrag", 25.40}});
    addRide(at("2024-03-01 10:00"), {{"pla_lsn", id}, {"pla_status", "V"}, {"pla_rc", 1}, {"pla_km_sqr", 30},
                                     {"pla_onbeladen_km", 4}, {"pla_bedrag", 61.00}, {"pla_bedrag_opd", 55.0}});
    addRide(at("2024-03-01 11:00"), {{"pla_lsn", id}, {"pla_status", "L"}, {"pla_rc", 1}, {"pla_km_sqr", 6},
                                     {"pla_onbeladen_km", 3}, {"pla_bedrag", 10.00}});
    addRide(at("2024-03-01 12:00"), {{"pla_lsn", id}, {"pla_status", "D"}, {"pla_bedrag", 99.00}});
    addRide(at("2024-03-01 13:00"), {{"pla_lsn", id}, {"pla_status", "T"}, {"pla_bedrag", 15.00}});
    // Another sheet's ride counts there only.
    addRide(at("2024-03-01 13:00"), {{"pla_lsn", id + 1}, {"pla_status", "V"}, {"pla_bedrag", 500.00}});
    db().exec(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:id, :a, :b)"),
              {{":id", id}, {":a", at("2024-03-01 12:00")}, {":b", at("2024-03-01 12:45")}});

    EXPECT_TRUE(platform::callProcedure(db(), QStringLiteral("BIJWERKENLSN"), {{"lsn_id", id}, {"lsn_bdr_id", company()}})
                    .toBool());
    platform::expectColumns(db(), QStringLiteral("ritstaten"), QStringLiteral("lsn_id = :id"), {{":id", id}},
                            {{"lsn_ritten", 2}, {"lsn_loos", 1}, {"lsn_ok", 3}, {"lsn_nok", 1},
                             {"lsn_kilometers", 57.5}, {"lsn_km_loos", 15.0}, {"lsn_bedrag_contant", 25.40},
                             {"lsn_bedrag_rc", 71.00}, {"lsn_bedrag_totaal", 96.40}, {"lsn_bedrag_opd", 55.0},
                             {"lsn_pauze", 45}, {"lsn_prestatie", at("1900-01-01 08:15")}});
    EXPECT_EQ(db().scalar(QStringLiteral("select pau_tijd from pauzes where pau_lsn_id = :id"), {{":id", id}}).toDateTime(),
              at("1900-01-01 00:45"));
    // The procedure leaves another company's sheet alone.
    EXPECT_FALSE(recomputeSheet(db(), id, company() + 1));
}

TEST_P(SheetStoreTest, AfsluitenClosesAnEndedSheetOnly)
{
    const int ended = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_status", 1}, {"lsn_wag_id", 1}, {"lsn_chf_id", 1}});
    const int running = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_status", 0}, {"lsn_wag_id", 2}, {"lsn_chf_id", 2}});
    closeSheet(db(), ended, company());
    EXPECT_EQ(sheetValue(ended, "lsn_status").toInt(), 2);
    EXPECT_THROW(closeSheet(db(), running, company()), platform::DbError);
    EXPECT_EQ(sheetValue(running, "lsn_status").toInt(), 0);
    EXPECT_THROW(closeSheet(db(), ended, company() + 1), platform::DbError);
}

TEST_P(SheetStoreTest, VerwijderenRitstaatTakesItsRidesAndTimeRegistration)
{
    const int id = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_status", 1}});
    const int other = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_status", 1}});
    const int ride = addRide(at("2024-03-01 09:00"), {{"pla_lsn", id}, {"pla_status", "V"}});
    const int kept = addRide(at("2024-03-01 09:00"), {{"pla_lsn", other}, {"pla_status", "V"}});
    db().exec(QStringLiteral("insert into zitplaatsen (zit_pla_id) values (:r)"), {{":r", ride}});
    db().exec(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start) values (:id, :a)"),
              {{":id", id}, {":a", at("2024-03-01 12:00")}});
    db().exec(QStringLiteral("insert into ritstatenactiviteiten (lea_lsn_sn) values (:id)"), {{":id", id}});
    db().exec(QStringLiteral("insert into loonbasis (lba_lsn_id) values (:id)"), {{":id", id}});

    EXPECT_FALSE(deleteSheet(db(), id, company() + 1));
    EXPECT_TRUE(sheetValue(id, "lsn_id").isValid());
    EXPECT_TRUE(platform::callProcedure(db(), QStringLiteral("VerwijderenRitstaat"), {{"lsn_id", id}, {"lsn_bdr_id", company()}})
                    .toBool());
    EXPECT_FALSE(sheetValue(id, "lsn_id").isValid());
    EXPECT_FALSE(rideValue(ride, "pla_id").isValid());
    EXPECT_TRUE(rideValue(kept, "pla_id").isValid());
    for (const char *count : {"select count(*) from pauzes where pau_lsn_id = :id",
                              "select count(*) from ritstatenactiviteiten where lea_lsn_sn = :id",
                              "select count(*) from loonbasis where lba_lsn_id = :id"})
        EXPECT_EQ(db().scalar(QLatin1String(count), {{":id", id}}).toInt(), 0) << count;
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from zitplaatsen where zit_pla_id = :r"), {{":r", ride}}).toInt(), 0);

    // A running service is the vehicle's place in dispatch, a closed sheet booked work: neither
    // goes, nor do their rides.
    const int running = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_status", 0}, {"lsn_actie", "T"}});
    const int driven = addRide(at("2024-03-01 10:00"), {{"pla_lsn", running}, {"pla_status", "T"}});
    const int closed = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_status", 2}});
    const int invoiced = addRide(at("2024-03-01 10:00"), {{"pla_lsn", closed}, {"pla_status", "V"}, {"pla_mut", 0}});
    for (const auto &[sheet, ride] : {std::pair{running, driven}, std::pair{closed, invoiced}}) {
        try {
            deleteSheet(db(), sheet, company());
            ADD_FAILURE() << "sheet " << sheet << " deleted";
        } catch (const platform::DbError &e) {
            EXPECT_EQ(e.message(), sheetNotDeletable(sheet));
        }
        EXPECT_TRUE(sheetValue(sheet, "lsn_id").isValid());
        EXPECT_TRUE(rideValue(ride, "pla_id").isValid());
    }
}

// A ride completed on a running service that nobody recomputed since (the assignment that
// completes at once): the ended sheet shows it, whichever way the service ended.
TEST_P(SheetStoreTest, AnEndedServiceCarriesTheTotalsOfItsRides)
{
    const int wag = addVehicle(7), chf = addDriver(21, QStringLiteral("Jansen"));
    for (const bool forced : {false, true}) {
        const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
        const int id = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                          {"lsn_aanvang", start}, {"lsn_einde", start.addSecs(8 * 3600)}, {"lsn_status", 0},
                                          {"lsn_actie", "B"}});
        addRide(start.addSecs(600), {{"pla_lsn", id}, {"pla_status", "V"}, {"pla_bedrag", 25.0}, {"pla_km_sqr", 12},
                                     {"pla_tijdstip_locatie", start.addSecs(2400)}});
        ASSERT_EQ(sheetValue(id, "lsn_ritten").toInt(), 0);
        if (forced)
            forceEndService({db(), company(), 7}, id);
        else
            ASSERT_TRUE(endService(db(), company(), id));
        EXPECT_EQ(sheetValue(id, "lsn_ritten").toInt(), 1) << forced;
        EXPECT_DOUBLE_EQ(sheetValue(id, "lsn_bedrag_totaal").toDouble(), 25.0) << forced;
        EXPECT_EQ(sheetValue(id, "lsn_einde_norm").toDateTime(), start.addSecs(2400)) << forced;
    }
}

TEST_P(SheetStoreTest, BreaksAndTheEndOfAServiceWorkOnRunningServicesOfTheCompanyOnly)
{
    const int wag = addVehicle(7), chf = addDriver(21, QStringLiteral("Jansen"));
    const int id = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                      {"lsn_aanvang", QDateTime::currentDateTime().addSecs(-3600)},
                                      {"lsn_einde", QDateTime::currentDateTime().addSecs(7 * 3600)}, {"lsn_status", 0},
                                      {"lsn_rit", 55}, {"lsn_route", 3}});
    EXPECT_FALSE(stopBreak(db(), company(), id));
    EXPECT_FALSE(startBreak(db(), company() + 1, id));
    ASSERT_TRUE(startBreak(db(), company(), id));
    const int pauId = sheetValue(id, "lsn_pau_id").toInt();
    EXPECT_GT(pauId, 0);
    EXPECT_EQ(sheetValue(id, "lsn_actie").toString(), QStringLiteral("P"));
    EXPECT_FALSE(startBreak(db(), company(), id));   // already on break
    ASSERT_TRUE(stopBreak(db(), company(), id));
    EXPECT_EQ(sheetValue(id, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(sheetValue(id, "lsn_pau_id").toInt(), 0);
    EXPECT_TRUE(db().scalar(QStringLiteral("select pau_einde from pauzes where pau_id = :p"), {{":p", pauId}}).isValid());

    // A service on a break does not end; once the break is over it does.
    ASSERT_TRUE(startBreak(db(), company(), id, true));
    EXPECT_EQ(sheetValue(id, "lsn_actie").toString(), QStringLiteral("p"));
    const int second = sheetValue(id, "lsn_pau_id").toInt();
    EXPECT_FALSE(endService(db(), company(), id));
    EXPECT_EQ(sheetValue(id, "lsn_status").toInt(), 0);
    EXPECT_TRUE(db().scalar(QStringLiteral("select pau_einde from pauzes where pau_id = :p"), {{":p", second}}).isNull());
    ASSERT_TRUE(stopBreak(db(), company(), id));
    EXPECT_FALSE(endService(db(), company() + 1, id));
    ASSERT_TRUE(endService(db(), company(), id));
    platform::expectColumns(db(), QStringLiteral("ritstaten"), QStringLiteral("lsn_id = :id"), {{":id", id}},
                            {{"lsn_status", 1}, {"lsn_actie", QStringLiteral("E")}, {"lsn_rit", 0}, {"lsn_route", 0},
                             {"lsn_pau_id", 0}});
    EXPECT_FALSE(db().scalar(QStringLiteral("select pau_einde from pauzes where pau_id = :p"), {{":p", second}}).isNull());
    EXPECT_LE(std::abs(sheetValue(id, "lsn_einde").toDateTime().secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_FALSE(endService(db(), company(), id));   // ended once
    EXPECT_FALSE(startBreak(db(), company(), id));
}
