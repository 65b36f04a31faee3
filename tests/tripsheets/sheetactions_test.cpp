#include "tripsheetfixture.h"

#include <tripsheets/sheetactions.h>
#include <tripsheets/sheetextras.h>
#include <tripsheets/dayapproval.h>
#include <tripsheets/distribution.h>
#include <tripsheets/screen/sheetscreen.h>

#include <shell/services.h>

using namespace tripsheets;

class SheetActionsTest : public TripSheetTest {
protected:
    int wag = 0, chf = 0;
    void SetUp() override
    {
        wag = addVehicle(3, QDateTime::currentDateTime().addYears(1), 12000);
        chf = addDriver(10, QStringLiteral("Jansen"));
    }
    SheetActor actor() { return {db(), company(), 7}; }
    QList<int> codes(int lsnId)
    {
        QSqlQuery q = db().exec(QStringLiteral("select tra_code from transacties where tra_ritstaat = :id order by tra_id"),
                                {{":id", lsnId}});
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }
    void openPeriod(int year, int month, int status = 0)
    {
        db().exec(QStringLiteral("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (:c, :y, :m, :s)"),
                  {{":c", company()}, {":y", year}, {":m", month}, {":s", status}});
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, SheetActionsTest, testsupport::engines(), testsupport::engineName);

TEST_P(SheetActionsTest, ClosingLogsCarriesTheOdometerAndRefusesASheetClosedElsewhere)
{
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    addRide(at("2024-03-10 09:00"), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_bedrag", 30}});
    updateSheet(db(), company(), sheet, {{"lsn_kilometerstand_einde", 12345.9}, {"lsn_bedrag_afgedragen", 10}});
    closeTripSheet(actor(), sheet, true);
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), kSheetClosed);
    EXPECT_DOUBLE_EQ(sheetValue(sheet, "lsn_bedrag_contant").toDouble(), 30);
    EXPECT_EQ(db().scalar("select wag_kmstand from wagens where wag_id = :w", {{":w", wag}}).toInt(), 12345);
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 52 and tra_opmerking = '12345'"), 1);
    EXPECT_EQ(codes(sheet), (QList<int>{87, 20}));
    EXPECT_EQ(count("select count(*) from berichten where ber_omschrijving = 'Afsluiten ritstaat'"), 2);

    // Closed meanwhile at another workstation: refused, nothing more written.
    EXPECT_THROW(closeTripSheet(actor(), sheet, true), SheetRefused);
    EXPECT_EQ(codes(sheet).size(), 2);

    // A vehicle whose reading is already higher keeps it.
    const int second = addEndedSheet(wag, chf, at("2024-03-11 08:00"), at("2024-03-11 16:00"));
    updateSheet(db(), company(), second, {{"lsn_kilometerstand_einde", 12000}});
    closeTripSheet(actor(), second, true);
    EXPECT_EQ(db().scalar("select wag_kmstand from wagens where wag_id = :w", {{":w", wag}}).toInt(), 12345);
    EXPECT_EQ(codes(second), (QList<int>{20}));
}

TEST_P(SheetActionsTest, TheSelectionClosesOnlyEndedSheets)
{
    const int ended = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int running = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                           {"lsn_aanvang", at("2024-03-12 08:00")}, {"lsn_status", 0}, {"lsn_actie", "B"}});
    const int closed = addEndedSheet(wag, chf, at("2024-03-09 08:00"), at("2024-03-09 16:00"));
    closeSheet(db(), closed, company());
    int steps = 0;
    EXPECT_EQ(closeTripSheets(actor(), {ended, running, closed}, false, [&](int n) { steps = n; }), 1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(sheetValue(ended, "lsn_status").toInt(), 2);
    EXPECT_EQ(sheetValue(running, "lsn_status").toInt(), 0);
    EXPECT_TRUE(codes(closed).isEmpty());
}

