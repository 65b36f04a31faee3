// The international address look-up over the data service's rpc/encoded binding.
#include "soappeer.h"

#include <webservices/frmWebservicesInternationaal.h>

#include <platform/soap/contract.h>

#include <programfixture.h>

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

namespace {

class InternationalTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.started());
        platform::soap::setEndpoint(QStringLiteral("dataservicerpc"), peer.url(QStringLiteral("/dataservicerpc")));
        db().exec(QStringLiteral("delete from landen"));
        db().exec(QStringLiteral("insert into landen (lan_alpha2, lan_alpha3, lan_omschrijving) values"
                                 " ('BE', 'BEL', 'Belgie'), ('DE', 'DEU', 'Duitsland'), ('NL', 'NLD', 'Nederland')"));
    }
    void TearDown() override { platform::soap::setEndpoint(QStringLiteral("dataservicerpc"), {}); }
    void account(const char *password)
    {
        db().exec(QStringLiteral("insert into webservices (web_bdr_id, web_code, web_omschrijving, web_inlognaam, web_paswoord)"
                                 " values (:b, 'I', 'Adressen', 'gebruiker', :p)"),
                  {{QStringLiteral(":b"), program.company()}, {QStringLiteral(":p"), QString::fromLatin1(password)}});
    }
    void country(const char *code)
    {
        db().exec(QStringLiteral("update constanten set con_land = :l where con_bdr_id = :b"),
                  {{QStringLiteral(":l"), QString::fromLatin1(code)}, {QStringLiteral(":b"), program.company()}});
    }

    testsupport::LoopbackSoapServer peer;
};

} // namespace

TEST_P(InternationalTest, ACandidateCompletesTheAddress)
{
    account("geheim");
    country("BE");
    webservices::TFWebservicesInternationaal form(db(), program.company());
    EXPECT_EQ(form.Country->currentData().toString(), QStringLiteral("BE"));
    form.Organisatie->setText(QStringLiteral("Taxi Antwerpen"));
    form.Straatnaam->setText(QStringLiteral("meir"));
    form.Huisnummer->setText(QStringLiteral("5"));
    const int before = int(program.prompts.messages.size());
    form.ZoekenClick();
    EXPECT_EQ(form.Straatnaam->text(), QStringLiteral("Meir"));
    EXPECT_EQ(form.Stad->text(), QStringLiteral("Antwerpen"));
    EXPECT_EQ(form.Organisatie->text(), QStringLiteral("Taxi AntwerpenBalie"));
    EXPECT_EQ(form.Status->text(), QStringLiteral("gevonden"));
    EXPECT_EQ(program.prompts.messages.size(), before);
    const QList<QJsonObject> got = peer.requests();
    ASSERT_EQ(got.size(), 3);
    EXPECT_TRUE(got[1][QStringLiteral("body")].toString().contains(QStringLiteral(">BE</country>")));
}

TEST_P(InternationalTest, FailuresAreToldWithTheirReason)
{
    account("fout");
    country("XX"); // no such country: the first of the list is sent
    webservices::TFWebservicesInternationaal form(db(), program.company());
    EXPECT_EQ(form.Country->currentIndex(), -1);
    form.Straatnaam->setText(QStringLiteral("meir"));
    form.ZoekenClick();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Fout waargenomen: Ongeldige gebruikersnaam of wachtwoord"));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Controle opzoeken gegevens"));
    EXPECT_EQ(form.Straatnaam->text(), QStringLiteral("meir"));

    db().exec(QStringLiteral("update webservices set web_paswoord = 'geheim'"));
    form.Straatnaam->clear();
    form.ZoekenClick();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Fout waargenomen: NOK"));
    EXPECT_TRUE(peer.requests().last()[QStringLiteral("path")].toString() == QStringLiteral("/dataservicerpc"));
    EXPECT_TRUE(peer.requests()[peer.requests().size() - 2][QStringLiteral("body")].toString().contains(QStringLiteral(">BE</country>")));

    // No answer at all is no refusal of the service: it goes to the program's error handling.
    platform::soap::setEndpoint(QStringLiteral("dataservicerpc"), QStringLiteral("http://127.0.0.1:1/dataservicerpc"));
    const int shown = int(program.prompts.messages.size());
    EXPECT_THROW(form.ZoekenClick(), std::runtime_error);
    EXPECT_EQ(int(program.prompts.messages.size()), shown);
}

INSTANTIATE_TEST_SUITE_P(Engines, InternationalTest, testsupport::engines(), testsupport::engineName);
