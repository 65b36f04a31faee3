#include <platform/db.h>
#include <platform/failuretext.h>
#include <platform/money.h>
#include <platform/procedures.h>
#include <platform/rowwriter.h>
#include <platform/schema.h>
#include <platform/textlimits.h>

#include <testsupport.h>

#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QSet>
#include <gtest/gtest.h>

using platform::Db;
using platform::DbError;
using platform::DbFailure;
using platform::Engine;

namespace {
// Lists compare as one text, so a failed check prints them readably.
std::string joined(const QStringList &list) { return list.join(QStringLiteral(" | ")).toStdString(); }
} // namespace

class DbTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());

    void makeTables()
    {
        db.execScript(QStringLiteral(
            "create table parent (p_id ${ID}, p_name varchar(50) not null, p_amount ${MONEY}, p_when ${DATETIME});\n"
            "create table child (c_id ${ID}, c_parent integer not null references parent (p_id), c_text ${TEXT});\n"
            "create table counters (k varchar(20) primary key, n integer not null);\n"
            "insert into counters (k, n) values ('invoice', 0);\n"));
    }

    void addParent(int id, const char *name)
    {
        db.exec(QStringLiteral("insert into parent (p_id, p_name) values (:id, :n)"),
                {{QStringLiteral(":id"), id}, {QStringLiteral(":n"), QString::fromUtf8(name)}});
    }

    // The names of the parent rows in key order, as one text that a failed check prints.
    std::string parentNames()
    {
        QStringList names;
        QSqlQuery q = db.exec(QStringLiteral("select p_name from parent order by p_id"));
        while (q.next())
            names << q.value(0).toString();
        return names.join(QStringLiteral(", ")).toStdString();
    }
};

TEST_P(DbTest, InsertReturnsTheNewKeyAndValuesStayBound)
{
    makeTables();
    const QString nasty = QStringLiteral("O'Brien; drop table parent; --");
    const qint64 first = db.insert(QStringLiteral("insert into parent (p_name, p_amount) values (:n, :a) returning p_id"),
                                   {{":n", nasty}, {":a", 12.3456}});
    const qint64 second = db.insert(QStringLiteral("insert into parent (p_name) values (:n) returning p_id"),
                                    {{":n", QStringLiteral("b")}});
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select p_name from parent where p_id = :id"), {{":id", first}}).toString(), nasty);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select p_amount from parent where p_id = :id"), {{":id", first}}).toDouble(),
                     12.3456);
    EXPECT_FALSE(db.scalar(QStringLiteral("select p_name from parent where p_id = -1")).isValid());
}

TEST_P(DbTest, DateTimesCompareWithTheDatabaseClockAndArithmetic)
{
    makeTables();
    const QDateTime moment(QDate(2026, 3, 31), QTime(23, 30));
    db.exec(QStringLiteral("insert into parent (p_name, p_when) values ('x', :w)"), {{":w", moment}});
    EXPECT_EQ(db.scalar(QStringLiteral("select p_when from parent")).toDateTime(), moment);
    const auto &d = db.dialect();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from parent where p_when < ") + d.now()).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select ") + d.dateOf(d.addDays(QStringLiteral("p_when"), QStringLiteral(":n"))) +
                            QStringLiteral(" from parent"), {{":n", 1}})
                  .toDate(),
              QDate(2026, 4, 1));
    EXPECT_EQ(db.scalar(QStringLiteral("select ") + d.addMinutes(QStringLiteral("p_when"), QStringLiteral(":n")) +
                            QStringLiteral(" from parent"), {{":n", -30}})
                  .toDateTime(),
              QDateTime(QDate(2026, 3, 31), QTime(23, 0)));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from parent where ") + d.dateOf(QStringLiteral("p_when")) +
                            QStringLiteral(" = :d"), {{":d", QDate(2026, 3, 31)}})
                  .toInt(),
              1);
    EXPECT_EQ(db.scalar(QStringLiteral("select ") + d.today()).toDate(), QDate::currentDate());
}

// A bound date-time is stored as the engine's driver stores it when it binds the value itself,
// in every form a date-time comes in.
TEST_P(DbTest, BoundDateTimesAreStoredAsTheDriverStoresThem)
{
    makeTables();
    const QDateTime moments[] = {QDateTime(QDate(2026, 3, 31), QTime(23, 30, 5, 7)), QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                 QDateTime(QDate(2026, 6, 1), QTime(8, 0), Qt::UTC),
                                 QDateTime(QDate(2026, 6, 1), QTime(8, 0), Qt::OffsetFromUTC, 3600),
                                 QDateTime(QDate(999, 5, 4), QTime(3, 2, 1)), QDateTime()};
    QSqlQuery raw(db.handle());
    ASSERT_TRUE(raw.prepare(QStringLiteral("insert into parent (p_id, p_name, p_when) values (:id, 'driver', :w)")));
    int id = 0;
    for (const QDateTime &moment : moments) {
        SCOPED_TRACE(moment.toString(Qt::ISODateWithMs).toStdString());
        db.exec(QStringLiteral("insert into parent (p_id, p_name, p_when) values (:id, 'db', :w)"), {{":id", ++id}, {":w", moment}});
        db.write(QStringLiteral("insert into parent (p_id, p_name, p_when) values (:id, 'write', :w)"), {++id, moment});
        platform::RowWriter(db, QStringLiteral("parent"), QStringLiteral("p_id"))
            .insertMany({"p_id", "p_name", "p_when"}, {{++id, "rows", moment}}, QStringLiteral("p_id"));
        raw.bindValue(QStringLiteral(":id"), ++id);
        raw.bindValue(QStringLiteral(":w"), moment);
        ASSERT_TRUE(raw.exec());
        QSqlQuery stored = db.exec(QStringLiteral("select p_when, p_when is null from parent where p_id between :a and :b"
                                                  " order by p_id desc"),
                                   {{":a", id - 3}, {":b", id}});
        ASSERT_TRUE(stored.next());
        const QVariant driver = stored.value(0);
        const int driverNull = stored.value(1).toInt();
        for (const char *way : {"row writer", "write", "exec"}) {
            SCOPED_TRACE(way);
            ASSERT_TRUE(stored.next());
            EXPECT_EQ(stored.value(0).toString(), driver.toString());
            EXPECT_EQ(stored.value(1).toInt(), driverNull);
        }
    }
}

