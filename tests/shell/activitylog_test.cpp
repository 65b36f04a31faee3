#include <app/programschema.h>
#include <shell/diagnostics/activitylog.h>
#include <shell/diagnostics/errorhandler.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <testsupport.h>

#include <QTemporaryDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class ActivityLogTest : public testing::TestWithParam<platform::Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(GetParam(), dir.path());
    QStringList handled;
    shell::ApplicationExceptionHandler previous;

    void SetUp() override
    {
        platform::applySchema(db, app::programSchema());
        previous = shell::setApplicationExceptionHandler(
            [this](const QObject *, std::exception_ptr e) { handled << shell::describeException(e).message; });
    }
    void TearDown() override { shell::setApplicationExceptionHandler(previous); }

    QString remarkOf(qint64 code)
    {
        return db.scalar(QStringLiteral("select tra_opmerking from transacties where tra_code = :c"), {{":c", code}})
            .toString();
    }
};

} // namespace

TEST_P(ActivityLogTest, LogTransactieWritesOneRowWithTheRemarkAsTyped)
{
    const QString sixty = QString(QStringLiteral("abcdefghij")).repeated(6);
    const QString quoted = QStringLiteral("Klant zei: 'niet' -- \"thuis\"); drop table transacties;");
    EXPECT_TRUE(shell::LogTransactie(db, 7, 11, 12, 13, 14, 4, sixty));
    EXPECT_TRUE(shell::LogTransactie(db, 7, 0, 12, 0, 0, 6, quoted.left(50)));
    EXPECT_TRUE(shell::LogTransactie(db, 7, 0, 12, 0, 0, 1, QString()));

    EXPECT_EQ(remarkOf(4), sixty.left(50));
    EXPECT_EQ(remarkOf(6), quoted.left(50));
    const QVariant empty = db.scalar(QStringLiteral("select tra_opmerking from transacties where tra_code = 1"));
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.toString(), QString());

    QSqlQuery q = db.exec(QStringLiteral("select tra_gebruiker, tra_ritstaat, tra_rit, tra_wagen, tra_chauffeur,"
                                         " tra_datum, tra_link from transacties where tra_code = 4"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toInt(), 11);
    EXPECT_EQ(q.value(2).toInt(), 12);
    EXPECT_EQ(q.value(3).toInt(), 13);
    EXPECT_EQ(q.value(4).toInt(), 14);
    EXPECT_LE(qAbs(q.value(5).toDateTime().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(q.value(6).toInt(), 0);

    // Readers show the code's text through a left join.
    EXPECT_EQ(db.scalar(QStringLiteral("select tro_omschrijving from transacties left join transactieomschrijvingen"
                                       " on tro_id = tra_code where tra_code = 4"))
                  .toString(),
              QStringLiteral("Rit toegewezen aan wagen"));
    EXPECT_TRUE(handled.isEmpty());
}

TEST_P(ActivityLogTest, AFailedWriteGoesToTheExceptionHandlerAndReturnsFalse)
{
    db.execScript(QStringLiteral("drop table transacties;"));
    EXPECT_FALSE(shell::LogTransactie(db, 1, 0, 5, 0, 0, 2, QStringLiteral("x")));
    ASSERT_EQ(handled.size(), 1);
    EXPECT_TRUE(handled[0].contains(QStringLiteral("transacties"), Qt::CaseInsensitive));
}

TEST_P(ActivityLogTest, BerichtmakenWritesAStatusMessageOnlyWithACompany)
{
    EXPECT_FALSE(shell::Berichtmaken(db, 0, shell::status::LoggedIn, 1, shell::status::loggedIn("Jansen")));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from statusmeldingen")).toInt(), 0);

    EXPECT_TRUE(shell::Berichtmaken(db, 3, shell::status::LoggedIn, 1, shell::status::loggedIn("Jansen")));
    EXPECT_TRUE(shell::Berichtmaken(db, 3, shell::status::LoggedOut, 1, shell::status::loggedOut("O'Neill")));
    QSqlQuery q = db.exec(QStringLiteral("select mel_id, mel_datum, mel_type, mel_status, mel_actief, mel_opmerking"
                                         " from statusmeldingen order by mel_status"));
    ASSERT_TRUE(q.next());
    const QString firstId = q.value(0).toString();
    EXPECT_EQ(firstId.size(), 36);
    EXPECT_FALSE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 4000);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("Jansen heeft zich aangemeld"));
    ASSERT_TRUE(q.next());
    EXPECT_NE(q.value(0).toString(), firstId);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("O'Neill heeft zich afgemeld"));
    EXPECT_TRUE(handled.isEmpty());
}

TEST_P(ActivityLogTest, TheSystemLogIsClearedPerCompanyAndRecordsTheClearing)
{
    EXPECT_GT(shell::InvoegenBericht(db, 1, QStringLiteral("Order"), QStringLiteral("Definitieve order aangemaakt met nummer 12"),
                                     shell::kBerichtDefinitief),
              0);
    EXPECT_GT(shell::InvoegenBericht(db, 1, QStringLiteral("Facturatie"), QStringLiteral("iets")), 0);
    EXPECT_GT(shell::InvoegenBericht(db, 2, QStringLiteral("Order"), QStringLiteral("van een ander bedrijf")), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select ber_type from berichten where ber_omschrijving = 'Order' and ber_bedrijf = 1"))
                  .toInt(),
              7);
    EXPECT_EQ(db.scalar(QStringLiteral("select ber_type from berichten where ber_omschrijving = 'Facturatie'")).toInt(), 0);

    EXPECT_TRUE(shell::VerwijderenBerichten(db, 1));
    QSqlQuery q = db.exec(QStringLiteral("select ber_omschrijving, ber_tekst, ber_datum from berichten where ber_bedrijf = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Verwijderen logboekregistraties"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Verwijderen logboek registraties voor bedrijf 1"));
    EXPECT_FALSE(q.value(2).isNull());
    EXPECT_FALSE(q.next());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from berichten where ber_bedrijf = 2")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ActivityLogTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
