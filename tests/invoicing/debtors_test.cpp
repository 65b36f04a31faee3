// The debtor master file's rules and its store: numbers, search names, addresses, searches, the
// portal account, link codes, dossier payers and the import from another database.
#include <app/programschema.h>
#include <invoicing/debtors/debtorimport.h>
#include <invoicing/debtors/debtorrules.h>
#include <invoicing/debtors/debtorsearchmodel.h>
#include <invoicing/debtors/debtorstore.h>
#include <invoicing/services.h>

#include <platform/db.h>
#include <platform/passwords.h>
#include <platform/procedures.h>

#include <programfixture.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace invoicing;

namespace {

QVariantMap row(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariantMap m;
    for (const auto &[k, v] : values)
        m.insert(QLatin1String(k), v);
    return m;
}

} // namespace

// ---- rules ---------------------------------------------------------------------------------------

TEST(DebtorRules, NewDebtorStartsWithTheCompanysDefaults)
{
    const QDateTime now(QDate(2025, 3, 10), QTime(9, 0));
    const QVariantMap r = newDebtorRow({7, 4, 130, 14, now});
    EXPECT_FALSE(r.contains("rei_kavri"));   // taken when stored
    for (const char *one : {"rei_actief", "rei_p", "rei_geenbus", "rei_verzamelen", "rei_naamgebruik", "rei_naamgebruik2",
                            "rei_naamgebruik3"})
        EXPECT_EQ(r.value(one).toInt(), 1) << one;
    for (const char *zero : {"rei_z", "rei_rolstoel", "rei_bellen", "rei_subcentrale", "rei_uzovi", "rei_tal_id"})
        EXPECT_EQ(r.value(zero).toInt(), 0) << zero;
    EXPECT_EQ(r.value("rei_col_vervoersoort").toString(), "A");
    EXPECT_EQ(r.value("rei_opteltijd").toInt(), 4);
    EXPECT_EQ(r.value("rei_grootboek").toInt(), 130);
    EXPECT_EQ(r.value("rei_vervaldagen").toInt(), 14);
    EXPECT_EQ(r.value("rei_wmo_einde").toDateTime().date(), QDate(2026, 3, 10));
    EXPECT_EQ(r.value("rei_tal_datum").toDateTime().date(), QDate(2025, 3, 10).addDays(3650));
}

TEST(DebtorRules, StoreChecksNameThenTelephoneForCalling)
{
    EXPECT_EQ(debtorRefusal(row({{"rei_naam", "   "}}), "020"), "Voer een geldige debiteurnaam in en probeer opnieuw");
    EXPECT_EQ(debtorRefusal(row({{"rei_naam", "Jansen"}, {"rei_bellen", 1}}), "  "),
              "Verplicht bellen ingeschakeld maar er is geen telefoonnummer");
    EXPECT_FALSE(debtorRefusal(row({{"rei_naam", "Jansen"}, {"rei_bellen", 1}}), "020-1"));
    EXPECT_FALSE(debtorRefusal(row({{"rei_naam", "Jansen"}, {"rei_bellen", 0}}), ""));
}

TEST(DebtorRules, NamesSalutationsAndCardNumbers)
{
    EXPECT_EQ(namesFromName("Vermeulen", "", ""), row({{"rei_zoekcode", "Verme"}, {"rei_aanhefnaam", "Vermeulen"}}));
    EXPECT_TRUE(namesFromName("Vermeulen", "VER", "").isEmpty());
    EXPECT_EQ(namesFromName("Vermeulen", "", "Dhr. V.").value("rei_aanhefnaam"), QVariant());
    EXPECT_EQ(salutationName(2, "A.B.", "", "Jansen"), "Mevrouw A.B. Jansen");
    EXPECT_EQ(salutationName(1, "", "van", "Dijk"), "De heer van Dijk");
    EXPECT_EQ(salutationName(0, "", "", "Jansen"), "Jansen");
    EXPECT_EQ(savingsCardNumber(123), "000000000123");
    const int pin = randomHospitalityPin();
    EXPECT_GE(pin, 10000);
    EXPECT_LE(pin, 99999);
}