// Rows written together keep every value as given on both engines: texts with quotes,
// backslashes, control characters and characters beyond the basic plane, an empty text beside a
// null one, an amount beside none, a moment beside none. A name that is no column is left out;
// rows of unequal length are refused before anything is written.
TEST_P(DbTest, RowsWrittenTogetherKeepEveryValueAsGiven)
{
    makeTables();
    const QStringList texts{QStringLiteral("O'Brien \"quoted\" back\\slash"), QStringLiteral("tab\there\r\nline\x01 end"),
                            QString::fromUtf8("\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"), QStringLiteral("")};
    const QDateTime moment(QDate(2026, 12, 18), QTime(10, 15, 30, 250));
    QList<QVariantList> rows;
    for (int i = 0; i < texts.size(); ++i)
        rows << QVariantList{i + 1, texts[i], i % 2 ? QVariant(QStringLiteral("12.3456")) : QVariant(),
                             i % 2 ? QVariant(moment) : QVariant(QDateTime()), QStringLiteral("left out")};
    platform::RowWriter parent(db, QStringLiteral("parent"), QStringLiteral("p_id"));
    const auto keys = parent.insertMany({"p_id", "P_NAME", "p_amount", "p_when", "not_a_column"}, rows, QStringLiteral("p_name"));
    ASSERT_EQ(keys.size(), texts.size());
    for (const auto &[key, name] : keys)
        EXPECT_EQ(name.toString(), texts.at(key.toInt() - 1));
    QSqlQuery q = db.exec(QStringLiteral("select p_id, p_name, p_amount, p_when, p_amount is null, p_when is null"
                                         " from parent order by p_id"));
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toString(), texts[i]);
        EXPECT_EQ(q.value(4).toInt(), i % 2 ? 0 : 1);
        EXPECT_EQ(q.value(5).toInt(), i % 2 ? 0 : 1);
        if (i % 2) {
            EXPECT_EQ(platform::Decimal::fromVariant(q.value(2)), platform::Decimal::fromVariant(QStringLiteral("12.3456")));
            EXPECT_EQ(q.value(3).toDateTime(), moment);
        }
    }

    platform::RowWriter child(db, QStringLiteral("child"), QStringLiteral("c_id"));
    child.insertMany({"c_parent", "c_text"}, {{1, QString()}, {2, QStringLiteral("")}}, QStringLiteral("c_parent"));
    EXPECT_EQ(db.scalar(QStringLiteral("select c_text is null from child where c_parent = 1")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select c_text is null from child where c_parent = 2")).toInt(), 0);

    EXPECT_THROW(child.insertMany({"c_parent", "c_text"}, {{3, QStringLiteral("a")}, {4}}, QStringLiteral("c_parent")),
                 platform::DbError);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from child")).toInt(), 2);
}

// Date-time columns hold the program's wall clock whatever zone the server runs in: a server on
// UTC under a program in another zone reads back what was bound, what the bulk writers send as
// text, the zero-date marker, and its own clock in the program's time. A program whose zone the
// server knows by no name (a file path) gets the offset of this moment.
TEST_P(DbTest, MomentsReadBackAsWrittenWhateverTheServersZone)
{
    struct ZoneCase {
        const char *program;
        bool named;   // summer, winter and the zero date hold too
    };
    const ZoneCase zones[] = {{"Europe/Amsterdam", true}, {"America/New_York", true},
                              {":/usr/share/zoneinfo/Europe/Amsterdam", false}};
    for (const ZoneCase &zone : zones) {
        SCOPED_TRACE(zone.program);
        const platform::ScopedTimeZones scope(zone.program, "UTC");
        QTemporaryDir here;
        Db db = platform::openTestDatabase(GetParam(), here.path());
        db.execScript(QStringLiteral("create table moments (m_id integer primary key, m_when ${DATETIME});"));
        QList<QDateTime> moments{QDateTime::currentDateTime()};
        if (zone.named)
            moments << QDateTime(QDate(2027, 1, 5), QTime(1, 41)) << QDateTime(QDate(2027, 7, 5), QTime(1, 41))
                    << QDateTime(QDate(2027, 10, 31), QTime(2, 30)) << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        for (int i = 0; i < moments.size(); ++i) {
            db.exec(QStringLiteral("insert into moments (m_id, m_when) values (:id, :w)"), {{":id", i}, {":w", moments.at(i)}});
            platform::RowWriter(db, QStringLiteral("moments"), QStringLiteral("m_id")).insert({{"m_id", 50 + i}, {"m_when", moments.at(i)}});
            for (const int key : {i, 50 + i}) {
                const QDateTime read =
                    db.scalar(QStringLiteral("select m_when from moments where m_id = :id"), {{":id", key}}).toDateTime();
                EXPECT_EQ(read, moments.at(i)) << read.toString(Qt::ISODateWithMs).toStdString();
            }
        }
        db.exec(QStringLiteral("insert into moments (m_id, m_when) values (100, '2027-01-05T01:41:00.000')"));
        EXPECT_EQ(db.scalar(QStringLiteral("select m_when from moments where m_id = 100")).toDateTime(),
                  QDateTime(QDate(2027, 1, 5), QTime(1, 41)));
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime server = db.scalar(QStringLiteral("select ") + db.dialect().now()).toDateTime();
        const QDate today = db.scalar(QStringLiteral("select ") + db.dialect().today()).toDate();
        const QDateTime after = QDateTime::currentDateTime();
        EXPECT_LE(before.addSecs(-2), server);
        EXPECT_LE(server, after.addSecs(2));
        EXPECT_TRUE(today == before.date() || today == after.date()) << today.toString(Qt::ISODate).toStdString();
    }
}

// A moment typed or computed inside the hour the clocks skip (02:00-02:59 on 28 March 2027 in
// Amsterdam) is stored as the first minute after the change, by every way a value is bound;
// the hour that comes twice in autumn is stored as it is.
TEST_P(DbTest, AMomentTheClocksSkipIsStoredAsTheFirstMinuteAfter)
{
    const platform::ScopedTimeZones scope("Europe/Amsterdam", "UTC");
    QTemporaryDir here;
    Db db = platform::openTestDatabase(GetParam(), here.path());
    db.execScript(QStringLiteral("create table moments (m_id integer primary key, m_when ${DATETIME});"));
    const QDateTime skipped(QDate(2027, 3, 28), QTime(2, 30));
    ASSERT_FALSE(skipped.isValid()) << "Qt holds a skipped time as no moment";
    db.exec(QStringLiteral("insert into moments (m_id, m_when) values (1, :w)"), {{":w", skipped}});
    db.write(QStringLiteral("insert into moments (m_id, m_when) values (:id, :w)"), {2, skipped});
    const QDateTime twice(QDate(2027, 10, 31), QTime(2, 30));
    db.exec(QStringLiteral("insert into moments (m_id, m_when) values (3, :w)"), {{":w", twice}});
    const auto read = [&db](int id) {
        return db.scalar(QStringLiteral("select m_when from moments where m_id = :id"), {{":id", id}}).toDateTime();
    };
    EXPECT_EQ(read(1), QDateTime(QDate(2027, 3, 28), QTime(3, 0)));
    EXPECT_EQ(read(2), QDateTime(QDate(2027, 3, 28), QTime(3, 0)));
    // Which of its two occurrences a read gives is the C library's choice: the clock reads 02:30.
    EXPECT_EQ(read(3).toString(QStringLiteral("yyyy-MM-dd HH:mm")), QStringLiteral("2027-10-31 02:30"));
}

// The time that passed between two stored moments, and the clock's difference, over the nights
// the clocks change and an ordinary night.
TEST_P(DbTest, ElapsedMinutesCountTheHourTheClocksChange)
{
    const platform::ScopedTimeZones scope("Europe/Amsterdam", "UTC");
    QTemporaryDir here;
    Db db = platform::openTestDatabase(GetParam(), here.path());
    db.execScript(QStringLiteral("create table spans (s_id integer primary key, s_from ${DATETIME}, s_to ${DATETIME});"));
    struct Night {
        QDate evening;
        int elapsed;
    };
    const Night nights[] = {{{2027, 3, 27}, 7 * 60}, {{2027, 10, 30}, 9 * 60}, {{2027, 6, 5}, 8 * 60}};
    for (const Night &n : nights) {
        SCOPED_TRACE(n.evening.toString(Qt::ISODate).toStdString());
        db.exec(QStringLiteral("delete from spans"));
        db.exec(QStringLiteral("insert into spans (s_id, s_from, s_to) values (1, :f, :t)"),
                {{":f", QDateTime(n.evening, QTime(22, 0))}, {":t", QDateTime(n.evening.addDays(1), QTime(6, 0))}});
        const auto &d = db.dialect();
        EXPECT_EQ(db.scalar(QStringLiteral("select ") + d.elapsedMinutes("s_from", "s_to") + QStringLiteral(" from spans")).toInt(),
                  n.elapsed);
        EXPECT_EQ(db.scalar(QStringLiteral("select ") + d.elapsedSeconds("s_to", "s_from") + QStringLiteral(" from spans")).toInt(),
                  -n.elapsed * 60);
        EXPECT_EQ(db.scalar(QStringLiteral("select ") + d.minutesBetween("s_from", "s_to") + QStringLiteral(" from spans")).toInt(),
                  8 * 60);
    }
}

TEST_P(DbTest, CaseInsensitiveLookUps)
{
    makeTables();
    db.exec(QStringLiteral("insert into parent (p_name) values ('Jansen')"));
    const auto &d = db.dialect();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from parent where ") + d.ciEquals("p_name", ":n"),
                        {{":n", QStringLiteral("JANSEN")}}).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from parent where ") + d.ciLike("p_name", ":n"),
                        {{":n", QStringLiteral("jan%")}}).toInt(), 1);
}

