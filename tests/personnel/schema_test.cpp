#include <app/programschema.h>
#include <personnel/services.h>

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

class PersonnelSchemaTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());

    void SetUp() override { platform::applySchema(db, app::programSchema()); }
};

TEST_P(PersonnelSchemaTest, NewStaffMemberGetsTheDefaultsOfANewRecord)
{
    const qint64 id = db.insert(
        QStringLiteral("insert into chauffeurs (chf_naam, chf_kavri) values (:naam, :nr) returning chf_id"),
        {{QStringLiteral(":naam"), QStringLiteral("Jansen")}, {QStringLiteral(":nr"), 17}});
    platform::expectColumns(db, QStringLiteral("chauffeurs"), QStringLiteral("chf_id = :id"),
                            {{QStringLiteral(":id"), id}},
                            {{"chf_actief", 1},
                             {"chf_geslacht", 1},
                             {"chf_burg_staat", 3},
                             {"chf_type_contract", 2},
                             {"chf_functie", 0},
                             {"chf_wer_id", 1},
                             {"chf_afdeling", 0},
                             {"chf_ritstaat_perc", 0},
                             {"chf_punten", 0},
                             {"chf_aantal_uren", 0.0},
                             {"chf_aantal_uren_zo", 0.0},
                             {"chf_loonkost", 0.0},
                             {"chf_tx_werkboekje", 0},
                             {"chf_vlag", 0},
                             {"chf_land", QStringLiteral("NL")},
                             {"chf_nationaliteit", QStringLiteral("NL")},
                             {"chf_taal", QStringLiteral("N")},
                             {"chf_werktelefoon", QStringLiteral("")},
                             {"chf_bsn", QStringLiteral("")},
                             {"chf_toelichting", QStringLiteral("")},
                             // Kept by the database or set by the screen from today's date: no fixed default.
                             {"chf_zoeknaam", {}},
                             {"chf_aantal_uren_week", {}},
                             {"chf_indienst", {}},
                             {"chf_isziek", {}}});

    // Surname and staff number are required.
    EXPECT_THROW(db.exec(QStringLiteral("insert into chauffeurs (chf_kavri) values (18)")), DbError);
    EXPECT_THROW(db.exec(QStringLiteral("insert into chauffeurs (chf_naam) values ('Pietersen')")), DbError);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from chauffeurs")).toInt(), 1);
}

TEST_P(PersonnelSchemaTest, PointsBookedWithoutADateAreDatedNow)
{
    // Dispatch books points with ride, value, text and driver only.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const qint64 booked = db.insert(
        QStringLiteral("insert into chauffeurspunten (chp_rit, chp_waarde, chp_omschrijving, chp_chf_id)"
                       " values (:rit, :waarde, :oms, :chf) returning chp_id"),
        {{QStringLiteral(":rit"), 55},
         {QStringLiteral(":waarde"), 3},
         {QStringLiteral(":oms"), QStringLiteral("Rit toegewezen")},
         {QStringLiteral(":chf"), 7}});
    const QDateTime stamped =
        db.scalar(QStringLiteral("select chp_datum from chauffeurspunten where chp_id = :id"),
                  {{QStringLiteral(":id"), booked}})
            .toDateTime();
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, QDateTime::currentDateTime().addSecs(1));

    const qint64 correction =
        db.insert(QStringLiteral("insert into chauffeurspunten (chp_chf_id) values (7) returning chp_id"));
    platform::expectColumns(
        db, QStringLiteral("chauffeurspunten"), QStringLiteral("chp_id = :id"),
        {{QStringLiteral(":id"), correction}},
        {{"chp_waarde", 0}, {"chp_omschrijving", QStringLiteral("Handmatig aangepast")}, {"chp_rit", {}}});
}

TEST_P(PersonnelSchemaTest, BaseRosterNeedsGroupAndActivity)
{
    const qint64 act = db.insert(
        QStringLiteral("insert into activiteiten (act_omschrijving) values ('Dienst') returning act_id"));
    EXPECT_THROW(db.exec(QStringLiteral("insert into activiteiten (act_type) values (1)")), DbError);

    const qint64 bas = db.insert(
        QStringLiteral(
            "insert into basisuurroosters (bas_bug_id, bas_act_id) values (4, :act) returning bas_id"),
        {{QStringLiteral(":act"), act}});
    platform::expectColumns(db, QStringLiteral("basisuurroosters"), QStringLiteral("bas_id = :id"),
                            {{QStringLiteral(":id"), bas}}, {{"bas_act_id", act}, {"bas_1", {}}});
    EXPECT_THROW(db.exec(QStringLiteral("insert into basisuurroosters (bas_act_id) values (:act)"),
                         {{QStringLiteral(":act"), act}}),
                 DbError);
    EXPECT_THROW(db.exec(QStringLiteral("insert into basisuurroosters (bas_bug_id) values (4)")), DbError);
}

TEST_P(PersonnelSchemaTest, TrainingTypesAndTrainingsGetTheirDefaults)
{
    const qint64 type = db.insert(QStringLiteral("insert into opleidingen (opd_omschrijving, opd_bdr_id)"
                                                 " values ('EHBO', 1) returning opd_id"));
    platform::expectColumns(db, QStringLiteral("opleidingen"), QStringLiteral("opd_id = :id"),
                            {{QStringLiteral(":id"), type}}, {{"opd_verplicht", 1}, {"opd_actief", 1}});
    EXPECT_THROW(db.exec(QStringLiteral("insert into opleidingen (opd_bdr_id) values (1)")), DbError);

    const qint64 training = db.insert(
        QStringLiteral("insert into opleidingenperchauffeur (opc_opd_id, opc_chf_id) values (:t, 3) returning opc_id"),
        {{QStringLiteral(":t"), type}});
    platform::expectColumns(db, QStringLiteral("opleidingenperchauffeur"), QStringLiteral("opc_id = :id"),
                            {{QStringLiteral(":id"), training}},
                            {{"opc_actief", 1},
                             // Set by the staff screen from today's date.
                             {"opc_datum_behaald", {}},
                             {"opc_vervaldatum", {}}});
}

