// The look-ups every part fills for the shell's forms, on the program's tables: the active
// company's rows only where the table has a company column, the active ones where the list
// says so, ordered by their text.
#include <shell/services.h>

#include <programfixture.h>

namespace {

struct LookupCase {
    const char *name;
    shell::Lookup shell::OwnerServices::*entry;
    // One row: :b the company, :t the text, :a active (1 or 0), :n a number unique per row.
    const char *insert;
    bool perCompany;
    bool activeOnly;
};

using O = shell::OwnerServices;
const LookupCase kLookups[] = {
    {"companyTariffs", &O::companyTariffs, "insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving) values (:b, :t)", true, false},
    {"debtors", &O::debtors, "insert into reizigers (rei_bdr_id, rei_naam) values (:b, :t)", true, false},
    {"debtorsByName", &O::debtorsByName, "insert into reizigers (rei_bdr_id, rei_naam) values (:b, :t)", true, false},
    {"emailTemplates", &O::emailTemplates, "insert into email (ema_bdr_id, ema_omschrijving) values (:b, :t)", true, false},
    {"reportEmailTemplates", &O::reportEmailTemplates,
     "insert into email (ema_bdr_id, ema_omschrijving, ema_soort) values (:b, :t, 21)", true, false},
    {"cities", &O::cities, "insert into steden (ste_stad, ste_actief) values (:t, :a)", false, true},
    {"countries", &O::countries, "insert into landen (lan_alpha2, lan_omschrijving) values (:n, :t)", false, false},
    {"soapTransferAccounts", &O::soapTransferAccounts,
     "insert into webservices (web_bdr_id, web_code, web_omschrijving, web_actief) values (:b, 'S', :t, :a)", true, true},
    {"activeVehicles", &O::activeVehicles,
     "insert into wagens (wag_bdr_id, wag_kavri, wag_zoeker, wag_actief) values (:b, :n, :t, :a)", true, true},
    {"activities", &O::activities, "insert into activiteiten (act_omschrijving) values (:t)", false, false},
    {"baseRosters", &O::baseRosters,
     "insert into basisuurroosters (bas_bdr_id, bas_onderwerp, bas_bug_id, bas_act_id) values (:b, :t, 1, 1)", true, false},
    {"transportForms", &O::transportForms, "insert into vervoersvormen (vor_id, vor_omschrijving) values (:n, :t)", false, false},
    {"stations", &O::stations,
     "insert into stations (nss_bdr_id, nss_code, nss_omschrijving, nss_actief) values (:b, :n, :t, :a)", true, true},
    {"articles", &O::articles,
     "insert into artikelen (art_bdr_id, art_omschrijving, art_soort, art_gro_id) values (:b, :t, 0, 1)", true, false},
    {"ledgers", &O::ledgers, "insert into grootboeken (gro_bdr_id, gro_omschrijving) values (:b, :t)", true, false},
    {"funeralActions", &O::funeralActions, "insert into rouwdienstenacties (rac_omschrijving) values (:t)", false, false},
    {"vatCodes", &O::vatCodes, "insert into btw (btw_id, btw_omschrijving, btw_actief) values (:n, :t, :a)", false, true},
    {"subcentrals", &O::subcentrals, "insert into subcentrales (sub_bdr_id, sub_omschrijving) values (:b, :t)", true, false},
    {"activeSubcentrals", &O::activeSubcentrals,
     "insert into subcentrales (sub_bdr_id, sub_omschrijving, sub_actief) values (:b, :t, :a)", true, true},
    {"activeDrivers", &O::activeDrivers,
     "insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_actief) values (:b, :n, :t, :a)", true, true},
    {"employers", &O::employers, "insert into werkgevers (wer_bdr_id, wer_omschrijving) values (:b, :t)", true, false},
    {"costCentres", &O::costCentres, "insert into kostenplaatsen (kos_omschrijving, kos_actief) values (:t, :a)", false, true},
};

class OwnerLookups : public testing::TestWithParam<std::tuple<platform::Engine, LookupCase>> {
protected:
    testsupport::ProgramFixture program{std::get<0>(GetParam())};
};

TEST_P(OwnerLookups, ListTheActiveCompanysRowsByText)
{
    const LookupCase &c = std::get<1>(GetParam());
    platform::Db &db = program.db();
    const int other = program.addCompany("Ander");
    const QString sql = QString::fromLatin1(c.insert);
    int n = 0;
    for (const auto &[company, text, active] : {std::tuple{other, "Vreemd", 1}, std::tuple{program.company(), "Uit", 0},
                                                std::tuple{program.company(), "Eigen", 1}}) {
        QVariantMap binds{{":b", company}, {":t", QString::fromLatin1(text)}, {":a", active}, {":n", QString::number(++n)}};
        for (auto it = binds.begin(); it != binds.end();)
            it = sql.contains(it.key()) ? std::next(it) : binds.erase(it);
        db.exec(sql, binds);
    }
    const shell::Lookup &lookup = shell::owners().*c.entry;
    ASSERT_TRUE(lookup) << "the owner fills the entry when the program registers";
    QStringList texts;
    for (const shell::LookupItem &item : lookup(db, program.company()))
        texts << item.text;
    QStringList expected{"Eigen"};
    if (!c.activeOnly)
        expected << "Uit";
    if (!c.perCompany)
        expected << "Vreemd";
    EXPECT_EQ(texts, expected);
}

INSTANTIATE_TEST_SUITE_P(Owners, OwnerLookups, testing::Combine(testsupport::engines(), testing::ValuesIn(kLookups)),
                         [](const auto &info) {
                             return std::string(std::get<1>(info.param).name) + "_"
                                 + platform::engineTestName(std::get<0>(info.param));
                         });

TEST(OwnerStreets, TheCitysSegmentsWithoutRegardToCase)
{
    for (platform::Engine engine : platform::testEngines()) {
        testsupport::ProgramFixture program(engine);
        platform::Db &db = program.db();
        db.exec("insert into straten (str_straatnaam, str_wijkcode, str_lettercombinatie, str_plaatsnaam, str_huisnr_van,"
                " str_huisnr_tm) values ('Neude', '3512', 'AD', 'Utrecht', 2, 20), ('Damrak', '1012', 'JS', 'Amsterdam', 1, 99)");
        const QList<shell::StreetSegment> found = shell::owners().streetsInCity(db, "UTRECHT");
        ASSERT_EQ(found.size(), 1) << platform::engineName(engine);
        EXPECT_EQ(found[0].straatnaam, "Neude");
        EXPECT_EQ(found[0].wijkcode + found[0].lettercombinatie, "3512AD");
        EXPECT_EQ(found[0].huisnr_tm, 20);
    }
}

} // namespace