TEST(DebtorRules, CardCodeFollowsTheWorkstationSettings)
{
    CardCodeSettings c;
    EXPECT_EQ(cardCode(" 12 ", c), "12");
    c.leadingDigits = true;
    c.leading = "91";
    c.luhn = true;
    // 9112: 2 + (1*2) + 1 + (9*2 = 18 -> 9) = 14
    EXPECT_EQ(cardCode("12", c), "911214");
    c.ascii = true;
    EXPECT_EQ(cardCode("12", c), QString("9112") + QChar(14));
    c.ascii = false;
    c.separator = true;
    c.expiry = true;
    c.dateFormat = "yymmdd";
    c.expiryDate = QDate(2027, 4, 5);
    EXPECT_EQ(cardCode("12", c), "911214=270405");
    EXPECT_EQ(formatSettingsDate(QDateTime(QDate(2027, 4, 5), QTime(8, 7)), "dd-mm-yyyy hh:nn"), "05-04-2027 08:07");
}

struct PostcodeCase {
    const char *name, *postcode, *number;
    bool cityOnly, valid;
    const char *digits, *letters;
    int houseNumber;
};
const PostcodeCase kPostcodes[] = {
    {"dutch_typed_small", "1234ab", "7", false, true, "1234", "AB", 7},
    {"with_blank_and_addition", "1234 AB", "12a", false, true, "1234", "AB", 12},
    {"house_number_zero", "1234AB", "0", false, false, "1234", "AB", 0},
    {"five_characters", "1234A", "7", false, false, "1234", "A", 7},
    {"four_characters_city_only", "1000", "", true, true, "", "", 0},
};
class PostcodeLookupCases : public testing::TestWithParam<PostcodeCase> {};
TEST_P(PostcodeLookupCases, SplitsAsTheLookUpNeeds)
{
    const PostcodeCase &c = GetParam();
    const PostcodeLookup l = postcodeLookup(QString::fromUtf8(c.postcode), QString::fromUtf8(c.number));
    EXPECT_EQ(l.cityOnly, c.cityOnly);
    EXPECT_EQ(l.valid, c.valid);
    if (!c.cityOnly) {
        EXPECT_EQ(l.digits, QString::fromUtf8(c.digits));
        EXPECT_EQ(l.letters, QString::fromUtf8(c.letters));
        EXPECT_EQ(l.number, c.houseNumber);
    }
}
INSTANTIATE_TEST_SUITE_P(Debtors, PostcodeLookupCases, testing::ValuesIn(kPostcodes),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DebtorRules, ChildRowsStartWithTheirDefaultsAndAreChecked)
{
    EXPECT_EQ(streetPostcode("NL", "1234", "AB"), "1234 AB");
    EXPECT_EQ(streetPostcode("BE", "1000", "XX"), "1000");
    EXPECT_EQ(newContactRow(5, 2).value("cpr_geslacht").toInt(), 2);
    EXPECT_EQ(newContactRow(5, 2).value("cpr_land").toString(), "NL");
    EXPECT_EQ(newDepartmentRow(5), row({{"apd_rei_id", 5}, {"apd_code", "000"}, {"apd_osmchrijving", "Standaard afdeling"},
                                        {"apd_actief", 1}}));
    const QVariantMap mode = newTransportModeRow(5);
    EXPECT_EQ(mode.value("vpd_actief").toInt(), 1);
    EXPECT_EQ(mode.value("vpd_wso_id").toString(), "T");
    EXPECT_EQ(mode.value("vpd_web_minuten").toInt(), 60);
    EXPECT_EQ(mode.value("vpd_web_retour").toInt(), 0);
    EXPECT_EQ(transportModeRefusal("Z", 0), "Foutieve vervoersvorm, geen geldige zorgverzekeraar aanwezig");
    EXPECT_FALSE(transportModeRefusal("Z", 3311));
    EXPECT_FALSE(transportModeRefusal("P", 0));
    EXPECT_EQ(transportModeRefusal("", 3311), kNoTransportMode);
    EXPECT_EQ(addressRefusal("", ""), "Voer een geldige straatnaam in voor dit adres");
    EXPECT_EQ(addressRefusal("Markt", ""), "Voer een geldige omschrijving in voor dit adres");
}

