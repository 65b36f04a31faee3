// The called operations against a real SOAP peer (spyne) on loopback, in both styles.
#include "soappeer.h"

#include <webservices/contracts.h>
#include <webservices/services.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace soap = platform::soap;
using testsupport::LoopbackSoapServer;
using webservices::contracts::contract;

namespace {

class SoapCalls : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new LoopbackSoapServer; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server->started()) << "the spyne SOAP server did not start";
        first = int(server->requests().size());
        soap::setEndpoint(QStringLiteral("central"), server->url(QStringLiteral("/central")));
        soap::setEndpoint(QStringLiteral("dataservice"), server->url(QStringLiteral("/dataservice")));
        soap::setEndpoint(QStringLiteral("dataservicerpc"), server->url(QStringLiteral("/dataservicerpc")));
    }
    void TearDown() override
    {
        for (const char *id : {"central", "dataservice", "dataservicerpc"})
            soap::setEndpoint(QString::fromLatin1(id), {});
    }
    QList<QJsonObject> received() const { return server->requests().mid(first); }

    static soap::ObjectPtr request(const soap::ContractDesc &c, const char *op,
                                   std::initializer_list<std::pair<const char *, soap::Value>> values)
    {
        const soap::ObjectPtr o = soap::newRequest(c, QString::fromLatin1(op));
        for (const auto &[name, value] : values)
            o->set(QString::fromLatin1(name), value);
        return o;
    }

    static LoopbackSoapServer *server;
    int first = 0;
};

LoopbackSoapServer *SoapCalls::server = nullptr;

} // namespace

TEST_F(SoapCalls, CentralServerIssuesASubcentralAccount)
{
    const webservices::SubcentralAccountAnswer answer =
        webservices::RequestZorvanSubcentralAccount(nullptr, {QStringLiteral("INST01"), QStringLiteral("Taxi Oost"),
                                                              QStringLiteral("info@taxioost.nl"), QStringLiteral("0301234567"),
                                                              QStringLiteral("Y9")});
    EXPECT_EQ(answer.ResultCode, 1);
    EXPECT_EQ(answer.Login, QStringLiteral("sub-Y9"));
    EXPECT_EQ(answer.Password, QStringLiteral("pw-INST01"));
    const QList<QJsonObject> got = received();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0][QStringLiteral("action")].toString(),
              QStringLiteral("\"http://soap.zorvan.nl/RequestZorvanSubcentralAccount\""));

    // An account refused is an answer, not a failure: nothing is issued.
    const auto refused = webservices::RequestZorvanSubcentralAccount(nullptr, {QStringLiteral("INST01"), {}, {}, {}, {}});
    EXPECT_EQ(refused.ResultCode, 0);
    EXPECT_TRUE(refused.Login.isEmpty());
}

TEST_F(SoapCalls, CentralServerFaultAndTransportFailureReachTheCallerAsAnError)
{
    try {
        webservices::RequestZorvanSubcentralAccount(nullptr, {QStringLiteral("INST01"), QStringLiteral("fout"), {}, {}, {}});
        ADD_FAILURE() << "a fault must not pass as an answer";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("Bedrijf onbekend bij de centrale")), -1) << e.what();
    }
    soap::setEndpoint(QStringLiteral("central"), QStringLiteral("http://127.0.0.1:1/central"));
    EXPECT_THROW(webservices::RequestZorvanSubcentralAccount(nullptr, {QStringLiteral("INST01"), QStringLiteral("Taxi"), {}, {}, {}}),
                 std::runtime_error);
}

TEST_F(SoapCalls, CentralServerReadsTheTextMessageUnderItsWireName)
{
    const soap::ContractDesc &c = *contract(QStringLiteral("central"));
    const soap::ObjectPtr sms = soap::Object::make(*c.type(QStringLiteral("ZorvanSMS")));
    sms->set(QStringLiteral("Message_"), QStringLiteral("Uw taxi staat voor"));
    const soap::CallResult r = soap::invoke(c, QStringLiteral("SendZorvanSMS"), *request(c, "SendZorvanSMS", {{"SMS", sms}}));
    ASSERT_TRUE(r) << qPrintable(r.error);
    EXPECT_EQ(r.answer->object(QStringLiteral("SendZorvanSMSResult"))->text(QStringLiteral("ResultMessage")),
              QStringLiteral("Uw taxi staat voor"));
}