TEST_P(SheetActionsTest, ReopeningNeedsAClosedSheetInAnOpenPeriod)
{
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    EXPECT_THROW(reopenTripSheet(actor(), sheet), SheetRefused);           // not closed
    closeSheet(db(), sheet, company());
    openPeriod(2024, 3, 1);
    EXPECT_THROW(reopenTripSheet(actor(), sheet), SheetRefused);           // period closed
    EXPECT_TRUE(codes(sheet).isEmpty());
    db().exec("update periodes set per_status = 0");
    reopenTripSheet(actor(), sheet);
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), 1);
    EXPECT_EQ(codes(sheet), (QList<int>{21}));
    EXPECT_EQ(count("select count(*) from berichten where ber_tekst = :t", {{":t", QStringLiteral("Heropenen ritstaat gestart voor %1").arg(sheet)}}), 1);
}

TEST_P(SheetActionsTest, RidesAreClosedAndReopenedForChanges)
{
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int ride = addRide(at("2024-03-10 09:00"), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1}});
    const int waiting = addRide(at("2024-03-10 10:00"), {{"pla_lsn", sheet}, {"pla_status", "W"}, {"pla_mut", 1}});
    closeRideForChanges(actor(), sheet, ride);
    EXPECT_EQ(rideValue(ride, "pla_mut").toInt(), 0);
    EXPECT_THROW(closeRideForChanges(actor(), sheet, ride), SheetRefused);    // already closed
    EXPECT_THROW(closeRideForChanges(actor(), sheet, waiting), SheetRefused); // not finished
    EXPECT_FALSE(reopenRideForChanges(actor(), sheet, ride));
    EXPECT_EQ(codes(sheet), (QList<int>{13, 9}));

    closeRideForChanges(actor(), sheet, ride);
    closeSheet(db(), sheet, company());
    EXPECT_TRUE(reopenRideForChanges(actor(), sheet, ride));
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), 1);
    EXPECT_EQ(codes(sheet), (QList<int>{13, 9, 13, 21, 9}));

    reofferSlotTimes(actor(), ride);
    reofferSlotTimes(actor(), ride);
    EXPECT_EQ(count("select count(*) from koppelingen where kop_pla_id = :p and kop_type = 0", {{":p", ride}}), 2);
    EXPECT_EQ(rideValue(ride, "pla_retour_rbs").toInt(), 1);
    EXPECT_EQ(rideValue(ride, "pla_cloud").toInt(), 2);
}

TEST_P(SheetActionsTest, StampsCloseTheirRidesOnlyOnAnEndedSheet)
{
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int care = addRide(at("2024-03-10 09:00"), {{"pla_lsn", sheet}, {"pla_eigenaar", "018"}, {"pla_mut", 1}, {"pla_rc", 1}});
    const int cash = addRide(at("2024-03-10 10:00"), {{"pla_lsn", sheet}, {"pla_eigenaar", "000"}, {"pla_mut", 1}, {"pla_rc", 0}});
    const int account = addRide(at("2024-03-10 11:00"), {{"pla_lsn", sheet}, {"pla_eigenaar", "000"}, {"pla_mut", 1}, {"pla_rc", 1}});
    stampSheet(actor(), sheet, Stamp::Care);
    EXPECT_EQ(sheetValue(sheet, "lsn_zorg").toInt(), 1);
    EXPECT_EQ(rideValue(care, "pla_mut").toInt(), 0);
    EXPECT_EQ(rideValue(care, "pla_retour_rbs").toInt(), 1);
    EXPECT_EQ(rideValue(cash, "pla_mut").toInt(), 1);
    stampSheet(actor(), sheet, Stamp::Cash);
    EXPECT_EQ(rideValue(cash, "pla_mut").toInt(), 0);
    EXPECT_EQ(rideValue(account, "pla_mut").toInt(), 1);
    stampSheet(actor(), sheet, Stamp::Costs);
    EXPECT_EQ(sheetValue(sheet, "lsn_kosten_stempel").toInt(), 1);
    EXPECT_EQ(codes(sheet), (QList<int>{88, 23, 89}));
    closeSheet(db(), sheet, company());
    EXPECT_THROW(stampSheet(actor(), sheet, Stamp::Valys), SheetRefused);
    EXPECT_EQ(sheetValue(sheet, "lsn_valys").toInt(), 0);
}

