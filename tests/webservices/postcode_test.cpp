// The postcode look-up: the request, the dialog and the street register rows it may write.
#include <webservices/frmWebservicesPostcode.h>
#include <webservices/postcode.h>

#include <programfixture.h>
#include <shell/host/ownerservices.h>
#include <stubhttpserver.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>

using testsupport::StubHttpServer;
using testsupport::StubResponse;

namespace {

QByteArray answer(const char *status = "ok", const char *street = "Lange Voorhout")
{
    return QByteArray("<result><status>") + status +
           "</status><province>Zuid-Holland</province><municipality>'s-Gravenhage</municipality>"
           "<city>'s-Gravenhage</city><street>" + street + "</street><pnum>2514</pnum><pchar>EA</pchar>"
           "<lat>52.0825</lat><lon>4.3149</lon><rd_x>81240</rd_x><rd_y>455610</rd_y></result>";
}

class PostcodeTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        server.setHandler([this](const testsupport::StubRequest &) { return StubResponse::xml(reply, status); });
        webservices::setPostcodeServiceAddress(server.baseUrl());
    }
    void TearDown() override { webservices::setPostcodeServiceAddress(QStringLiteral("http://api.postcodedata.example")); }

    void account(int insert, int update)
    {
        db().exec(QStringLiteral("insert into webservices (web_bdr_id, web_code, web_omschrijving, web_insert_data,"
                                 " web_update_data) values (:b, 'P', 'Postcode', :i, :u)"),
                  {{QStringLiteral(":b"), program.company()}, {QStringLiteral(":i"), insert}, {QStringLiteral(":u"), update}});
    }
    int rows() { return db().scalar(QStringLiteral("select count(*) from straten")).toInt(); }
    webservices::ZorvanWebservicesPostcode lookUp(const char *postcode = "2514 ea 12")
    {
        return webservices::ZoekWebservicesPostcode(db(), program.company(), QString::fromLatin1(postcode), {}, false);
    }

    StubHttpServer server;
    QByteArray reply = answer();
    int status = 200;
};

} // namespace

TEST_P(PostcodeTest, TheRequestAndTheDialog)
{
    webservices::TFWebservicesPostcode dialog;
    dialog.rPostcode->setText(QStringLiteral("2514 EA 12"));
    dialog.ZoekenClick();
    const testsupport::StubRequest sent = server.lastRequest();
    EXPECT_EQ(sent.path, QStringLiteral("/v1/postcode/"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("postcode")), QStringLiteral("2514EA"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("streetnumber")), QStringLiteral("12"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("type")), QStringLiteral("xml"));
    EXPECT_EQ(sent.headers.value("user-agent"), QByteArray("WebPost"));
    EXPECT_EQ(dialog.rPostcode->text(), QStringLiteral("2514EA12"));
    EXPECT_EQ(dialog.myComStatus->text(), QStringLiteral("ok"));
    EXPECT_EQ(dialog.rPlaatsnaam->text(), QStringLiteral("Den Haag"));
    EXPECT_EQ(dialog.rGemeentenaam->text(), QStringLiteral("Den Haag"));
    EXPECT_EQ(dialog.rStraatnaam->text(), QStringLiteral("Lange Voorhout"));
    EXPECT_EQ(dialog.rHuisnr_tm->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog.rX->text(), QStringLiteral("81240"));

    // The status test is exact: "OK" is the service's failure, shown as it came.
    reply = answer("OK");
    dialog.ZoekenClick();
    EXPECT_EQ(dialog.myComStatus->text(), QStringLiteral("OK"));
    account(1, 0);
    EXPECT_NE(lookUp().comstatus, QStringLiteral("OK"));

    // Too short: nothing is sent.
    const int sentBefore = server.requestCount();
    webservices::PostcodeRequest shown;
    webservices::ZoekWebservicesPostcode(db(), program.company(), QStringLiteral("2514 E"), {}, false, &shown);
    EXPECT_EQ(shown.status, QStringLiteral("Ongeldige postcode"));
    EXPECT_EQ(server.requestCount(), sentBefore);

    // No answer: the status stays "...".
    server.stop();
    dialog.ZoekenClick();
    EXPECT_EQ(dialog.myComStatus->text(), QStringLiteral("..."));
    EXPECT_EQ(rows(), 0);
}