TEST(DebtorRules, AuthorisationChecksInTheirOrder)
{
    const QDate day(2025, 5, 1);
    QVariantMap a = newAuthorisationRow(5, day);
    EXPECT_EQ(authorisationRefusal(a), "Voer een geldige omschrijving in voor machtiging");
    a.insert("mac_omschrijving", "Dialyse");
    EXPECT_EQ(authorisationRefusal(a), "Voer een machtigingsnummer in voor machtiging");
    a.insert("mac_nummer", "M1");
    a.insert("mac_einde", QDateTime(day, QTime(0, 0)));
    EXPECT_FALSE(authorisationRefusal(a));   // start equal to end
    a.insert("mac_start", QDateTime(day.addDays(1), QTime(0, 0)));
    EXPECT_EQ(authorisationRefusal(a), "Voer een geldige periode in voor machtiging");
    a.insert("mac_start", QDateTime(day, QTime(0, 0)));
    a.insert("mac_soort", 1);
    EXPECT_EQ(authorisationRefusal(a), "Voer geldig aantal ritten in voor machtiging");
    a.insert("mac_soort", 0);
    EXPECT_FALSE(authorisationRefusal(a));
}

TEST(DebtorRules, NewRideTakesTheDebtorTheChosenAddressAndTheFirstMode)
{
    NewRideSource source;
    source.debtor = row({{"rei_id", 9}, {"rei_rolstoel", 1}, {"rei_combineren", 1}, {"rei_aanhefnaam", "Mevrouw Jansen"},
                         {"rei_toelichting", "Bellen bij aankomst"}, {"rei_bellen", 1}});
    source.address = row({{"adr_straat", "Kerkstraat"}, {"adr_huisnummer", "4"}, {"adr_telefoon", "0301"}});
    QVariantMap ride = newRideForDebtor(source);
    EXPECT_EQ(ride.value("pla_reiziger").toInt(), 9);
    EXPECT_EQ(ride.value("pla_rollers").toInt(), 1);
    EXPECT_EQ(ride.value("pla_lopers").toInt(), 0);
    EXPECT_EQ(ride.value("pla_soortwagen").toString(), "R");
    EXPECT_EQ(ride.value("pla_ophstraat").toString(), "Kerkstraat");
    EXPECT_EQ(ride.value("pla_tekst").toString(), "Bellen bij aankomst");
    // Without a transport mode its settings are empty, the debtor's own flags overwritten.
    EXPECT_EQ(ride.value("pla_soortvervoer").toString(), "");
    EXPECT_EQ(ride.value("pla_combineren").toInt(), 0);
    source.firstMode = row({{"vpd_vor_id", "Z"}, {"vpd_combineren", 1}, {"vpd_oprekening", 1}});
    source.hasAids = true;
    ride = newRideForDebtor(source);
    EXPECT_EQ(ride.value("pla_soortvervoer").toString(), "Z");
    EXPECT_EQ(ride.value("pla_rc").toInt(), 1);
    EXPECT_EQ(ride.value("pla_hulpstukken").toInt(), 1);
    EXPECT_EQ(ride.value("pla_indicaties").toInt(), 0);
}

// ---- the store -----------------------------------------------------------------------------------

