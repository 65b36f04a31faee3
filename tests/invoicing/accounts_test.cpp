// Ledger accounts, VAT codes and cost centres: their checks, the standard chart, the VAT
// code's accounts per company, and what a new office gets before its first ride.
#include <invoicing/accounts.h>
#include <invoicing/frmBTW.h>
#include <invoicing/frmGrootboeken.h>
#include <invoicing/frmKostenplaatsen.h>

#include <shell/company/companies.h>

#include <platform/ui/formkit.h>

#include <programfixture.h>

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QListWidget>
#include <QTabWidget>

using invoicing::TFBTW;
using invoicing::TFGrootboeken;
using invoicing::TFKostenplaatsen;

namespace {

struct CheckCase {
    const char *name;
    bool vat;
    QVariantMap row;
    const char *refusal;   // "" when the row may be stored
};

const CheckCase kChecks[] = {
    {"ledger_without_description", false, {{"gro_grootboek", "130000"}, {"gro_omschrijving", ""}},
     "Voer een geldige omschrijving in voor dit grootboek"},
    {"ledger_without_number", false, {{"gro_grootboek", ""}, {"gro_omschrijving", "Debiteuren"}},
     "Voer een geldig grootboeknummer in voor dit grootboek"},
    {"ledger_of_spaces_passes", false, {{"gro_grootboek", " "}, {"gro_omschrijving", " "}}, ""},
    {"vat_without_code", true, {{"btw_id", ""}, {"btw_omschrijving", "Hoog"}},
     "Voer een geldige code in voor de BTW standaard"},
    {"vat_with_generated_code_only", true, {{"btw_id", "C101500"}, {"btw_omschrijving", ""}},
     "Voer een geldige omschrijving in voor de BTW standaard"},
};

class AccountChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(AccountChecks, RefuseOnlyAnEmptyText)
{
    const CheckCase &c = GetParam();
    const std::optional<QString> refusal = c.vat ? invoicing::checkVatRow(c.row) : invoicing::checkLedgerRow(c.row);
    EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.refusal));
}

INSTANTIATE_TEST_SUITE_P(Rows, AccountChecks, testing::ValuesIn(kChecks),
                         [](const auto &info) { return std::string(info.param.name); });

class AccountsTest : public testsupport::ProgramTest {
protected:
    int count(const char *sql, const QVariantMap &binds = {})
    {
        return db().scalar(QString::fromUtf8(sql), binds).toInt();
    }
};

TEST_P(AccountsTest, StandardChartAddsNineAccountsEachTimeForTheActiveCompanyOnly)
{
    const int other = program.addCompany("Ander");
    TFGrootboeken form(db(), program.company());
    program.prompts.answers.push_back(platform::Button::No);
    form.Standaard();
    EXPECT_EQ(form.rowCount(), 0);
    program.prompts.answers.push_back(platform::Button::Yes);
    form.Standaard();
    EXPECT_EQ(program.prompts.messages.back().caption, "Standaard rekeningen");
    EXPECT_EQ(program.prompts.messages.back().defaultButton, platform::Button::No);
    program.prompts.answers.push_back(platform::Button::Yes);
    form.Standaard();
    EXPECT_EQ(form.rowCount(), 18);
    EXPECT_EQ(count("select count(*) from grootboeken where gro_grootboek = '152100' and gro_bdr_id = :b",
                    {{":b", program.company()}}),
              2);
    EXPECT_EQ(count("select count(*) from grootboeken where gro_bdr_id = :b", {{":b", other}}), 0);
    // The list shows the database's display text of number and description.
    EXPECT_EQ(db().scalar("select min(gro_zoeker) from grootboeken where gro_grootboek = '130000'").toString(),
              "130000 Debiteuren");

    program.switchCompany(other);
    TFGrootboeken otherForm(db(), other);
    EXPECT_EQ(otherForm.rowCount(), 0);
}

TEST_P(AccountsTest, ALedgerAccountsDisplayTextFollowsItsNumberAndDescription)
{
    TFGrootboeken form(db(), program.company());
    ASSERT_TRUE(form.insertRow());
    platform::setEditorValue(form.editor("gro_grootboek"), "800100");
    platform::setEditorValue(form.editor("gro_omschrijving"), "");
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige omschrijving in voor dit grootboek");
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Insert);
    platform::setEditorValue(form.editor("gro_omschrijving"), "Omzet");
    ASSERT_TRUE(form.post());
    db().exec("update grootboeken set gro_omschrijving = 'Omzet taxi' where gro_grootboek = '800100'");
    EXPECT_EQ(db().scalar("select gro_zoeker from grootboeken where gro_grootboek = '800100'").toString(),
              "800100 Omzet taxi");
}

