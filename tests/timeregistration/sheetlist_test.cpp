#include "tripsheetfixture.h"

#include <timeregistration/sheetlist.h>

using namespace timeregistration;

class SheetListTest : public TripSheetTest {
protected:
    QList<int> listed(const ListState &s)
    {
        const ListQuery q = listQuery(s, company(), db().dialect());
        QSqlQuery r = db().exec(q.sql, q.binds);
        QList<int> ids;
        while (r.next())
            ids << r.value(0).toInt();
        return ids;
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, SheetListTest, testsupport::engines(), testsupport::engineName);

TEST_P(SheetListTest, PeriodFiltersAndSearchesCombine)
{
    const int wag = addVehicle(3), wag2 = addVehicle(4);
    const int chf = addDriver(10, QStringLiteral("Jansen"));
    const int a = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    const int b = addEndedSheet(wag2, chf, at("2026-03-05 08:00"), at("2026-03-05 16:00"));
    const int c = addEndedSheet(wag, chf, at("2025-04-03 08:00"), at("2025-04-03 16:00"));
    db().exec(QStringLiteral("update ritstaten set lsn_tijd_stempel = 0, lsn_toelichting_online = 'Te laat' where lsn_id = :id"),
              {{":id", b}});
    const int other = program.addCompany(QStringLiteral("Ander"));
    tripsheets::insertSheet(db(), {{"lsn_bdr_id", other}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                   {"lsn_aanvang", at("2026-03-03 09:00")}, {"lsn_status", 1}});

    ListState all;
    all.filter = ListState::Filter::None;
    EXPECT_EQ(listed(all), (QList<int>{b, a, c}));   // every sheet of the company, latest first

    struct Case { const char *name; std::function<void(ListState &)> set; QList<int> expected; };
    const Case cases[] = {
        {"open_registrations_of_march", [](ListState &s) { s.year = 2026; s.month = 3; }, {a}},
        {"approved", [](ListState &s) { s.filter = ListState::Filter::Approved; }, {b}},
        {"day_number_with_the_tabs", [](ListState &s) { s.filter = ListState::Filter::Day; s.day = 3; s.year = 2026; }, {a}},
        {"day_number_over_all_years", [](ListState &s) { s.filter = ListState::Filter::Day; s.day = 3; }, {a, c}},
        {"driver_remarks", [](ListState &s) { s.filter = ListState::Filter::DriverRemarks; }, {b}},
        {"vehicle_search", [&](ListState &s) { s.filter = ListState::Filter::None; s.search = ListState::Search::Vehicle; s.searchId = wag2; }, {b}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ListState s;
        k.set(s);
        EXPECT_EQ(listed(s), k.expected);
    }
}

// A searched vehicle's or driver's sheets come by start in the list's direction, newest first
// as the list opens, oldest first once the list was turned round.
TEST_P(SheetListTest, SearchedSheetsComeByStart)
{
    const int wag = addVehicle(3);
    const int chf = addDriver(10, QStringLiteral("Jansen"));
    const int late = addEndedSheet(wag, chf, at("2026-03-05 08:00"), at("2026-03-05 16:00"));
    const int early = addEndedSheet(wag, chf, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    for (const char *key : {"wag_kavri", "chf_naam", "chf_kavri"}) {
        SCOPED_TRACE(key);
        ListState s;
        s.filter = ListState::Filter::None;
        const bool vehicle = QLatin1String(key) == QLatin1String("wag_kavri");
        s.searchFor(vehicle ? ListState::Search::Vehicle : ListState::Search::Driver, vehicle ? wag : chf, QLatin1String(key));
        EXPECT_EQ(listed(s), (QList<int>{late, early}));
        s.descending = false;
        EXPECT_EQ(listed(s), (QList<int>{early, late}));
    }
}

TEST(SheetListState, SortingTurnsRoundAndKeepsCalculatedColumnsOut)
{
    ListState s;
    EXPECT_TRUE(s.sortOn(QStringLiteral("chf_zoeknaam")));
    EXPECT_FALSE(s.descending);
    EXPECT_TRUE(s.sortOn(QStringLiteral("chf_zoeknaam")));
    EXPECT_TRUE(s.descending);
    EXPECT_FALSE(s.sortOn(QStringLiteral("OpmChf")));
    EXPECT_FALSE(s.sortOn(QStringLiteral("lsn_id; drop table ritstaten")));
    EXPECT_EQ(s.orderBy, QStringLiteral("chf_zoeknaam"));
    EXPECT_EQ(yearTabs(2019, 2026).first(), 2019);
    EXPECT_EQ(yearTabs(0, 2026), QList<int>{2026});
    EXPECT_EQ(yearTabs(2001, 2026).size(), 11);
}