class DebtorStoreTest : public testsupport::ProgramTest {
protected:
    int debtor(const QString &name, int company = 0, int active = 1)
    {
        return insertDebtor(db(), company ? company : program.company(),
                            row({{"rei_naam", name}, {"rei_actief", active}}));
    }
    int address(int rei, const QString &street, const QString &city = QStringLiteral("Zwolle"))
    {
        return int(db().insert("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_stad) values"
                               " (:r, :s, '7', :c) returning adr_id",
                               {{":r", rei}, {":s", street}, {":c", city}}));
    }
    QVariant value(const char *column, int rei)
    {
        return db().scalar(QStringLiteral("select %1 from reizigers where rei_id = :r").arg(QLatin1String(column)),
                           {{":r", rei}});
    }
};

TEST_P(DebtorStoreTest, NumbersArePerCompanyAndStayAboveNumbersGivenElsewhere)
{
    const int other = program.addCompany("Ander");
    db().exec("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam) values (:o, 500, 'Elders')", {{":o", other}});
    const int first = debtor("Aalbers");
    const int second = debtor("Bosman");
    EXPECT_EQ(value("rei_kavri", first).toInt(), 1);
    EXPECT_EQ(value("rei_kavri", second).toInt(), 2);
    // A number another part wrote (an import) is never given again.
    db().exec("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam) values (:c, 40, 'Geimporteerd')",
              {{":c", program.company()}});
    EXPECT_EQ(value("rei_kavri", debtor("Claassen")).toInt(), 41);
    EXPECT_EQ(value("rei_kavri", debtor("Eerste", other)).toInt(), 501);
    // Another workstation takes the next number, not the same one.
    platform::Db second_workstation = db().clone();
    EXPECT_EQ(takeDebtorNumber(second_workstation, program.company()), 42);
    EXPECT_EQ(takeDebtorNumber(db(), program.company()), 43);
}

TEST_P(DebtorStoreTest, SearchNameAndAddressTextFollowTheirParts)
{
    const int rei = insertDebtor(db(), program.company(),
                                 row({{"rei_naam", "Dijk"}, {"rei_voornaam", "Piet"}, {"rei_tussenvoegsel", "van"}}));
    EXPECT_EQ(value("rei_zoeknaam", rei).toString(), "Dijk, Piet van");
    db().exec("update reizigers set rei_voornaam = '', rei_voorletters = 'P.' where rei_id = :r", {{":r", rei}});
    EXPECT_EQ(value("rei_zoeknaam", rei).toString(), "Dijk, P. van");
    const int adr = address(rei, "Markt");
    db().exec("update adressen set adr_toevoeging = 'a' where adr_id = :a", {{":a", adr}});
    EXPECT_EQ(db().scalar("select adr_zoeker from adressen where adr_id = :a", {{":a", adr}}).toString(), "Markt 7a Zwolle");
}

TEST_P(DebtorStoreTest, FirstAddressBecomesHomeAndInvoiceAddress)
{
    const int rei = debtor("Jansen");
    EXPECT_FALSE(linkFirstAddress(db(), program.company(), rei));
    const int first = address(rei, "Markt");
    address(rei, "Kerkstraat");
    EXPECT_TRUE(linkFirstAddress(db(), program.company(), rei));
    EXPECT_EQ(value("rei_primair", rei).toInt(), first);
    EXPECT_EQ(value("rei_secundair", rei).toInt(), first);
    EXPECT_FALSE(linkFirstAddress(db(), program.company(), rei));
}

