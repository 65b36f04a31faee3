#include <messaging/sms.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct ReplyCase {
    const char *name;
    int kind;
    const char *reply;
    const char *status;
};

class SmsReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(SmsReply, MapsToItsStatusText)
{
    const ReplyCase &c = GetParam();
    EXPECT_EQ(messaging::smsStatus(c.kind, QString::fromUtf8(c.reply)), QString::fromUtf8(c.status));
}

const ReplyCase kReplies[] = {
    {"kind0_id_wins_over_an_error_code", 0, "ID: 4711 99", "SMS- met succes verzonden - ID: 4711 99"},
    {"kind0_99", 0, "ERR 99", "SMS- bericht werd niet verzonden"},
    {"kind0_91", 0, "91", "SMS- niet alle berichten konden worden verstuurd"},
    {"kind0_97", 0, "97", "SMS- bericht werd niet verzonden, onvoldoende krediet"},
    {"kind0_98", 0, "98", "SMS- bericht werd niet verzonden, uw IP adres werd geweigerd"},
    {"kind0_92", 0, "92", "SMS- bericht werd niet verzonden, foutief wachtwoord"},
    {"kind0_95", 0, "95", "SMS- afzender is onjuist"},
    {"kind0_96", 0, "96", "SMS- er zijn lege velden"},
    {"kind0_last_code_in_table_order_wins", 0, "96 99", "SMS- er zijn lege velden"},
    {"kind0_unknown_reply_as_it_is", 0, "OK", "OK"},
    {"kind1_01", 1, "01", "SMS- bericht met succes verzonden"},
    {"kind1_69", 1, "69", "SMS- er is een verkeerde timestamp notatie gebruikt"},
    {"kind1_71", 1, "71", "SMS- de timestamp ligt in het verleden"},
    {"kind1_72", 1, "72", "SMS- het bericht is te lang"},
    {"kind1_89", 1, "89", "SMS- ongeldige afzender"},
    {"kind1_93", 1, "93", "SMS- 1 of meerdere ontvangers zijn ongeldig"},
    {"kind1_95", 1, "95", "SMS- er is geen of een leeg bericht meegegeven"},
    {"kind1_96", 1, "96", "SMS- bericht werd niet verzonden, onvoldoende krediet"},
    {"kind1_97", 1, "97", "SMS- ongeldige gebruikersnaam en/of wachtwoord"},
    {"kind1_98", 1, "98", "SMS- uw IP adres is niet toegestaan met dit account"},
    {"kind1_99", 1, "99", "SMS- kan geen verbinding maken met server"},
    {"kind1_01_and_99_gives_99", 1, "01 99", "SMS- kan geen verbinding maken met server"},
    {"kind1_id_is_no_success", 1, "ID: 5", "ID: 5"},
    {"empty_reply", 1, "", ""},
};
INSTANTIATE_TEST_SUITE_P(Gateway, SmsReply, testing::ValuesIn(kReplies),
                         [](const auto &info) { return std::string(info.param.name); });

// The gateway on loopback: the requests as they arrive, and what the user sees of them.
class SmsGateway : public testing::Test {
protected:
    testsupport::StubHttpServer gateway;
    testsupport::RecordingHost host;
    QString answer = QStringLiteral("01");

    messaging::SmsSettings settings(int kind)
    {
        gateway.setHandler([this](const testsupport::StubRequest &) {
            testsupport::StubResponse r;
            r.contentType = "text/plain";
            r.body = answer.toLatin1();
            return r;
        });
        messaging::SmsSettings s;
        s.kind = kind;
        s.server = gateway.baseUrl();
        s.action = kind == 0 ? QStringLiteral("/sms/send.php?") : QStringLiteral("/api/send?");
        s.user = QStringLiteral("taxitest");
        s.password = QStringLiteral("Sms&Geheim");
        s.sender = QStringLiteral("TaxiTest");
        return s;
    }
};

