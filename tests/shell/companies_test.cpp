#include <app/programschema.h>
#include <platform/passwords.h>
#include <shell/settings/cleanup.h>
#include <shell/company/companies.h>
#include <shell/services.h>

#include <platform/schema.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace shell;
using platform::Db;
using platform::Engine;

class CompaniesTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());
    void SetUp() override { platform::applySchema(db, app::programSchema()); }

    qint64 company(const QString &name, const QString &yosid, const QString &pin, int active = 1)
    {
        return db.insert("insert into bedrijven (bdr_bedrijfsnaam, bdr_yosid, bdr_pincode, bdr_actief)"
                         " values (:n, :y, :p, :a) returning bdr_id",
                         {{":n", name}, {":y", yosid}, {":p", pin}, {":a", active}});
    }
};

TEST_P(CompaniesTest, InstallationCompaniesMatchIdAndPinAsBoundTextByName)
{
    company("Zuid", "YOS'1", "0042");
    company("Noord", "YOS'1", "0042");
    company("Oost", "YOS'1", "42");
    company("West", "YOS'2", "0042");
    const QList<CompanyRow> rows = installationCompanies(db, "YOS'1", "0042");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].bdr_bedrijfsnaam, "Noord");
    EXPECT_EQ(rows[1].bdr_bedrijfsnaam, "Zuid");
    EXPECT_TRUE(installationCompanies(db, "' or '1'='1", "' or '1'='1").isEmpty());
    company("Slapend", "x", "y", 0);
    EXPECT_EQ(activeCompanies(db).size(), 4);
    EXPECT_EQ(companyCount(db), 5);
}

TEST_P(CompaniesTest, FirstCompanyAndItsUserWithEveryRightAndAHashedPassword)
{
    const FirstStartInput input{" Taxi Centrale ", "beheer", "geheim wachtwoord", "geheim wachtwoord"};
    const qint64 id = createFirstCompany(db, input, "YOS9", "1234");
    const QList<CompanyRow> rows = installationCompanies(db, "YOS9", "1234");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].bdr_id, id);
    EXPECT_EQ(rows[0].bdr_bedrijfsnaam, "Taxi Centrale");
    EXPECT_EQ(rows[0].bdr_vervaldagen, 30);
    EXPECT_EQ(rows[0].bdr_actief, 1);
    EXPECT_EQ(db.scalar("select count(*) from constanten where con_bdr_id = :id", {{":id", id}}).toInt(), 1)
        << "the company starts with its settings row";
    EXPECT_EQ(db.scalar("select con_land from constanten where con_bdr_id = :id", {{":id", id}}).toString(), "NL")
        << "a new ride's addresses take the office's country";

    QSqlQuery q = db.exec("select * from portaal");
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.record();
    EXPECT_EQ(r.value("por_inlogcode").toString(), "beheer");
    EXPECT_EQ(r.value("por_bedrijf").toLongLong(), id);
    EXPECT_EQ(r.value("por_actief").toInt(), 1);
    EXPECT_EQ(r.value("por_groep").toInt(), 501);
    const QString hash = r.value("por_paswoord").toString();
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_TRUE(platform::verifyPassword(hash, "geheim wachtwoord"));
    EXPECT_FALSE(platform::verifyPassword(hash, "geheim"));
    for (int i = 0; i < r.count(); ++i) {
        const QString name = r.fieldName(i);
        if (name.startsWith("por_") && name != "por_id" && name != "por_bedrijf" && name != "por_groep"
            && name != "por_inlogcode" && name != "por_paswoord" && name != "por_naam" && name != "por_email"
            && name != "por_telefoon" && name != "por_leerling" && name != "por_chauffeur"
            && name != "por_opdrachtgever" && name != "por_xmltag" && name != "por_subcentrale" && name != "por_taal") {
            EXPECT_EQ(r.value(i).toInt(), 1) << name.toStdString();
        }
    }
    EXPECT_FALSE(q.next());
}

