#include <app/programschema.h>
#include <messaging/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <testsupport.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <QSqlQuery>

using platform::Engine;

namespace {

class EmailSchemaTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(GetParam(), dir.path());

    void SetUp() override { platform::applySchema(db, app::programSchema()); }

    qint64 addTemplate(int company, const QString &description)
    {
        return db.insert(QStringLiteral("insert into email (ema_bdr_id, ema_omschrijving) values (:c, :d) returning ema_id"),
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
    QSqlQuery q = db.exec(QStringLiteral("select ema_bdr_id, ema_omschrijving, ema_soort, ema_tekst, ema_xmltag"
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
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("messaging")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from email")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, EmailSchemaTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

} // namespace