TEST_F(SmsGateway, KindZeroPostsTheParametersInTheTarget)
{
    const QString text = QStringLiteral("rit 12 om 14:30 klaar");
    answer = QStringLiteral("ID: 4711");
    EXPECT_TRUE(
        messaging::VerzendenSMSViaGateway(host, settings(0), text, QStringLiteral("0612345678,0687654321")));
    ASSERT_EQ(gateway.requestCount(), 1);
    const testsupport::StubRequest r = gateway.lastRequest();
    EXPECT_EQ(r.method, QByteArray("POST"));
    EXPECT_EQ(
        r.target,
        QStringLiteral("/sms/send.php?userid=taxitest&passw=Sms%26Geheim&text=rit%2012%20om%2014:30%20klaar"
                       "&gsm=0612345678,0687654321&sender=TaxiTest"));
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_EQ(r.headers.value("user-agent"), QByteArray("Zorvan"));
    EXPECT_EQ(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(r.queryValue(QStringLiteral("text")), text);
}

TEST_F(SmsGateway, KindOneGetsWithEncodedBlanksAndAReference)
{
    messaging::SmsSettings s = settings(1);
    s.cut160 = true;
    const QString text =
        QString(150, QLatin1Char('a')) + QStringLiteral(" b c d e f g h i j k l m n o p q r");
    ASSERT_EQ(text.size(), 184);
    EXPECT_TRUE(messaging::VerzendenSMSViaGateway(host, s, text, QStringLiteral("0612345678")));
    const testsupport::StubRequest r = gateway.lastRequest();
    EXPECT_EQ(r.method, QByteArray("GET"));
    const QRegularExpression expected(QStringLiteral(
        "^/api/send\\?username=taxitest&password=Sms%26Geheim&destination=0612345678&body=a{150}"
        "%20b%20c%20d%20e%20f&sender=TaxiTest&reference=(\\d+)$"));
    const QRegularExpressionMatch m = expected.match(r.target);
    ASSERT_TRUE(m.hasMatch()) << r.target.toStdString();
    EXPECT_LE(m.captured(1).toInt(), 99999);
    EXPECT_EQ(r.queryValue(QStringLiteral("body")).size(), 160);
}

TEST_F(SmsGateway, WithoutTheCutTheWholeTextGoes)
{
    const QString text(200, QLatin1Char('x'));
    messaging::VerzendenSMSViaGateway(host, settings(0), text, QStringLiteral("06"));
    EXPECT_EQ(gateway.lastRequest().queryValue(QStringLiteral("text")), text);
}

TEST_F(SmsGateway, StatusGoesToThePopUpAndTheLog)
{
    answer = QStringLiteral("97");
    messaging::VerzendenSMSViaGateway(host, settings(1), QStringLiteral("hallo"), QStringLiteral("06"));
    ASSERT_EQ(host.popups.size(), 1);
    EXPECT_EQ(host.popups[0], qMakePair(QStringLiteral("Kavri Zorvan SMS diensten"),
                                        QStringLiteral("SMS- ongeldige gebruikersnaam en/of wachtwoord")));
    ASSERT_EQ(host.logbook.size(), 1);
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^\\d\\d-\\d\\d \\d\\d:\\d\\d - SMS- ongeldige gebruikersnaam en/of wachtwoord$"))
            .match(host.logbook[0])
            .hasMatch())
        << host.logbook[0].toStdString();

    // An empty reply to a request that worked: nothing to tell.
    answer.clear();
    messaging::VerzendenSMSViaGateway(host, settings(1), QStringLiteral("hallo"), QStringLiteral("06"));
    EXPECT_EQ(host.popups.size(), 1);
    EXPECT_EQ(host.logbook.size(), 1);
}

TEST_F(SmsGateway, EmptyTextOrNumberSendsNothing)
{
    for (const auto &[text, number] :
         {std::pair{QString(), QStringLiteral("06")}, std::pair{QStringLiteral("hallo"), QString()}})
        EXPECT_FALSE(messaging::VerzendenSMSViaGateway(host, settings(0), text, number));
    EXPECT_EQ(gateway.requestCount(), 0);
    ASSERT_EQ(host.popups.size(), 2);
    EXPECT_EQ(host.popups[0].second, QStringLiteral("Controleer lengte van bericht of SMS nummer"));
    EXPECT_TRUE(host.logbook.isEmpty());
}