// login, search, dossier and logout in one session, the token in the header of each later call.
TEST_F(SoapCalls, DataServiceDocumentLiteralSession)
{
    const soap::ContractDesc &c = *contract(QStringLiteral("dataservice"));
    const soap::CallResult login =
        soap::invoke(c, QStringLiteral("login"), *request(c, "login", {{"username", "gebruiker"}, {"password", "geheim"}}));
    ASSERT_TRUE(login) << qPrintable(login.error);
    const soap::ObjectPtr header = soap::Object::make(*c.type(QStringLiteral("HeaderAuthenticateType")));
    header->set(QStringLiteral("reactid"), login.answer->text(QStringLiteral("reactid")));

    const soap::CallResult search = soap::invoke(
        c, QStringLiteral("businessSearchDossierNumber"),
        *request(c, "businessSearchDossierNumber", {{"dossierno", "12345678"}, {"subdossierno", ""}, {"page", 1}}), {header});
    ASSERT_TRUE(search) << qPrintable(search.error);
    const soap::ObjectPtr out = search.answer->object(QStringLiteral("out_"));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->object(QStringLiteral("paging"))->integer(QStringLiteral("numresults")), 1);
    ASSERT_EQ(out->items(QStringLiteral("results")).size(), 1u);
    const soap::ObjectPtr hit = out->items(QStringLiteral("results"))[0].object;
    EXPECT_EQ(hit->text(QStringLiteral("Tradename")), QStringLiteral("Taxi Centraal"));

    const soap::CallResult dossier = soap::invoke(
        c, QStringLiteral("businessGetDossierV3"),
        *request(c, "businessGetDossierV3", {{"dossierno", hit->text(QStringLiteral("DossierNo"))}, {"subdossierno", hit->text(QStringLiteral("SubDossierNo"))}, {"page", 1}}),
        {header});
    ASSERT_TRUE(dossier) << qPrintable(dossier.error);
    const soap::ObjectPtr d = dossier.answer->object(QStringLiteral("out_"))->items(QStringLiteral("results")).at(0).object;
    EXPECT_EQ(d->text(QStringLiteral("LegalformcodeText")), QStringLiteral("Besloten vennootschap"));
    EXPECT_EQ(d->integer(QStringLiteral("EstablishmentHouseNo")), 12);
    EXPECT_EQ(d->integer(QStringLiteral("Personnel")), 25);
    EXPECT_EQ(d->text(QStringLiteral("Domainname")), QStringLiteral("taxicentraal.nl"));

    EXPECT_TRUE(soap::invoke(c, QStringLiteral("logout"), *soap::newRequest(c, QStringLiteral("logout")), {header}));

    const QList<QJsonObject> got = received();
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[0][QStringLiteral("action")].toString(), QStringLiteral("\"https://ws1.dataservice.example/soap_doclit.php/login\""));
    EXPECT_FALSE(got[0][QStringLiteral("body")].toString().contains(QStringLiteral("HeaderAuthenticate")));
    EXPECT_TRUE(got[1][QStringLiteral("body")].toString().contains(QStringLiteral("<subdossierno></subdossierno>")) ||
                got[1][QStringLiteral("body")].toString().contains(QStringLiteral("<subdossierno/>")));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(got[i][QStringLiteral("body")].toString().contains(QStringLiteral("token-42"))) << i;
}

TEST_F(SoapCalls, DataServiceRefusedLoginIsAFault)
{
    const soap::ContractDesc &c = *contract(QStringLiteral("dataservice"));
    const soap::CallResult login =
        soap::invoke(c, QStringLiteral("login"), *request(c, "login", {{"username", "gebruiker"}, {"password", "fout"}}));
    EXPECT_FALSE(login);
    EXPECT_TRUE(login.fault);
    EXPECT_EQ(login.error, QStringLiteral("Ongeldige gebruikersnaam of wachtwoord"));
}

TEST_F(SoapCalls, DataServiceRpcEncodedInternationalSearch)
{
    const soap::ContractDesc &c = *contract(QStringLiteral("dataservicerpc"));
    const soap::CallResult login =
        soap::invoke(c, QStringLiteral("login"), *request(c, "login", {{"username", "gebruiker"}, {"password", "geheim"}}));
    ASSERT_TRUE(login) << qPrintable(login.error);
    const soap::ObjectPtr header = soap::Object::make(*c.type(QStringLiteral("HeaderAuthenticate")));
    header->set(QStringLiteral("reactid"), login.answer->text(QStringLiteral("reactid")));

    const auto search = [&](const char *street) {
        return soap::invoke(c, QStringLiteral("internationalAddressSearchV2"),
                            *request(c, "internationalAddressSearchV2",
                                     {{"organization", "Taxi Antwerpen"}, {"street", street}, {"housenr", "5"},
                                      {"country", "BE"}, {"language", "nl"}, {"country_format", "iso_2"}}),
                            {header});
    };
    const soap::CallResult found = search("meir");
    ASSERT_TRUE(found) << qPrintable(found.error);
    const soap::ObjectPtr out = found.answer->object(QStringLiteral("out_"));
    EXPECT_EQ(out->text(QStringLiteral("country_iso3")), QStringLiteral("BEL"));
    ASSERT_EQ(out->items(QStringLiteral("result")).size(), 1u);
    const soap::ObjectPtr candidate = out->items(QStringLiteral("result"))[0].object;
    EXPECT_EQ(candidate->text(QStringLiteral("element_match_status")), QStringLiteral("gevonden"));
    EXPECT_EQ(candidate->object(QStringLiteral("address"))->text(QStringLiteral("street")), QStringLiteral("Meir"));

    // No candidate is a valid answer with an empty list.
    const soap::CallResult none = search("");
    ASSERT_TRUE(none) << qPrintable(none.error);
    EXPECT_TRUE(none.answer->object(QStringLiteral("out_"))->items(QStringLiteral("result")).empty());

    EXPECT_TRUE(soap::invoke(c, QStringLiteral("logout"), *soap::newRequest(c, QStringLiteral("logout")), {header}));
    const QList<QJsonObject> got = received();
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[1][QStringLiteral("action")].toString(),
              QStringLiteral("\"https://ws1.dataservice.example/soap.php/internationalAddressSearchV2\""));
}