// Typed "%", "_" and "\\" are searched for as they stand, on both engines.
TEST_P(DbTest, LikePatternsOfTypedTextMatchTheTextItself)
{
    makeTables();
    for (const char *name : {"Korting 50%", "Korting 500", "A_B", "AXB", "C\\D", "CD"})
        db.exec(QStringLiteral("insert into parent (p_name) values (:n)"), {{":n", QString::fromLatin1(name)}});
    const auto found = [this](const QString &pattern) {
        QStringList names;
        QSqlQuery q = db.exec(QStringLiteral("select p_name from parent where ") + db.dialect().ciLike("p_name", ":n") +
                                  QStringLiteral(" order by p_name"),
                              {{":n", pattern}});
        while (q.next())
            names << q.value(0).toString();
        return names;
    };
    EXPECT_EQ(found(platform::likeContains("50%")), QStringList{"Korting 50%"});
    EXPECT_EQ(found(platform::likeContains("a_b")), QStringList{"A_B"});
    EXPECT_EQ(found(platform::likeContains("\\")), QStringList{"C\\D"});
    EXPECT_EQ(found(platform::likeStartsWith("c\\")), QStringList{"C\\D"});
    EXPECT_EQ(found(platform::likeStartsWith("korting 5")), (QStringList{"Korting 50%", "Korting 500"}));
    // A search box that offers the wildcards keeps them; its escape character is still plain.
    EXPECT_EQ(found(platform::likeEscaped("a_b", true)), (QStringList{"AXB", "A_B"}));
    EXPECT_EQ(found(platform::likeEscaped("c\\", true)), QStringList{});
}

TEST_P(DbTest, UpsertInsertsThenUpdates)
{
    makeTables();
    const QString sql = db.dialect().upsert(QStringLiteral("counters"), {QStringLiteral("k")}, {QStringLiteral("n")});
    db.exec(sql, {{":k", QStringLiteral("order")}, {":n", 5}});
    db.exec(sql, {{":k", QStringLiteral("order")}, {":n", 6}});
    EXPECT_EQ(db.scalar(QStringLiteral("select n from counters where k = 'order'")).toInt(), 6);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from counters")).toInt(), 2);
}

