#include <app/programschema.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::Engine;

namespace {

class SubcentralesSchemaTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(GetParam(), dir.path());

    void SetUp() override { platform::applySchema(db, app::programSchema()); }

    qint64 addSubcentral(int company)
    {
        return db.insert(QStringLiteral("insert into subcentrales (sub_bdr_id) values (:c) returning sub_id"),
                         {{QStringLiteral(":c"), company}});
    }
};

TEST_P(SubcentralesSchemaTest, NewSubCentralGetsTheDefaultsOfANewRow)
{
    const qint64 id = addSubcentral(3);
    platform::expectColumns(
        db, QStringLiteral("subcentrales"), QStringLiteral("sub_id = :id"), {{QStringLiteral(":id"), id}},
        {{"sub_bdr_id", 3},
         {"sub_omschrijving", QStringLiteral("Standaard subcentrale")},
         {"sub_actief", 1},
         {"sub_filter_ritten", QStringLiteral("(pla_subcentrale=0) AND (pla_status='W')")},
         {"sub_kleur", QString()},
         {"sub_email", QString()},
         {"sub_order_layout", QString()},
         {"sub_faktuur_layout", QString()},
         {"sub_faktuur_weekstaat", QString()},
         {"sub_verreken_layout", QString()},
         {"sub_bedrag_1", 0.0},
         {"sub_bedrag_2", 0.0},
         {"sub_faktuurnummer", {}}});
}

TEST_P(SubcentralesSchemaTest, KeepsTheFullIdentifierAndLongFilters)
{
    const qint64 id = addSubcentral(1);
    const QString guid = QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    const QString filter = QStringLiteral("(pla_subcentrale=%1) AND (pla_status='W')")
                               .arg(id)
                               .leftJustified(4000, QLatin1Char(' '));
    db.exec(QStringLiteral(
                "update subcentrales set sub_identificatie = :g, sub_filter_gps = :f, sub_bedrag_1 = 12.5"
                " where sub_id = :id"),
            {{QStringLiteral(":g"), guid}, {QStringLiteral(":f"), filter}, {QStringLiteral(":id"), id}});
    EXPECT_EQ(guid.size(), 38);
    EXPECT_EQ(db.scalar(QStringLiteral("select sub_identificatie from subcentrales where sub_id = :id"),
                        {{QStringLiteral(":id"), id}})
                  .toString(),
              guid);
    EXPECT_EQ(db.scalar(QStringLiteral("select sub_filter_gps from subcentrales where sub_id = :id"),
                        {{QStringLiteral(":id"), id}})
                  .toString(),
              filter);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select sub_bedrag_1 from subcentrales where sub_id = :id"),
                               {{QStringLiteral(":id"), id}})
                         .toDouble(),
                     12.5);
    EXPECT_NE(addSubcentral(1), id);
}

TEST_P(SubcentralesSchemaTest, ApplyingTheSchemaAgainChangesNothing)
{
    const qint64 id = addSubcentral(2);
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("vehiclecomm")), 4);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from subcentrales")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select sub_bdr_id from subcentrales where sub_id = :id"),
                        {{QStringLiteral(":id"), id}})
                  .toInt(),
              2);
}

TEST_P(SubcentralesSchemaTest, FirstReleaseDatabaseGetsTheCommandQueueAndTheAccounts)
{
    QTemporaryDir otherDir;
    platform::Db old = platform::openTestDatabase(GetParam(), otherDir.path());
    platform::SchemaComponent first = vehiclecomm::schema();
    first.migrations.clear();
    first.files.removeIf([](const platform::SchemaFile &f) { return f.name != QStringLiteral("subcentrales.sql"); });
    platform::applySchema(old, {first});
    ASSERT_EQ(platform::schemaVersion(old, QStringLiteral("vehiclecomm")), 1);
    ASSERT_FALSE(old.tableExists(QStringLiteral("berichtenbox")));

    platform::applySchema(old, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(old, QStringLiteral("vehiclecomm")), 4);
    EXPECT_TRUE(old.tableExists(QStringLiteral("terminals")));
    EXPECT_TRUE(old.tableExists(QStringLiteral("soapactiviteit")));
    EXPECT_TRUE(old.tableExists(QStringLiteral("esvgebruikers")));
    EXPECT_TRUE(old.tableExists(QStringLiteral("subcentralestatus")));
    testsupport::expectUpgradedEqualsFresh(old, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Engines, SubcentralesSchemaTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

// What vehicle communication offers the shell: the company's sub-centrals and the purge of
// its command queue.
class VehicleCommServicesTest : public testsupport::ProgramTest {};

TEST_P(VehicleCommServicesTest, SubcentralsAndTheQueueOfTheCompanyOnly)
{
    const int other = program.addCompany(QStringLiteral("Ander"));
    for (const auto &[company, name] : {std::pair{program.company(), "Zuid"}, std::pair{other, "Vreemd"},
                                        std::pair{program.company(), "Noord"}}) {
        db().exec(QStringLiteral("insert into subcentrales (sub_bdr_id, sub_omschrijving) values (:b, :o)"),
                  {{QStringLiteral(":b"), company}, {QStringLiteral(":o"), QString::fromUtf8(name)}});
        db().exec(QStringLiteral("insert into berichtenbox (bbo_bdr_id, bbo_actie) values (:b, 1)"),
                  {{QStringLiteral(":b"), company}});
    }
    QStringList names;
    for (const platform::LookupItem &i : shell::owners().subcentrals(db(), program.company()))
        names << i.text;
    EXPECT_EQ(names, (QStringList{"Noord", "Zuid"}));

    shell::owners().purgeCommandQueue(db(), program.company());
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from berichtenbox")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select bbo_bdr_id from berichtenbox")).toInt(), other);
}

INSTANTIATE_TEST_SUITE_P(Engines, VehicleCommServicesTest, testsupport::engines(), testsupport::engineName);

} // namespace