TEST_P(SheetActionsTest, MeterAmountsReplaceOpenTaximeterRides)
{
    const int meter = int(db().insert("insert into bedrijfstarieven (bta_bdr_id, bta_soort, bta_omschrijving) values (:c, 6, 'Taxameter') returning bta_id",
                                      {{":c", company()}}));
    const int fixed = int(db().insert("insert into bedrijfstarieven (bta_bdr_id, bta_soort, bta_omschrijving) values (:c, 4, 'Vast') returning bta_id",
                                      {{":c", company()}}));
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    auto ride = [&](int tariff, double paid, double metered, int mut) {
        return addRide(at("2024-03-10 09:00"), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_tarief_bedrijf", tariff},
                                                {"pla_tx_paid_amount", paid}, {"pla_bedrag_1", metered},
                                                {"pla_mut", mut}, {"pla_bedrag", 1}});
    };
    const int paid = ride(meter, 12.5, 11, 1), metered = ride(meter, 0, 11, 1), neither = ride(meter, 0, 0, 1),
              closed = ride(meter, 12.5, 11, 0), other = ride(fixed, 12.5, 11, 1);
    EXPECT_EQ(takeOverMeterAmounts(actor(), sheet), 2);
    EXPECT_DOUBLE_EQ(rideValue(paid, "pla_bedrag").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(rideValue(metered, "pla_bedrag").toDouble(), 11);
    for (int untouched : {neither, closed, other})
        EXPECT_DOUBLE_EQ(rideValue(untouched, "pla_bedrag").toDouble(), 1) << untouched;
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 48 and tra_opmerking = 'Taxameter'"), 2);
    EXPECT_DOUBLE_EQ(sheetValue(sheet, "lsn_bedrag_contant").toDouble(), 12.5 + 11 + 3);
}