TEST_P(DbTest, TransactionRollsBackUnlessCommitted)
{
    makeTables();
    {
        platform::Transaction tx(db);
        db.exec(QStringLiteral("insert into parent (p_name) values ('lost')"));
    }
    {
        platform::Transaction tx(db);
        db.exec(QStringLiteral("insert into parent (p_name) values ('kept')"));
        {
            platform::Transaction inner(db);   // a savepoint of the outer scope
            db.exec(QStringLiteral("insert into parent (p_name) values ('kept too')"));
            inner.commit();
        }
        tx.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from parent")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from parent where p_name = 'lost'")).toInt(), 0);
}

TEST_P(DbTest, ACaughtFailureOfAnInnerScopeUndoesOnlyItsOwnWork)
{
    makeTables();
    {
        platform::Transaction outer(db);
        addParent(1, "outer");
        try {
            platform::Transaction inner(db);
            addParent(2, "inner");
            // A unique violation: on PostgreSQL it spoils the whole transaction until the
            // inner scope rolls back to its savepoint.
            addParent(1, "duplicate");
            inner.commit();
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbFailure::DuplicateKey) << e.what();
        }
        addParent(3, "after");
        outer.commit();
    }
    EXPECT_EQ(parentNames(), "outer, after");
}

TEST_P(DbTest, LeavingTheOuterScopeUndoesCommittedInnerScopes)
{
    makeTables();
    {
        platform::Transaction outer(db);
        addParent(1, "outer");
        platform::Transaction inner(db);
        addParent(2, "inner");
        inner.commit();
    }
    EXPECT_EQ(parentNames(), "");

    EXPECT_THROW(
        {
            platform::Transaction outer(db);
            addParent(1, "outer");
            platform::Transaction inner(db);
            addParent(2, "inner");
            throw std::runtime_error("thrown through both scopes");
        },
        std::runtime_error);
    EXPECT_EQ(parentNames(), "");
    addParent(1, "usable again");
    EXPECT_EQ(parentNames(), "usable again");
}

TEST_P(DbTest, ThreeLevelsOfScopes)
{
    makeTables();
    {
        platform::Transaction outer(db);
        addParent(1, "outer");
        {
            platform::Transaction middle(db);
            addParent(2, "middle");
            {
                platform::Transaction inner(db);
                addParent(3, "inner, undone");
            }
            {
                platform::Transaction inner(db);   // the same level again, after the first left
                addParent(4, "second inner");
                inner.commit();
            }
            middle.commit();
        }
        {
            platform::Transaction middle(db);
            addParent(5, "middle, undone");
            platform::Transaction inner(db);
            addParent(6, "inner of an undone middle");
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(parentNames(), "outer, middle, second inner");
}

TEST_P(DbTest, OneStatementInANestedLoop)
{
    makeTables();
    for (int p = 1; p <= 3; ++p) {
        addParent(p, "p");
        for (const char *suffix : {"a", "b"})
            db.exec(QStringLiteral("insert into child (c_parent, c_text) values (:p, :t)"),
                    {{QStringLiteral(":p"), p}, {QStringLiteral(":t"), QString::number(p) + QLatin1String(suffix)}});
    }
    const QString children = QStringLiteral("select c_text from child where c_parent = :p order by c_id");
    QStringList seen;
    QSqlQuery outer = db.exec(children, {{QStringLiteral(":p"), 1}});
    while (outer.next()) {
        QSqlQuery inner = db.exec(children, {{QStringLiteral(":p"), 2}});
        QStringList texts{outer.value(0).toString()};
        while (inner.next())
            texts << inner.value(0).toString();
        texts << db.scalar(children, {{QStringLiteral(":p"), 3}}).toString();
        seen << texts.join(QLatin1Char(' '));
    }
    EXPECT_EQ(joined(seen), "1a 2a 2b 3a | 1b 2a 2b 3a");
}

// A list read to its end: every row in order, again and again, beside the same text run
// through exec and with a result of it still held.
TEST_P(DbTest, AListReadToItsEndGivesEveryRow)
{
    makeTables();
    {
        platform::Transaction tx(db);
        for (int p = 1; p <= 250; ++p)
            addParent(p, "p");
        tx.commit();
    }
    const QString all = QStringLiteral("select p_id from parent where p_id >= :from order by p_id");
    const auto readAll = [&](QSqlQuery q) {
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    };
    QList<int> expected;
    for (int p = 1; p <= 250; ++p)
        expected << p;
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(readAll(db.read(all, {{QStringLiteral(":from"), 1}})), expected);
    QSqlQuery held = db.exec(all, {{QStringLiteral(":from"), 200}});
    ASSERT_TRUE(held.next());
    EXPECT_EQ(readAll(db.read(all, {{QStringLiteral(":from"), 1}})), expected);
    EXPECT_EQ(held.value(0).toInt(), 200);
    EXPECT_EQ(readAll(db.exec(all, {{QStringLiteral(":from"), 249}})), (QList<int>{249, 250}));
    // A list dropped before its end leaves the connection fit for the next statement.
    {
        QSqlQuery part = db.read(all, {{QStringLiteral(":from"), 1}});
        ASSERT_TRUE(part.next());
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from parent")).toInt(), 250);
}

TEST_P(DbTest, EachCallBindsItsOwnValues)
{
    makeTables();
    // One statement, called with different binds: a value left out is NULL, never the value
    // of the call before; a failed call leaves the statement fit for the next one.
    struct Call {
        QVariantMap binds;
        bool fails;
    };
    const Call calls[] = {
        {{{":id", 1}, {":n", "a"}, {":a", 1.5}}, false},
        {{{":id", 2}, {":n", "b"}}, false},
        {{{":id", 3}, {":a", 3.5}}, true},                    // p_name must not be "b"
        {{{":id", 1}, {":n", "duplicate"}, {":a", 9.0}}, true},
        {{{":id", 4}, {":n", "d"}, {":a", 4.5}}, false},
        {{{"id", 5}, {"n", "e"}}, false},                      // names without the colon
    };
    const QString add = QStringLiteral("insert into parent (p_id, p_name, p_amount) values (:id, :n, :a)");
    for (const Call &c : calls) {
        SCOPED_TRACE(c.binds.value(":id", c.binds.value("id")).toInt());
        if (c.fails)
            EXPECT_THROW(db.exec(add, c.binds), DbError);
        else
            EXPECT_NO_THROW(db.exec(add, c.binds));
    }
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral("select p_id, p_name, p_amount from parent order by p_id"));
    while (q.next())
        rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(),
                                              q.isNull(2) ? QStringLiteral("null") : q.value(2).toString());
    EXPECT_EQ(joined(rows), "1 a 1.5 | 2 b null | 4 d 4.5 | 5 e null");
}

// A write binds its values to the places in the order the text first names them: a name used
// twice takes one value, a name inside a quoted text is none, a place beyond the values is NULL. More values than places, or a text
// the database cannot keep, are refused before anything runs; the statement stays fit for the
// next call, by order or by name (where a name left out is NULL again).
TEST_P(DbTest, AWriteBindsItsValuesInTheOrderOfThePlaces)
{
    makeTables();
    const QString add = QStringLiteral("insert into parent (p_id, p_name, p_amount) values (:id, :n, :a)");
    EXPECT_EQ(db.write(add, {1, QStringLiteral("a"), 1.5}), 1);
    EXPECT_EQ(db.write(add, {2, QStringLiteral("b")}), 1);
    EXPECT_THROW(db.write(add, {3, QStringLiteral("c"), 3.5, 4}), DbError);
    EXPECT_THROW(db.write(add, {3, QStringLiteral("c\u0000"), 3.5}), platform::InputRefused);
    db.exec(add, {{":id", 4}, {":n", "d"}});
    EXPECT_EQ(db.write(add, {5, QStringLiteral("e"), 5.5}), 1);
    EXPECT_EQ(db.write(QStringLiteral("update parent set p_name = :n || '-' || :n where p_id = :id"), {QStringLiteral("x"), 5}), 1);
    // A quoted ":name" (a time, a text) is no place: the values still go to the places.
    EXPECT_EQ(db.write(QStringLiteral("update parent set p_name = :n || ' 12:30 :x ''b:y''' where p_id = :id"),
                       {QStringLiteral("t"), 2}),
              1);
    EXPECT_EQ(db.write(QStringLiteral("delete from parent where p_id = :id"), {9}), 0);
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral("select p_id, p_name, p_amount from parent order by p_id"));
    while (q.next())
        rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(),
                                              q.isNull(2) ? QStringLiteral("null") : q.value(2).toString());
    EXPECT_EQ(joined(rows), "1 a 1.5 | 2 t 12:30 :x 'b:y' null | 4 d null | 5 x-x 5.5");
}