TEST_P(DebtorStoreTest, SearchMenuFindsEveryDebtorAndAddressesByAPart)
{
    const int a = debtor("Aalbers", 0, 0);
    const int b = debtor("Bakker");
    debtor("Zonder adres");
    db().exec("update reizigers set rei_primair = :a where rei_id = :r", {{":a", address(a, "Kerkstraat")}, {":r", a}});
    db().exec("update reizigers set rei_primair = :a where rei_id = :r", {{":a", address(b, "Kerk_100%")}, {":r", b}});
    const QList<SearchHit> byNumber = searchDebtors(db(), program.company(), SearchColumn::Number);
    ASSERT_EQ(byNumber.size(), 3);   // inactive ones too
    EXPECT_EQ(byNumber.first().rei_id, a);
    const QList<SearchHit> kerk = searchDebtors(db(), program.company(), SearchColumn::HomeAddress, "KERK");
    EXPECT_EQ(kerk.size(), 2);
    // The typed text is a value: its _ and % match only themselves.
    const QList<SearchHit> odd = searchDebtors(db(), program.company(), SearchColumn::HomeAddress, "k_t");
    EXPECT_TRUE(odd.isEmpty());
    const QList<SearchHit> literal = searchDebtors(db(), program.company(), SearchColumn::HomeAddress, "k_100%");
    ASSERT_EQ(literal.size(), 1);
    EXPECT_EQ(literal.first().rei_id, b);
    EXPECT_TRUE(searchDebtors(db(), program.company(), SearchColumn::InvoiceAddress, "Kerk").isEmpty());
}

TEST_P(DebtorStoreTest, PortalAccountIsMadeOnceWithAHashedRandomPassword)
{
    const int rei = debtor("Jansen");
    EXPECT_EQ(createPortalAccount(db(), program.company(), rei).outcome, PortalAccount::Outcome::NoEmail);
    db().exec("update reizigers set rei_email = 'jan@example.org' where rei_id = :r", {{":r", rei}});
    const PortalAccount made = createPortalAccount(db(), program.company(), rei);
    ASSERT_EQ(made.outcome, PortalAccount::Outcome::Made);
    // The login code is not to be guessed from the moment it was made.
    EXPECT_TRUE(QRegularExpression("^Zv" + QString::number(rei) + "[0-9]{4}$").match(made.login).hasMatch()) << made.login.toStdString();
    EXPECT_GE(made.password.size(), 10);
    const QString stored = db().scalar("select por_paswoord from portaal where por_leerling = :r", {{":r", rei}}).toString();
    EXPECT_TRUE(platform::verifyPassword(stored, made.password));
    EXPECT_EQ(db().scalar("select por_groep from portaal where por_leerling = :r", {{":r", rei}}).toInt(), 100);
    EXPECT_EQ(createPortalAccount(db(), program.company(), rei).outcome, PortalAccount::Outcome::Exists);
}

TEST_P(DebtorStoreTest, LinkCodesAreBoundSentAndReleasedWithQuotesKept)
{
    const int rei = insertDebtor(db(), program.company(), row({{"rei_naam", "D'Hondt"}, {"rei_email", "d@x.nl"}}));
    db().exec("insert into zorvanlink (zrv_link, zrv_code, zrv_sleutel) values (77, 2, 0), (78, 1, 0)");
    ASSERT_EQ(freeLinkCodes(db()).size(), 1);
    bindLinkCode(db(), program.company(), rei, 77);
    EXPECT_EQ(value("rei_zorvanlink", rei).toString(), "77");
    updateLinkRow(db(), program.company(), rei);
    EXPECT_EQ(db().scalar("select zrv_naam from zorvanlink where zrv_link = 77").toString(), "D'Hondt");
    EXPECT_TRUE(freeLinkCodes(db()).isEmpty());
    releaseLinkCode(db(), program.company(), rei);
    EXPECT_EQ(value("rei_zorvanlink", rei).toString(), "");
    EXPECT_EQ(db().scalar("select zrv_sleutel from zorvanlink where zrv_link = 77").toInt(), 0);
    // A text that is no code is never put into the statement.
    bindLinkCode(db(), program.company(), rei, 77);
    db().exec("update reizigers set rei_zorvanlink = 'x' where rei_id = :r", {{":r", rei}});
    releaseLinkCode(db(), program.company(), rei);
    EXPECT_EQ(db().scalar("select zrv_sleutel from zorvanlink where zrv_link = 77").toInt(), rei);
}

