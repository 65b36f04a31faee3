#include <app/programschema.h>
#include <intake/services.h>
#include <invoicing/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <platform/rowwriter.h>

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

    // The intake tables as the first released version made them: without the code tables and
    // the ride request's lists, with the ride's derived columns as plain columns that the writers
    // kept, and the fixed positions indexed by their search value as written.
    static platform::SchemaComponent firstRelease()
    {
        platform::SchemaComponent c = intake::schema();
        c.files.removeIf([](const platform::SchemaFile &f) {
            return f.name == QLatin1String("codetables.sql") || f.name == QLatin1String("ridelists.sql")
                || f.name == QLatin1String("derived.sql");
        });
        // Nor the index of a traveller's waiting rides.
        for (platform::SchemaFile &f : c.files)
            if (f.name == QLatin1String("planning.sql")) {
                QStringList lines = f.sql.split(QLatin1Char('\n'));
                lines.removeIf([](const QString &l) { return l.contains(QLatin1String("planning_traveller_status")); });
                f.sql = lines.join(QLatin1Char('\n'));
            }
        QString plain;
        for (const char *column : {"pla_datumtijd ${DATETIME}", "pla_reistijd_sqr ${DATETIME}", "pla_tijdsverschil integer",
                                   "pla_basepoint_minuten integer default 0", "pla_zoeker varchar(112)",
                                   "pla_eindpunt varchar(112)", "pla_netto numeric(38,16) default 0",
                                   "pla_btw numeric(38,16) default 0", "pla_netto_opd numeric(38,16) default 0",
                                   "pla_netto_onder numeric(38,16) default 0", "pla_btw_opd numeric(38,16) default 0",
                                   "pla_btw_onder numeric(38,16) default 0", "pla_totaal ${MONEY} default 0",
                                   "pla_totaal_opd ${MONEY} default 0", "pla_totaal_onder ${MONEY} default 0"})
            plain += QStringLiteral("alter table planning add column %1;\n").arg(QLatin1String(column));
        plain += QStringLiteral("create index tarieventussenposities_search on tarieventussenposities"
                                " (ttp_bta_id, ttp_zoekwaarde);\n");
        c.files.append({QStringLiteral("plainderived.sql"), plain});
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
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("intake")), 6);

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
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("intake")), 6);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from stations")).toInt(), 1);
}

TEST_P(CodeTablesTest, DatabaseOfTheFirstReleaseGetsTheTablesAndKeepsItsRows)
{
    platform::applySchema(db, {invoicing::schema(), firstRelease()});
    ASSERT_EQ(platform::schemaVersion(db, QStringLiteral("intake")), 1);
    for (const QString &table : kCodeTables)
        ASSERT_FALSE(db.tableExists(table)) << table.toStdString();
    db.exec(QStringLiteral("insert into zones (zon_id, zon_bdr_id, zon_omschrijving) values (5, 1, 'Centrum')"));
    // A ride whose derived columns were never kept.
    db.exec(QStringLiteral("insert into planning (pla_bdr_id, pla_datum, pla_tijdstip, pla_minuten, pla_bedrag,"
                           " pla_ophstraat, pla_ophnummer, pla_ophstad, pla_totaal)"
                           " values (1, :datum, :tijd, 25, 24.5, 'Markt', '1', 'Zwolle', 99)"),
            {{":datum", QDateTime(QDate(2026, 3, 15), QTime(0, 0))},
             {":tijd", QDateTime(QDate(1899, 12, 30), QTime(14, 30))}});

    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("intake")), 6);
    for (const QString &table : kCodeTables)
        EXPECT_TRUE(db.tableExists(table)) << table.toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("select zon_omschrijving from zones where zon_id = 5 and zon_bdr_id = 1")).toString(),
              QStringLiteral("Centrum"));
    // The ride's derived columns are the database's own now, computed for the stored ride.
    QSqlQuery ride = db.exec(QStringLiteral("select pla_datumtijd, pla_reistijd_sqr, pla_zoeker, pla_totaal from planning"));
    ASSERT_TRUE(ride.next());
    EXPECT_EQ(ride.value(0).toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(14, 30)));
    EXPECT_EQ(ride.value(1).toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(14, 55)));
    EXPECT_EQ(ride.value(2).toString(), QStringLiteral("Markt 1 Zwolle"));
    EXPECT_DOUBLE_EQ(ride.value(3).toDouble(), 24.5);
    // The upgraded tables are the same as a fresh database's, defaults included.
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
    EXPECT_EQ(db.scalar(GetParam() == Engine::SQLite
                            ? QStringLiteral("select count(*) from sqlite_master where type = 'index'"
                                             " and name = 'planning_traveller_status'")
                            : QStringLiteral("select count(*) from pg_indexes where schemaname = current_schema()"
                                             " and indexname = 'planning_traveller_status'"))
                  .toInt(),
              1);
    db.exec(QStringLiteral("insert into vervoersvormen (vor_id, vor_omschrijving) values ('R', 'Rolstoel')"));
    platform::expectColumns(db, QStringLiteral("vervoersvormen"), QStringLiteral("vor_id = 'R'"), {}, {{"vor_wagenplanner", 1}});

    // A further start finds nothing left to do.
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("intake")), 6);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from vervoersvormen")).toInt(), 1);
}

