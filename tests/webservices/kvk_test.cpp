// The company-register look-up: companies by postcode, one dossier over SOAP and the debtor
// made from it.
#include "soappeer.h"

#include <webservices/frmWebservicesKVK.h>

#include <platform/soap/contract.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using testsupport::StubHttpServer;
using testsupport::StubResponse;

namespace {

class KvkTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.started());
        platform::soap::setEndpoint(QStringLiteral("dataservice"), peer.url(QStringLiteral("/dataservice")));
        webservices::setKvkServiceAddress(stub.baseUrl());
    }
    void TearDown() override
    {
        platform::soap::setEndpoint(QStringLiteral("dataservice"), {});
        webservices::setKvkServiceAddress(QStringLiteral("https://ws1.dataservice.example"));
    }
    void account(const char *password, int insert)
    {
        db().exec(QStringLiteral("insert into webservices (web_bdr_id, web_code, web_omschrijving, web_inlognaam,"
                                 " web_paswoord, web_insert_data) values (:b, 'R', 'KvK', 'gebruiker', :p, :i)"),
                  {{QStringLiteral(":b"), program.company()}, {QStringLiteral(":p"), QString::fromLatin1(password)},
                   {QStringLiteral(":i"), insert}});
    }
    int count(const char *sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }

    testsupport::LoopbackSoapServer peer;
    StubHttpServer stub;
};

} // namespace

