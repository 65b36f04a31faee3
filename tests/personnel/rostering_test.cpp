// The rostering run as a rule: which links apply in which ISO weeks, night shifts, the holiday
// bounds, sick staff, the working times it replaces and the pre-planning rows it stretches or
// makes, and the checks before a run.
#include <personnel/rosters/rostering.h>
#include <personnel/rosters/rosterlinks.h>

#include <gtest/gtest.h>

namespace {

using namespace personnel::rostering;

QDateTime at(int y, int m, int d, int hour, int minute = 0) { return QDateTime(QDate(y, m, d), QTime(hour, minute)); }

// ---- weeks, days and times ---------------------------------------------------------------------------

struct WeekCase {
    const char *name;
    int method, week;
    bool listed;      // the week is listed for the member and base roster
    bool applies;
};
const WeekCase kWeekCases[] = {
    {"always_in_any_week", personnel::MethodAltijd, 17, false, true},
    {"even_in_week_52", personnel::MethodEvenWeken, 52, false, true},
    {"even_not_in_week_53", personnel::MethodEvenWeken, 53, false, false},
    {"even_not_in_week_1", personnel::MethodEvenWeken, 1, false, false},
    {"odd_in_week_53", personnel::MethodOnevenWeken, 53, false, true},
    {"odd_again_in_week_1", personnel::MethodOnevenWeken, 1, false, true},
    {"listed_week", personnel::MethodWeeknummers, 12, true, true},
    {"unlisted_week", personnel::MethodWeeknummers, 13, false, false},
    {"unknown_method_never", 7, 12, true, false},
};
class LinkWeeks : public testing::TestWithParam<WeekCase> {};
TEST_P(LinkWeeks, FollowTheMethod)
{
    const WeekCase &c = GetParam();
    Link link;
    link.bup_chf_id = 4;
    link.bup_bas_id = 9;
    link.bup_methode = c.method;
    std::set<std::tuple<int, int, int>> weeks;
    if (c.listed)
        weeks.insert({4, 9, c.week});
    // Another member's or another base roster's week numbers never count.
    weeks.insert({5, 9, 13});
    weeks.insert({4, 8, 13});
    EXPECT_EQ(linkApplies(link, c.week, weeks), c.applies);
}
INSTANTIATE_TEST_SUITE_P(Rostering, LinkWeeks, testing::ValuesIn(kWeekCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Rostering, ANightShiftEndsTheNextDayAndEqualTimesMakeNoLength)
{
    BaseRoster night;
    night.bas_aanvang = QTime(22, 0);
    night.bas_einde = QTime(6, 0);
    EXPECT_EQ(shiftTimes(night, QDate(2026, 3, 9)), std::pair(at(2026, 3, 9, 22), at(2026, 3, 10, 6)));
    BaseRoster none;
    none.bas_aanvang = none.bas_einde = QTime(9, 30);
    EXPECT_EQ(shiftTimes(none, QDate(2026, 3, 9)), std::pair(at(2026, 3, 9, 9, 30), at(2026, 3, 9, 9, 30)));
}

// ---- one member over a period -------------------------------------------------------------------------

// One staff member (chf_id 1) of group 3 with one link (bup_id 20) to base roster 10: 07:00-15:00
// on the given days, activity 5, preferred vehicle 30 (active).
struct Fixture {
    Request request;
    Input input;

    Fixture(const QDate &from, const QDate &to, std::array<int, 7> days = {1, 1, 1, 1, 1, 0, 0})
    {
        request.Startdatum = from;
        request.Einddatum = to;
        request.bug_id = 3;
        request.bug_omschrijving = QStringLiteral("Chauffeurs");
        input.staff = {{1, 2, 100, QStringLiteral("Jansen J"), 0}};
        BaseRoster b;
        b.bas_id = 10;
        b.bas_bug_id = 3;
        b.bas_act_id = 5;
        b.bas_actief = 1;
        b.bas_kleur = 0xff;
        b.bas_afbeelding = 2;
        b.bas_aanvang = QTime(7, 0);
        b.bas_einde = QTime(15, 0);
        b.bas_onderwerp = QStringLiteral("Vroege dienst");
        b.days = days;
        input.baseRosters.insert(10, b);
        input.links = {{20, 1, 10, personnel::MethodAltijd, 30, QStringLiteral("Vroeg")}};
        input.activeVehicles = {30};
        input.vakantie = 8;
    }
    MemberPlan run() const
    {
        const Plan p = plan(request, input);
        return p.members.value(0);
    }
};

TEST(Rostering, AWholeWeekWithEveryDayFlagGivesSevenEntriesOfTheBaseRoster)
{
    Fixture f(QDate(2026, 3, 9), QDate(2026, 3, 15), {1, 1, 1, 1, 1, 1, 1});
    const MemberPlan m = f.run();
    ASSERT_EQ(m.entries.size(), 7);
    const Entry &e = m.entries[0];
    EXPECT_EQ(e.uur_aanvang, at(2026, 3, 9, 7));
    EXPECT_EQ(e.uur_einde, at(2026, 3, 9, 15));
    EXPECT_EQ(e.uur_informatie, "Jansen J - Chauffeurs - Vroeg");
    EXPECT_EQ(e.uur_onderwerp, "Vroege dienst");
    EXPECT_EQ(e.uur_bdr_id, 2);
    EXPECT_EQ(e.uur_methode, 1);
    EXPECT_EQ(e.uur_basisrooster, 10);
    EXPECT_EQ(e.uur_basisgroep, 3);
    EXPECT_EQ(e.uur_wagen, 30);
    EXPECT_EQ(e.uur_act_id, 5);
    EXPECT_EQ(m.entries[6].uur_aanvang, at(2026, 3, 15, 7));
    EXPECT_EQ(m.statuses, (QStringList{"VERWERKING VAN: JANSEN J", "CONTROLE VOOR: VROEG"}));
}

TEST(Rostering, ANightShiftOnTheLastDayEndsAfterThePeriod)
{
    Fixture f(QDate(2026, 3, 9), QDate(2026, 3, 15), {0, 0, 0, 0, 0, 0, 1});
    f.input.baseRosters[10].bas_aanvang = QTime(22, 0);
    f.input.baseRosters[10].bas_einde = QTime(6, 0);
    const MemberPlan m = f.run();
    ASSERT_EQ(m.entries.size(), 1);
    EXPECT_EQ(m.entries[0].uur_einde, at(2026, 3, 16, 6));
}

TEST(Rostering, LinksOfOtherGroupsAndUnknownBaseRostersArePassedOver)
{
    Fixture f(QDate(2026, 3, 9), QDate(2026, 3, 10));
    f.input.baseRosters[10].bas_bug_id = 4;
    f.input.links.append({21, 1, 99, personnel::MethodAltijd, 0, QStringLiteral("Weg")});
    EXPECT_TRUE(f.run().entries.isEmpty());
}

struct HolidayCase {
    const char *name;
    QDateTime start;   // the entry's start, 2026-06-0x at a time
    bool holiday;
};
// A holiday from 3 to 5 June, both at midnight.
const HolidayCase kHolidayCases[] = {
    {"inside", at(2026, 6, 4, 8), true},
    {"first_midnight", at(2026, 6, 3, 0), true},
    {"last_midnight", at(2026, 6, 5, 0), true},
    {"later_on_the_last_day", at(2026, 6, 5, 8), false},
    {"the_evening_before", at(2026, 6, 2, 23), false},
};
class HolidayBounds : public testing::TestWithParam<HolidayCase> {};
TEST_P(HolidayBounds, MarkTheEntryAndWriteNoWorkingTime)
{
    const HolidayCase &c = GetParam();
    Fixture f(c.start.date(), c.start.date().addDays(1), {1, 1, 1, 1, 1, 1, 1});
    f.input.baseRosters[10].bas_aanvang = c.start.time();
    f.input.baseRosters[10].bas_einde = c.start.time().addSecs(3600);
    f.input.holidays = {{1, at(2026, 6, 3, 0), at(2026, 6, 5, 0)}, {2, at(2026, 1, 1, 0), at(2026, 12, 31, 0)}};
    // A working time inside the entry goes on a holiday as on any other day.
    f.input.duties = {{7, 1, c.start, c.start.addSecs(1800)}};
    const MemberPlan m = f.run();
    ASSERT_FALSE(m.entries.isEmpty());
    const Entry &e = m.entries[0];
    EXPECT_EQ(e.uur_onderwerp, c.holiday ? "* Vroege dienst" : "Vroege dienst");
    EXPECT_EQ(e.uur_act_id, c.holiday ? 8 : 5);
    EXPECT_EQ(m.deletedDuties, QList<int>{7});
    const bool dutyOfTheEntry = std::any_of(m.newDuties.begin(), m.newDuties.end(),
                                            [&](const Duty &d) { return d.die_aanvang == c.start; });
    EXPECT_EQ(dutyOfTheEntry, !c.holiday);
}
INSTANTIATE_TEST_SUITE_P(Rostering, HolidayBounds, testing::ValuesIn(kHolidayCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Rostering, AHolidayThatEndsBeforeItStartsNeverMatches)
{
    Fixture f(QDate(2026, 6, 3), QDate(2026, 6, 4));
    f.input.holidays = {{1, at(2026, 6, 5, 0), at(2026, 6, 2, 0)}};
    for (const Entry &e : f.run().entries)
        EXPECT_EQ(e.uur_act_id, 5);
}

TEST(Rostering, SickStaffAreSkippedUnlessAskedAndThenMarkedSick)
{
    Fixture f(QDate(2026, 3, 9), QDate(2026, 3, 10));
    f.input.staff[0].chf_isziek = 1;
    f.input.duties = {{7, 1, at(2026, 3, 9, 8), at(2026, 3, 9, 9)}};
    MemberPlan m = f.run();
    EXPECT_TRUE(m.entries.isEmpty());
    EXPECT_TRUE(m.deletedDuties.isEmpty()) << "no working times are touched either";
    EXPECT_EQ(m.statuses, (QStringList{"VERWERKING ZIEKENROOSTER VOOR: JANSEN J",
                                       "GEEN VERWERKING ZIEKENROOSTER VOOR: JANSEN J"}));
    f.request.Zieken = true;
    m = f.run();
    ASSERT_EQ(m.entries.size(), 2);
    EXPECT_EQ(m.entries[0].uur_isziek, 1);
    EXPECT_EQ(m.deletedDuties, QList<int>{7});
}

TEST(Rostering, WorkingTimesInsideTheEntryAreReplacedAndOverlappingOnesStay)
{
    Fixture f(QDate(2026, 3, 9), QDate(2026, 3, 10), {1, 0, 0, 0, 0, 0, 0});
    f.input.duties = {{7, 1, at(2026, 3, 9, 6), at(2026, 3, 9, 9)},     // overlaps: stays
                      {8, 1, at(2026, 3, 9, 7), at(2026, 3, 9, 15)}};   // inside: replaced
    MemberPlan m = f.run();
    EXPECT_EQ(m.deletedDuties, QList<int>{8});
    ASSERT_EQ(m.newDuties.size(), 1);
    const Duty &d = m.newDuties[0];
    EXPECT_EQ(std::tuple(d.die_chf_id, d.die_aanvang, d.die_einde, d.die_opmerking, d.die_wagen, d.die_activiteit, d.die_rooster),
              std::tuple(1, at(2026, 3, 9, 7), at(2026, 3, 9, 15), QString("Vroege dienst"), 30, 5, 20));
    f.request.wt = false;
    m = f.run();
    EXPECT_TRUE(m.deletedDuties.isEmpty());
    EXPECT_TRUE(m.newDuties.isEmpty());
}

TEST(Rostering, TwoLinksAtTheSameTimeLeaveOneWorkingTime)
{
    Fixture f(QDate(2026, 3, 9), QDate(2026, 3, 10), {1, 0, 0, 0, 0, 0, 0});
    f.input.links.append({21, 1, 10, personnel::MethodAltijd, 0, QStringLiteral("Nog eens")});
    const MemberPlan m = f.run();
    EXPECT_EQ(m.entries.size(), 2);
    ASSERT_EQ(m.newDuties.size(), 1) << "the second entry replaces the first one's working time";
    EXPECT_EQ(m.newDuties[0].die_rooster, 21);
}

// ---- the vehicle pre-planning -------------------------------------------------------------------------

struct PreplanCase {
    const char *name;
    int activity;
    QDateTime from, to;        // the stored row's times on 9 March
    bool stretched;            // the row is taken (else a new one is made)
    QDateTime start, end;      // the taken row afterwards
};
// The entry runs 07:00-15:00.
const PreplanCase kPreplanCases[] = {
    {"earlier_start_is_shortened", 5, at(2026, 3, 9, 6), at(2026, 3, 9, 12), true, at(2026, 3, 9, 7), at(2026, 3, 9, 15)},
    {"later_row_keeps_its_times", 5, at(2026, 3, 9, 8), at(2026, 3, 9, 16), true, at(2026, 3, 9, 8), at(2026, 3, 9, 16)},
    {"end_on_the_entrys_start", 5, at(2026, 3, 9, 5), at(2026, 3, 9, 7), true, at(2026, 3, 9, 7), at(2026, 3, 9, 15)},
    {"enclosing_row_is_not_found", 5, at(2026, 3, 9, 6), at(2026, 3, 9, 18), false, {}, {}},
    {"other_activity_is_not_found", 6, at(2026, 3, 9, 8), at(2026, 3, 9, 12), false, {}, {}},
};
class PreplanRows : public testing::TestWithParam<PreplanCase> {};
TEST_P(PreplanRows, AreStretchedToTheEntryOrMade)
{
    const PreplanCase &c = GetParam();
    Fixture f(QDate(2026, 3, 9), QDate(2026, 3, 10), {1, 0, 0, 0, 0, 0, 0});
    Preplanning stored;
    stored.vpw_id = 50;
    stored.vpw_wag_id = 30;
    stored.vpw_chauffeur = 1;
    stored.vpw_dienstsoort = c.activity;
    stored.vpw_aanvang = c.from;
    stored.vpw_einde = c.to;
    f.input.preplannings = {stored};
    const MemberPlan m = f.run();
    ASSERT_EQ(m.preplannings.size(), 1);
    const Preplanning &p = m.preplannings[0];
    EXPECT_EQ(p.vpw_id, c.stretched ? 50 : 0);
    EXPECT_EQ(p.vpw_aanvang, c.stretched ? c.start : at(2026, 3, 9, 7));
    EXPECT_EQ(p.vpw_einde, c.stretched ? c.end : at(2026, 3, 9, 15));
    EXPECT_EQ(p.entry, 0);
    EXPECT_EQ(std::tuple(p.vpw_chauffeur, p.vpw_wag_id, p.vpw_dienstsoort, p.vpw_omschrijving, p.vpw_kleur, p.vpw_afbeelding),
              std::tuple(1, 30, 5, QString("Vroege dienst"), 0xff, 2));
    EXPECT_EQ(p.vpw_toelichting, "Jansen J - Chauffeurs - Vroeg");
}
INSTANTIATE_TEST_SUITE_P(Rostering, PreplanRows, testing::ValuesIn(kPreplanCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Rostering, ARowMadeForOneEntryIsStretchedByTheNextAndBelongsToIt)
{
    // Two links of the same times: the second entry finds the row the first one made.
    Fixture f(QDate(2026, 3, 9), QDate(2026, 3, 10), {1, 0, 0, 0, 0, 0, 0});
    f.input.links.append({21, 1, 10, personnel::MethodAltijd, 30, QStringLiteral("Nog eens")});
    const MemberPlan m = f.run();
    ASSERT_EQ(m.preplannings.size(), 1);
    EXPECT_EQ(m.preplannings[0].entry, 1);
}

TEST(Rostering, NoPreplanningForAHolidayAnInactiveVehicleOrWhenSwitchedOff)
{
    Fixture holiday(QDate(2026, 3, 9), QDate(2026, 3, 10), {1, 0, 0, 0, 0, 0, 0});
    holiday.input.holidays = {{1, at(2026, 3, 9, 0), at(2026, 3, 10, 0)}};
    EXPECT_TRUE(holiday.run().preplannings.isEmpty());
    Fixture inactive(QDate(2026, 3, 9), QDate(2026, 3, 10), {1, 0, 0, 0, 0, 0, 0});
    inactive.input.activeVehicles.clear();
    EXPECT_TRUE(inactive.run().preplannings.isEmpty());
    Fixture off(QDate(2026, 3, 9), QDate(2026, 3, 10), {1, 0, 0, 0, 0, 0, 0});
    off.request.dp = false;
    EXPECT_TRUE(off.run().preplannings.isEmpty());
    EXPECT_EQ(off.run().newDuties.size(), 1) << "the working time is written all the same";
}

// ---- the checks before a run -------------------------------------------------------------------------

struct CheckCase {
    const char *name;
    const char *from, *to;
    int startInDays, endInDays;   // from today
    const char *warning, *refusal;
};
const CheckCase kCheckCases[] = {
    {"good", "1", "10", 1, 14, "", ""},
    {"range_reversed", "10", "2", 1, 14, "", "Hoogste waarde personeelsnummer is kleiner dan de laagste waarde"},
    {"text_counts_as_zero", "abc", "5", 1, 14, "", ""},
    {"start_today_is_only_a_warning", "1", "5", 0, 14, "Aandacht: startdatum ligt niet in de toekomst", ""},
    {"one_day_is_refused", "1", "5", 3, 3, "", "Aandacht: einddatum ligt voor of op de startdatum"},
    {"past_and_reversed", "1", "5", -2, -3, "Aandacht: startdatum ligt niet in de toekomst",
     "Aandacht: einddatum ligt voor of op de startdatum"},
};
class RunChecks : public testing::TestWithParam<CheckCase> {};
TEST_P(RunChecks, RefuseOrWarn)
{
    const CheckCase &c = GetParam();
    const QDate today(2026, 3, 9);
    Request r;
    r.Vanaf = QString::fromLatin1(c.from);
    r.tm = QString::fromLatin1(c.to);
    r.Startdatum = today.addDays(c.startInDays);
    r.Einddatum = today.addDays(c.endInDays);
    const RequestCheck check = checkRequest(r, today);
    EXPECT_EQ(check.warnings.join(QString()), QString::fromUtf8(c.warning));
    EXPECT_EQ(check.refusal.value_or(QString()), QString::fromUtf8(c.refusal));
}
INSTANTIATE_TEST_SUITE_P(Rostering, RunChecks, testing::ValuesIn(kCheckCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Rostering, QuestionAndClosingMessageNameTheGroupInLowerCase)
{
    EXPECT_EQ(runQuestion("Chauffeurs ROUTE"), "Wenst u iedereen voor chauffeurs route in te roosteren?");
    EXPECT_EQ(runDoneMessage("Chauffeurs"), "De roosters werden aangemaakt voor de groep chauffeurs");
}

} // namespace
