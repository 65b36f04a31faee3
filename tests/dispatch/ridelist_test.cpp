#include "dispatchfixture.h"

#include <app/programschema.h>
#include <dispatch/listmodel.h>
#include <platform/schema.h>
#include <testsupport.h>
#include <QTemporaryDir>
#include <dispatch/ridelist.h>
#include <dispatch/services.h>


#include <QSet>

using namespace dispatch;

namespace {

class RideListTest : public DispatchTest {
protected:
    RideListState state()
    {
        RideListState s;
        s.company = company();
        s.period = Period::All;
        return s;
    }
    QList<int> ids(const RideListState &s)
    {
        const BuiltQuery q = buildRideList(s, db().dialect(), db().columns("planning"));
        QSqlQuery r = db().exec(q.sql, q.binds);
        QList<int> out;
        while (r.next())
            out << r.value(0).toInt();
        return out;
    }
    QSet<int> idSet(const RideListState &s)
    {
        const QList<int> l = ids(s);
        return QSet<int>(l.begin(), l.end());
    }
    // The fleet numbers the vehicle list shows, in its order.
    QList<int> vehicles(const VehicleListState &v)
    {
        const BuiltQuery q = buildVehicleList(v);
        QSqlQuery r = db().exec(q.sql, q.binds);
        QList<int> out;
        while (r.next())
            out << r.value("wag_kavri").toInt();
        return out;
    }
    QDateTime now = QDateTime::currentDateTime();
};

// A refresh reads again only the rows whose change stamp moved, on any workstation.
TEST_P(RideListTest, ARefreshReadsOnlyTheRowsThatChanged)
{
    const int a = addRide(now.addSecs(-600));
    const int b = addRide(now.addSecs(-300));
    const int c = addRide(now.addSecs(-60));
    RideListState s = state();
    const BuiltQuery q = buildRideList(s, db().dialect(), db().columns("planning"));
    ASSERT_FALSE(q.keysSql.isEmpty());
    const auto keys = [](const ListRows &rows) {
        QList<int> out;
        for (const RowData &r : rows.rows)
            out << r.integer("pla_id");
        return out;
    };
    RefreshResult r = refreshRows(db(), q, readRows(db(), q));
    EXPECT_TRUE(r.sameKeys);
    EXPECT_TRUE(r.changed.isEmpty());

    platform::Db other = db().clone();   // another workstation
    other.exec("update planning set pla_naam_reiziger = 'Pietersen' where pla_id = :id", {{":id", b}});
    r = refreshRows(db(), q, r.rows);
    EXPECT_TRUE(r.sameKeys);
    EXPECT_EQ(r.changed, QList<int>{1});
    EXPECT_EQ(r.rows.rows.at(1).text("pla_naam_reiziger"), "Pietersen");

    other.exec("update planning set pla_status = 'V' where pla_id = :id", {{":id", a}});
    const int d = addRide(now.addSecs(-30));
    r = refreshRows(db(), q, r.rows);
    EXPECT_FALSE(r.sameKeys);
    EXPECT_EQ(keys(r.rows), (QList<int>{b, c, d}));
    EXPECT_EQ(r.changed, QList<int>{2});

    other.exec("delete from planning where pla_id = :id", {{":id", c}});
    r = refreshRows(db(), q, r.rows);
    EXPECT_EQ(keys(r.rows), (QList<int>{b, d}));
    EXPECT_TRUE(r.changed.isEmpty());

    // Another statement (here fewer rows) reads the list whole.
    s.rows = 1;
    r = refreshRows(db(), buildRideList(s, db().dialect(), db().columns("planning")), r.rows);
    EXPECT_EQ(keys(r.rows), QList<int>{b});
    EXPECT_EQ(r.changed, QList<int>{0});
}

TEST_P(RideListTest, ChangeCountersFollowTheColoursAndTheFleet)
{
    platform::Db other = db().clone();
    const QHash<QString, qint64> before = changeCounts(db());
    other.exec("update constanten set con_telaat_tekst = 255 where con_bdr_id = :c", {{":c", company()}});
    QHash<QString, qint64> after = changeCounts(db());
    EXPECT_GT(after.value("kleuren"), before.value("kleuren"));
    EXPECT_EQ(after.value("wagens"), before.value("wagens"));
    other.exec("insert into wagens (wag_bdr_id, wag_kavri) values (:c, 77)", {{":c", company()}});
    after = changeCounts(db());
    EXPECT_GT(after.value("wagens"), before.value("wagens"));
    // A change inside a transaction not yet committed is not counted yet.
    const qint64 counted = after.value("wagens");
    {
        platform::Transaction tx(other);
        other.exec("update wagens set wag_kavri = 78 where wag_kavri = 77 and wag_bdr_id = :c", {{":c", company()}});
        EXPECT_EQ(changeCounts(db()).value("wagens"), counted);
    }
    EXPECT_EQ(changeCounts(db()).value("wagens"), counted);
}

// A trip sheet's close raises the odometer only forward: when it matches no vehicle, or a
// vehicle gets the values it holds, no dispatch screen has its vehicles to read again.
TEST_P(RideListTest, ChangeCountersIgnoreUpdatesThatChangeNothing)
{
    platform::Db other = db().clone();
    const int wag = addVehicle(5);
    other.exec("update wagens set wag_kmstand = 1000 where wag_id = :w", {{":w", wag}});
    const qint64 counted = changeCounts(db()).value("wagens");
    other.exec("update wagens set wag_kmstand = 900 where wag_id = :w and coalesce(wag_kmstand, 0) < 900", {{":w", wag}});
    other.exec("update chauffeurs set chf_naam = 'Niemand' where chf_id = -1");
    other.exec("update constanten set con_stad = 'Utrecht' where con_bdr_id = -1");
    EXPECT_EQ(changeCounts(db()).value("wagens"), counted);
    // SQLite counts every row an update matches; PostgreSQL only the rows it changes.
    if (GetParam() == platform::Engine::PostgreSQL) {
        other.exec("update wagens set wag_kmstand = 1000 where wag_id = :w", {{":w", wag}});
        EXPECT_EQ(changeCounts(db()).value("wagens"), counted);
    }
    other.exec("update wagens set wag_kmstand = 1200 where wag_id = :w", {{":w", wag}});
    EXPECT_EQ(changeCounts(db()).value("wagens"), counted + 1);
}

// The keys of a refresh come from the status index of the view in its order, for every period
// of the menu: a bound that keeps nearly the whole history, or a chosen day of many rides,
// never leads SQLite to sort every ride of it.
TEST_P(RideListTest, RefreshKeysFollowTheIndexOfTheView)
{
    if (GetParam() != platform::Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL plans by its statistics";
    for (int p = int(Period::Hours24); p <= int(Period::SpecificDate); ++p) {
        RideListState s = state();
        s.orderBy = viewDefaultOrder(0);
        s.period = Period(p);
        s.specificDate = QDate::currentDate();
        const BuiltQuery q = buildRideList(s, db().dialect(), db().columns("planning"));
        for (const QString &sql : {q.keysSql, q.sql}) {
            QSqlQuery plan = db().exec("explain query plan " + sql, q.binds);
            QString text;
            while (plan.next())
                text += plan.value(3).toString() + '\n';
            EXPECT_TRUE(text.contains("planning USING INDEX planning_dispatch_view")) << "period " << p << '\n' << qPrintable(text);
            EXPECT_FALSE(text.contains("TEMP B-TREE")) << "period " << p << '\n' << qPrintable(text);
        }
    }
}

TEST_P(RideListTest, EachViewListsItsStatesOfNormalRidesOnly)
{
    const QDateTime t = now.addSecs(-600);
    const int waiting = addRide(t);
    const int head = addRide(t, {{"pla_van", 1}, {"pla_route", 5}});
    const int member = addRide(t, {{"pla_van", 2}, {"pla_route", 5}});
    const int assigned = addRide(t, {{"pla_status", "T"}});
    const int onBoard = addRide(t, {{"pla_status", "K"}});
    const int outside = addRide(t, {{"pla_status", "B"}});
    const int done = addRide(t, {{"pla_status", "V"}});
    const int noShow = addRide(t, {{"pla_status", "L"}});
    const int deleted = addRide(t, {{"pla_status", "D"}});
    addRide(t, {{"pla_soortrit", "N"}});      // not a normal ride: in no view
    addRide(t, {{"pla_status", "M"}});        // a relocation: in no view

    const QList<QSet<int>> expected{
        {waiting, head},
        {assigned},
        {onBoard},
        {waiting, head, member, assigned, onBoard, outside},
        {done, noShow, deleted}};
    for (int view = 0; view < 5; ++view) {
        RideListState s = state();
        s.view = view;
        if (view == 4)
            s.period = Period::Hours48;   // the history looks back from now
        EXPECT_EQ(idSet(s), expected[view]) << "view " << view;
    }
}

struct PeriodCase {
    const char *name;
    int view;
    Period period;
    int hoursFromNow;
    bool listed;
};
const PeriodCase kPeriods[] = {
    {"waiting_last_week_in_24h", 0, Period::Hours24, -24 * 7, true},
    {"waiting_in_23h_in_24h", 0, Period::Hours24, 23, true},
    {"waiting_in_25h_not_in_24h", 0, Period::Hours24, 25, false},
    {"waiting_in_25h_in_48h", 0, Period::Hours48, 25, true},
    {"waiting_in_6_days_in_7_days", 3, Period::Days7, 24 * 6, true},
    {"waiting_in_20_days_not_in_14_days", 3, Period::Days14, 24 * 20, false},
    {"waiting_in_20_days_in_a_month", 0, Period::Month, 24 * 20, true},
    {"waiting_next_year_in_all", 0, Period::All, 24 * 365, true},
    {"history_3_days_ago_not_in_48h", 4, Period::Hours48, -72, false},
    {"history_3_days_ago_in_7_days", 4, Period::Days7, -72, true},
    {"history_tomorrow_not_in_month", 4, Period::Month, 30, false},
};

TEST_P(RideListTest, PeriodsBoundThePickupMomentOrLookBack)
{
    for (const PeriodCase &c : kPeriods) {
        const QDateTime moment = now.addSecs(qint64(c.hoursFromNow) * 3600);
        // The history holds rides by their date (stored at midnight), the others by their moment.
        const int id = addRide(moment, {{"pla_status", c.view == 4 ? "V" : "W"}});
        RideListState s = state();
        s.view = c.view;
        s.period = c.period;
        EXPECT_EQ(ids(s).contains(id), c.listed) << c.name;
        db().exec("delete from planning where pla_id = :id", {{":id", id}});
    }
}

// A chosen day lists its own rides in the order of each view, by the full statement and by
// the keys of a refresh alike; the rides of the days around it and a ride without a time of
// day (at midnight) sort where they did.
TEST_P(RideListTest, SpecificDateListsThatDayOnlyInTheOrderOfTheView)
{
    const QDate day = QDate::currentDate().addDays(3);
    auto at = [&](int h, int m) { return QDateTime(day, QTime(h, m)); };
    addRide(QDateTime(day.addDays(-1), QTime(23, 59)));
    addRide(QDateTime(day.addDays(1), QTime(0, 0)));
    addRide(QDateTime(day.addDays(-1), QTime(23, 59)), {{"pla_status", "V"}});
    addRide(QDateTime(day.addDays(1), QTime(0, 0)), {{"pla_status", "V"}});
    const int late = addRide(at(23, 50));
    const int urgentLate = addRide(at(22, 0), {{"pla_spoed", 1}});
    const int early = addRide(at(6, 0));
    const int tieFirst = addRide(at(12, 0));
    const int tieSecond = addRide(at(12, 0));
    const int urgentEarly = addRide(at(7, 0), {{"pla_spoed", 1}});
    const int noTime = addRide(at(0, 0), {{"pla_tijdstip", QVariant()}});
    const int assigned = addRide(at(9, 0), {{"pla_status", "T"}});
    const int doneLate = addRide(at(20, 0), {{"pla_status", "V"}});
    const int doneEarly = addRide(at(1, 0), {{"pla_status", "L"}});
    const int doneTieFirst = addRide(at(10, 0), {{"pla_status", "V"}});
    const int doneTieSecond = addRide(at(10, 0), {{"pla_status", "D"}});

    const QList<QList<int>> expected{
        {urgentEarly, urgentLate, noTime, early, tieFirst, tieSecond, late},
        {assigned},
        {},
        {noTime, early, urgentEarly, assigned, tieFirst, tieSecond, urgentLate, late},
        {doneLate, doneTieFirst, doneTieSecond, doneEarly}};
    for (int view = 0; view < 5; ++view) {
        RideListState s = state();
        s.view = view;
        s.orderBy = viewDefaultOrder(view);
        s.period = Period::SpecificDate;
        s.specificDate = day;
        EXPECT_EQ(ids(s), expected[view]) << "view " << view;
        const BuiltQuery q = buildRideList(s, db().dialect(), db().columns("planning"));
        QSqlQuery keys = db().exec(q.keysSql, q.binds);
        QList<int> keyed;
        while (keys.next())
            keyed << keys.value(0).toInt();
        EXPECT_EQ(keyed, expected[view]) << "keys of view " << view;
    }
}

TEST_P(RideListTest, TypedLettersAreBoundAndOnlyTheirFirstLetterCounts)
{
    const QDateTime t = now.addSecs(-60);
    const int a = addRide(t, {{"pla_filter", "A"}, {"pla_soortvervoer", "Z"}});
    const int ab = addRide(t, {{"pla_filter", "A"}, {"pla_soortvervoer", "P"}});
    addRide(t, {{"pla_filter", "B"}});
    RideListState s = state();
    s.filter = "Abc";
    EXPECT_EQ(idSet(s), (QSet<int>{a, ab}));
    s.kind = "Zorg";
    EXPECT_EQ(ids(s), QList<int>{a});
    const BuiltQuery q = buildRideList(s, db().dialect(), db().columns("planning"));
    EXPECT_TRUE(q.filterPart.contains("pla_filter = :f_filter"));
    EXPECT_FALSE(q.sql.contains("'A'"));

    s = state();
    s.filter = "'; delete from planning; --";
    EXPECT_TRUE(ids(s).isEmpty());
    EXPECT_EQ(db().scalar("select count(*) from planning").toInt(), 3);
}

TEST_P(RideListTest, DefaultOrderPutsUrgentRidesFirstThenByMomentAndLimitsToN)
{
    QList<int> made;
    for (int i = 0; i < 150; ++i)
        made << addRide(now.addSecs(-3600 + i * 10));
    const int urgent = addRide(now.addSecs(-60), {{"pla_spoed", 1}});
    RideListState s = state();
    s.rows = 100;
    const QList<int> got = ids(s);
    ASSERT_EQ(got.size(), 100);
    EXPECT_EQ(got.first(), urgent);
    EXPECT_EQ(got.mid(1), made.mid(0, 99));
    // A sort text the list does not know falls back to the moment and never reaches the statement.
    s.orderBy = "pla_datumtijd; drop table planning";
    EXPECT_EQ(ids(s).first(), made.first());
}

TEST_P(RideListTest, OnlyTheActiveCompanysRides)
{
    const int other = program.addCompany("Andere taxi");
    const int mine = addRide(now);
    addRide(now, {}, other);
    EXPECT_EQ(ids(state()), QList<int>{mine});
}

TEST_P(RideListTest, StoredConditionsAreAddedAndTheWorkstationsOwnAlwaysApplies)
{
    const QDateTime t = now.addSecs(-60);
    const int sub1 = addRide(t, {{"pla_subcentrale", 1}, {"pla_filter", "A"}});
    const int sub1b = addRide(t, {{"pla_subcentrale", 1}, {"pla_filter", "B"}});
    addRide(t, {{"pla_subcentrale", 2}, {"pla_filter", "A"}});
    RideListState s = state();
    s.ownSubcentrale = {"pla_subcentrale = 1", {}};
    EXPECT_EQ(idSet(s), (QSet<int>{sub1, sub1b}));
    s.filterFromTable = {"pla_filter = 'A'", {}};
    EXPECT_EQ(ids(s), QList<int>{sub1});
    // A stored condition that would escape its parentheses lists nothing.
    s.filterFromTable = {"1=1) or (1=1", {}};
    EXPECT_TRUE(ids(s).isEmpty());
    // So does one that would run a function or read another table at every refresh.
    s.filterFromTable = {"pla_filter = 'A' or exists (select 1 from portaal)", {}};
    EXPECT_TRUE(ids(s).isEmpty());
    // Choosing another sub-central narrows further; it never lifts the workstation's own.
    s.filterFromTable = {};
    s.chosenSubcentraleNummer = 2;
    s.chosenSubcentrale = {"pla_filter = 'A'", {}};
    EXPECT_TRUE(ids(s).isEmpty());
}

struct ConditionCase {
    const char *name;
    const char *condition;
    bool usable;
};
const ConditionCase kConditions[] = {
    {"plain", "pla_filter = 'A' and pla_spoed = 1", true},
    {"joined_column", "sub_kleur <> '' or wag_kavri > 10", true},
    {"quoted_parenthesis", "pla_opmerking like '%(%'", true},
    {"unknown_column", "pla_bestaat_niet = 1", false},
    {"escapes_its_parentheses", "1=1) or (1=1", false},
    {"second_statement", "1=1; delete from planning", false},
    {"comment_swallows_rest", "1=1 --", false},
    {"empty", "  ", false},
    {"not_sql", "rides of today", false},
    {"sub_central_default", "(pla_subcentrale=0) AND (pla_status='W')", true},
    {"in_list_like_null_not", "NOT pla_status IN ('W', 'T') and pla_naam_reiziger not like 'A%' or pla_wagen is null", true},
    {"qualified_and_negative", "planning.pla_bedrag between -5 and 10.5", true},
    {"sleep", "pla_id > 0 and pg_sleep(5) is null", false},
    {"setting", "set_config('statement_timeout', '1', false) = '1'", false},
    {"advisory_lock", "pg_advisory_lock(1) is not null", false},
    {"random_blob", "length(randomblob(100000000)) > 0", false},
    {"subquery", "pla_id in (select por_id from portaal where por_paswoord like 'a%')", false},
    {"other_table_column", "por_paswoord like 'a%'", false},
    {"secret_column", "sub_paswoord like 'a%'", false},
    {"parameter", "pla_id = :id", false},
    {"cast", "pla_id::text = '1'", false},
};

TEST_P(RideListTest, StoredConditionsAreTestPreparedWithNothingWritten)
{
    addRide(now);
    for (const ConditionCase &c : kConditions) {
        const std::optional<QString> refusal = checkRideCondition(db(), c.condition);
        EXPECT_EQ(!refusal.has_value(), c.usable) << c.name << ": " << refusal.value_or("").toStdString();
    }
    EXPECT_EQ(db().scalar("select count(*) from planning").toInt(), 1);
    // The connection is still usable after a refused condition (PostgreSQL aborts a failed transaction).
    EXPECT_EQ(db().scalar("select count(*) from ritstatus where sta_id = 'W'").toInt(), 1);
}

TEST_P(RideListTest, VehicleListHoldsOpenServicesWithTheirFilters)
{
    const int chf = addDriver(7, "Pietersen"), chf2 = addDriver(8, "Klaassen"), chf3 = addDriver(9, "Bakker");
    const int w1 = addVehicle(1, {{"wag_groep", 3}});
    const int w2 = addVehicle(2, {{"wag_groep", 7}, {"wag_subcentrale", 4}});
    const int w3 = addVehicle(3, {{"wag_groep", 0}});
    const int w4 = addVehicle(4, {{"wag_groep", 3}});
    const int ride = addRide(now, {{"pla_status", "T"}});
    openService(w1, chf, "T", ride);
    openService(w2, chf2);
    openService(w3, chf3);
    tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", w4}, {"lsn_chf_id", chf},
                                   {"lsn_status", 1}, {"lsn_actie", "E"}});
    VehicleListState s;
    s.company = company();
    EXPECT_EQ(vehicles(s), (QList<int>{1, 2, 3}));
    s.groups = {3, 7};
    EXPECT_EQ(vehicles(s), (QList<int>{1, 2}));
    s.chosenSubcentraleNummer = 4;
    EXPECT_EQ(vehicles(s), QList<int>{2});
    s = {};
    s.company = company();
    s.workstationIsSubcentrale = true;
    s.workstationSubcentrale = 9;
    EXPECT_TRUE(vehicles(s).isEmpty());
    s.orderBy = "wag_kavri desc; --";
    s.workstationIsSubcentrale = false;
    EXPECT_EQ(vehicles(s), (QList<int>{1, 2, 3}));
}

