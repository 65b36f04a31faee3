// The ride history and the ride maintenance: what their lists hold, putting a ride back into
// the agenda, the return ride, and the changes and colour rules of the maintenance list.
#include "rideadmin_support.h"

#include <rideadmin/ridehistory.h>

#include <gtest/gtest.h>

using namespace rideadmin;

namespace {

const QDate kHistoryDay(2024, 3, 12);

class HistoryTest : public test::RideAdminTest {
protected:
    QList<int> ids(const QList<QVariantList> &rows, const ListColumns &columns)
    {
        QList<int> out;
        for (const QVariantList &r : rows)
            out << r[columnIndex(columns, "pla_id")].toInt();
        return out;
    }
    QList<int> history(const HistoryFilter &f, int sub = 0)
    {
        return ids(readHistory(db(), company(), f, sub), historyColumns());
    }
};

TEST_P(HistoryTest, TheListHoldsTheNonWaitingRidesOfThePeriodNewestFirst)
{
    const int early = ride(QDateTime(kHistoryDay, QTime(7, 0)), {{"pla_status", "V"}, {"pla_opmerking", "o'Brien"}});
    const int late = ride(QDateTime(kHistoryDay, QTime(23, 59)), {{"pla_status", "D"}, {"pla_subcentrale", 3}});
    ride(QDateTime(kHistoryDay, QTime(9, 0)));                                             // waiting
    const int midnight = ride(QDateTime(kHistoryDay.addDays(1), QTime(0, 0)), {{"pla_status", "V"}});
    const int other = program.addCompany("Tweede");
    ride(QDateTime(kHistoryDay, QTime(9, 0)), {{"pla_status", "V"}, {"pla_bdr_id", other}});

    HistoryFilter f{.start = kHistoryDay, .end = kHistoryDay};
    EXPECT_EQ(history(f), (QList<int>{late, early}));
    EXPECT_EQ(history(f, 3), QList<int>{late});
    f.end = kHistoryDay.addDays(1);
    EXPECT_EQ(history(f), (QList<int>{midnight, late, early}));

    f.kind = HistoryFilter::Kind::Search;
    f.item = 5;   // the remark
    f.key = "O'B";
    EXPECT_EQ(history(f), QList<int>{early});

    EXPECT_EQ(history({.kind = HistoryFilter::Kind::RideNumber, .number = early}), QList<int>{early});
    EXPECT_EQ(monthOf(QDate(2024, 12, 15)), std::make_pair(QDate(2024, 12, 1), QDate(2024, 12, 31)));
}

TEST_P(HistoryTest, PuttingARideBackFreesItAndOnlyFromTheStatesTheButtonAllows)
{
    const int done = ride(QDateTime(kHistoryDay, QTime(7, 0)),
                          {{"pla_status", "V"}, {"pla_wagen", 4}, {"pla_lsn", 8}, {"pla_planning", 4},
                           {"pla_planning_kavri", 12}, {"pla_route", 3}, {"pla_van", 2}});
    const int closed = ride(QDateTime(kHistoryDay, QTime(7, 0)), {{"pla_status", "V"}, {"pla_mut", 0}});
    const int waiting = ride(QDateTime(kHistoryDay, QTime(7, 0)));

    ASSERT_TRUE(putBackInAgenda(db(), company(), program.user(), done));
    EXPECT_EQ(status(done), "W");
    for (const char *c : {"pla_wagen", "pla_lsn", "pla_planning", "pla_planning_kavri", "pla_route", "pla_van"})
        EXPECT_EQ(column(done, c).toInt(), 0) << c;
    EXPECT_EQ(transactions(done), QStringList{"2:HISTORIE NAAR AGENDA"});
    EXPECT_FALSE(putBackInAgenda(db(), company(), program.user(), closed));
    EXPECT_FALSE(putBackInAgenda(db(), company(), program.user(), waiting));

    const HistoryButtons sub = historyButtons(true, 1, "D", "S");
    EXPECT_FALSE(sub.change);
    EXPECT_TRUE(sub.putBack);
    EXPECT_TRUE(historyButtons(false, 1, "V", "S").reality);
    EXPECT_FALSE(historyButtons(false, 0, "V", "S").putBack);
}

TEST_P(HistoryTest, AReturnRideIsKnownByItsOwnKey)
{
    const int done = ride(QDateTime(kHistoryDay, QTime(7, 0)),
                          {{"pla_status", "V"}, {"pla_ophstraat", "Heen"}, {"pla_besstraat", "Terug"}});
    const int ret = makeReturnRide(db(), company(), program.user(), done);
    ASSERT_GT(ret, 0);
    ride(QDateTime(kHistoryDay, QTime(9, 0)));   // a newer waiting ride of another workstation
    EXPECT_EQ(status(ret), "W");
    EXPECT_EQ(column(ret, "pla_ophstraat").toString(), "Terug");
    EXPECT_EQ(transactions(ret), (QStringList{QString("29:%1").arg(done), QString("28:%1").arg(done)}));
}

TEST_P(HistoryTest, MaintenanceListsAndChangesTheOpenRidesOfATripSheet)
{
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('a', '000', 'Eigen'),"
              " ('b', '018', 'Verzekeraar')");
    const int payer = traveller("Betaler", {{"rei_kavri", 500}});
    const int rei = traveller("Klant", {{"rei_betalende", payer}});
    const int a = ride(QDateTime(kHistoryDay.addDays(-3), QTime(7, 0)), {{"pla_lsn", 5}, {"pla_reiziger", rei}});
    const int b = ride(QDateTime(kHistoryDay, QTime(9, 0)),
                       {{"pla_lsn", 5}, {"pla_reiziger", rei}, {"pla_eigenaar", "018"}, {"pla_status", "V"}});
    const int closed = ride(QDateTime(kHistoryDay, QTime(8, 0)), {{"pla_lsn", 5}, {"pla_reiziger", rei}, {"pla_mut", 0}});
    ride(QDateTime(kHistoryDay, QTime(8, 0)), {{"pla_lsn", 0}, {"pla_reiziger", rei}, {"pla_eigenaar", "018"}});
    const auto list = [&](const MaintenanceSelection &s) { return ids(readMaintenance(db(), company(), s), maintenanceColumns()); };