TEST_P(AccountsTest, VatCodeNeedsADescriptionAndGetsAFreeCode)
{
    TFBTW form(db(), program.company());
    ASSERT_TRUE(form.insertRow());
    const QString code = platform::editorValue(form.editor("btw_id")).toString();
    EXPECT_TRUE(code.startsWith('C')) << code.toStdString();
    EXPECT_EQ(platform::editorValue(form.editor("btw_omschrijving")).toString(), "Standaard code");
    platform::setEditorValue(form.editor("btw_omschrijving"), "");
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige omschrijving in voor de BTW standaard");
    platform::setEditorValue(form.editor("btw_omschrijving"), "Hoog");
    platform::setEditorValue(form.editor("btw_perc"), 21.0);
    ASSERT_TRUE(form.post());
    EXPECT_EQ(form.Sleutel->text(), code);

    // A second code made in the same second gets a letter after the time, not the same key.
    const QVariantMap second = invoicing::newVatRow(db(), QTime::fromString(code.mid(1), "HHmmss"));
    EXPECT_EQ(second.value("btw_id").toString(), code + "A");
}

TEST_P(AccountsTest, LeavingTheCouplingPageStoresTheCouplingInEditForTheActiveCompany)
{
    // A code of the office's own: the standard chart couples only the codes a new office gets.
    db().exec("insert into btw (btw_id, btw_omschrijving, btw_perc) values ('V', 'Verlegd', 21)");
    invoicing::addStandardAccounts(db(), program.company());
    const int other = program.addCompany("Ander");
    invoicing::addStandardAccounts(db(), other);
    const int account = db().scalar("select gro_id from grootboeken where gro_grootboek = '152100' and gro_bdr_id = :b",
                                    {{":b", program.company()}})
                            .toInt();
    TFBTW form(db(), program.company());
    form.PageControl->setCurrentWidget(form.TabKoppeling);
    EXPECT_EQ(form.Grootboek->count(), 10);   // the empty choice and the company's nine accounts
    form.couplingInsert();
    form.Grootboek->setValue(account);
    form.PageControl->setCurrentIndex(0);
    EXPECT_EQ(count("select count(*) from btwgrootboeken where bgr_btw_id = 'V' and bgr_bdr_id = :b and bgr_gro_id = :g",
                    {{":b", program.company()}, {":g", account}}),
              1);
    form.PageControl->setCurrentWidget(form.TabKoppeling);
    ASSERT_EQ(form.Koppelingen->count(), 1);
    EXPECT_EQ(form.Koppelingen->item(0)->text(), "152100 Af te dragen BTW hoog");

    // Another company sees the same code but none of these couplings, and may not couple
    // an account of another company.
    program.switchCompany(other);
    TFBTW otherForm(db(), other);
    EXPECT_EQ(otherForm.rowCount(), 1);
    otherForm.PageControl->setCurrentWidget(otherForm.TabKoppeling);
    EXPECT_EQ(otherForm.Koppelingen->count(), 0);
    EXPECT_THROW(invoicing::storeVatCoupling(db(), other, "V", 0, account), platform::DbError);
}

