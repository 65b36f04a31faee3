#include "tripsheetfixture.h"

#include <timeregistration/sheetactions.h>

using namespace timeregistration;

class SheetActionsTest : public TripSheetTest {
protected:
    int wag = 0, chf = 0;
    const QDate today{2026, 3, 20};
    void SetUp() override
    {
        wag = addVehicle(3);
        chf = addDriver(10, QStringLiteral("Jansen"));
    }
    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }
    int logged(int code, int lsnId)
    {
        return count(QStringLiteral("select count(*) from transacties where tra_code = :code and tra_ritstaat = :id"),
                     {{":code", code}, {":id", lsnId}});
    }
    void openPeriod(int year, int month, int status)
    {
        db().exec(QStringLiteral("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (:c, :y, :m, :s)"),
                  {{":c", company()}, {":y", year}, {":m", month}, {":s", status}});
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, SheetActionsTest, testsupport::engines(), testsupport::engineName);

TEST_P(SheetActionsTest, ApprovingPublishesLogsAndRefusesTheSecondTime)
{
    const int lsn = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    ASSERT_TRUE(approveSheet(db(), company(), program.user(), lsn, today).ok());
    EXPECT_EQ(sheetValue(lsn, "lsn_tijd_stempel").toInt(), 0);
    EXPECT_EQ(sheetValue(lsn, "lsn_online").toInt(), 1);
    EXPECT_EQ(sheetValue(lsn, "lsn_online_start").toDateTime(), QDateTime(today, QTime(0, 0)));
    EXPECT_EQ(logged(30, lsn), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from berichten where ber_bedrijf = :c and ber_tekst = :t"),
                    {{":c", company()}, {":t", QStringLiteral("Afsluiten tijdsverantwoording afgewerkt voor %1").arg(lsn)}}),
              1);
    // A stale screen approving again changes nothing and says so.
    EXPECT_FALSE(approveSheet(db(), company(), program.user(), lsn, today).ok());
    EXPECT_EQ(logged(30, lsn), 1);
}

TEST_P(SheetActionsTest, RunningServicesAndOtherCompaniesAreNotApproved)
{
    const int running = tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                                       {"lsn_aanvang", at("2026-03-04 08:00")}, {"lsn_status", 0},
                                                       {"lsn_actie", "B"}});
    const int other = program.addCompany(QStringLiteral("Ander"));
    const int foreign = tripsheets::insertSheet(db(), {{"lsn_bdr_id", other}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                                       {"lsn_aanvang", at("2026-03-04 08:00")}, {"lsn_einde", at("2026-03-04 09:00")},
                                                       {"lsn_status", 1}, {"lsn_actie", "E"}});
    const int ended = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    EXPECT_FALSE(approveSheet(db(), company(), program.user(), running, today).ok());
    EXPECT_FALSE(approveSheet(db(), company(), program.user(), foreign, today).ok());

    // The period walk approves each open ended registration exactly once.
    EXPECT_EQ(approveSheets(db(), company(), program.user(), {running, foreign, ended, ended}, today), 1);
    EXPECT_EQ(sheetValue(running, "lsn_tijd_stempel").toInt(), 1);
    EXPECT_EQ(sheetValue(foreign, "lsn_tijd_stempel").toInt(), 1);
    EXPECT_EQ(logged(30, ended), 1);
}

TEST_P(SheetActionsTest, AStoppedWalkKeepsNothing)
{
    const int a = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    const int b = addEndedSheet(wag, chf, at("2026-03-04 08:00"), at("2026-03-04 16:00"));
    const auto stopAtSecond = [](int done, int) { return done < 1; };
    EXPECT_EQ(approveSheets(db(), company(), program.user(), {a, b}, today, stopAtSecond), 0);
    EXPECT_EQ(sheetValue(a, "lsn_tijd_stempel").toInt(), 1);
    EXPECT_FALSE(recalculateSheets(db(), company(), program.user(), {a, b}, true, stopAtSecond));
    EXPECT_EQ(logged(47, a), 0);
    EXPECT_TRUE(recalculateSheets(db(), company(), program.user(), {a, b}, true));
    EXPECT_EQ(logged(47, a) + logged(47, b), 2);
    EXPECT_TRUE(recalculateSheets(db(), company(), program.user(), {a, b}, false));
    EXPECT_EQ(logged(47, a) + logged(47, b), 2);
}

TEST_P(SheetActionsTest, ReopeningNeedsAnOpenPeriod)
{
    const int march = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    const int april = addEndedSheet(wag, chf, at("2026-04-03 08:00"), at("2026-04-03 16:00"));
    const int may = addEndedSheet(wag, chf, at("2026-05-03 08:00"), at("2026-05-03 16:00"));
    openPeriod(2026, 3, 0);
    openPeriod(2026, 4, 1);   // closed; May has no period at all
    for (int lsn : {march, april, may})
        ASSERT_TRUE(approveSheet(db(), company(), program.user(), lsn, today).ok());
    EXPECT_TRUE(reopenSheet(db(), company(), program.user(), march).ok());
    EXPECT_FALSE(reopenSheet(db(), company(), program.user(), april).ok());
    EXPECT_FALSE(reopenSheet(db(), company(), program.user(), may).ok());
    EXPECT_EQ(sheetValue(march, "lsn_tijd_stempel").toInt(), 1);
    EXPECT_EQ(sheetValue(april, "lsn_tijd_stempel").toInt(), 0);
    EXPECT_EQ(logged(33, march), 1);
    EXPECT_EQ(logged(33, april), 0);
}