TEST_P(DebtorStoreTest, ACodeTypedThatAnotherCompanysDebtorHoldsIsLeftToHim)
{
    const int other = insertDebtor(db(), program.addCompany("Ander"), row({{"rei_naam", "Ander"}}));
    const int rei = insertDebtor(db(), program.company(), row({{"rei_naam", "Jansen"}}));
    db().exec("insert into zorvanlink (zrv_link, zrv_code, zrv_sleutel, zrv_naam) values (80, 2, :o, 'Ander')",
              {{":o", other}});
    db().exec("update reizigers set rei_zorvanlink = '80' where rei_id = :r", {{":r", rei}});
    EXPECT_FALSE(updateLinkRow(db(), program.company(), rei));
    EXPECT_FALSE(bindLinkCode(db(), program.company(), rei, 80));
    releaseLinkCode(db(), program.company(), rei);
    platform::expectColumns(db(), "zorvanlink", "zrv_link = 80", {}, {{"zrv_sleutel", other}, {"zrv_naam", "Ander"}});
    EXPECT_EQ(value("rei_zorvanlink", rei).toString(), "") << "his own field is cleared all the same";
}

TEST_P(DebtorStoreTest, DossierPayerBecomesADebtorWithItsAddress)
{
    const int rei = debtor("Jansen");
    const int dossier = int(db().insert(
        "insert into dossiers (dos_omschrijving, dos_sub_omschrijving, dos_bdr_id, dos_debiteur, dos_betalende,"
        " dos_betalende_naam, dos_betalende_bedijf, dos_betalende_adres, dos_betalende_huisnummer, dos_betalende_stad,"
        " dos_betalende_land) values ('ZRV-1', 'Verhuizing', :b, :r, 0, 'Gemeente', 'Gemeente Zwolle', 'Grote Markt',"
        " '1', 'Zwolle', 'NL') returning dos_id",
        {{":b", program.company()}, {":r", rei}}));
    const int payer = platform::callProcedure(db(), "PROC_DOSSIER_BETALENDE", {{"dos_id", dossier}}).toInt();
    ASSERT_GT(payer, 0);
    EXPECT_EQ(db().scalar("select dos_betalende from dossiers where dos_id = :d", {{":d", dossier}}).toInt(), payer);
    EXPECT_EQ(value("rei_kavri", payer).toInt(), 2);
    EXPECT_EQ(db().scalar("select adr_straat from adressen inner join reizigers on rei_secundair = adr_id"
                          " where rei_id = :r", {{":r", payer}}).toString(), "Grote Markt");
    // A dossier with a paying party gets no second one.
    EXPECT_EQ(platform::callProcedure(db(), "PROC_DOSSIER_BETALENDE", {{"dos_id", dossier}}).toInt(), 0);
}

TEST_P(DebtorStoreTest, SearchListReadsPagesAndFindsByTheStartOfTheName)
{
    platform::Transaction tx(db());
    for (int i = 0; i < 250; ++i)
        db().exec("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_actief, rei_bedrijfsnaam) values"
                  " (:c, :k, :n, 1, '')",
                  {{":c", program.company()}, {":k", i}, {":n", QStringLiteral("Klant %1").arg(i, 3, 10, QLatin1Char('0'))}});
    db().exec("insert into reizigers (rei_bdr_id, rei_naam, rei_actief, rei_bedrijfsnaam) values (:c, 'aalders', 0, 'Bouw BV')",
              {{":c", program.company()}});
    db().exec("insert into reizigers (rei_bdr_id, rei_naam, rei_actief) values (:c, 'Vreemd', 1)",
              {{":c", program.addCompany("Ander")}});
    tx.commit();
    DebtorSearchModel model(db(), program.company());
    model.openStandard();
    ASSERT_EQ(model.rowCount(), 250);
    EXPECT_EQ(model.row(230).naam, "Klant 230");
    EXPECT_EQ(model.index(249, 0).data().toString(), "Klant 249");
    EXPECT_EQ(model.locate("klant 12"), 120);
    EXPECT_EQ(model.locate("KLANT 012"), 12);
    EXPECT_EQ(model.locate("Klant 9999"), -1);
    EXPECT_EQ(model.locate("aal"), -1);   // not active
    model.openWildcard("bouw");
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.row(0).naam, "aalders");
    model.openWildcard("%");
    EXPECT_EQ(model.rowCount(), 0);
}