// A ride's amounts include VAT; the net part is stored with four decimals and the VAT part is
// what the net part leaves, so the two add up to the amount.
TEST_P(CodeTablesTest, TheNetAndVatPartsOfARideHaveFourDecimals)
{
    platform::applySchema(db, app::programSchema());
    struct Case { const char *amount; double vat, net, vatPart; };
    const Case cases[] = {{"17.75", 9, 16.2844, 1.4656}, {"33.35", 9, 30.5963, 2.7537}, {"12.10", 21, 10.0, 2.1},
                          {"-17.75", 9, -16.2844, -1.4656}, {"10.00", 0, 10.0, 0.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        db.exec(QStringLiteral("delete from planning"));
        db.exec(QStringLiteral("insert into planning (pla_bdr_id, pla_bedrag, pla_bedrag_opd, pla_bedrag_onder, pla_btw_perc)"
                               " values (1, :a, :a2, :a3, :p)"),
                {{":a", c.amount}, {":a2", c.amount}, {":a3", c.amount}, {":p", c.vat}});
        QSqlQuery q = db.exec(QStringLiteral("select pla_netto, pla_btw, pla_netto_opd, pla_btw_opd, pla_netto_onder,"
                                             " pla_btw_onder from planning"));
        ASSERT_TRUE(q.next());
        for (int part = 0; part < 6; part += 2) {
            EXPECT_DOUBLE_EQ(q.value(part).toDouble(), c.net) << q.value(part).toString().toStdString();
            EXPECT_DOUBLE_EQ(q.value(part + 1).toDouble(), c.vatPart) << q.value(part + 1).toString().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CodeTablesTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

} // namespace

namespace {

// The new rows and store checks of the tariff and reference tables.
TEST(ReferenceRows, DefaultsAndChecks)
{
    const QVariantMap tariff = intake::newCompanyTariffRow(3);
    EXPECT_EQ(tariff.value("bta_bdr_id").toInt(), 3);
    EXPECT_EQ(tariff.value("bta_web_poort").toInt(), 4333);
    EXPECT_EQ(tariff.value("bta_web_soortvervoer").toString(), "P");

    QVariantMap row{{"bta_omschrijving", " "}};
    auto refusal = intake::checkCompanyTariffRow(row);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "Voer een geldige omschrijving in voor het tarief");
    EXPECT_EQ(refusal->caption, "Informatie");
    EXPECT_EQ(refusal->kind, platform::MessageKind::Information);
    row = {{"bta_omschrijving", "Dag"}};
    EXPECT_FALSE(intake::checkCompanyTariffRow(row));

    row = {{"wso_id", ""}};
    refusal = intake::checkVehicleKindRow(row);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "Voer een geldige waarde in voor de code wagensoort");
    EXPECT_EQ(refusal->caption, "Invoeren wagensoort");
    EXPECT_EQ(refusal->kind, platform::MessageKind::Warning);
    EXPECT_EQ(intake::newVehicleKindRow().value("wso_lopers").toInt(), 4);

    row = {{"vor_omschrijving", "Taxi"}, {"vor_pseudoniem", ""}};
    EXPECT_FALSE(intake::checkTransportFormRow(row));
    EXPECT_EQ(row.value("vor_pseudoniem").toString(), "Taxi");
    EXPECT_EQ(intake::newAirportRow().value("air_actief").toInt(), 1);
    EXPECT_EQ(intake::newReferrerRow().value("ver_code").toInt(), 0);
}

// Every default of a table the program has names a column of it, and the row can be stored.
class ReferenceRowsOnTables : public testsupport::ProgramTest {};

TEST_P(ReferenceRowsOnTables, DefaultsFitTheTables)
{
    const auto expectColumnsOf = [&](const QVariantMap &row, platform::RowWriter &table) {
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            EXPECT_TRUE(table.hasColumn(it.key())) << it.key().toStdString();
    };
    platform::RowWriter tariffs(db(), QStringLiteral("bedrijfstarieven"), QStringLiteral("bta_id"));
    QVariantMap tariff = intake::newCompanyTariffRow(program.company());
    expectColumnsOf(tariff, tariffs);
    tariff.insert(QStringLiteral("bta_omschrijving"), QStringLiteral("Dagtarief"));
    const QVariant id = tariffs.insert(tariff);
    platform::expectColumns(db(), QStringLiteral("bedrijfstarieven"), QStringLiteral("bta_id = :id"), {{":id", id}},
                            {{"bta_web_poort", 4333}, {"bta_actief", 1}, {"bta_bdr_id", program.company()}});

    platform::RowWriter forms(db(), QStringLiteral("vervoersvormen"), QStringLiteral("vor_id"));
    QVariantMap form = intake::newTransportFormRow();
    expectColumnsOf(form, forms);
    form.insert(QStringLiteral("vor_id"), QStringLiteral("T"));
    form.insert(QStringLiteral("vor_omschrijving"), QStringLiteral("Taxi"));
    intake::checkTransportFormRow(form);
    forms.insert(form);
    EXPECT_EQ(db().scalar(QStringLiteral("select vor_pseudoniem from vervoersvormen where vor_id = 'T'")).toString(), "Taxi");
}

INSTANTIATE_TEST_SUITE_P(Engines, ReferenceRowsOnTables, testsupport::engines(), testsupport::engineName);

} // namespace