TEST_P(KvkTest, ADossierFillsTheFieldsAndMakesThenUpdatesTheDebtor)
{
    account("geheim", 1);
    const int other = program.addCompany(QStringLiteral("Ander"));
    db().exec(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_kvk) values (:b, 'Vreemd', 'R12345678')"),
              {{QStringLiteral(":b"), other}});

    webservices::TFWebservicesKVK form(db(), program.company());
    form.KVKNummer->setText(QStringLiteral("12345678"));
    form.ZoekenClick();
    EXPECT_EQ(form.Handelsbenaming->text(), QStringLiteral("Taxi Centraal"));
    EXPECT_EQ(form.Straat->text(), QStringLiteral("Stationsplein"));
    EXPECT_EQ(form.Huisnummer->text(), QStringLiteral("12"));
    EXPECT_EQ(form.HuisnummerToevoeging->text(), QStringLiteral("A"));
    EXPECT_EQ(form.Personeelsleden->text(), QStringLiteral("25"));
    EXPECT_EQ(form.Maatschap->text(), QStringLiteral("Besloten vennootschap"));

    const QString own = QStringLiteral("rei_bdr_id = %1").arg(program.company());
    platform::expectColumns(db(), "reizigers", own, {},
                            {{"rei_naam", "Taxi Centraal"}, {"rei_bedrijfsnaam", "Taxi Centraal"}, {"rei_kvk", "R12345678"},
                             {"rei_personeel", 25}, {"rei_actief", 1}, {"rei_col_vervoersoort", "A"}, {"rei_geenbus", 0}});
    const int debtor = db().scalar(QStringLiteral("select rei_id from reizigers where ") + own).toInt();
    platform::expectColumns(db(), "adressen", QStringLiteral("adr_rei_id = %1").arg(debtor), {},
                            {{"adr_straat", "Stationsplein"}, {"adr_huisnummer", "12"}, {"adr_postcode", "3511CE"},
                             {"adr_land", "NL"}, {"adr_xmltag", program.company()}});
    EXPECT_EQ(db().scalar(QStringLiteral("select rei_primair from reizigers where rei_id = :id"), {{QStringLiteral(":id"), debtor}}),
              db().scalar(QStringLiteral("select adr_id from adressen where adr_rei_id = :id"), {{QStringLiteral(":id"), debtor}}));

    // Again: the same debtor and its primary address are updated, nothing is added; another
    // company's debtor with the same number is left alone.
    db().exec(QStringLiteral("update adressen set adr_straat = 'Oud'"));
    form.ZoekenClick();
    EXPECT_EQ(count("select count(*) from reizigers where rei_kvk = 'R12345678'"), 2);
    EXPECT_EQ(count("select count(*) from adressen"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select adr_straat from adressen")).toString(), QStringLiteral("Stationsplein"));
    EXPECT_EQ(db().scalar(QStringLiteral("select rei_naam from reizigers where rei_bdr_id = :b"), {{QStringLiteral(":b"), other}}).toString(),
              QStringLiteral("Vreemd"));
}

TEST_P(KvkTest, ARefusedLogInOrAnUnknownNumberFindsNothing)
{
    account("fout", 1);
    webservices::TFWebservicesKVK form(db(), program.company());
    form.KVKNummer->setText(QStringLiteral("12345678"));
    form.ZoekenClick();
    EXPECT_TRUE(form.Handelsbenaming->text().isEmpty());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Geen gegevens gevonden voor dit nummer"));
    EXPECT_EQ(count("select count(*) from reizigers"), 0);

    db().exec(QStringLiteral("update webservices set web_paswoord = 'geheim', web_insert_data = 0"));
    form.ZoekenClick();
    EXPECT_EQ(form.Handelsbenaming->text(), QStringLiteral("Taxi Centraal"));
    EXPECT_EQ(count("select count(*) from reizigers"), 0);
    form.KVKNummer->setText(QStringLiteral("99999999"));
    form.ZoekenClick();
    EXPECT_TRUE(form.Handelsbenaming->text().isEmpty());

    // No answer at all is not "nothing found": it goes to the program's error handling.
    platform::soap::setEndpoint(QStringLiteral("dataservice"), QStringLiteral("http://127.0.0.1:1/dataservice"));
    const int shown = int(program.prompts.messages.size());
    EXPECT_THROW(form.ZoekenClick(), std::runtime_error);
    EXPECT_EQ(int(program.prompts.messages.size()), shown);
}

TEST_P(KvkTest, PostcodeSearchListsTheCompaniesAndOpensOne)
{
    account("geheim", 0);
    stub.setHandler([](const testsupport::StubRequest &) {
        return StubResponse::xml("<answer><numresults>2</numresults><results>"
                                 "<entry><DossierNo>12345678</DossierNo><SubDossierNo>0000</SubDossierNo>"
                                 "<Tradename>Taxi Centraal</Tradename><Streetname>Stationsplein</Streetname><City>Utrecht</City></entry>"
                                 "<entry><DossierNo>87654321</DossierNo><SubDossierNo>0000</SubDossierNo>"
                                 "<Tradename>Rolstoelvervoer</Tradename><Streetname>Stationsplein</Streetname><City>Utrecht</City></entry>"
                                 "</results></answer>");
    });
    webservices::TFWebservicesKVK form(db(), program.company());
    form.PostcodeCijfers->setText(QStringLiteral("3511"));
    form.PostcodeLetters->setText(QStringLiteral("CE"));
    form.ZoekHuisnummer->setText(QStringLiteral("12 /a"));
    form.Button1Click();
    // Each typed value stays one segment of the path.
    EXPECT_EQ(stub.lastRequest().target,
              QStringLiteral("/rpc/get-simplexml/utf-8/businessSearchPostcode/gebruiker/geheim/3511/CE/12%20%2Fa"));
    EXPECT_EQ(form.Aantal->text(), QStringLiteral("2"));
    ASSERT_EQ(form.Resultaten->rowCount(), 2);
    EXPECT_EQ(form.Resultaten->item(1, 2)->text(), QStringLiteral("Rolstoelvervoer"));

    form.Resultaten->setCurrentCell(0, 0);
    form.SpeedButton1Click();
    EXPECT_EQ(form.KVKNummer->text(), QStringLiteral("12345678"));
    EXPECT_EQ(form.Handelsbenaming->text(), QStringLiteral("Taxi Centraal"));

    stub.setHandler([](const testsupport::StubRequest &) { return StubResponse::xml("<answer><numresults>0</numresults><results></results></answer>"); });
    form.Button1Click();
    EXPECT_EQ(form.Resultaten->rowCount(), 0);
    EXPECT_EQ(form.Aantal->text(), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, KvkTest, testsupport::engines(), testsupport::engineName);