// A list of several strides of the index: every row, and the row of every typed name, is the
// one the whole list ordered by the database has there, also where one name runs across the
// rows the list notes while it opens.
TEST_P(DebtorStoreTest, SearchListFarDownIsTheWholeListInItsOrder)
{
    const int rows = 3 * DebtorSearchModel::kStride + 40;
    platform::Transaction tx(db());
    for (int i = 0; i < rows; ++i)
        db().exec("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_actief, rei_bedrijfsnaam) values"
                  " (:c, :k, :n, 1, '')",
                  {{":c", program.company()}, {":k", i},
                   {":n", QString::fromLatin1(i % 2 ? "klant %1" : "Klant %1").arg(i * 7 % rows / 5, 3, 10, QLatin1Char('0'))}});
    tx.commit();
    QList<std::pair<QString, int>> whole;
    QSqlQuery q = db().exec("select rei_naam, rei_id from reizigers where rei_bdr_id = :c order by lower(rei_naam), rei_id",
                            {{":c", program.company()}});
    while (q.next())
        whole.append({q.value(0).toString(), q.value(1).toInt()});
    DebtorSearchModel model(db(), program.company());
    model.openStandard();
    ASSERT_EQ(model.rowCount(), rows);
    for (int r = rows - 1; r >= 0; --r)   // from the end: no page read before another helps it
        ASSERT_EQ(model.row(r).rei_id, whole.at(r).second) << "row " << r;
    for (const int r : {0, 1, DebtorSearchModel::kStride - 1, DebtorSearchModel::kStride, DebtorSearchModel::kStride + 1,
                        2 * DebtorSearchModel::kStride + 3, rows - 1}) {
        int first = r;
        while (first > 0 && whole.at(first - 1).first.toLower() == whole.at(r).first.toLower())
            --first;
        EXPECT_EQ(model.locate(whole.at(r).first.toUpper()), first) << whole.at(r).first.toStdString();
    }
    EXPECT_EQ(model.locate("klant 999"), -1);
}

// The search on a part of a name goes through the trigram index where there is one; the index
// follows every write of the names, and the comparison still decides.
TEST_P(DebtorStoreTest, WildcardSearchFollowsRenamesAndDeletions)
{
    if (db().engine() == platform::Engine::SQLite) {
        ASSERT_TRUE(db().tableExists("reizigers_zoek"));
    }
    const auto debtor = [&](const QString &name, const QString &company) {
        return int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_actief, rei_bedrijfsnaam) values"
                               " (:c, :n, 1, :b) returning rei_id",
                               {{":c", program.company()}, {":n", name}, {":b", company}}));
    };
    debtor("O'Brien \"de Bouwer\"", "");
    const int percent = debtor("Korting 100%", "Bouwbedrijf Zuid");
    const int renamed = debtor("Pietersen", "");
    debtor("Zuidema", "");
    db().exec("update reizigers set rei_naam = 'Bouwman' where rei_id = :r", {{":r", renamed}});
    db().exec("delete from reizigers where rei_id = :r", {{":r", percent}});
    const auto found = [&](const QString &text) {
        DebtorSearchModel model(db(), program.company());
        model.openWildcard(text);
        QStringList names;
        for (int i = 0; i < model.rowCount(); ++i)
            names << model.row(i).naam;
        return names;
    };
    EXPECT_EQ(found("BOUW"), (QStringList{"Bouwman", "O'Brien \"de Bouwer\""}));
    EXPECT_EQ(found("\"de b"), QStringList{"O'Brien \"de Bouwer\""});
    EXPECT_EQ(found("ieters"), QStringList{});
    EXPECT_EQ(found("zuid"), QStringList{"Zuidema"});   // the deleted debtor's company name is gone
    EXPECT_EQ(found("ui"), QStringList{"Zuidema"});     // too short for the index
    EXPECT_EQ(found("0%"), QStringList{});
}

