#include <app/programschema.h>
#include <shell/company/companyrules.h>
#include <shell/services.h>

#include <platform/schema.h>

#include <testsupport.h>

#include <QTemporaryDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace shell;
using platform::Db;
using platform::Engine;

namespace {
const QString kVatWarning = QStringLiteral("Opgelet: ingevoerd BTW nummer is wellicht niet geldig");
}

TEST(CompanyChecks, NameIsRequired)
{
    EXPECT_EQ(checkCompanyName(""), "Voer een geldige bedrijfsnaam in");
    EXPECT_EQ(checkCompanyName("   "), "Voer een geldige bedrijfsnaam in");
    EXPECT_EQ(checkCompanyName("Taxi Noord"), "");
}

struct VatCase {
    const char *name;
    const char *vat;
    bool valid;
};
const VatCase kVatCases[] = {
    {"empty", "", true},
    {"dutch", "NL123456782B01", true},
    {"dutch_wrong_check", "NL123456789B01", false},
    {"german", "DE136695976", true},
    {"belgian", "BE411905847", true},
    {"belgian_letter_is_a_warning_not_a_crash", "BE4 1905847", false},
    {"other_country", "FR12345678901", false},
};
class CompanyVat : public testing::TestWithParam<VatCase> {};
TEST_P(CompanyVat, WarnsOnAnInvalidNumber)
{
    EXPECT_EQ(checkCompanyVat(GetParam().vat), GetParam().valid ? QString() : kVatWarning);
}
INSTANTIATE_TEST_SUITE_P(Companies, CompanyVat, testing::ValuesIn(kVatCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CompanyChecks, IbanAndBicGiveTheValidatorsReason)
{
    EXPECT_EQ(checkCompanyIban("nl91abna0417164300"), "");
    EXPECT_EQ(checkCompanyIban(""), "");
    EXPECT_EQ(checkCompanyIban("NL92ABNA0417164300"), "Ongeldig IBAN. Controlenummer komt niet overeen.");
    EXPECT_EQ(checkCompanyIban("NL91"), "IBAN is te kort");
    EXPECT_EQ(checkCompanyBic("ABNANL2A"), "");
    EXPECT_FALSE(checkCompanyBic("ABNANL2").isEmpty());
}

TEST(CompanyChecks, IbanIsComputedFromAccountAndBic)
{
    EXPECT_EQ(computeCompanyIban("417164300", "abnanl2a").iban, "NL91ABNA0417164300");
    EXPECT_EQ(computeCompanyIban("417164300", "abnanl2a").message, "");
    const IbanResult refused = computeCompanyIban("417164300", "DEUTDEFF");
    EXPECT_EQ(refused.iban, "");
    EXPECT_EQ(refused.message, "Ongeldige BIC of rekeningnummer");
}

TEST(TransparencyReports, NewReportRunsWeeklyToTheCompanysAddress)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(14, 30));
    const TransparencyReport r = newTransparencyReport(4, "info@taxi.nl", now);
    EXPECT_EQ(r.tra_bdr_id, 4);
    EXPECT_EQ(r.tra_email_1, "info@taxi.nl");
    EXPECT_EQ(r.tra_laatste_rapport, QDateTime(QDate(2026, 3, 3), QTime(14, 30)));
    EXPECT_EQ(r.tra_volgende_rapport, now);
    EXPECT_EQ(r.tra_dagen, 7);
    EXPECT_EQ(r.tra_actief, 1);
    EXPECT_EQ(r.tra_omschrijving, "Standaard rapport");
    EXPECT_EQ(r.tra_taal, "nl");
    EXPECT_EQ(r.tra_startdatum.date(), QDate(2026, 3, 3));
    EXPECT_EQ(r.tra_einddatum.date(), QDate(2026, 3, 10));
    EXPECT_EQ(r.tra_startwaarde_6, 1);
    EXPECT_EQ(r.tra_eenmalig + r.tra_verwijderen + r.tra_startwaarde_1 + r.tra_startwaarde_2 + r.tra_startwaarde_3
                  + r.tra_startwaarde_4,
              0);
    EXPECT_EQ(checkTransparencyReport(r), "");

    TransparencyReport noName = r;
    noName.tra_omschrijving.clear();
    noName.tra_email_1.clear();
    EXPECT_EQ(checkTransparencyReport(noName), "Voer een geldige omschrijving in en probeer opnieuw");
    TransparencyReport noMail = r;
    noMail.tra_email_1.clear();
    EXPECT_EQ(checkTransparencyReport(noMail), "Voer een geldig emailadres in en probeer opnieuw");
}

