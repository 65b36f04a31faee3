// The values the database side keeps of the trip sheets: the payroll times of a sheet and the
// wage basis made from the sheets, their breaks and the staff's interruptions.
#include "tripsheetfixture.h"

#include <testsupport.h>

using namespace tripsheets;

namespace {

class WageBasisTest : public TripSheetTest {
protected:
    static QDateTime moment(int day, int hour, int minute, int second = 0)
    {
        return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
    }
    int addBreak(int lsnId, const QDateTime &start, const QDateTime &end)
    {
        return int(db().insert(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:l, :s, :e)"
                                              " returning pau_id"),
                               {{":l", lsnId}, {":s", start}, {":e", end}}));
    }
    int addActivity(const QString &name, int telling)
    {
        return int(db().insert(QStringLiteral("insert into activiteiten (act_omschrijving, act_normtijd, act_type, act_actief,"
                                              " act_telling) values (:n, 0, 0, 1, :t) returning act_id"),
                               {{":n", name}, {":t", telling}}));
    }
    // A reason of staff interruptions of the company, exported to the wage basis under `activity`
    // (0: not exported).
    int addReason(const QString &name, int activity)
    {
        return int(db().insert(QStringLiteral("insert into redenenonderbrekingen (reo_omschrijving, reo_soort, reo_bdr_id,"
                                              " reo_act_id, reo_act_exp) values (:n, 1, :c, :a, :e) returning reo_id"),
                               {{":n", name}, {":c", company()}, {":a", activity}, {":e", activity > 0 ? 1 : 0}}));
    }
    void addInterruption(int chfId, int reason, const QDateTime &start, const QDateTime &end, const QString &remark = {})
    {
        db().exec(QStringLiteral("insert into onderbrekingenchauffeurs (obw_chf_id, obc_aanvang, obc_einde, obc_reden,"
                                 " obc_actief, obc_code) values (:chf, :s, :e, :r, 1, :code)"),
                  {{":chf", chfId}, {":s", start}, {":e", end}, {":r", remark}, {":code", reason}});
    }
    struct Line {
        int bron, soort, minuten;
        QDateTime aanvang, einde;
        QString omschrijving;
        bool operator==(const Line &) const = default;
    };
    QList<Line> lines(int chfId)
    {
        QSqlQuery q = db().exec(QStringLiteral("select lba_bron, lba_soort, lba_minuten, lba_aanvang, lba_einde, lba_omschrijving"
                                               " from loonbasis where lba_chf_id = :c order by lba_aanvang, lba_bron"),
                                {{":c", chfId}});
        QList<Line> out;
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDateTime(),
                        q.value(4).toDateTime(), q.value(5).toString()});
        return out;
    }
    QList<int> lineIds(int chfId)
    {
        QSqlQuery q = db().exec(QStringLiteral("select lba_id from loonbasis where lba_chf_id = :c order by lba_id"), {{":c", chfId}});
        QList<int> out;
        while (q.next())
            out.append(q.value(0).toInt());
        return out;
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, WageBasisTest, testsupport::engines(), testsupport::engineName);

} // namespace