TEST_P(DebtorStoreTest, ImportCopiesActiveDebtorsWithAHomeAddressOnce)
{
    QTemporaryDir other;
    platform::Db source = testsupport::openProgramDatabase(platform::Engine::SQLite, other.path());
    const int from = int(source.insert("insert into bedrijven (bdr_bedrijfsnaam, bdr_yosid, bdr_pincode) values"
                                       " ('Centrale', 'YOS1', '4321') returning bdr_id"));
    const auto sourceDebtor = [&](int number, const QString &name, int active, bool withAddress) {
        const int id = int(source.insert("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_actief, rei_bsn)"
                                         " values (:b, :k, :n, :a, '123456782') returning rei_id",
                                         {{":b", from}, {":k", number}, {":n", name}, {":a", active}}));
        if (withAddress) {
            const int adr = int(source.insert("insert into adressen (adr_rei_id, adr_straat, adr_stad, adr_telefoon)"
                                              " values (:r, 'Brink', 'Deventer', '0570') returning adr_id",
                                              {{":r", id}}));
            source.exec("update reizigers set rei_primair = :a where rei_id = :r", {{":a", adr}, {":r", id}});
        }
    };
    sourceDebtor(10, "Berends", 1, true);
    sourceDebtor(11, "Slapend", 0, true);
    sourceDebtor(12, "Dakloos", 1, false);
    sourceDebtor(13, "Bestaand", 1, true);
    db().exec("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam) values (:c, 13, 'Anders')", {{":c", program.company()}});

    EXPECT_FALSE(importDebtors(source.handle(), db(), program.company(), "YOS1", "0000").companyFound);
    QStringList steps;
    const ImportOutcome first = importDebtors(source.handle(), db(), program.company(), "YOS1", "4321",
                                              [&](const QString &, const QString &step) { steps << step; });
    EXPECT_EQ(first.imported, 1);
    EXPECT_EQ(first.skipped, 1);
    EXPECT_TRUE(steps.contains("Aanmaken van berends"));
    const int rei = db().scalar("select rei_id from reizigers where rei_kavri = 10 and rei_bdr_id = :c",
                                {{":c", program.company()}}).toInt();
    ASSERT_GT(rei, 0);
    EXPECT_EQ(value("rei_bsn", rei).toString(), "123456782");
    EXPECT_EQ(db().scalar("select adr_stad from adressen where adr_id = (select rei_secundair from reizigers where rei_id = :r)",
                          {{":r", rei}}).toString(), "Deventer");
    EXPECT_EQ(db().scalar("select vpd_vor_id from vervoersvormenperdebiteur where vpd_rei_id = :r", {{":r", rei}}).toString(), "Z");
    EXPECT_EQ(db().scalar("select rei_naam from reizigers where rei_kavri = 13 and rei_bdr_id = :c",
                          {{":c", program.company()}}).toString(), "Anders");
    EXPECT_EQ(importDebtors(source.handle(), db(), program.company(), "YOS1", "4321").imported, 0);
    // The connection text braces its values, so a typed ";" cannot add a setting.
    EXPECT_EQ(importConnectionString({"srv", "u", "p;DRIVER={x}", "db"}),
              "DRIVER={FreeTDS};SERVER={srv};DATABASE={db};UID={u};PWD={p;DRIVER={x}}};");
}

INSTANTIATE_TEST_SUITE_P(Engines, DebtorStoreTest, testsupport::engines(), testsupport::engineName);