INSTANTIATE_TEST_SUITE_P(Engines, CompaniesTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

struct InputCase { const char *name; FirstStartInput input; const char *refusal; };
class FirstStartInputCheck : public testing::TestWithParam<InputCase> {};
TEST_P(FirstStartInputCheck, RefusesIncompleteInput)
{
    EXPECT_EQ(checkFirstStartInput(GetParam().input), QString::fromUtf8(GetParam().refusal));
}
INSTANTIATE_TEST_SUITE_P(
    FirstStart, FirstStartInputCheck,
    testing::Values(InputCase{"complete", {"Taxi", "beheer", "pw", "pw"}, ""},
                    InputCase{"no_name", {"  ", "beheer", "pw", "pw"}, "Voer een geldige bedrijfsnaam in"},
                    InputCase{"no_login", {"Taxi", " ", "pw", "pw"}, "Voer een geldige inlogcode in voor deze gebruiker"},
                    InputCase{"no_password", {"Taxi", "beheer", "", ""}, "Voer een geldig wachtwoord in voor deze gebruiker"},
                    InputCase{"repeat_differs", {"Taxi", "beheer", "pw", "pW"}, "De twee wachtwoorden zijn niet gelijk"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CompanyChoice, ZeroOneOrSeveralMatchingRows)
{
    CompanyRow a, b;
    a.bdr_id = 7;
    a.bdr_bedrijfsnaam = "Alfa";
    b.bdr_id = 9;
    b.bdr_bedrijfsnaam = "Beta";
    int asked = 0;
    const auto pickBeta = [&](const QList<CompanyRow> &) -> std::optional<qint64> { ++asked; return 9; };
    const auto cancel = [&](const QList<CompanyRow> &) -> std::optional<qint64> { ++asked; return std::nullopt; };
    EXPECT_FALSE(chooseCompanyAtConnect({}, pickBeta));
    EXPECT_EQ(chooseCompanyAtConnect({a}, pickBeta)->bdr_id, 7);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(chooseCompanyAtConnect({a, b}, pickBeta)->bdr_id, 9) << "the pick, not the first row";
    EXPECT_EQ(chooseCompanyAtConnect({a, b}, cancel)->bdr_id, 7);
    EXPECT_EQ(asked, 2);
}

// The clean-ups of the settings window, on the program's own tables: the queues of the other
// parts are emptied through their owners.
class CleanUpTest : public testsupport::ProgramTest {};

TEST_P(CleanUpTest, TouchesOnlyTheActiveCompany)
{
    const int one = program.company();
    const int two = program.addCompany("Twee");
    for (int company : {one, two}) {
        db().exec("insert into berichten (ber_bedrijf, ber_tekst) values (:b, 'x')", {{":b", company}});
        db().exec("insert into berichtenbox (bbo_bdr_id) values (:b)", {{":b", company}});
    }
    db().exec("insert into statusmeldingen (mel_id, mel_status) values ('a', 4000)");
    const qint64 userTwo = db().insert("insert into portaal (por_inlogcode, por_paswoord, por_bedrijf)"
                                       " values ('b', 'x', :b) returning por_id", {{":b", two}});
    for (qint64 user : {qint64(program.user()), userTwo})
        for (int deleted : {0, 1})
            db().exec("insert into berichtengebruikers (bge_verzender, bge_markeerverwijderd) values (:u, :d)",
                      {{":u", user}, {":d", deleted}});

    deleteLogbook(db(), one);
    EXPECT_EQ(db().scalar("select count(*) from berichten where ber_bedrijf = :b", {{":b", two}}).toInt(), 1);
    EXPECT_EQ(db().scalar("select ber_tekst from berichten where ber_bedrijf = :b", {{":b", one}}).toString(),
              QString("Verwijderen logboek registraties voor bedrijf %1").arg(one));
    deleteMessageBox(db(), one);
    EXPECT_EQ(db().scalar("select bbo_bdr_id from berichtenbox").toInt(), two);
    EXPECT_EQ(db().scalar("select count(*) from berichten where ber_tekst = :t",
                          {{":t", QString("Verwijderen communicatie berichten voor bedrijf %1").arg(one)}}).toInt(), 1);
    deleteUserMessages(db(), one);
    EXPECT_EQ(db().scalar("select count(*) from berichtengebruikers").toInt(), 3);
    EXPECT_EQ(db().scalar("select count(*) from berichtengebruikers where bge_verzender = :u and bge_markeerverwijderd = 1",
                          {{":u", userTwo}}).toInt(), 1);
    // The dispatchers' table of the outside program is not there: the status messages go all the same.
    deleteStatusMessages(db());
    EXPECT_EQ(db().scalar("select count(*) from statusmeldingen").toInt(), 0);
}

TEST_P(CleanUpTest, WithoutTheOwnerNothingIsClearedOrLogged)
{
    db().exec("insert into berichtenbox (bbo_bdr_id) values (:b)", {{":b", program.company()}});
    const int logged = db().scalar("select count(*) from berichten").toInt();
    shell::owners().purgeCommandQueue = {};
    EXPECT_THROW(deleteMessageBox(db(), program.company()), std::runtime_error);
    EXPECT_EQ(db().scalar("select count(*) from berichtenbox").toInt(), 1);
    EXPECT_EQ(db().scalar("select count(*) from berichten").toInt(), logged);
}

INSTANTIATE_TEST_SUITE_P(Engines, CleanUpTest, testsupport::engines(), testsupport::engineName);