TEST_P(PostcodeTest, TheAccountDecidesWhatTheRegisterGets)
{
    // Without an account the answer is only shown.
    EXPECT_TRUE(lookUp().comstatus.isEmpty());
    EXPECT_EQ(rows(), 0);

    // Updating only: without a row nothing is stored, and the address is the service's own.
    account(0, 1);
    webservices::ZorvanWebservicesPostcode r = lookUp();
    EXPECT_EQ(r.comstatus, QStringLiteral("OK"));
    EXPECT_EQ(r.straatnaam, QStringLiteral("Lange Voorhout"));
    EXPECT_EQ(r.gemeentenaam, QStringLiteral("Den Haag"));
    EXPECT_EQ(r.huisnr_van, 12);
    EXPECT_EQ(rows(), 0);

    db().exec(QStringLiteral("update webservices set web_insert_data = 1"));
    r = lookUp();
    EXPECT_EQ(r.comstatus, QStringLiteral("OK"));
    EXPECT_EQ(r.plaatsnaam, QStringLiteral("Den Haag"));
    EXPECT_EQ(r.huisnr_van, 12);
    EXPECT_DOUBLE_EQ(r.latitude, 52.0825);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    platform::expectColumns(db(), "straten", "1 = 1", {},
                            {{"str_wijkcode", "2514"}, {"str_lettercombinatie", "EA"}, {"str_huisnr_van", 12},
                             {"str_huisnr_tm", 12}, {"str_reeksindicatie", "1"}, {"str_straatnaam_nen", "Lange Voorhout"},
                             {"str_plaatsnaam_ptt", "Den Haag"}, {"str_gemeentecode", 2514}, {"str_taxizone", 0},
                             {"str_toelichting", QStringLiteral("Aangemaakt via webdienst ") + today}});

    // The same number, parity and postcode again: the row is overwritten, not doubled.
    db().exec(QStringLiteral("update straten set str_straatnaam = 'Oud'"));
    lookUp();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select str_straatnaam from straten")).toString(), QStringLiteral("Lange Voorhout"));

    // The register keeps even numbers in series "1" and odd ones in "0", as the address forms search it.
    webservices::ZoekWebservicesPostcode(db(), program.company(), QStringLiteral("2514 ea 13"), {}, true);
    EXPECT_EQ(db().scalar(QStringLiteral("select str_reeksindicatie from straten where str_huisnr_van = 13")).toString(),
              QStringLiteral("0"));
}

// What is no address is never taken for one: an error page of the service, or an answer
// without a street, leaves the caller's street and city as they were and the register alone.
TEST_P(PostcodeTest, AnErrorOrAnAnswerWithoutNamesFindsNothing)
{
    account(1, 1);
    webservices::ZorvanWebservicesPostcode base;
    base.straatnaam = QStringLiteral("Eigen straat");
    base.gemeentenaam = QStringLiteral("Eigen stad");

    status = 500;
    reply = "{}";
    webservices::PostcodeRequest shown;
    webservices::ZorvanWebservicesPostcode r =
        webservices::ZoekWebservicesPostcode(db(), program.company(), QStringLiteral("2514EA12"), base, false, &shown);
    EXPECT_EQ(shown.status, webservices::httpErrorStatus(500));
    EXPECT_TRUE(r.comstatus.isEmpty());
    EXPECT_EQ(r.straatnaam, QStringLiteral("Eigen straat"));
    // An error page that reads like an answer is still an error.
    reply = answer();
    EXPECT_TRUE(lookUp().comstatus.isEmpty());

    status = 200;
    reply = answer("ok", "");
    r = webservices::ZoekWebservicesPostcode(db(), program.company(), QStringLiteral("2514EA12"), base, false);
    EXPECT_TRUE(r.comstatus.isEmpty());
    EXPECT_EQ(r.gemeentenaam, QStringLiteral("Eigen stad"));
    EXPECT_EQ(rows(), 0);
    // The forms of the other parts reach the look-up through this service.
    ASSERT_TRUE(shell::owners().postcodeService);
    EXPECT_FALSE(shell::owners().postcodeService(nullptr, QStringLiteral("2514EA12"), false).found);
    reply = answer();
    const shell::PostcodeAnswer found = shell::owners().postcodeService(nullptr, QStringLiteral("2514EA12"), false);
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.straatnaam, QStringLiteral("Lange Voorhout"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PostcodeTest, testsupport::engines(), testsupport::engineName);