    EXPECT_EQ(list({.ritstaat = 5}), (QList<int>{a, b}));
    EXPECT_EQ(list({.jaar = 2024, .maand = 3, .dag = 12, .eigen = "018"}), QList<int>{b});
    EXPECT_EQ(list({.jaar = 2024, .maand = 3, .dag = 12, .betalende = 500}), QList<int>{b});
    EXPECT_EQ(list({.jaar = 2024, .maand = 3, .dag = 12, .sv = "x' or '1'='1"}), QList<int>{});
    EXPECT_EQ(list({.jaar = 2024, .maand = 3, .dag = 12}), QList<int>{b});   // no selection: the day's rides

    // A time typed into an empty field takes the ride's date.
    ASSERT_TRUE(setRideTime(db(), company(), b, RideTime::Boarding, QTime(7, 45)));
    EXPECT_EQ(column(b, "pla_tijdstip_bestemmen").toDateTime(), QDateTime(kHistoryDay, QTime(7, 45)));
    ASSERT_TRUE(setRideTime(db(), company(), b, RideTime::Boarding, QTime(8, 5)));
    EXPECT_EQ(column(b, "pla_tijdstip_bestemmen").toDateTime(), QDateTime(kHistoryDay, QTime(8, 5)));
    EXPECT_FALSE(setRideTime(db(), company(), closed, RideTime::Boarding, QTime(7, 45)));
    EXPECT_TRUE(setRideSettlement(db(), company(), b, false));
    EXPECT_TRUE(setRideAmount(db(), company(), b, 12.345678));
    EXPECT_DOUBLE_EQ(column(b, "pla_bedrag").toDouble(), 12.3457);

    EXPECT_FALSE(offerSlotTimes(db(), company(), a));   // an own ride
    EXPECT_TRUE(offerSlotTimes(db(), company(), b));
    EXPECT_EQ(column(b, "pla_retour_rbs").toInt(), 1);
    EXPECT_EQ(couplingText("018", 1), "Aangeboden");
    const auto colours = couplingColours("018", "V", 1, true);
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->background, QColor(0, 0, 255));
    EXPECT_FALSE(couplingColours("000", "V", 1, true));
    EXPECT_FALSE(couplingColours("018", "V", 1, false));
}

TEST(MaintenanceRules, ClockEntriesAndNormTests)
{
    EXPECT_EQ(parseClock("07:45"), QTime(7, 45));
    for (const char *bad : {"24:00", "12:60", "ab:cd", ""})
        EXPECT_FALSE(parseClock(bad)) << bad;
    const QDateTime asked(QDate(2024, 3, 3), QTime(10, 0));
    const QualityNorm norm{.tbMin = 5, .tbPlus = 10, .tvExtra = 15, .tvExtraDuur = 1.5};
    EXPECT_FALSE(boardingLate(norm, asked, asked.addSecs(10 * 60)));
    EXPECT_TRUE(boardingLate(norm, asked, asked.addSecs(11 * 60)));
    EXPECT_TRUE(boardingLate(norm, asked, asked.addSecs(-6 * 60)));
    EXPECT_FALSE(boardingLate({}, asked, asked.addSecs(60 * 60)));
    EXPECT_FALSE(alightingLate(norm, asked, asked.addSecs(30 * 60), 20));
    EXPECT_TRUE(alightingLate(norm, asked, asked.addSecs(40 * 60), 20));
    EXPECT_TRUE(assignedLate(asked.addSecs(60), asked));
    EXPECT_FALSE(assignedLate(QDateTime(QDate(1899, 12, 30), QTime(11, 0)), asked));
}

INSTANTIATE_TEST_SUITE_P(Engines, HistoryTest, testsupport::engines(), testsupport::engineName);

} // namespace