// A service from 07:58:40 to 16:31:10 with a break of 30 minutes: the payroll counts 07:58 to
// 16:31, as the clock's minutes go, less the break.
TEST_P(WageBasisTest, PayrollTimesAreTheSheetsOwnAtTheMinute)
{
    const int wagen = addVehicle(7), jan = addDriver(5, QStringLiteral("Jansen"));
    const int lsn = addEndedSheet(wagen, jan, moment(4, 7, 58, 40), moment(4, 16, 31, 10));
    addBreak(lsn, moment(4, 12, 0), moment(4, 12, 30));
    ASSERT_TRUE(recomputeSheet(db(), lsn, company()));
    EXPECT_EQ(sheetValue(lsn, "lsn_aanvang_verloning").toDateTime(), moment(4, 7, 58));
    EXPECT_EQ(sheetValue(lsn, "lsn_einde_verloning").toDateTime(), moment(4, 16, 31));
    EXPECT_EQ(sheetValue(lsn, "lsn_pauze_verloning").toInt(), 30);
    EXPECT_EQ(sheetValue(lsn, "lsn_gewerkt_verloning").toDateTime(), at("1900-01-01 08:03"));

    // A running service has no payroll end yet: its end is only planned.
    const int running = insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", addVehicle(8)}, {"lsn_chf_id", jan},
                                           {"lsn_aanvang", moment(5, 8, 0)}, {"lsn_einde", moment(5, 16, 0)}, {"lsn_status", 0}});
    EXPECT_EQ(sheetValue(running, "lsn_aanvang_verloning").toDateTime(), moment(5, 8, 0));
    EXPECT_TRUE(sheetValue(running, "lsn_einde_verloning").isNull());
    EXPECT_TRUE(sheetValue(running, "lsn_gewerkt_verloning").isNull());

    // Closing keeps them; a sheet changed behind the trip sheets' back (as the shift import
    // writes its sheets) is mended by the job, once.
    closeSheet(db(), lsn, company());
    EXPECT_EQ(sheetValue(lsn, "lsn_gewerkt_verloning").toDateTime(), at("1900-01-01 08:03"));
    db().exec(QStringLiteral("update ritstaten set lsn_einde = :e where lsn_id = :id"), {{":e", moment(4, 17, 1, 59)}, {":id", lsn}});
    const int other = insertSheet(db(), {{"lsn_bdr_id", company() + 100}, {"lsn_aanvang", moment(4, 8, 0)},
                                         {"lsn_einde", moment(4, 9, 0)}, {"lsn_status", 1}});
    db().exec(QStringLiteral("update ritstaten set lsn_einde_verloning = null where lsn_id = :id"), {{":id", other}});
    const platform::JobReport first = payrollTimesJob(db(), company(), QDateTime::currentDateTime(), {});
    EXPECT_EQ(first.made, 1);
    EXPECT_EQ(first.skipped, 1) << "the running service";
    EXPECT_TRUE(first.refused.isEmpty());
    EXPECT_EQ(sheetValue(lsn, "lsn_einde_verloning").toDateTime(), moment(4, 17, 1));
    EXPECT_EQ(sheetValue(lsn, "lsn_gewerkt_verloning").toDateTime(), at("1900-01-01 08:33"));
    EXPECT_TRUE(sheetValue(other, "lsn_einde_verloning").isNull()) << "another company's sheet";
    const platform::JobReport second = payrollTimesJob(db(), company(), QDateTime::currentDateTime(), {});
    EXPECT_EQ(second.made, 0);
    EXPECT_EQ(second.skipped, 2);
}