TEST_P(SheetActionsTest, MovesTakeTheTargetsVehicleAndRecomputeBothSheets)
{
    const int wag2 = addVehicle(4), chf2 = addDriver(11, QStringLiteral("Pietersen"));
    const int source = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int target = addEndedSheet(wag2, chf2, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const MoveTarget to{target, wag2, chf2};
    const QVariantMap routed{{"pla_lsn", source}, {"pla_status", "V"}, {"pla_route", 55}, {"pla_bedrag", 10}};
    QVariantMap head = routed;
    head.insert("pla_van", 1);
    const int h = addRide(at("2024-03-10 09:00"), head);
    const int member = addRide(at("2024-03-10 09:10"), routed);
    const int single = addRide(at("2024-03-10 11:00"), {{"pla_lsn", source}, {"pla_status", "V"}, {"pla_route", 0}, {"pla_bedrag", 5}});
    const int loose = addRide(at("2024-03-10 11:00"), {{"pla_status", "V"}, {"pla_route", 0}});   // on no sheet

    EXPECT_THROW(moveRoute(actor(), source, single, to), SheetRefused);   // route 0 moves nothing
    EXPECT_EQ(rideValue(loose, "pla_lsn").toInt(), 0);

    moveRoute(actor(), source, h, to);
    EXPECT_EQ(rideValue(member, "pla_lsn").toInt(), target);
    EXPECT_EQ(rideValue(member, "pla_route").toInt(), 55);
    EXPECT_EQ(rideValue(member, "pla_wagen").toInt(), wag2);
    EXPECT_DOUBLE_EQ(sheetValue(target, "lsn_bedrag_contant").toDouble(), 20);

    moveRide(actor(), target, member, MoveTarget{source, wag, chf});
    EXPECT_EQ(rideValue(member, "pla_route").toInt(), 0);
    EXPECT_THROW(moveRide(actor(), target, member, MoveTarget{source, wag, chf}), SheetRefused);   // moved already

    closeSheet(db(), target, company());
    EXPECT_THROW(moveAllRides(actor(), source, to), SheetRefused);        // closed target
    EXPECT_EQ(rideValue(single, "pla_lsn").toInt(), source);
    EXPECT_EQ(codes(source), (QList<int>{10, 11}));
    EXPECT_EQ(count("select count(*) from transacties where tra_opmerking = :r", {{":r", QStringLiteral("Route verplaatst naar: %1").arg(target)}}), 1);
}

TEST_P(SheetActionsTest, AVehicleChangeRewritesRidesAndLogAndADriverChangeOnlyTheSheet)
{
    const int wag2 = addVehicle(4), chf2 = addDriver(11, QStringLiteral("Pietersen"));
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int ride = addRide(at("2024-03-10 09:00"), {{"pla_lsn", sheet}, {"pla_wagen", wag}, {"pla_chauffeur", chf}});
    shell::LogTransactie(db(), 7, 999, ride, wag, chf, 5, {});   // a log row of the ride under another sheet number
    changeSheetVehicle(actor(), sheet, wag2);
    EXPECT_EQ(sheetValue(sheet, "lsn_wag_id").toInt(), wag2);
    EXPECT_EQ(rideValue(ride, "pla_wagen").toInt(), wag2);
    EXPECT_EQ(count("select tra_wagen from transacties where tra_ritstaat = 999"), wag2);
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 610 and tra_opmerking = 'Vorige wagen was 3'"), 1);
    changeSheetDriver(actor(), sheet, chf2);
    EXPECT_EQ(sheetValue(sheet, "lsn_chf_id").toInt(), chf2);
    EXPECT_EQ(rideValue(ride, "pla_chauffeur").toInt(), chf);
    closeSheet(db(), sheet, company());
    EXPECT_THROW(changeSheetDriver(actor(), sheet, chf), SheetRefused);
}

TEST_P(SheetActionsTest, ABreakIsMadeOfARideAndActivitiesNeedAnOpenTimeRegistration)
{
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int ride = addRide(at("2024-03-10 12:00"), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1},
                                                      {"pla_tijdstip_locatie", at("2024-03-10 12:40")}});
    makeRideBreak(actor(), sheet, ride);
    EXPECT_EQ(sheetValue(sheet, "lsn_pauze").toInt(), 40);
    EXPECT_EQ(codes(sheet), (QList<int>{45, 42}));
    db().exec("update planning set pla_mut = 0 where pla_id = :p", {{":p", ride}});
    EXPECT_THROW(makeRideBreak(actor(), sheet, ride), SheetRefused);
    EXPECT_EQ(count("select count(*) from pauzes where pau_lsn_id = :s", {{":s", sheet}}), 1);

    SheetActivity a;
    a.lea_aanvang = at("2024-03-10 10:15");
    a.lea_minuten = 30;
    a.lea_omschrijving = QStringLiteral("Wassen");
    a.lea_einde = at("2024-03-10 23:00");   // typed by hand: the minutes decide
    const int id = saveActivity(actor(), sheet, a);
    ASSERT_GT(id, 0);
    EXPECT_EQ(sheetActivities(db(), company(), sheet).value(0).lea_einde, at("2024-03-10 10:45"));
    db().exec("update ritstaten set lsn_tijd_stempel = 0 where lsn_id = :s", {{":s", sheet}});
    a.lea_id = id;
    a.lea_minuten = 45;
    EXPECT_THROW(saveActivity(actor(), sheet, a), SheetRefused);
    EXPECT_EQ(sheetActivities(db(), company(), sheet).value(0).lea_minuten, 30);

    saveRemarks(actor(), sheet, {QStringLiteral("Kas klopt"), QStringLiteral("Files op de A2")});
    EXPECT_EQ(readRemarks(db(), company(), sheet)->lsn_toelichting_online, QStringLiteral("Files op de A2"));
    shell::LogTransactie(db(), 999, sheet, 0, wag, chf, 20, {});
    const QList<SheetTransaction> log = sheetTransactions(db(), company(), sheet);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log.first().who, QStringLiteral("Kavri Zorvan Systeem"));
    EXPECT_EQ(transactionUser(5, 1, QStringLiteral("Office"), QStringLiteral("Portaal")), QStringLiteral("Portaal"));
}