// The standard chart couples the VAT codes of a new office to its accounts of VAT to pay, once
// per company; a coupling the office made stays, and a code without VAT needs none.
TEST_P(AccountsTest, TheStandardChartCouplesTheNewOfficesVatCodesOnce)
{
    invoicing::ensureStandardVatCodes(db());
    const int own = int(db().insert("insert into grootboeken (gro_bdr_id, gro_grootboek, gro_omschrijving)"
                                    " values (:b, '1511', 'BTW laag eigen') returning gro_id",
                                    {{":b", program.company()}}));
    invoicing::storeVatCoupling(db(), program.company(), "L", 0, own);
    const int other = program.addCompany("Ander");
    invoicing::addStandardAccounts(db(), program.company());
    invoicing::addStandardAccounts(db(), program.company());
    QStringList couplings;
    QSqlQuery q = db().exec("select bgr_btw_id, gro_grootboek from btwgrootboeken inner join grootboeken on gro_id = bgr_gro_id"
                            " where bgr_bdr_id = :b order by bgr_btw_id, bgr_id",
                            {{":b", program.company()}});
    while (q.next())
        couplings << q.value(0).toString() + " " + q.value(1).toString();
    EXPECT_EQ(couplings, (QStringList{"H 152100", "L 1511"}));
    // The coupling is to the account the first press made.
    EXPECT_EQ(count("select min(gro_id) from grootboeken where gro_grootboek = '152100' and gro_bdr_id = :b",
                    {{":b", program.company()}}),
              count("select bgr_gro_id from btwgrootboeken where bgr_btw_id = 'H' and bgr_bdr_id = :b",
                    {{":b", program.company()}}));
    EXPECT_EQ(count("select count(*) from btwgrootboeken where bgr_bdr_id = :b", {{":b", other}}), 0);
}

TEST_P(AccountsTest, CostCentresAreSharedAndStartWithTheirDefaults)
{
    TFKostenplaatsen form(db());
    ASSERT_TRUE(form.insertRow());
    ASSERT_TRUE(form.post());
    const int other = program.addCompany("Ander");
    program.switchCompany(other);
    TFKostenplaatsen otherForm(db());
    ASSERT_EQ(otherForm.rowCount(), 1);
    EXPECT_EQ(otherForm.currentRow().value("kos_omschrijving").toString(), "Standaard kostenplaats");
    EXPECT_EQ(otherForm.currentRow().value("kos_intern").toString(), "Intern");
    EXPECT_EQ(otherForm.currentRow().value("kos_actief").toInt(), 1);
}

TEST_P(AccountsTest, ANewCompanyGetsTheDutchVatRatesAndTwoOpenYearsOnce)
{
    const int company = program.addCompany("Nieuw");
    shell::prepareNewCompany(db(), company, QDate(2026, 12, 15));
    shell::prepareNewCompany(db(), company, QDate(2026, 12, 15));
    QSqlQuery q = db().exec("select btw_perc, btw_actief from btw order by btw_perc desc");
    QList<double> rates;
    while (q.next()) {
        rates << q.value(0).toDouble();
        EXPECT_EQ(q.value(1).toInt(), 1);
    }
    EXPECT_EQ(rates, (QList<double>{21, 9, 0}));
    EXPECT_EQ(count("select count(*) from periodes where per_bdr_id = :b and per_status = 0", {{":b", company}}), 24);
    EXPECT_EQ(count("select count(*) from periodes where per_bdr_id = :b and per_jaar = 2027", {{":b", company}}), 12);
    // A new year adds the following one and leaves the closed months alone.
    db().exec("update periodes set per_status = 1 where per_bdr_id = :b and per_jaar = 2026", {{":b", company}});
    shell::prepareNewCompany(db(), company, QDate(2027, 1, 2));
    EXPECT_EQ(count("select count(*) from periodes where per_bdr_id = :b and per_status = 1", {{":b", company}}), 12);
    EXPECT_EQ(count("select count(*) from periodes where per_bdr_id = :b and per_jaar = 2028", {{":b", company}}), 12);
}

// A new office prints with the example layouts the program ships; a layout it chose stays.
TEST_P(AccountsTest, ANewCompanyGetsTheShippedLayoutsWhereItHasNone)
{
    const int company = program.addCompany("Nieuw");
    db().exec("update bedrijven set bdr_offerte_layout = '/kantoor/Offerte.qr3' where bdr_id = :b", {{":b", company}});
    shell::prepareNewCompany(db(), company, QDate(2026, 12, 15));
    QSqlQuery q = db().exec("select bdr_factuur_layout, bdr_order_layout, bdr_offerte_layout, bdr_weekstaat_layout"
                            " from bedrijven where bdr_id = :b",
                            {{":b", company}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ((QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}),
              (QStringList{"ZorvanFactuurVoorbeeld.qr3", "ZorvanOrderVoorbeeld.qr3", "/kantoor/Offerte.qr3", ""}));
}

INSTANTIATE_TEST_SUITE_P(Engines, AccountsTest, testsupport::engines(), testsupport::engineName);

} // namespace
