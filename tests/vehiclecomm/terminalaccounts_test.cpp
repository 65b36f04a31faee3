#include <vehiclecomm/services.h>
#include <vehiclecomm/terminals/frmTerminalLocaties.h>
#include <vehiclecomm/terminals/terminalaccounts.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/ui/formkit.h>

#include <programfixture.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TerminalAccountCheck, RequiredFieldsInOrderAndMireltaAddressCleaned)
{
    QVariantMap row;
    const char *expected[] = {"Voer een geldige code in voor deze terminal", "Voer een geldige omschrijving in voor deze terminal",
                              "Voer een geldige inlognaam in voor deze terminal", "Voer een geldig wachtwoord in voor deze terminal"};
    const char *fill[] = {"ter_code", "ter_omschrijving", "ter_inlognaam", "ter_paswoord"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vehiclecomm::checkTerminalAccount(row), QString::fromUtf8(expected[i]));
        row.insert(QString::fromLatin1(fill[i]), QStringLiteral("x"));
    }
    row.insert(QStringLiteral("ter_soapserver"), QStringLiteral("http://soap.example.nl/dienst/"));
    EXPECT_FALSE(vehiclecomm::checkTerminalAccount(row));
    EXPECT_EQ(row.value(QStringLiteral("ter_soapserver")).toString(), QStringLiteral("http://soap.example.nl/dienst/"));
    row.insert(QStringLiteral("ter_soort"), 5);
    EXPECT_FALSE(vehiclecomm::checkTerminalAccount(row));
    EXPECT_EQ(row.value(QStringLiteral("ter_soapserver")).toString(), QStringLiteral("soap.example.nldienst"));
}

class TerminalAccountsTest : public testsupport::ProgramTest {
protected:
    void SetUp() override { vehiclecomm::setPluginFolder(QStringLiteral(FAKE_PLUGIN_DIR)); }
    void TearDown() override { vehiclecomm::setPluginFolder({}); }
    int account(const QString &code, int soort = 0)
    {
        return int(db().insert(QStringLiteral("insert into terminals (ter_bdr_id, ter_code, ter_omschrijving, ter_inlognaam,"
                                              " ter_paswoord, ter_soort, ter_actief) values (:c, :code, :code, 'in', 'pw', :s, 1)"
                                              " returning ter_id"),
                               {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":code"), code}, {QStringLiteral(":s"), soort}}));
    }
    QVariant column(const char *name, int id)
    {
        return db().scalar(QStringLiteral("select %1 from terminals where ter_id = :id").arg(QString::fromLatin1(name)),
                           {{QStringLiteral(":id"), id}});
    }
};

TEST_P(TerminalAccountsTest, APinTurnsTheAccountIntoAPhoneAccountOnlyOnSuccess)
{
    const int known = account(QStringLiteral("T01"), 1), unknown = account(QStringLiteral("T02"), 3);
    vehiclecomm::TFTerminalLocaties form(db(), program.company());
    ASSERT_TRUE(form.locateKey(known));
    form.BtnPincode->click();
    EXPECT_EQ(column("ter_pincode", known).toInt(), 4711);
    EXPECT_EQ(column("ter_soort", known).toInt(), 2);
    EXPECT_EQ(form.currentKey().toInt(), known);

    ASSERT_TRUE(form.locateKey(unknown));
    form.BtnPincode->click();
    EXPECT_EQ(program.host.popups.last(), qMakePair(QStringLiteral("SOAP bericht:"), QStringLiteral("TERMINAL ONBEKEND")));
    EXPECT_EQ(column("ter_soort", unknown).toInt(), 3);
}

TEST_P(TerminalAccountsTest, RenewingTheAccessKeyKeepsTheAccountSelected)
{
    account(QStringLiteral("A"));
    const int id = account(QStringLiteral("B"));
    vehiclecomm::TFTerminalLocaties form(db(), program.company());
    ASSERT_TRUE(form.locateKey(id));
    form.BtnVernieuwen->click();
    const QString first = column("ter_account_token", id).toString();
    EXPECT_EQ(first.size(), 38);
    form.BtnVernieuwen->click();
    EXPECT_NE(column("ter_account_token", id).toString(), first);
    EXPECT_EQ(form.currentKey().toInt(), id);
}