// A comment or another quoting holds no places of a write: one that the driver, which reads
// places by quotes alone, would read otherwise is refused, so no value lands in another column.
TEST_P(DbTest, AWriteFindsItsPlacesAsTheEngineReadsThem)
{
    makeTables();
    const QString refusal = QStringLiteral("De opdracht wordt niet uitgevoerd: in een commentaar of een bijzondere aanhaling"
                                           " leest het stuurprogramma van de database andere plaatsen voor waarden dan de"
                                           " database zelf, zodat waarden in andere kolommen zouden komen");
    EXPECT_EQ(db.write(QStringLiteral("insert into parent (p_id, p_name, p_amount) /* de naam */ values (:id, :n, :a) -- klaar"),
                       {1, QStringLiteral("a"), 1.5}),
              1);
    QStringList refused{QStringLiteral("insert into parent (p_id, p_name, p_amount) values (:id /* :x */, :n, :a)"),
                        QStringLiteral("insert into parent (p_id, p_name, p_amount) -- it's\n values (:id, :n, :a)")};
    if (GetParam() == Engine::PostgreSQL) {
        refused << QStringLiteral("insert into parent (p_id, p_name, p_amount) values (:id, $$:x$$ || :n, :a)")
                << QStringLiteral("insert into parent (p_id, p_name, p_amount) values (:id, E'it\\'s' || :n, :a)");
        EXPECT_EQ(db.write(QStringLiteral("insert into parent (p_id, p_name, p_amount) values (:id, E'b\\\\' || :n, :a)"),
                           {2, QStringLiteral("c"), 2.5}),
                  1);
    }
    for (const QString &sql : std::as_const(refused)) {
        try {
            db.write(sql, {3, QStringLiteral("x"), 3.5});
            ADD_FAILURE() << "ran: " << sql.toStdString();
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), refusal) << sql.toStdString();
        }
    }
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral("select p_id, p_name, p_amount from parent order by p_id"));
    while (q.next())
        rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    EXPECT_EQ(joined(rows), GetParam() == Engine::PostgreSQL ? "1 a 1.5 | 2 b\\c 2.5" : "1 a 1.5");
}

TEST_P(DbTest, EachTextIsPreparedOncePerConnection)
{
    makeTables();
    const QString prepared = GetParam() == Engine::SQLite
                                 ? QStringLiteral("select count(*) from sqlite_stmt")
                                 : QStringLiteral("select count(*) from pg_prepared_statements");
    const QString byName = QStringLiteral("select p_id from parent where p_name = :n");
    const int before = db.scalar(prepared).toInt();
    for (int i = 0; i < 5; ++i) {
        QSqlQuery q = db.exec(byName, {{QStringLiteral(":n"), QStringLiteral("a")}});
        db.scalar(byName, {{QStringLiteral(":n"), QStringLiteral("b")}});
    }
    EXPECT_EQ(db.scalar(prepared).toInt(), before + 1);
    {
        // While a caller holds its result, the same text runs on a statement of its own,
        // which goes again after the call.
        QSqlQuery held = db.exec(byName, {{QStringLiteral(":n"), QStringLiteral("a")}});
        db.scalar(byName, {{QStringLiteral(":n"), QStringLiteral("b")}});
        EXPECT_EQ(db.scalar(prepared).toInt(), before + 1);
    }
    db.clearStatementCache();
    EXPECT_EQ(db.scalar(prepared).toInt(), 1) << "only the count itself";
}