TEST_F(SmsGateway, UnreachableGatewayIsLoggedAsNotSentWithoutThePassword)
{
    messaging::SmsSettings s = settings(0);
    s.server = testsupport::refusedBaseUrl();
    EXPECT_FALSE(messaging::VerzendenSMSViaGateway(host, s, QStringLiteral("hallo"), QStringLiteral("06")));
    ASSERT_EQ(host.popups.size(), 1);
    EXPECT_EQ(host.popups[0].first, QStringLiteral("Kavri Zorvan netwerkdiensten"));
    ASSERT_EQ(host.logbook.size(), 1);
    EXPECT_TRUE(host.logbook[0].contains(QStringLiteral("SMS niet verzonden")));
    for (const QString &line : host.logbook + host.logLines + QStringList{host.popups[0].second})
        EXPECT_FALSE(line.contains(s.password));
}

// What the gateway answers decides whether the message counts as sent: only its own
// success reply does; an HTTP error or a reply it never gives is a message not sent.
struct AnswerCase {
    const char *name;
    int kind;
    int status;
    const char *body;
    bool sent;
};

class SmsGatewayAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(SmsGatewayAnswer, OnlyTheSuccessReplyIsSent)
{
    const AnswerCase &c = GetParam();
    testsupport::StubHttpServer gateway;
    gateway.setHandler([&c](const testsupport::StubRequest &) {
        testsupport::StubResponse r;
        r.status = c.status;
        r.contentType = "text/plain";
        r.body = c.body;
        return r;
    });
    testsupport::RecordingHost host;
    messaging::SmsSettings s;
    s.kind = c.kind;
    s.server = gateway.baseUrl();
    s.action = QStringLiteral("/send?");
    s.password = QStringLiteral("Sms-Geheim");
    EXPECT_EQ(messaging::VerzendenSMSViaGateway(host, s, QStringLiteral("hallo"), QStringLiteral("0612345678")),
              c.sent);
    EXPECT_EQ(gateway.requestCount(), 1);
    ASSERT_EQ(host.popups.size(), 1);
    const bool toldSent = host.popups[0].second.contains(QStringLiteral("met succes"));
    EXPECT_EQ(toldSent, c.sent) << host.popups[0].second.toStdString();
    if (c.status != 200) {
        EXPECT_EQ(host.popups[0].second, QStringLiteral("SMS niet verzonden: HTTP %1").arg(c.status));
    }
    ASSERT_EQ(host.logbook.size(), 1);
    EXPECT_EQ(host.logbook[0].contains(QStringLiteral("niet verzonden")), c.status != 200);
}

const AnswerCase kAnswers[] = {
    {"kind1_success_code", 1, 200, "01", true},
    {"kind0_message_id", 0, 200, "ID: 4711", true},
    {"server_error_with_a_success_code", 1, 500, "01", false},
    {"unauthorised", 1, 401, "Unauthorized", false},
    {"not_found", 0, 404, "Not Found", false},
    {"kind1_unrecognised_reply", 1, 200, "OK", false},
    {"kind0_unrecognised_reply", 0, 200, "queued", false},
};
INSTANTIATE_TEST_SUITE_P(Gateway, SmsGatewayAnswer, testing::ValuesIn(kAnswers),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SmsRequest, GatewayWithoutSchemeIsReachedOverTls)
{
    messaging::SmsSettings s;
    s.server = QStringLiteral("sms.example.nl");
    s.action = QStringLiteral("/send?");
    EXPECT_TRUE(messaging::buildSmsRequest(s, QStringLiteral("x"), QStringLiteral("06"), 1)
                    .url.startsWith(QStringLiteral("https://sms.example.nl/send?userid=")));
}

} // namespace
