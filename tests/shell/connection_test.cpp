#include <platform/db.h>

#include <programfixture.h>

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program's connection after its server process went away (a server restart, an
// administrator ending sessions): on PostgreSQL the server ends this connection's process.
class ConnectionLossTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        if (GetParam() != platform::Engine::PostgreSQL)
            GTEST_SKIP() << "an embedded database has no server connection to lose";
    }
    void loseConnection()
    {
        const QVariant pid = db().scalar("select pg_backend_pid()");
        platform::Db admin = db().clone();
        admin.scalar("select pg_terminate_backend(:pid)", {{":pid", pid}});
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return admin.scalar("select count(*) from pg_stat_activity where pid = :pid", {{":pid", pid}}).toInt() == 0;
        }));
    }
};

} // namespace

TEST_P(ConnectionLossTest, AReadIsAskedAgainOnTheReopenedConnection)
{
    const QVariantMap company{{":b", program.company()}};
    EXPECT_EQ(db().scalar("select bdr_bedrijfsnaam from bedrijven where bdr_id = :b", company).toString(), "Taxi Centrale");
    loseConnection();
    EXPECT_EQ(db().scalar("select bdr_bedrijfsnaam from bedrijven where bdr_id = :b", company).toString(), "Taxi Centrale");
    // Statements prepared before the loss are prepared again on the new connection.
    EXPECT_EQ(db().scalar("select bdr_bedrijfsnaam from bedrijven where bdr_id = :b", company).toString(), "Taxi Centrale");
}

TEST_P(ConnectionLossTest, AChangeIsNotRepeatedButTheConnectionIsBackForTheNext)
{
    const QString update = "update bedrijven set bdr_telefoon = :t where bdr_id = :b";
    db().exec(update, {{":t", "1"}, {":b", program.company()}});
    loseConnection();
    // The statement had been prepared: it was sent, and may have reached the server.
    try {
        db().exec(update, {{":t", "2"}, {":b", program.company()}});
        FAIL() << "a change was sent again after the connection was lost";
    } catch (const platform::DbError &e) {
        EXPECT_EQ(e.kind(), platform::DbFailure::ConnectionBroken);
        EXPECT_EQ(e.message(), "De verbinding met de databaseserver was verbroken; de opdracht is mogelijk niet uitgevoerd");
    }
    db().exec(update, {{":t", "3"}, {":b", program.company()}});
    EXPECT_EQ(db().scalar("select bdr_telefoon from bedrijven where bdr_id = :b", {{":b", program.company()}}).toString(), "3");

    // A statement not prepared before the loss had not been sent: it runs on the reopened connection.
    loseConnection();
    db().exec("update bedrijven set bdr_stad = :t where bdr_id = :b", {{":t", "4"}, {":b", program.company()}});
    EXPECT_EQ(db().scalar("select bdr_stad from bedrijven where bdr_id = :b", {{":b", program.company()}}).toString(), "4");
}

TEST_P(ConnectionLossTest, InsideATransactionTheLossIsReportedNotMended)
{
    platform::Transaction tx(db());
    db().exec("update bedrijven set bdr_telefoon = '4' where bdr_id = :b", {{":b", program.company()}});
    loseConnection();
    try {
        db().scalar("select count(*) from bedrijven");
        FAIL() << "read on inside a lost transaction";
    } catch (const platform::DbError &e) {
        EXPECT_EQ(e.kind(), platform::DbFailure::ConnectionBroken) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionLossTest, testsupport::engines(), testsupport::engineName);