// A job writes in chunks, each returning the keys of some hundreds of rows: the statement stays
// prepared from one chunk to the next, and each call gives its own keys.
TEST_P(DbTest, AWriteReturningManyKeysKeepsItsStatement)
{
    makeTables();
    {
        platform::Transaction tx(db);
        for (int p = 1001; p <= 1250; ++p)
            addParent(p, "p");
        tx.commit();
    }
    const QString prepared = GetParam() == Engine::SQLite
                                 ? QStringLiteral("select count(*) from sqlite_stmt")
                                 : QStringLiteral("select count(*) from pg_prepared_statements");
    const QString copy = QStringLiteral("insert into parent (p_name) select :n from parent where p_name = 'p' returning p_id");
    const int before = db.scalar(prepared).toInt();
    QSet<int> keys;
    for (const char *name : {"first", "second"}) {
        platform::Transaction tx(db);
        QSqlQuery q = db.exec(copy, {{QStringLiteral(":n"), QLatin1String(name)}});
        int rows = 0;
        for (; q.next(); ++rows)
            keys.insert(q.value(0).toInt());
        EXPECT_EQ(rows, 250);
        tx.commit();
    }
    EXPECT_EQ(keys.size(), 500);
    EXPECT_EQ(db.scalar(prepared).toInt(), before + 1);
}

TEST_P(DbTest, ReadsLeaveNothingOpenThatHidesAnotherConnectionsRows)
{
    makeTables();
    addParent(1, "a");
    addParent(2, "b");
    Db other = db.clone();
    const QString count = QStringLiteral("select count(*) from parent");
    // A result read only in part, by scalar() and by a caller who drops it.
    EXPECT_EQ(db.scalar(QStringLiteral("select p_name from parent order by p_id")).toString(), QStringLiteral("a"));
    other.exec(QStringLiteral("insert into parent (p_id, p_name) values (3, 'c')"));
    EXPECT_EQ(db.scalar(count).toInt(), 3);
    {
        QSqlQuery q = db.exec(QStringLiteral("select p_name from parent order by p_id"));
        ASSERT_TRUE(q.next());
    }
    other.exec(QStringLiteral("insert into parent (p_id, p_name) values (4, 'd')"));
    EXPECT_EQ(db.scalar(count).toInt(), 4);
}

TEST_P(DbTest, StatementsFollowSchemaChanges)
{
    makeTables();
    addParent(1, "a");
    const QString all = QStringLiteral("select * from parent where p_id = :id");
    const auto columnCount = [&] {
        QSqlQuery q = db.exec(all, {{QStringLiteral(":id"), 1}});
        return q.next() ? q.record().count() : -1;
    };
    EXPECT_EQ(columnCount(), 4);
    db.execScript(QStringLiteral("alter table parent add column p_extra integer default 7;"));
    EXPECT_EQ(columnCount(), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("select p_extra from parent where p_id = :id"), {{QStringLiteral(":id"), 1}}).toInt(), 7);
    // Another workstation changes the table under statements prepared here. Only PostgreSQL
    // can change a column's type, which changes the result of a statement naming the column.
    const QString byId = QStringLiteral("select p_name from parent where p_id = :id");
    EXPECT_EQ(db.scalar(byId, {{QStringLiteral(":id"), 1}}).toString(), QStringLiteral("a"));
    db.clone().execScript(GetParam() == Engine::SQLite
                              ? QStringLiteral("alter table parent add column p_more integer;")
                              : QStringLiteral("alter table parent add column p_more integer;\n"
                                               "alter table parent alter column p_name type varchar(80);"));
    EXPECT_EQ(columnCount(), 6);
    EXPECT_EQ(db.scalar(byId, {{QStringLiteral(":id"), 1}}).toString(), QStringLiteral("a"));
}

TEST_P(DbTest, ColumnsInTableOrderFollowSchemaChanges)
{
    makeTables();
    EXPECT_EQ(joined(db.columns(QStringLiteral("Parent"))), "p_id | p_name | p_amount | p_when");
    EXPECT_TRUE(db.columnExists(QStringLiteral("parent"), QStringLiteral("P_NAME")));
    EXPECT_FALSE(db.columnExists(QStringLiteral("parent"), QStringLiteral("p_extra")));
    EXPECT_TRUE(db.columns(QStringLiteral("no_such_table")).isEmpty());
    {
        platform::Transaction tx(db);
        db.execScript(QStringLiteral("alter table parent add column p_extra integer;"));
        EXPECT_TRUE(db.columnExists(QStringLiteral("parent"), QStringLiteral("p_extra")));
    }
    EXPECT_FALSE(db.columnExists(QStringLiteral("parent"), QStringLiteral("p_extra"))) << "undone with the transaction";
    db.execScript(QStringLiteral("create table no_such_table (x integer);\nalter table parent add column p_extra integer;"));
    EXPECT_EQ(joined(db.columns(QStringLiteral("no_such_table"))), "x");
    EXPECT_EQ(db.columns(QStringLiteral("parent")).last().toStdString(), "p_extra");
}

struct FailureCase {
    const char *name;
    const char *statement;
    DbFailure expected;
};

TEST_P(DbTest, FailuresAreClassifiedAndKeepTheMessage)
{
    makeTables();
    db.exec(QStringLiteral("insert into parent (p_id, p_name) values (1, 'a')"));
    db.exec(QStringLiteral("insert into child (c_parent) values (1)"));
    const FailureCase cases[] = {
        {"duplicate", "insert into parent (p_id, p_name) values (1, 'b')", DbFailure::DuplicateKey},
        {"fk insert", "insert into child (c_parent) values (99)", DbFailure::ForeignKeyOnInsert},
        {"fk update", "update child set c_parent = 99", DbFailure::ForeignKeyOnUpdate},
        {"fk delete", "delete from parent where p_id = 1", DbFailure::ForeignKeyOnDelete},
        {"not null", "insert into parent (p_name) values (null)", DbFailure::NotNull},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            db.exec(QString::fromLatin1(c.statement));
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), c.expected) << e.what();
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    EXPECT_THROW(db.exec(QStringLiteral("select * from no_such_table")), DbError);
}