// A double click on the street searches the register's streets of the typed city; the chosen
// one fills street, city and postcode. The Mirelta page shows the account's log-in.
TEST_P(TerminalAccountsTest, TheStreetSearchFillsTheAddressAndMireltaShowsTheLogIn)
{
    // The street register's search belongs to the ride intake, which this test does not link.
    QString askedCity;
    shell::owners().streetsInCity = [&askedCity](platform::Db &, const QString &city) {
        askedCity = city;
        shell::StreetSegment neude;
        neude.straatnaam = QStringLiteral("Neude");
        neude.wijkcode = QStringLiteral("3512");
        neude.lettercombinatie = QStringLiteral("AD");
        neude.plaatsnaam = QStringLiteral("Utrecht");
        return QList<shell::StreetSegment>{neude};
    };
    const int id = account(QStringLiteral("T01"));
    vehiclecomm::TFTerminalLocaties form(db(), program.company());
    ASSERT_TRUE(form.locateKey(id));
    EXPECT_EQ(form.MireltaInlognaam->text(), QStringLiteral("in"));
    EXPECT_EQ(form.MireltaWachtwoord->text(), QStringLiteral("pw"));
    EXPECT_EQ(form.MireltaTerminal->text(), QStringLiteral("T01"));
    platform::setEditorValue(form.editor(QStringLiteral("ter_stad")), QStringLiteral("utrecht"));
    program.prompts.itemAnswers.push_back(QStringLiteral("Neude  3512 AD  Utrecht"));
    QTest::mouseDClick(form.editor(QStringLiteral("ter_straat")), Qt::LeftButton);
    EXPECT_EQ(askedCity, QStringLiteral("utrecht"));
    ASSERT_FALSE(program.prompts.items.empty());
    EXPECT_EQ(program.prompts.items.back().caption, QStringLiteral("Zoeken straat"));
    EXPECT_EQ(platform::editorValue(form.editor(QStringLiteral("ter_straat"))).toString(), QStringLiteral("Neude"));
    EXPECT_EQ(platform::editorValue(form.editor(QStringLiteral("ter_stad"))).toString(), QStringLiteral("Utrecht"));
    EXPECT_EQ(platform::editorValue(form.editor(QStringLiteral("ter_postcode"))).toString(), QStringLiteral("3512 AD"));
}

TEST_P(TerminalAccountsTest, AnInactiveVehicleIsRefusedOnlyForANewAccount)
{
    const int idle = int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_zoeker)"
                                                    " values (:c, 3, 0, 'wagen 3') returning wag_id"),
                                     {{QStringLiteral(":c"), program.company()}}));
    const int existing = account(QStringLiteral("E"));
    vehiclecomm::TFTerminalLocaties form(db(), program.company());
    ASSERT_TRUE(form.insertRow());
    for (const char *c : {"ter_code", "ter_omschrijving", "ter_inlognaam", "ter_paswoord"})
        platform::setEditorValue(form.editor(QString::fromLatin1(c)), QStringLiteral("N"));
    // Refused at once, with nothing taken over.
    platform::setEditorValue(form.editor(QStringLiteral("ter_wagen")), idle);
    ASSERT_FALSE(program.prompts.taskDialogs.empty());
    EXPECT_EQ(program.prompts.taskDialogs.back().title, QStringLiteral("AANDACHT"));
    EXPECT_EQ(program.prompts.taskDialogs.back().mainText, QStringLiteral("Dit nummer staat geblokkeerd en kan niet gebruikt worden"));
    EXPECT_NE(platform::editorValue(form.editor(QStringLiteral("ter_wagen"))).toInt(), idle);
    // A vehicle blocked between the choice and the save is still refused by the save.
    const int later = int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_zoeker)"
                                                     " values (:c, 4, 1, 'wagen 4') returning wag_id"),
                                      {{QStringLiteral(":c"), program.company()}}));
    vehiclecomm::TFTerminalLocaties other(db(), program.company());
    ASSERT_TRUE(other.insertRow());
    for (const char *c : {"ter_code", "ter_omschrijving", "ter_inlognaam", "ter_paswoord"})
        platform::setEditorValue(other.editor(QString::fromLatin1(c)), QStringLiteral("N"));
    platform::setEditorValue(other.editor(QStringLiteral("ter_wagen")), later);
    db().exec(QStringLiteral("update wagens set wag_actief = 0 where wag_id = :w"), {{QStringLiteral(":w"), later}});
    EXPECT_FALSE(other.post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Dit nummer staat geblokkeerd en kan niet gebruikt worden"));
    form.cancel();

    ASSERT_TRUE(form.locateKey(existing));
    platform::setEditorValue(form.editor(QStringLiteral("ter_wagen")), idle);
    EXPECT_TRUE(form.post());
    EXPECT_EQ(column("ter_wagen", existing).toInt(), idle);
}

TEST_P(TerminalAccountsTest, AnsweringNoToAMailQuestionSendsNothing)
{
    account(QStringLiteral("M"), 5);
    vehiclecomm::TFTerminalLocaties form(db(), program.company());
    const size_t before = program.prompts.messages.size();
    form.BtnMirelta->click();       // the question, answered with its default No
    form.BtnAlleMirelta->click();
    EXPECT_EQ(program.prompts.messages.size(), before + 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from zrxemail")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TerminalAccountsTest, testsupport::engines(), testsupport::engineName);

} // namespace