TEST(TransparencyReports, ListTexts)
{
    const TransparencyListTexts weekly = transparencyListTexts(1, 0, 0, true, 1);
    EXPECT_EQ(weekly.actief, "Ja");
    EXPECT_EQ(weekly.soort, "Herhalend");
    EXPECT_EQ(weekly.rapport, "OK");
    EXPECT_EQ(weekly.type, "Email");
    const TransparencyListTexts once = transparencyListTexts(0, 1, 0, false, 2);
    EXPECT_EQ(once.actief, "Nee");
    EXPECT_EQ(once.soort, "Eenmalig");
    EXPECT_EQ(once.rapport, "Ontbreekt");
    EXPECT_EQ(once.type, "Batch");
    EXPECT_EQ(transparencyListTexts(1, 1, 1, true, 1).soort, "Template");
}

struct ClientCase {
    const char *name;
    const char *key;
    int tariff;
    int debtor;
    const char *message;
};
const ClientCase kClientCases[] = {
    {"complete", "K1", 3, 8, ""},
    {"no_key", "", 3, 8, "Voer een geldige sleutel in en probeer opnieuw"},
    {"no_tariff_and_no_debtor", "K1", 0, 0, "Voer een geldige tariefcode in en probeer opnieuw"},
    {"no_debtor", "K1", 3, 0, "Voer een geldige debiteur in en probeer opnieuw"},
};
class BookingClientCheck : public testing::TestWithParam<ClientCase> {};
TEST_P(BookingClientCheck, RefusesWithTheFirstFault)
{
    BookingClient c = newBookingClient();
    c.tcl_sleutel = GetParam().key;
    c.tcl_tariefcode = GetParam().tariff;
    c.tcl_debiteur = GetParam().debtor;
    EXPECT_EQ(checkBookingClient(c), QString(GetParam().message));
}
INSTANTIATE_TEST_SUITE_P(Companies, BookingClientCheck, testing::ValuesIn(kClientCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BookingClients, NewClientAndFilterLetters)
{
    const BookingClient c = newBookingClient();
    EXPECT_EQ(c.tcl_tekst_type, 1);
    EXPECT_EQ(c.tcl_actief, 1);
    EXPECT_EQ(c.tcl_filter, "");
    EXPECT_EQ(c.tcl_tekst, "Bedankt, uw opdracht werd met succes geboekt onder nummer ");
    for (const char *ok : {"", "A", "Z", "0", "9", " "})
        EXPECT_TRUE(validBookingFilter(ok)) << ok;
    for (const char *bad : {"a", "AB", "-", "é"})
        EXPECT_FALSE(validBookingFilter(QString::fromUtf8(bad))) << bad;
}

class CompanyStoreTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());
    void SetUp() override { platform::applySchema(db, app::programSchema()); }
};

TEST_P(CompanyStoreTest, NewCompanyGetsThirtyDaysAndNoMailServer)
{
    const qint64 id = db.insert("insert into bedrijven (bdr_bedrijfsnaam) values (:n) returning bdr_id", {{":n", "X"}});
    QSqlQuery q = db.exec("select bdr_vervaldagen, bdr_mailserver from bedrijven where bdr_id = :id", {{":id", id}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 30);
    EXPECT_EQ(q.value(1).toInt(), 0);
}

TEST_P(CompanyStoreTest, ReportWithParametersIsDeletedWhole)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 keep = insertTransparencyReport(db, newTransparencyReport(1, "a@b.nl", now));
    const qint64 gone = insertTransparencyReport(db, newTransparencyReport(1, "a@b.nl", now));
    EXPECT_EQ(addTransparencyParameter(db, 0), 0);   // an unsaved report gets none
    addTransparencyParameter(db, gone);
    const qint64 p = addTransparencyParameter(db, gone);
    const qint64 kept = addTransparencyParameter(db, keep);
    deleteTransparencyParameter(db, p);
    EXPECT_EQ(db.scalar("select count(*) from transparantieparams where trp_tra_id = :id", {{":id", gone}}).toInt(), 1);
    deleteTransparencyReport(db, gone);
    EXPECT_EQ(db.scalar("select count(*) from transparantie").toInt(), 1);
    EXPECT_EQ(db.scalar("select trp_id from transparantieparams").toLongLong(), kept);
}

TEST_P(CompanyStoreTest, BlockListKeepsKeyReasonAndTime)
{
    const qint64 id = addBlock(db, "abc'def", "misbruik");
    QSqlQuery q = db.exec("select zwa_sleutel, zwa_reden, zwa_datum from zwartelijst");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "abc'def");
    EXPECT_EQ(q.value(1).toString(), "misbruik");
    EXPECT_EQ(q.value(2).toDateTime().date(), QDate::currentDate());
    deleteBlock(db, id);
    EXPECT_EQ(db.scalar("select count(*) from zwartelijst").toInt(), 0);
}

TEST_P(CompanyStoreTest, BookingClientTakesItsFullConfirmationText)
{
    const BookingClient c = newBookingClient();
    db.exec("insert into kavrinetclient (tcl_sleutel, tcl_tekst) values ('k', :t)", {{":t", c.tcl_tekst}});
    EXPECT_EQ(db.scalar("select tcl_tekst from kavrinetclient").toString(), c.tcl_tekst);
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyStoreTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
