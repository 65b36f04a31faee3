#include <app/programschema.h>
#include <fleet/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <programfixture.h>
#include <testsupport.h>

#include <platform/procedures.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Db;
using platform::DbError;
using platform::Engine;

namespace {

// What a vehicle stored with only its fleet number holds.
const QList<platform::ColumnValue> kNewVehicle = {
    {"wag_actief", 1}, {"wag_lopers", 4}, {"wag_rol_lopers", 2}, {"wag_koffers", 2}, {"wag_handbagage", 4},
    {"wag_groep", 1}, {"wag_co2", 200}, {"wag_dat_id", 1}, {"wag_gps", 1}, {"wag_daklicht", 1},
    {"wag_rud_plus", 1}, {"wag_wagenplanner", 1}, {"wag_voorplanning", 1}, {"wag_kostenplaats", 0},
    {"wag_tx_boorddocumenten", 0}, {"wag_kost_per_minuut", 0.0}, {"wag_verhuur_km", 0},
    {"wag_omschrijving", QString()}, {"wag_pseudoniem", QString()}, {"wag_tenaamstellingscode", QString()},
    {"wag_rollers", QVariant()}, {"wag_apk", QVariant()}, {"wag_tenaamstellingscode_2", QVariant()},
    {"wag_uurkosten", QVariant()}, {"wag_vertrekstad", QVariant()},
};

} // namespace

class FleetSchema : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());

    void SetUp() override { platform::applySchema(db, app::programSchema()); }

    qint64 insertVehicle(int kavri)
    {
        return db.insert(QStringLiteral("insert into wagens (wag_kavri) values (:kavri) returning wag_id"),
                         {{QStringLiteral(":kavri"), kavri}});
    }
};

TEST_P(FleetSchema, NewVehicleGetsItsDefaults)
{
    const qint64 id = insertVehicle(12);
    QList<platform::ColumnValue> expected = kNewVehicle;
    expected.prepend({"wag_kavri", 12});
    platform::expectColumns(db, QStringLiteral("wagens"), QStringLiteral("wag_id = :id"), {{QStringLiteral(":id"), id}},
                            expected);
}

TEST_P(FleetSchema, VehicleWithoutFleetNumberIsRefused)
{
    EXPECT_THROW(db.exec(QStringLiteral("insert into wagens (wag_bdr_id, wag_omschrijving) values (1, 'Bus')")), DbError);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from wagens")).toInt(), 0);
}

TEST_P(FleetSchema, NewMaintenanceJobIsOpenWithoutDebtorOrInvoice)
{
    const qint64 id = db.insert(
        QStringLiteral("insert into onderhoudplanning (opw_bdr_id, opw_wag_id, opw_kilometers, opw_kilometers_volgend)"
                       " values (1, :w, 100000, 115000.5) returning opw_id"),
        {{QStringLiteral(":w"), insertVehicle(3)}});
    platform::expectColumns(db, QStringLiteral("onderhoudplanning"), QStringLiteral("opw_id = :id"),
                            {{QStringLiteral(":id"), id}},
                            {{"opw_afgemeld", 0},
                             {"opw_debiteur", 0},
                             {"opw_factuur", 0},
                             {"opw_ordernummer", 0},
                             {"opw_kilometers_volgend", 115000.5},
                             // Set by the planning form from today's date.
                             {"opw_datum_taak", {}},
                             {"opw_datum_afgemeld", {}}});
}

TEST_P(FleetSchema, ApplyingAgainKeepsTablesAndRows)
{
    const qint64 id = insertVehicle(7);
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("fleet")), 3);
    EXPECT_EQ(db.scalar(QStringLiteral("select wag_kavri from wagens where wag_id = :id"), {{QStringLiteral(":id"), id}})
                  .toInt(),
              7);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from wagens")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, FleetSchema, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

class FleetServicesTest : public testsupport::ProgramTest {};

TEST_P(FleetServicesTest, FleetNumberOfAVehicle)
{
    const int other = program.addCompany("Ander");
    db().exec("insert into wagens (wag_id, wag_kavri, wag_bdr_id) values (7, 107, :c), (9, 109, :o)",
              {{":c", program.company()}, {":o", other}});
    EXPECT_EQ(fleet::ZoekWagen(db(), program.company(), "7"), "107");
    EXPECT_EQ(fleet::ZoekWagen(db(), program.company(), "8"), "Onbekende wagen");
    EXPECT_EQ(fleet::ZoekWagen(db(), program.company(), "x"), "Onbekende wagen");
    EXPECT_EQ(fleet::ZoekWagen(db(), program.company(), "9"), "Onbekende wagen") << "another company's vehicle";
}

INSTANTIATE_TEST_SUITE_P(Engines, FleetServicesTest, testsupport::engines(), testsupport::engineName);