TEST_P(PersonnelSchemaTest, ApplyingAgainKeepsTablesAndRows)
{
    db.exec(QStringLiteral("insert into chauffeurs (chf_naam, chf_kavri) values ('Jansen', 1)"));
    db.exec(QStringLiteral("insert into activiteiten (act_omschrijving) values ('Dienst')"));
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("personnel")), 4);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from chauffeurs")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from activiteiten")).toInt(), 1);
    for (const char *table : {"chauffeurspunten", "basisuurroosters", "ziekmeldingen", "uurroosters", "roostervakanties",
                              "basisuurroostergroepen", "onderbrekingenchauffeurs", "redenenonderbrekingen",
                              "signaalonderbrekingen", "vrijevelden", "werkgevers", "opleidingen",
                              "opleidingenperchauffeur"})
        EXPECT_TRUE(db.tableExists(QLatin1String(table))) << table;
}

TEST_P(PersonnelSchemaTest, FirstReleaseDatabasesGetTheNewStaffAndVehicleTables)
{
    QTemporaryDir otherDir;
    Db old = platform::openTestDatabase(GetParam(), otherDir.path());
    const QStringList added = {"ziekmeldingen.sql", "uurroosters.sql", "onderbrekingen.sql", "vrijevelden.sql",
                               "werkgevers.sql", "opleidingen.sql", "datacom.sql", "onderbrekingenwagens.sql",
                               "onderhoudplanning.sql"};
    QList<platform::SchemaComponent> first = app::programSchema();
    for (platform::SchemaComponent &c : first)
        if (c.name == "personnel" || c.name == "fleet") {
            c.migrations.clear();
            c.files.removeIf([&](const platform::SchemaFile &f) { return added.contains(f.name); });
        }
    platform::applySchema(old, first);
    ASSERT_EQ(platform::schemaVersion(old, QStringLiteral("personnel")), 1);
    old.exec("insert into chauffeurs (chf_naam, chf_kavri) values ('Blijft', 1)");

    platform::applySchema(old, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(old, QStringLiteral("personnel")), 4);
    EXPECT_EQ(platform::schemaVersion(old, QStringLiteral("fleet")), 3);
    EXPECT_EQ(old.scalar("select chf_naam from chauffeurs").toString(), "Blijft");
    testsupport::expectUpgradedEqualsFresh(old, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Engines, PersonnelSchemaTest, testing::ValuesIn(platform::testEngines()),
                         [](const testing::TestParamInfo<Engine> &info) {
                             return platform::engineTestName(info.param);
                         });

// The checks and bookings that other parts of the program call on the staff tables.
class PersonnelServicesTest : public testsupport::ProgramTest {};

TEST_P(PersonnelServicesTest, ContractCheckAndPointsBooking)
{
    db().exec("insert into chauffeurs (chf_id, chf_naam, chf_kavri, chf_type_contract)"
              " values (1, 'Jansen', 1, 2), (2, 'Pietersen', 2, 1)");
    EXPECT_TRUE(personnel::MupperControle(db(), 1));
    EXPECT_FALSE(personnel::MupperControle(db(), 2));
    EXPECT_FALSE(personnel::MupperControle(db(), 3));

    EXPECT_TRUE(personnel::PuntenSaldo(db(), 55, 3, 1, "Klant's bonus, extra"));
    EXPECT_EQ(db().scalar("select chp_omschrijving from chauffeurspunten where chp_rit = 55").toString(),
              "Klant's bonus, extra");
}

TEST_P(PersonnelServicesTest, SignalsPopUpAroundTheProcedure)
{
    QStringList popups;
    auto popup = [&](const QString &kop, const QString &bericht) { popups << kop + ": " + bericht; };
    db().exec("insert into ziekmeldingen (zie_chf_id, zie_startdatum, zie_einddatum, zie_afmelding)"
              " values (4, :a, :b, 0)",
              {{":a", QDateTime::currentDateTime()}, {":b", QDateTime::currentDateTime().addDays(3)}});
    personnel::SignalenPersoneel(db(), popup);
    EXPECT_EQ(popups, QStringList({"Signalen: Huidige signalen voor chauffeurs worden bijgewerkt",
                                   "Signalen: Signalen werden gecontroleerd"}));
    EXPECT_EQ(db().scalar("select sig_sleutel from signaalonderbrekingen where sig_code = 3").toInt(), 4);
}

TEST_P(PersonnelServicesTest, StaffMembersAreFoundOnlyInTheirCompany)
{
    db().exec("insert into chauffeurs (chf_id, chf_bdr_id, chf_naam, chf_zoeknaam, chf_kavri, chf_percentage)"
              " values (1, :c, 'Jansen', 'Jansen, Piet', 12, 12.5)",
              {{":c", program.company()}});
    const std::optional<personnel::StaffMember> byKey = personnel::staffMember(db(), program.company(), 1);
    ASSERT_TRUE(byKey);
    EXPECT_EQ(byKey->chf_zoeknaam, "Jansen, Piet");
    EXPECT_DOUBLE_EQ(byKey->chf_percentage, 12.5);
    EXPECT_EQ(personnel::staffMemberByNumber(db(), program.company(), 12)->chf_id, 1);
    EXPECT_FALSE(personnel::staffMember(db(), program.addCompany("Ander"), 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, PersonnelServicesTest, testsupport::engines(), testsupport::engineName);
