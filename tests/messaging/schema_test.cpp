#include <app/programschema.h>
#include <messaging/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QTemporaryDir>

#include <QSqlQuery>
#include <gtest/gtest.h>

using platform::Engine;

namespace {

class EmailSchemaTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(GetParam(), dir.path());

    void SetUp() override { platform::applySchema(db, app::programSchema()); }

    qint64 addTemplate(int company, const QString &description)
    {
        return db.insert(
            QStringLiteral(
                "insert into email (ema_bdr_id, ema_omschrijving) values (:c, :d) returning ema_id"),
            {{QStringLiteral(":c"), company}, {QStringLiteral(":d"), description}});
    }
};

TEST_P(EmailSchemaTest, NewTemplateIsOfTheFirstKindAndKeepsItsText)
{
    const qint64 id = addTemplate(4, QStringLiteral("Elektronische bevestiging ritaanvraag [1]"));
    // A body longer than any fixed-size column, with placeholders and stored line breaks.
    const QString body = QStringLiteral("Geachte heer, mevrouw,<br><br>[ZORVANBLOK]<br>").repeated(200);
    db.exec(QStringLiteral("update email set ema_tekst = :t where ema_id = :id"),
            {{QStringLiteral(":t"), body}, {QStringLiteral(":id"), id}});
    QSqlQuery q =
        db.exec(QStringLiteral("select ema_bdr_id, ema_omschrijving, ema_soort, ema_tekst, ema_xmltag"
                               " from email where ema_id = :id"),
                {{QStringLiteral(":id"), id}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Elektronische bevestiging ritaanvraag [1]"));
    EXPECT_FALSE(q.value(2).isNull());
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_EQ(q.value(3).toString(), body);
    EXPECT_TRUE(q.value(4).isNull());
    EXPECT_NE(addTemplate(4, QStringLiteral("Tweede")), id);
}

TEST_P(EmailSchemaTest, TemplateWithoutDescriptionIsRefused)
{
    try {
        db.exec(QStringLiteral("insert into email (ema_bdr_id, ema_soort) values (1, 3)"));
        FAIL() << "a template without description was stored";
    } catch (const platform::DbError &e) {
        EXPECT_EQ(e.kind(), platform::DbFailure::NotNull);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from email")).toInt(), 0);
}

TEST_P(EmailSchemaTest, ApplyingTheSchemaAgainChangesNothing)
{
    addTemplate(1, QStringLiteral("Uw persoonlijke rooster"));
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("messaging")), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from email")).toInt(), 1);
}

TEST_P(EmailSchemaTest, FirstReleaseDatabaseGetsTheMailbox)
{
    QTemporaryDir otherDir;
    platform::Db old = platform::openTestDatabase(GetParam(), otherDir.path());
    platform::SchemaComponent first = messaging::schema();
    first.migrations.clear();
    first.files.removeIf([](const platform::SchemaFile &f) { return f.name != QStringLiteral("email.sql"); });
    platform::applySchema(old, {first});
    ASSERT_EQ(platform::schemaVersion(old, QStringLiteral("messaging")), 1);
    old.exec(QStringLiteral("insert into email (ema_bdr_id, ema_omschrijving) values (1, 'Blijft')"));

    platform::applySchema(old, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(old, QStringLiteral("messaging")), 5);
    EXPECT_EQ(old.scalar(QStringLiteral("select ema_omschrijving from email")).toString(),
              QStringLiteral("Blijft"));
    testsupport::expectUpgradedEqualsFresh(old, GetParam());
}

TEST_P(EmailSchemaTest, MailboxDatabaseGetsTheQueueAndTheSmsTexts)
{
    QTemporaryDir otherDir;
    platform::Db old = platform::openTestDatabase(GetParam(), otherDir.path());
    platform::SchemaComponent second = messaging::schema();
    second.migrations.removeIf([](const platform::Migration &m) { return m.version > 2; });
    second.files.removeIf([](const platform::SchemaFile &f) {
        return f.name != QStringLiteral("email.sql") && f.name != QStringLiteral("berichtengebruikers.sql");
    });
    platform::applySchema(old, {second});
    ASSERT_EQ(platform::schemaVersion(old, QStringLiteral("messaging")), 2);
    old.exec(QStringLiteral("insert into berichtengebruikers (bge_verzender, bge_ontvanger, bge_omschrijving)"
                            " values (1, 2, 'Blijft')"));

    platform::applySchema(old, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(old, QStringLiteral("messaging")), 5);
    EXPECT_EQ(old.scalar(QStringLiteral("select bge_omschrijving from berichtengebruikers")).toString(),
              QStringLiteral("Blijft"));
    for (const char *table : {"zrxemail", "standaardsms", "skype", "nieuwsberichten"})
        EXPECT_TRUE(old.tableExists(QString::fromLatin1(table))) << table;
    testsupport::expectUpgradedEqualsFresh(old, GetParam());
}

// Queue rows of older versions carried the SMTP password; the upgrade takes it out of them.
TEST_P(EmailSchemaTest, QueuedRowsLoseTheirPasswordOnUpgrade)
{
    QTemporaryDir otherDir;
    platform::Db old = platform::openTestDatabase(GetParam(), otherDir.path());
    platform::SchemaComponent fourth = messaging::schema();
    fourth.migrations.removeIf([](const platform::Migration &m) { return m.version > 4; });
    platform::applySchema(old, {fourth});
    ASSERT_EQ(platform::schemaVersion(old, QStringLiteral("messaging")), 4);
    old.exec(QStringLiteral("insert into zrxemail (zrx_to, zrx_smtp_username, zrx_smtp_password) values ('a@b.nl', 'taxi', 'geheim')"));

    platform::applySchema(old, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(old, QStringLiteral("messaging")), 5);
    EXPECT_TRUE(old.scalar(QStringLiteral("select zrx_smtp_password from zrxemail")).isNull());
    EXPECT_EQ(old.scalar(QStringLiteral("select zrx_smtp_username from zrxemail")).toString(), QStringLiteral("taxi"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EmailSchemaTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

// What messaging offers the shell: the company's templates and the mailbox clean-up.
class MessagingServicesTest : public testsupport::ProgramTest {};

TEST_P(MessagingServicesTest, TemplatesOfTheCompanyAndOfAKind)
{
    const int other = program.addCompany(QStringLiteral("Ander"));
    for (const auto &[company, description, kind] :
         {std::tuple{program.company(), "Rapport", 21}, std::tuple{program.company(), "Account", 2},
          std::tuple{other, "Niet van ons", 21}})
        db().exec(
            QStringLiteral("insert into email (ema_bdr_id, ema_omschrijving, ema_soort) values (:b, :o, :s)"),
            {{QStringLiteral(":b"), company},
             {QStringLiteral(":o"), QString::fromUtf8(description)},
             {QStringLiteral(":s"), kind}});
    const auto texts = [](const QList<platform::LookupItem> &items) {
        QStringList out;
        for (const platform::LookupItem &i : items)
            out << i.text;
        return out;
    };
    shell::OwnerServices &o = shell::owners();
    EXPECT_EQ(texts(o.emailTemplates(db(), program.company())), (QStringList{"Account", "Rapport"}));
    EXPECT_EQ(texts(o.reportEmailTemplates(db(), program.company())), QStringList{"Rapport"});
}

TEST_P(MessagingServicesTest, PurgeRemovesTheCompanysDeletedMessagesOnly)
{
    const int other = program.addCompany(QStringLiteral("Ander"));
    const qint64 stranger =
        db().insert(QStringLiteral("insert into portaal (por_inlogcode, por_paswoord, por_bedrijf)"
                                   " values ('vreemd', 'x', :b) returning por_id"),
                    {{QStringLiteral(":b"), other}});
    for (qint64 sender : {qint64(program.user()), stranger})
        for (int deleted : {0, 1})
            db().exec(QStringLiteral(
                          "insert into berichtengebruikers (bge_verzender, bge_ontvanger, bge_omschrijving,"
                          " bge_markeerverwijderd) values (:v, :v, 'Hallo', :d)"),
                      {{QStringLiteral(":v"), sender}, {QStringLiteral(":d"), deleted}});
    shell::owners().purgeDeletedMessages(db(), program.company());
    QSqlQuery q =
        db().exec(QStringLiteral("select bge_verzender, bge_markeerverwijderd from berichtengebruikers"
                                 " order by bge_verzender, bge_markeerverwijderd"));
    QList<QPair<qint64, int>> left;
    while (q.next())
        left.append({q.value(0).toLongLong(), q.value(1).toInt()});
    EXPECT_EQ(left, (QList<QPair<qint64, int>>{{program.user(), 0}, {stranger, 0}, {stranger, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, MessagingServicesTest, testsupport::engines(), testsupport::engineName);

} // namespace