// An office running several companies sees all their rides and vehicles in one list, unless
// the workstation is set to the active company only.
TEST_P(RideListTest, BothListsShowEveryCompanyUnlessLimitedToTheActiveOne)
{
    const int other = program.addCompany(QStringLiteral("Tweede taxi"));
    const int own = addRide(now), theirs = addRide(now, {}, other);
    openService(addVehicle(1), addDriver(7, "Pietersen"));
    const int theirSheet = openService(addVehicle(2), addDriver(8, "Klaassen"));
    db().exec("update ritstaten set lsn_bdr_id = :o where lsn_id = :l", {{":o", other}, {":l", theirSheet}});
    RideListState s = state();
    VehicleListState v;
    v.company = company();
    s.onlyActiveCompany = v.onlyActiveCompany = false;
    EXPECT_EQ(idSet(s), (QSet<int>{own, theirs}));
    EXPECT_EQ(vehicles(v), (QList<int>{1, 2}));
    // A refresh of the combined list reads another company's changed ride again too.
    const BuiltQuery q = buildRideList(s, db().dialect(), db().columns("planning"));
    const ListRows held = readRows(db(), q);
    db().exec("update planning set pla_naam_reiziger = 'Klaassen' where pla_id = :id", {{":id", theirs}});
    const RefreshResult r = refreshRows(db(), q, held);
    ASSERT_EQ(r.changed.size(), 1);
    EXPECT_EQ(r.rows.rows.at(r.changed.first()).text("pla_naam_reiziger"), "Klaassen");
    s.onlyActiveCompany = v.onlyActiveCompany = true;
    EXPECT_EQ(idSet(s), QSet<int>{own});
    EXPECT_EQ(vehicles(v), QList<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Engines, RideListTest, testsupport::engines(), testsupport::engineName);

class DispatchSchemaTest : public testing::TestWithParam<platform::Engine> {};

// A database from before the change stamps gets them, with rides already there stamped on
// their next change, and then equals a fresh one.
TEST_P(DispatchSchemaTest, AnEarlierDatabaseGetsTheChangeStamps)
{
    QTemporaryDir dir;
    platform::Db old = platform::openTestDatabase(GetParam(), dir.path());
    QList<platform::SchemaComponent> earlier = app::programSchema();
    for (platform::SchemaComponent &c : earlier)
        if (c.name == QLatin1String("dispatch")) {
            c.migrations.clear();
            c.files.removeIf([](const platform::SchemaFile &f) { return f.name.contains(QLatin1String("changestamps")); });
        }
    platform::applySchema(old, earlier);
    ASSERT_EQ(platform::schemaVersion(old, QStringLiteral("dispatch")), 1);
    const int ride = int(old.insert(QStringLiteral("insert into planning (pla_bdr_id, pla_status) values (1, 'W') returning pla_id")));

    platform::applySchema(old, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(old, QStringLiteral("dispatch")), 6);
    testsupport::expectUpgradedEqualsFresh(old, GetParam());
    const auto stamp = [&] {
        return old.scalar(QStringLiteral("select pla_wijziging from planning where pla_id = :id"), {{QStringLiteral(":id"), ride}})
            .toLongLong();
    };
    const qint64 before = stamp();
    old.exec(QStringLiteral("update planning set pla_status = 'T' where pla_id = :id"), {{QStringLiteral(":id"), ride}});
    EXPECT_GT(stamp(), before);
    EXPECT_EQ(changeCounts(old).size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, DispatchSchemaTest, testsupport::engines(), testsupport::engineName);

} // namespace