// March 2024 of a driver with 6.5 contract hours on Friday and none on Saturday: a sheet on
// Monday with a break, a visit to the dentist on Tuesday afternoon, Friday and Saturday off, a
// private interruption that does not export, and last month's sheet.
TEST_P(WageBasisTest, RecomputationMakesTheLinesOfTheMonthOnceAndKeepsTypedAndMarkedLines)
{
    const int wagen = addVehicle(7), jan = addDriver(5, QStringLiteral("Jansen"));
    db().exec(QStringLiteral("update chauffeurs set chf_aantal_uren_vr = 6.5 where chf_id = :id"), {{":id", jan}});
    const int pauze = addActivity(QStringLiteral("Pauze"), 1), verlof = addActivity(QStringLiteral("Bijzonder verlof"), 0);
    db().exec(QStringLiteral("update constanten set con_standaard_pauze = :a where con_bdr_id = :c"),
              {{":a", pauze}, {":c", company()}});
    const int lsn = addEndedSheet(wagen, jan, moment(4, 7, 58, 40), moment(4, 16, 31, 10));
    addBreak(lsn, moment(4, 12, 0), moment(4, 12, 30));
    ASSERT_TRUE(recomputeSheet(db(), lsn, company()));
    addEndedSheet(wagen, jan, QDateTime(QDate(2024, 2, 28), QTime(8, 0)), QDateTime(QDate(2024, 2, 28), QTime(12, 0)));
    const int tandarts = addReason(QStringLiteral("Tandarts"), verlof);
    addInterruption(jan, tandarts, moment(5, 13, 0), moment(5, 15, 0));
    addInterruption(jan, tandarts, moment(8, 0, 0), moment(10, 0, 0), QStringLiteral("Lang weekend"));
    addInterruption(jan, addReason(QStringLiteral("Prive"), 0), moment(6, 9, 0), moment(6, 11, 0));

    const std::optional<WageBasisResult> made = recomputeWageBasis(db(), company(), jan, QDate(2024, 3, 1));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->added, 4);
    const QString sheet = QStringLiteral("Ritstaat %1").arg(lsn);
    const QList<Line> expected{
        {kWageFromSheet, kWageCounts, 513, moment(4, 7, 58), moment(4, 16, 31), sheet},
        {kWageFromBreak, kWageDeducted, 30, moment(4, 12, 0), moment(4, 12, 30), QStringLiteral("Pauze ritstaat %1").arg(lsn)},
        {kWageFromInterruption, kWageCounts, 120, moment(5, 13, 0), moment(5, 15, 0), QStringLiteral("Bijzonder verlof")},
        {kWageFromInterruption, kWageCounts, 390, moment(8, 0, 0), moment(8, 6, 30), QStringLiteral("Lang weekend")}};
    EXPECT_EQ(lines(jan), expected);
    EXPECT_EQ(db().scalar(QStringLiteral("select lba_act_id from loonbasis where lba_bron = 1")).toInt(), pauze);
    EXPECT_EQ(db().scalar(QStringLiteral("select lba_uren from loonbasis where lba_bron = 0")).toDateTime(),
              QDateTime(QDate(1899, 12, 30), QTime(8, 33)));

    // Again: nothing changes, not even a key.
    const QList<int> ids = lineIds(jan);
    const std::optional<WageBasisResult> again = recomputeWageBasis(db(), company(), jan, QDate(2024, 3, 1));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->changed());
    EXPECT_EQ(again->kept, 4);
    EXPECT_EQ(lineIds(jan), ids);

    // A line typed by the office and a line marked for payroll stay; the other lines follow
    // their sources.
    db().exec(QStringLiteral("insert into loonbasis (lba_chf_id, lba_aanvang, lba_einde, lba_minuten, lba_gebruiker,"
                             " lba_omschrijving) values (:c, :a, :e, 240, :u, 'Cursus')"),
              {{":c", jan}, {":a", moment(7, 9, 0)}, {":e", moment(7, 13, 0)}, {":u", program.user()}});
    db().exec(QStringLiteral("update loonbasis set lba_export = 1 where lba_bron = 2 and lba_minuten = 120"));
    db().exec(QStringLiteral("update pauzes set pau_einde = :e"), {{":e", moment(4, 12, 45)}});
    db().exec(QStringLiteral("update onderbrekingenchauffeurs set obc_einde = :e where obc_aanvang = :a"),
              {{":e", moment(5, 16, 0)}, {":a", moment(5, 13, 0)}});
    ASSERT_TRUE(recomputeSheet(db(), lsn, company()));
    const std::optional<WageBasisResult> changed = recomputeWageBasis(db(), company(), jan, QDate(2024, 3, 1));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->added, 1);
    EXPECT_EQ(changed->removed, 1);
    const QList<Line> now = lines(jan);
    ASSERT_EQ(now.size(), 5);
    EXPECT_EQ(now.at(1).minuten, 45) << "the longer break";
    EXPECT_EQ(now.at(2).minuten, 120) << "the marked line stays as it went to payroll";
    EXPECT_EQ(now.at(3).omschrijving, QStringLiteral("Cursus"));

    // Another company's staff member is refused.
    EXPECT_FALSE(recomputeWageBasis(db(), company() + 100, jan, QDate(2024, 3, 1)));
}