TEST_P(DbTest, CountersNeverGiveOneNumberTwice)
{
    makeTables();
    Db other = db.clone();
    const QString take = QStringLiteral("update counters set n = n + 1 where k = 'invoice' returning n");
    QList<int> numbers;
    for (int i = 0; i < 20; ++i) {
        numbers.append(db.updateReturning(take).toInt());
        numbers.append(other.updateReturning(take).toInt());
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(numbers.last(), 40);
    EXPECT_THROW(db.updateReturning(QStringLiteral("update counters set n = n + 1 where k = 'none' returning n")), DbError);
}

TEST_P(DbTest, SchemaIsCreatedThenUpgradedWithoutLosingRows)
{
    platform::SchemaComponent v1{QStringLiteral("demo"),
                                 {{QStringLiteral("demo.sql"),
                                   QStringLiteral("create table demo (d_id ${ID}, d_name varchar(20));\n")}},
                                 {}};
    platform::applySchema(db, {v1});
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("demo")), 1);
    db.exec(QStringLiteral("insert into demo (d_name) values ('oud')"));

    platform::SchemaComponent v3 = v1;
    v3.files = {{QStringLiteral("demo.sql"),
                 QStringLiteral("create table demo (d_id ${ID}, d_name varchar(20), d_extra integer default 7, d_upper varchar(20));\n")}};
    v3.migrations = {
        {2, QStringLiteral("alter table demo add column d_extra integer default 7;\n"), {}},
        {3, QStringLiteral("alter table demo add column d_upper varchar(20);\n"),
         [](Db &d) { d.exec(QStringLiteral("update demo set d_upper = upper(d_name)")); }},
    };
    platform::applySchema(db, {v3});
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("demo")), 3);
    QSqlQuery q = db.exec(QStringLiteral("select d_name, d_extra, d_upper from demo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("oud"));
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("OUD"));

    // Applying again changes nothing; an older program refuses a newer database.
    platform::applySchema(db, {v3});
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from demo")).toInt(), 1);
    EXPECT_THROW(platform::applySchema(db, {v1}), DbError);
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("demo")), 3);

    // A fresh database gets the whole current schema at the latest version.
    QTemporaryDir other;
    Db fresh = platform::openTestDatabase(GetParam(), other.path());
    platform::applySchema(fresh, {v3});
    EXPECT_EQ(platform::schemaVersion(fresh, QStringLiteral("demo")), 3);
    EXPECT_TRUE(fresh.columnExists(QStringLiteral("demo"), QStringLiteral("d_upper")));
}

TEST_P(DbTest, ProceduresRunByNameInATransaction)
{
    makeTables();
    platform::registerProcedure(QStringLiteral("Test_TwoRows"), [](Db &d, const QVariantMap &args) {
        d.exec(QStringLiteral("insert into parent (p_name) values (:n)"), {{":n", args.value("name")}});
        if (args.value("fail").toBool())
            d.exec(QStringLiteral("insert into parent (p_name) values (null)"));
        return QVariant(1);
    });
    EXPECT_EQ(platform::callProcedure(db, QStringLiteral("test_tworows"), {{"name", "a"}}).toInt(), 1);
    EXPECT_THROW(platform::callProcedure(db, QStringLiteral("TEST_TWOROWS"), {{"name", "b"}, {"fail", true}}), DbError);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from parent")).toInt(), 1);
    EXPECT_THROW(platform::callProcedure(db, QStringLiteral("unknown")), DbError);
}

INSTANTIATE_TEST_SUITE_P(Engines, DbTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

TEST(DbOpen, UnreachableDatabasesGiveAClearError)
{
    platform::DbSettings s;
    s.file = QStringLiteral("/nonexistent-folder/x.sqlite");
    try {
        Db::open(s);
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbFailure::ConnectionBroken);
    }
    platform::DbSettings pg;
    pg.engine = Engine::PostgreSQL;
    pg.host = QStringLiteral("127.0.0.1");
    pg.port = 1;
    pg.database = QStringLiteral("x");
    EXPECT_THROW(Db::open(pg), DbError);
}

