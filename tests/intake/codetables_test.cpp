#include <app/programschema.h>
#include <intake/services.h>
#include <invoicing/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::Engine;

namespace {

const QStringList kCodeTables = {
    QStringLiteral("vervoersvormen"), QStringLiteral("hulpstukken"), QStringLiteral("indicaties"),
    QStringLiteral("hulpstukkenperdebiteur"), QStringLiteral("indicatiesperdebiteur"), QStringLiteral("stations"),
};

class CodeTablesTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(GetParam(), dir.path());

    // The intake tables as the first released version made them: without the code tables.
    static platform::SchemaComponent firstRelease()
    {
        platform::SchemaComponent c = intake::schema();
        c.files.removeIf([](const platform::SchemaFile &f) { return f.name == QLatin1String("codetables.sql"); });
        c.migrations.clear();
        return c;
    }

    void expectDuplicateRefused(const QString &sql)
    {
        try {
            db.exec(sql);
            FAIL() << "stored twice: " << sql.toStdString();
        } catch (const platform::DbError &e) {
            EXPECT_EQ(e.kind(), platform::DbFailure::DuplicateKey) << sql.toStdString();
        }
    }
};

TEST_P(CodeTablesTest, FreshDatabaseGetsTheTablesWithTheirDefaults)
{
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("intake")), 2);

    db.exec(QStringLiteral("insert into vervoersvormen (vor_id) values ('P')"));
    platform::expectColumns(db, QStringLiteral("vervoersvormen"), QStringLiteral("vor_id = 'P'"), {},
              {{"vor_omschrijving", QString()}, {"vor_pseudoniem", QString()}, {"vor_wagenplanner", 1},
               {"vor_extern_trs", QString()}});

    db.exec(QStringLiteral("insert into stations (nss_bdr_id) values (7)"));
    platform::expectColumns(db, QStringLiteral("stations"), QStringLiteral("nss_bdr_id = 7"), {},
              {{"nss_code", QStringLiteral("NS")}, {"nss_omschrijving", QStringLiteral("Stationsnaam")},
               {"nss_alias", QString()}, {"nss_land", QString()}, {"nss_latitude", 0.0}, {"nss_longitude", 0.0},
               {"nss_actief", 1}});
    // Positions keep six decimals.
    db.exec(QStringLiteral("update stations set nss_latitude = :la, nss_longitude = :lo where nss_bdr_id = 7"),
            {{QStringLiteral(":la"), 52.378900}, {QStringLiteral(":lo"), 4.900557}});
    EXPECT_NEAR(db.scalar(QStringLiteral("select nss_longitude from stations where nss_bdr_id = 7")).toDouble(), 4.900557, 1e-9);

    // Aids and indications are keyed by the code the user types; the database refuses a second one.
    db.exec(QStringLiteral("insert into hulpstukken (hul_id, hul_omschrijving) values (3, 'Rollator')"));
    db.exec(QStringLiteral("insert into indicaties (ind_id, ind_omschrijving) values (3, 'Begeleiding')"));
    expectDuplicateRefused(QStringLiteral("insert into hulpstukken (hul_id, hul_omschrijving) values (3, 'Rolstoel')"));
    expectDuplicateRefused(QStringLiteral("insert into indicaties (ind_id, ind_omschrijving) values (3, 'Rolstoel')"));
    expectDuplicateRefused(QStringLiteral("insert into vervoersvormen (vor_id) values ('P')"));

    const qint64 aid = db.insert(QStringLiteral("insert into hulpstukkenperdebiteur (hpd_rei_id, hpd_hul_id) values (11, 3) returning hpd_id"));
    const qint64 indication = db.insert(QStringLiteral("insert into indicatiesperdebiteur (ipd_rei_id, ipd_ind_id) values (11, 3) returning ipd_id"));
    EXPECT_GT(aid, 0);
    EXPECT_GT(indication, 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select hul_omschrijving from hulpstukkenperdebiteur"
                                       " inner join hulpstukken on hul_id = hpd_hul_id where hpd_rei_id = 11")).toString(),
              QStringLiteral("Rollator"));

    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("intake")), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from stations")).toInt(), 1);
}

TEST_P(CodeTablesTest, DatabaseOfTheFirstReleaseGetsTheTablesAndKeepsItsRows)
{
    platform::applySchema(db, {invoicing::schema(), firstRelease()});
    ASSERT_EQ(platform::schemaVersion(db, QStringLiteral("intake")), 1);
    for (const QString &table : kCodeTables)
        ASSERT_FALSE(db.tableExists(table)) << table.toStdString();
    db.exec(QStringLiteral("insert into zones (zon_id, zon_bdr_id, zon_omschrijving) values (5, 1, 'Centrum')"));

    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("intake")), 2);
    for (const QString &table : kCodeTables)
        EXPECT_TRUE(db.tableExists(table)) << table.toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("select zon_omschrijving from zones where zon_id = 5 and zon_bdr_id = 1")).toString(),
              QStringLiteral("Centrum"));
    // The upgraded tables are the same as a fresh database's, defaults included.
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
    db.exec(QStringLiteral("insert into vervoersvormen (vor_id, vor_omschrijving) values ('R', 'Rolstoel')"));
    platform::expectColumns(db, QStringLiteral("vervoersvormen"), QStringLiteral("vor_id = 'R'"), {}, {{"vor_wagenplanner", 1}});

    // A further start finds nothing left to do.
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("intake")), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from vervoersvormen")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, CodeTablesTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

} // namespace