// The job keeps the current month: a second run, or a run on a second connection, adds nothing.
TEST_P(WageBasisTest, JobKeepsTheCurrentMonthAndASecondRunChangesNothing)
{
    const int wagen = addVehicle(7), jan = addDriver(5, QStringLiteral("Jansen")), piet = addDriver(6, QStringLiteral("Pieters"));
    const QDateTime now(QDate(2024, 3, 20), QTime(10, 0));
    addEndedSheet(wagen, jan, moment(4, 8, 0), moment(4, 16, 0));
    addEndedSheet(wagen, jan, QDateTime(QDate(2024, 2, 4), QTime(8, 0)), QDateTime(QDate(2024, 2, 4), QTime(16, 0)));
    const int broken = addEndedSheet(wagen, piet, moment(5, 8, 0), moment(5, 16, 0));
    db().exec(QStringLiteral("update ritstaten set lsn_einde = null where lsn_id = :id"), {{":id", broken}});
    QList<int> steps;
    const platform::JobReport first = wageBasisJob(db(), company(), now, [&](int done, int total) {
        steps << done;
        EXPECT_EQ(total, 2);
        return true;
    });
    EXPECT_EQ(first.made, 1);
    EXPECT_EQ(first.skipped, 1);
    EXPECT_EQ(first.refused,
              QStringList{QStringLiteral("Ritstaat %1 heeft geen geldige aanvang en einde en telt niet mee in de loonbasis").arg(broken)});
    EXPECT_EQ(steps, (QList<int>{1, 2}));
    EXPECT_EQ(lines(jan).size(), 1) << "the current month only";

    platform::Db second = db().clone();
    const platform::JobReport again = wageBasisJob(second, company(), now, {});
    EXPECT_EQ(again.made, 0);
    EXPECT_EQ(again.skipped, 2);
    EXPECT_EQ(lines(jan).size(), 1);
}

namespace {

// The office in Amsterdam, from before the program's connection is made (a session takes the
// program's zone when it opens).
struct InAmsterdam {
    platform::ScopedTimeZones zones{"Europe/Amsterdam", "UTC"};
};

class ClockChangeTest : private InAmsterdam, public WageBasisTest {};
INSTANTIATE_TEST_SUITE_P(Engines, ClockChangeTest, testsupport::engines(), testsupport::engineName);

} // namespace

// A night service from 22:00 to 06:00 with a break of 30 minutes, on the night the clocks go
// forward (28 March 2027) and on the night they go back (31 October): the worked time, the
// payroll's worked time and the wage basis count the 7 and the 9 hours that passed.
TEST_P(ClockChangeTest, ANightServiceCountsTheHoursThatPassed)
{
    const int wagen = addVehicle(7);
    struct Night {
        QDate evening;
        int minutes;
    };
    int number = 10;
    for (const Night &n : {Night{{2027, 3, 27}, 7 * 60}, Night{{2027, 10, 30}, 9 * 60}}) {
        SCOPED_TRACE(n.evening.toString(Qt::ISODate).toStdString());
        const int driver = addDriver(++number, QStringLiteral("Nacht %1").arg(number));
        const QDateTime start(n.evening, QTime(22, 0)), end(n.evening.addDays(1), QTime(6, 0));
        const int lsn = addEndedSheet(wagen, driver, start, end);
        addBreak(lsn, QDateTime(n.evening, QTime(23, 0)), QDateTime(n.evening, QTime(23, 30)));
        ASSERT_TRUE(recomputeSheet(db(), lsn, company()));
        const QDateTime zero(QDate(1900, 1, 1), QTime(0, 0));
        EXPECT_EQ(sheetValue(lsn, "lsn_gewerkt").toDateTime(), zero.addSecs(n.minutes * 60));
        EXPECT_EQ(sheetValue(lsn, "lsn_prestatie").toDateTime(), zero.addSecs((n.minutes - 30) * 60));
        EXPECT_EQ(sheetValue(lsn, "lsn_gewerkt_verloning").toDateTime(), zero.addSecs((n.minutes - 30) * 60));
        ASSERT_TRUE(recomputeWageBasis(db(), company(), driver, QDate(n.evening.year(), n.evening.month(), 1)));
        const QList<Line> made = lines(driver);
        ASSERT_FALSE(made.isEmpty());
        EXPECT_EQ(made.first(), (Line{kWageFromSheet, kWageCounts, n.minutes, start, end, QStringLiteral("Ritstaat %1").arg(lsn)}));
    }
}