TEST_P(SheetActionsTest, ReleasingCompletesTheVehiclesRideOnlyWhileItIsBusyWithIt)
{
    const int running = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                           {"lsn_aanvang", at("2024-03-10 08:00")}, {"lsn_status", 0}, {"lsn_actie", "T"}});
    const int ride = addRide(at("2024-03-10 09:00"), {{"pla_lsn", running}, {"pla_status", "T"}});
    updateSheet(db(), company(), running, {{"lsn_rit", ride}});
    releaseVehicleRide(actor(), running);
    EXPECT_EQ(rideValue(ride, "pla_status").toString(), QStringLiteral("V"));
    EXPECT_EQ(sheetValue(running, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(codes(running), (QList<int>{8, 27}));
    EXPECT_THROW(releaseVehicleRide(actor(), running), SheetRefused);   // free already: a stale list
    EXPECT_EQ(codes(running).size(), 2);

    // An ended service outside a route keeps its state; on a route the vehicle is freed anyway.
    const int ended = addEndedSheet(wag, chf, at("2024-03-11 08:00"), at("2024-03-11 16:00"));
    const int late = addRide(at("2024-03-11 09:00"), {{"pla_lsn", ended}, {"pla_status", "T"}});
    updateSheet(db(), company(), ended, {{"lsn_rit", late}, {"lsn_actie", "L"}});
    releaseVehicleRide(actor(), ended);
    EXPECT_EQ(rideValue(late, "pla_status").toString(), QStringLiteral("V"));
    EXPECT_EQ(sheetValue(ended, "lsn_actie").toString(), QStringLiteral("L"));
    updateSheet(db(), company(), ended, {{"lsn_route", 4}});
    releaseVehicleRide(actor(), ended);
    EXPECT_EQ(sheetValue(ended, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(codes(ended), (QList<int>{8, 27, 27}));

    markOutOfRoute(actor(), ended, late, true);
    markOutOfRoute(actor(), ended, late, true);
    EXPECT_EQ(rideValue(late, "pla_chf_uit_route").toString(), QStringLiteral("x"));
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 2 and tra_opmerking = 'Uit route plaatsen'"), 2);
}

TEST_P(SheetActionsTest, ADaysServicesAwaitApprovalUntilTheirTimeRegistrationIsApproved)
{
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 22:00"), at("2024-03-11 06:00"));   // listed on its start day
    const int closed = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 12:00"));
    closeSheet(db(), closed, company());
    QList<int> listed;
    for (const AwaitingSheet &s : awaitingApproval(db(), company(), QDate(2024, 3, 10)))
        listed << s.lsn_id;
    EXPECT_EQ(listed, QList<int>{sheet});
    EXPECT_TRUE(awaitingApproval(db(), company(), QDate(2024, 3, 11)).isEmpty());

    const int pau = addSheetBreak(actor(), sheet);
    saveSheetBreak(actor(), sheet, pau, at("2024-03-11 01:00"), at("2024-03-11 01:45"));
    EXPECT_EQ(sheetValue(sheet, "lsn_pauze").toInt(), 45);
    saveServiceTimes(actor(), sheet, at("2024-03-10 22:30"), at("2024-03-11 06:00"), 0);
    approveTimeRegistration(actor(), sheet);
    EXPECT_EQ(codes(sheet), (QList<int>{42, 45, 45, 45, 45, 30}));
    EXPECT_TRUE(awaitingApproval(db(), company(), QDate(2024, 3, 10)).isEmpty());
    EXPECT_THROW(approveTimeRegistration(actor(), sheet), SheetRefused);
    EXPECT_THROW(deleteSheetBreak(actor(), sheet, pau), SheetRefused);

    EXPECT_TRUE(onCallTooShort(2, at("2024-03-10 08:00"), at("2024-03-10 10:59")));
    EXPECT_FALSE(onCallTooShort(2, at("2024-03-10 08:00"), at("2024-03-10 11:00")));
    EXPECT_FALSE(onCallTooShort(1, at("2024-03-10 08:00"), at("2024-03-10 09:00")));
}

TEST_P(SheetActionsTest, ARouteIsDeletedWholeAndRidesAreFoundByTheirNumbers)
{
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int other = addEndedSheet(addVehicle(4), chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int a = addRide(at("2024-03-10 09:00"), {{"pla_lsn", sheet}, {"pla_route", 7}, {"pla_status", "V"}, {"pla_mut", 1}});
    const int b = addRide(at("2024-03-10 09:10"), {{"pla_lsn", other}, {"pla_route", 7}, {"pla_status", "V"}, {"pla_mut", 1}});
    const int loose = addRide(at("2024-03-10 09:20"), {{"pla_route", 0}, {"pla_status", "W"}, {"pla_extern", 4455}});
    EXPECT_EQ(deleteRoute(actor(), 0, {}), 0);   // no route: nothing
    EXPECT_EQ(rideValue(loose, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(deleteRoute(actor(), 7, {{sheet, a}}), 2);
    EXPECT_EQ(rideValue(b, "pla_status").toString(), QStringLiteral("D"));   // also on the other sheet
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 3 and tra_opmerking = 'Route integraal verwijderd'"), 1);

    EXPECT_EQ(findRide(db(), company(), a)->pla_lsn, sheet);
    EXPECT_EQ(findRide(db(), company(), 4455, RideNumber::External)->pla_id, loose);
    EXPECT_EQ(findRide(db(), company(), 4455, RideNumber::External)->pla_lsn, 0);
    EXPECT_FALSE(findRide(db(), company(), 999999));
}

// A ride on a final invoice is booked revenue: deleting its route, the distribution ride itself,
// the sheet's distribution rides or the sheet is refused in Dutch, and nothing goes. Once no
// final invoice names the rides, the same deletions go through.
TEST_P(SheetActionsTest, NothingThatTakesARideOnAFinalInvoiceIsDeleted)
{
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int routed = addRide(at("2024-03-10 09:00"), {{"pla_lsn", sheet}, {"pla_route", 7}, {"pla_status", "V"},
                                                        {"pla_mut", 1}});
    const int parcel = addRide(at("2024-03-10 10:00"), {{"pla_lsn", sheet}, {"pla_distributie", 1}, {"pla_status", "V"}});
    const int invoice = int(db().insert("insert into opdrachten (opd_bdr_id, opd_factuur, opd_order_mut, opd_factuur_mut)"
                                        " values (:c, 31, 0, 0) returning opd_id",
                                        {{":c", company()}}));
    for (int ride : {routed, parcel})
        db().exec("insert into opdrachtregels (reg_opd_id, reg_rit, reg_automaat) values (:o, :r, 1)",
                  {{":o", invoice}, {":r", ride}});
    const auto onInvoice = [](int ride) {
        return QStringLiteral("Rit %1 staat op definitieve factuur 31 en kan niet worden verwijderd.").arg(ride);
    };
    const struct {
        const char *name;
        std::function<void()> deletion;
        QString refusal;
    } deletions[] = {
        {"route", [&] { deleteRoute(actor(), 7, {{sheet, routed}}); }, onInvoice(routed)},
        {"distribution ride", [&] { deleteDistributionRide(actor(), sheet, parcel); }, onInvoice(parcel)},
        {"distribution rides", [&] { removeDistributionRides(actor(), sheet); }, onInvoice(parcel)},
        {"sheet", [&] { deleteTripSheet(actor(), sheet); },
         QStringLiteral("Ritstaat %1 kan niet worden verwijderd: rit %2 staat op definitieve factuur 31.").arg(sheet).arg(routed)},
    };
    for (const auto &d : deletions) {
        try {
            d.deletion();
            ADD_FAILURE() << d.name << " deleted";
        } catch (const SheetRefused &refused) {
            EXPECT_EQ(refused.message(), d.refusal) << d.name;
        }
        EXPECT_EQ(count("select count(*) from planning where pla_lsn = :s and pla_status = 'V'", {{":s", sheet}}), 2) << d.name;
        EXPECT_EQ(count("select count(*) from ritstaten where lsn_id = :s", {{":s", sheet}}), 1) << d.name;
    }

    // Not final (any more): an order waiting for the invoice run lets its rides go.
    db().exec("update opdrachten set opd_factuur_mut = 1 where opd_id = :o", {{":o", invoice}});
    EXPECT_EQ(deleteRoute(actor(), 7, {{sheet, routed}}), 1);
    deleteTripSheet(actor(), sheet);
    EXPECT_EQ(count("select count(*) from planning where pla_lsn = :s", {{":s", sheet}}), 0);
}

TEST_P(SheetActionsTest, TheRecomputeTakesTheNormTimesFromTheRidesThatReachedTheirPickup)
{
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    recomputeSheet(db(), sheet, company());
    EXPECT_FALSE(sheetValue(sheet, "lsn_einde_norm").toDateTime().isValid());
    addRide(at("2024-03-10 09:00"), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_tijdstip_locatie", at("2024-03-10 09:20")}});
    addRide(at("2024-03-10 12:00"), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_tijdstip_locatie", at("2024-03-10 16:30")}});
    addRide(at("2024-03-10 07:00"), {{"pla_lsn", sheet}, {"pla_status", "D"}, {"pla_tijdstip_locatie", at("2024-03-10 07:10")}});
    recomputeSheet(db(), sheet, company());
    EXPECT_EQ(sheetValue(sheet, "lsn_aanvang_norm").toDateTime(), at("2024-03-10 09:00"));
    EXPECT_EQ(sheetValue(sheet, "lsn_einde_norm").toDateTime(), at("2024-03-10 16:30"));
}

TEST_P(SheetActionsTest, LinkingARideTakesItFromAnySheetKeepsItsRouteAndStateAndRecomputesBoth)
{
    const int wag2 = addVehicle(4), chf2 = addDriver(11, QStringLiteral("Pietersen"));
    const int source = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int target = addEndedSheet(wag2, chf2, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    const int onSheet = addRide(at("2024-03-10 09:00"), {{"pla_lsn", source}, {"pla_status", "V"}, {"pla_route", 55},
                                                         {"pla_bedrag", 10}});
    const int loose = addRide(at("2024-03-10 10:00"), {{"pla_status", "T"}, {"pla_bedrag", 7}});   // on no sheet
    recomputeSheet(db(), source, company());
    EXPECT_DOUBLE_EQ(sheetValue(source, "lsn_bedrag_contant").toDouble(), 10);

    linkRideToSheet(actor(), onSheet, {target, wag2, chf2});
    EXPECT_EQ(rideValue(onSheet, "pla_lsn").toInt(), target);
    EXPECT_EQ(rideValue(onSheet, "pla_wagen").toInt(), wag2);
    EXPECT_EQ(rideValue(onSheet, "pla_chauffeur").toInt(), chf2);
    EXPECT_EQ(rideValue(onSheet, "pla_route").toInt(), 55);
    EXPECT_EQ(rideValue(onSheet, "pla_status").toString(), "V");
    EXPECT_EQ(rideValue(onSheet, "pla_cloud").toInt(), 2);
    EXPECT_DOUBLE_EQ(sheetValue(source, "lsn_bedrag_contant").toDouble(), 0);
    EXPECT_DOUBLE_EQ(sheetValue(target, "lsn_bedrag_contant").toDouble(), 10);
    EXPECT_EQ(codes(target), QList<int>{11});
    EXPECT_EQ(count("select count(*) from transacties where tra_opmerking = :r", {{":r", QStringLiteral("Bron ritstaat: %1").arg(source)}}), 1);

    // A ride on no sheet goes too, with the owner's answer; onto a closed sheet it is refused.
    const auto &link = shell::owners().linkRideToSheet;
    ASSERT_TRUE(link);
    EXPECT_EQ(link(db(), company(), 7, loose, target, wag2, chf2), QString());
    EXPECT_EQ(rideValue(loose, "pla_lsn").toInt(), target);
    EXPECT_EQ(rideValue(loose, "pla_status").toString(), "T");
    EXPECT_EQ(count("select count(*) from transacties where tra_opmerking = 'Bron ritstaat: 0'"), 1);
    closeSheet(db(), source, company());
    EXPECT_EQ(link(db(), company(), 7, loose, source, wag, chf),
              QStringLiteral("Ritstaat %1 is afgesloten of bestaat niet meer; de ritten werden niet verplaatst.").arg(source));
    EXPECT_EQ(rideValue(loose, "pla_lsn").toInt(), target);
    // Another company's ride is not found.
    const int other = program.addCompany(QStringLiteral("Elders"));
    db().exec("update planning set pla_bdr_id = :o where pla_id = :p", {{":o", other}, {":p", loose}});
    EXPECT_FALSE(link(db(), company(), 7, loose, target, wag2, chf2).isEmpty());
}