TEST(RoundMoney, HalvesGoToTheEvenNeighbour)
{
    struct Case { double in, out; };
    const Case cases[] = {{1.00005, 1.0}, {1.00015, 1.0002}, {2.5, 2.5}, {-1.00005, -1.0},
                          {0.12344, 0.1234}, {0.12346, 0.1235}, {10.0, 10.0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(platform::roundMoney(c.in), c.out) << c.in;
}

// A connection that cannot be made is told in Dutch with the settings' own names; the server's
// English stays out of the text.
TEST(ConnectionFailure, TheServersWordsBecomeADutchReason)
{
    platform::DbSettings server;
    server.engine = Engine::PostgreSQL;
    server.host = "db.kantoor";
    server.port = 5433;
    server.database = "taxi";
    server.user = "planner";
    struct Case { const char *native, *expected; };
    const Case cases[] = {
        {"connection to server at \"db.kantoor\" (10.0.0.5), port 5433 failed: Connection refused\n\tIs the server running"
         " on that host and accepting TCP/IP connections?",
         "De databaseserver db.kantoor:5433 neemt geen verbinding aan: draait de server, en klopt het adres?"},
        {"could not translate host name \"db.kantoor\" to address: Name or service not known",
         "De databaseserver db.kantoor is niet gevonden: controleer het adres van de server."},
        {"connection to server at \"db.kantoor\", port 5433 failed: FATAL:  password authentication failed for user"
         " \"planner\"",
         "De databaseserver weigerde de gebruiker planner: controleer de inlognaam en het wachtwoord."},
        {"connection to server failed: FATAL:  database \"taxi\" does not exist",
         "De database taxi bestaat niet op de server db.kantoor:5433."},
        {"FATAL:  database \"taxi\" is not currently accepting connections",
         "De database taxi neemt op dit ogenblik geen verbindingen aan."},
        {"timeout expired", "De databaseserver db.kantoor:5433 antwoordde niet op tijd."},
        {"SSL SYSCALL error: EOF detected", "De databaseserver db.kantoor:5433 kon niet worden bereikt."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::connectionFailureText(server, QString::fromUtf8(c.native)), QString::fromUtf8(c.expected))
            << c.native;
    platform::DbSettings file;
    file.file = "/nergens/zorvan.db";
    EXPECT_EQ(platform::connectionFailureText(file, "unable to open database file"),
              "Het databasebestand /nergens/zorvan.db kan niet worden geopend: bestaat de map, en mag u erin schrijven?");
}

// What the daily log keeps of a failure: Dutch by its kind with the engine's code, never the
// engine's words, which may quote the statement's values; the program's own texts as they are.
TEST_P(DbTest, AFailureIsLoggedInDutchWithTheEnginesCode)
{
    makeTables();
    addParent(1, "Jansen");
    const auto logged = [this](const QString &sql) {
        try {
            db.exec(sql);
        } catch (const DbError &e) {
            return platform::failureText(e);
        }
        return QStringLiteral("(geen fout)");
    };
    const bool pg = GetParam() == Engine::PostgreSQL;
    const QString duplicate = logged("insert into parent (p_id, p_name) values (1, 'Geheim-waarde')");
    // SQLite's number is its (extended) result code.
    const QString code = pg ? QStringLiteral("\\(SQLSTATE [0-9A-Z]{5}\\)$") : QStringLiteral("\\(SQLite [0-9]+\\)$");
    EXPECT_TRUE(duplicate.startsWith("De database weigerde een sleutelwaarde die al bestaat (")) << duplicate.toStdString();
    EXPECT_TRUE(QRegularExpression(code).match(duplicate).hasMatch()) << duplicate.toStdString();
    if (pg) {
        EXPECT_TRUE(duplicate.endsWith("(SQLSTATE 23505)"));
    }
    EXPECT_FALSE(duplicate.contains("Geheim"));
    EXPECT_TRUE(logged("insert into child (c_parent) values (99)").startsWith("De database weigerde een verwijzing"))
        << pg;
    const QString unknown = logged("select nergens from parent");
    EXPECT_TRUE(unknown.startsWith(pg ? "Een kolom ontbreekt in de database (SQLSTATE 42703)"
                                      : "De database kon de opdracht niet uitvoeren (SQLite "))
        << unknown.toStdString();
    EXPECT_EQ(platform::failureText(DbError(DbFailure::ConnectionBroken, "Geen databaseverbinding")),
              "Geen databaseverbinding");
    EXPECT_EQ(platform::failureText(std::runtime_error("Kapot")), "Kapot");
}

// A workstation that meets SQLite's write lock held by another connection longer than it waits
// hears so in Dutch, in the error itself and in the log; callers still see a time-out. Whether
// the lock is met at the start of a transaction or at a write of its own.
TEST(BusyDatabase, AnotherWritersLockIsToldInDutch)
{
    QTemporaryDir dir;
    Db holder = platform::openTestDatabase(Engine::SQLite, dir.path());
    holder.execScript(QStringLiteral("create table t (n integer);"));
    Db waiting = holder.clone();
    waiting.execScript(QStringLiteral("pragma busy_timeout = 20;"));
    platform::Transaction held(holder);
    holder.exec(QStringLiteral("insert into t (n) values (1)"));
    const std::function<void()> attempts[] = {
        [&] { waiting.exec(QStringLiteral("insert into t (n) values (2)")); },
        [&] { platform::Transaction tx(waiting); },
    };
    for (const auto &attempt : attempts) {
        try {
            attempt();
            ADD_FAILURE() << "no failure";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbFailure::Timeout);
            EXPECT_TRUE(platform::isBusyDatabase(e));
            EXPECT_EQ(e.message(), platform::busyDatabaseText());
            EXPECT_TRUE(e.message().startsWith("De database is bezet")) << e.message().toStdString();
            const QString logged = platform::failureText(e);
            EXPECT_TRUE(logged.startsWith(platform::busyDatabaseText() + " (SQLite ")) << logged.toStdString();
            EXPECT_FALSE(logged.contains("locked")) << logged.toStdString();
        }
    }
    // A time-out of another kind is not a busy database.
    EXPECT_FALSE(platform::isBusyDatabase(DbError(DbFailure::Timeout, "canceling statement due to statement timeout", "57014")));
}

// A login that is a superuser of the server is warned about, naming it; an ordinary login, and
// an embedded database, are not. (The test server's own login is a superuser.)
TEST_P(DbTest, ASuperuserLoginIsWarnedAbout)
{
    if (GetParam() == Engine::SQLite) {
        EXPECT_TRUE(platform::superuserWarning(db).isEmpty());
        return;
    }
    const QString warning = platform::superuserWarning(db);
    EXPECT_TRUE(warning.startsWith(QStringLiteral("De database wordt gebruikt met de inlognaam %1, een superuser van de"
                                                  " databaseserver.")
                                       .arg(db.settings().user)))
        << warning.toStdString();
    platform::DbSettings ordinary = db.settings();
    ordinary.user = QStringLiteral("gewoon_%1").arg(QDateTime::currentMSecsSinceEpoch());
    db.execScript(QStringLiteral("create role %1 login password '%2';").arg(ordinary.user, ordinary.password));
    {
        Db plain = Db::open(ordinary);
        EXPECT_TRUE(platform::superuserWarning(plain).isEmpty());
    }
    db.execScript(QStringLiteral("drop role %1;").arg(ordinary.user));
}

TEST(ClassifyMessage, NetworkAndEngineTexts)
{
    struct Case { const char *message; DbFailure kind; };
    const Case cases[] = {
        {"server closed the connection unexpectedly", DbFailure::ConnectionBroken},
        {"Connection refused", DbFailure::ConnectionBroken},
        {"database is locked", DbFailure::Timeout},
        {"deadlock detected", DbFailure::Deadlock},
        {"invalid input syntax for type integer: \"abc\"", DbFailure::InvalidNumber},
        {"invalid input syntax for type date: \"x\"", DbFailure::InvalidDate},
        {"something else", DbFailure::Other},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::classifyMessage(QString::fromLatin1(c.message)), c.kind) << c.message;
}

TEST(SecretColumns, KnownByNameAskedOnceOrOften)
{
    const std::pair<const char *, bool> cases[] = {
        {"gbr_wachtwoord", true}, {"GBR_WACHTWOORD", true}, {"api_token", true}, {"pla_hash", true},
        {"con_api_key", true},    {"con_api_key2", true},   {"con_key_naam", false}, {"con_vindola_sleutel", true},
        {"CON_VINDOLA_SLEUTEL", true}, {"tcl_sleutel", true}, {"pla_sleutelnummer", false}, {"pla_besstraat", false},
        {"con_map_api", true},    {"con_flightaware_api", true}, {"ege_pushcode", true}, {"con_apikey", true},
        {"con_api_url", false},   {"lsn_zoeksleutel", false},
        {"", false},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto &[name, secret] : cases)
            EXPECT_EQ(platform::isSecretColumn(QString::fromLatin1(name)), secret) << name << " round " << round;
}