TEST_P(SheetActionsTest, OnlineStatusTurnsRound)
{
    const int lsn = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    const QDateTime now = at("2026-03-20 10:00");
    ASSERT_TRUE(toggleOnline(db(), company(), lsn, now).ok());
    EXPECT_EQ(sheetValue(lsn, "lsn_online").toInt(), 1);
    EXPECT_EQ(sheetValue(lsn, "lsn_online_start").toDateTime(), now);
    ASSERT_TRUE(toggleOnline(db(), company(), lsn, now).ok());
    EXPECT_EQ(sheetValue(lsn, "lsn_online").toInt(), 0);
    EXPECT_EQ(sheetValue(lsn, "lsn_online_start").toDateTime(), now.addDays(-31));
}

TEST_P(SheetActionsTest, NormTimesComeFromTheRidesOfEndedServicesOnly)
{
    const int withRides = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    const int withoutRides = addEndedSheet(wag, chf, at("2026-03-04 08:00"), at("2026-03-04 16:00"));
    const int running = tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                                       {"lsn_aanvang", at("2026-03-05 08:00")}, {"lsn_status", 0}});
    addRide(at("2026-03-03 09:00"), {{"pla_lsn", withRides}, {"pla_tijdstip_locatie", at("2026-03-03 09:40")}});
    addRide(at("2026-03-03 13:00"), {{"pla_lsn", withRides}, {"pla_tijdstip_locatie", at("2026-03-03 14:10")}});
    addRide(at("2026-03-05 09:00"), {{"pla_lsn", running}, {"pla_tijdstip_locatie", at("2026-03-05 09:40")}});
    EXPECT_EQ(copyNormTimes(db(), company(), program.user(), {withRides, withoutRides, running}), 2);
    EXPECT_EQ(sheetValue(withRides, "lsn_aanvang_norm").toDateTime(), at("2026-03-03 09:00"));
    EXPECT_EQ(sheetValue(withRides, "lsn_einde_norm").toDateTime(), at("2026-03-03 14:10"));
    EXPECT_TRUE(sheetValue(withoutRides, "lsn_aanvang_norm").isNull());
    EXPECT_TRUE(sheetValue(running, "lsn_aanvang_norm").isNull());
    EXPECT_EQ(logged(705, withRides), 1);
    EXPECT_EQ(logged(705, running), 0);
}

TEST_P(SheetActionsTest, RosterTimesOnlyChangeAnOpenRegistration)
{
    const int lsn = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    EXPECT_TRUE(setServiceTimes(db(), company(), lsn, at("2026-03-03 07:30"), at("2026-03-03 15:30")).ok());
    EXPECT_EQ(sheetValue(lsn, "lsn_aanvang").toDateTime(), at("2026-03-03 07:30"));
    ASSERT_TRUE(approveSheet(db(), company(), program.user(), lsn, today).ok());
    EXPECT_FALSE(setServiceTimes(db(), company(), lsn, at("2026-03-03 09:00"), at("2026-03-03 15:30")).ok());
    EXPECT_EQ(sheetValue(lsn, "lsn_aanvang").toDateTime(), at("2026-03-03 07:30"));
}

TEST_P(SheetActionsTest, AnalysisIsStoredOnTheSheet)
{
    const int lsn = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:30"));
    db().exec(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:id, :a, :e)"),
              {{":id", lsn}, {":a", at("2026-03-03 12:00")}, {":e", at("2026-03-03 12:30")}});
    addRide(at("2026-03-03 16:20"), {{"pla_lsn", lsn}, {"pla_status", "V"}, {"pla_lopers", 1}, {"pla_bedrag", 20},
                                     {"pla_tijdstip_locatie", at("2026-03-03 16:40")}});
    ASSERT_TRUE(analyseSheet(db(), company(), lsn, AnalysisKind::Theoretical));
    EXPECT_EQ(sheetValue(lsn, "lsn_ana").toInt(), int(RidesOutsideWork));
    EXPECT_EQ(sheetValue(lsn, "lsn_ana_buiten_werk").toInt(), 10);
    EXPECT_EQ(sheetValue(lsn, "lsn_ana_beladen").toInt(), 10);
    EXPECT_EQ(sheetValue(lsn, "lsn_ana_prestatie").toInt(), 480);
    EXPECT_DOUBLE_EQ(sheetValue(lsn, "lsn_ana_opbrengst").toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(sheetValue(lsn, "lsn_ana_pu_beladen_opbrengst").toDouble(), 120.0);

    // The revenue is summed exactly and rounded once: a half cent goes up.
    addRide(at("2026-03-03 09:00"), {{"pla_lsn", lsn}, {"pla_status", "V"}, {"pla_lopers", 1}, {"pla_bedrag", "0.0050"},
                                     {"pla_tijdstip_locatie", at("2026-03-03 09:10")}});
    ASSERT_TRUE(analyseSheet(db(), company(), lsn, AnalysisKind::Theoretical));
    EXPECT_EQ(platform::Decimal::fromVariant(sheetValue(lsn, "lsn_ana_opbrengst")), platform::Decimal::fromCents(2001));
}

TEST(SheetRules, MupWarningAndBreakClamping)
{
    const QDateTime start(QDate(2026, 3, 3), QTime(8, 0));
    EXPECT_TRUE(mupWarning(2, start, start.addSecs(179 * 60)));
    EXPECT_FALSE(mupWarning(2, start, start.addSecs(180 * 60)));
    EXPECT_FALSE(mupWarning(1, start, start.addSecs(60 * 60)));
    const GridBreak b = clampBreak({start.addSecs(-600), start.addSecs(9 * 3600)}, start, start.addSecs(8 * 3600));
    EXPECT_EQ(b.pau_start, start);
    EXPECT_EQ(b.pau_einde, start.addSecs(8 * 3600));
}
