#include <platform/http.h>
#include <platform/log.h>
#include <platform/outside.h>
#include <platform/soap.h>

#include <stubhttpserver.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

using platform::HttpRequest;
using platform::HttpResponse;
using testsupport::StubHttpServer;
using testsupport::StubResponse;

namespace {

HttpRequest get(const QString &url, int timeoutMs = 5000)
{
    HttpRequest r;
    r.url = url;
    r.timeoutMs = timeoutMs;
    r.userAgent = "Zorvan";
    return r;
}

// Collects the log lines written while it lives.
struct LogCapture {
    QStringList lines;
    platform::LogSink previous = platform::setLogSink([this](const QString &l) { lines.append(l); });
    ~LogCapture() { platform::setLogSink(previous); }
};

// Plays the user who waits for the wait window of a hanging call and presses "Annuleren",
// while counting the ticks of a timer of the user interface.
struct CancellingUser {
    QTimer poll;
    int ticks = 0;
    QString shownText;
    bool clicked = false;
    CancellingUser()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            ++ticks;
            QWidget *modal = QApplication::activeModalWidget();
            if (clicked || !modal || modal->objectName() != "FWachten")
                return;
            shownText = modal->findChild<QLabel *>("Status")->text();
            clicked = true;
            QTest::mouseClick(modal->findChild<QPushButton *>("Annuleren"), Qt::LeftButton);
        });
        poll.start(20);
    }
};

} // namespace

TEST(Http, EncodedQueryValuesArriveIntact)
{
    StubHttpServer server;
    server.route("/echo", StubResponse::xml("<a/>"));
    const QString nasty = QStringLiteral("Dorpsstraat 1&2 #3 +4 é");
    const HttpResponse r =
        platform::httpRequest(get(server.baseUrl() + "/echo?q=" + platform::urlEncode(nasty) + "&x=1"));
    ASSERT_TRUE(r.success()) << r.describe().toStdString();
    EXPECT_EQ(r.body, "<a/>");
    EXPECT_EQ(server.lastRequest().queryValue("q"), nasty);
    EXPECT_EQ(server.lastRequest().queryValue("x"), "1");
    EXPECT_EQ(server.lastRequest().headers.value("user-agent"), "Zorvan");
}

TEST(Http, StatusTimeOutRefusalAndDropAreReportedNotThrown)
{
    StubHttpServer server;
    server.route("/fail", StubResponse::xml("boom", 500));
    server.route("/hang", StubResponse::hang());
    server.route("/drop", StubResponse::close());

    const HttpResponse fail = platform::httpRequest(get(server.baseUrl() + "/fail"));
    EXPECT_TRUE(fail.ok);
    EXPECT_FALSE(fail.success());
    EXPECT_EQ(fail.status, 500);

    const HttpResponse hang = platform::httpRequest(get(server.baseUrl() + "/hang", 300));
    EXPECT_FALSE(hang.ok);
    EXPECT_FALSE(hang.error.isEmpty());

    const HttpResponse drop = platform::httpRequest(get(server.baseUrl() + "/drop"));
    EXPECT_FALSE(drop.ok);

    QStringList logged;
    const platform::LogSink previous = platform::setLogSink([&logged](const QString &line) { logged << line; });
    const HttpResponse refused = platform::httpPerform(get(testsupport::refusedBaseUrl() + "/x"));
    const HttpResponse unknown = platform::httpPerform(get("http://host.invalid/x"));
    platform::setLogSink(previous);
    EXPECT_FALSE(refused.ok);
    // The user reads Dutch and the server's name; the transport's own words go to the log only.
    EXPECT_EQ(refused.error, "De server 127.0.0.1 neemt geen verbinding aan");
    EXPECT_EQ(refused.describe(), refused.error);
    EXPECT_EQ(unknown.error,
              "De server host.invalid is niet gevonden: controleer de internetverbinding en het adres in de instellingen");
    // The daily log reads the same Dutch with curl's number for support; curl's own English
    // ("Could not resolve host", "Connection refused") goes to the debug output only.
    ASSERT_EQ(logged.size(), 2);
    EXPECT_EQ(logged[0], "HTTP-aanvraag naar 127.0.0.1 mislukt: De server 127.0.0.1 neemt geen verbinding aan (curl 7)");
    EXPECT_EQ(logged[1], "HTTP-aanvraag naar host.invalid mislukt: " + unknown.error + " (curl 6)");
    EXPECT_EQ(refused.detail, "curl 7");
    for (const QString &line : logged)
        EXPECT_FALSE(line.contains("resolve") || line.contains("Connection") || line.contains("connect to"))
            << line.toStdString();
}

TEST(Http, TheEventLoopRunsDuringARequestButANestedRequestIsRefused)
{
    StubHttpServer server;
    server.route("/hang", StubResponse::hang());
    server.route("/ok", StubResponse::xml("ok"));
    LogCapture log;
    bool timerRan = false;
    HttpResponse nested;
    QTimer::singleShot(20, [&] {
        timerRan = true;
        EXPECT_TRUE(platform::httpBusy());
        nested = platform::httpRequest(get(server.baseUrl() + "/ok"));
    });
    platform::httpRequest(get(server.baseUrl() + "/hang", 800));
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(nested.ok);
    EXPECT_EQ(nested.error, "Er loopt al een netwerkaanvraag");
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_FALSE(log.lines.isEmpty());
    EXPECT_FALSE(platform::httpBusy());
    EXPECT_TRUE(platform::httpRequest(get(server.baseUrl() + "/ok")).success());
}

TEST(Http, ProgressHookCancelsALongDownload)
{
    StubHttpServer server;
    server.route("/hang", StubResponse::hang());
    HttpRequest r = get(server.baseUrl() + "/hang", 20000);
    int calls = 0;
    r.progress = [&](qint64, qint64) { return ++calls < 2; };
    const HttpResponse out = platform::httpRequest(r);
    EXPECT_TRUE(out.cancelled);
    EXPECT_FALSE(out.ok);
    EXPECT_GE(calls, 2);
}

// A service that never answers holds nothing: the windows go on, and "Annuleren" in the wait
// window ends the call at once, for a plain request and a SOAP call alike.
TEST(Http, AHangingServiceIsCancelledFromTheWaitWindow)
{
    StubHttpServer server;
    server.route("/hang", StubResponse::hang());
    {
        CancellingUser user;
        const HttpResponse r = platform::httpRequest(get(server.baseUrl() + "/hang", 5000));
        EXPECT_TRUE(user.clicked);
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(r.error, "Aanvraag afgebroken");
        EXPECT_EQ(user.shownText, "Wachten op antwoord van 127.0.0.1...");
        EXPECT_GE(user.ticks, platform::kOutsideWaitDelayMs / 20 / 2) << "the event loop stood still";
    }
    {
        CancellingUser user;
        const auto r = platform::soap::call(server.baseUrl() + "/hang", "urn:t/Add",
                                            platform::soap::envelope("urn:t", "Add", {}), 5000);
        EXPECT_TRUE(user.clicked);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "Aanvraag afgebroken");
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the wait window is gone";
    EXPECT_FALSE(platform::httpBusy());
}

TEST(Http, PostSendsTheBodyAndAnOversizedAnswerIsRefused)
{
    StubHttpServer server;
    server.route("/big", StubResponse::xml(QByteArray(5000, 'x')));
    HttpRequest post = get(server.baseUrl() + "/big");
    post.method = "POST";
    post.body = "a=1&b=2";
    post.maxBodyBytes = 1000;
    const HttpResponse r = platform::httpRequest(post);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(server.lastRequest().method, "POST");
    EXPECT_EQ(server.lastRequest().body, "a=1&b=2");
}

TEST(Http, JoinUrlPutsOneSlash)
{
    EXPECT_EQ(platform::joinUrl("http://h:1/", "/a?b=c"), "http://h:1/a?b=c");
    EXPECT_EQ(platform::joinUrl("http://h:1", "a"), "http://h:1/a");
}

namespace {
const QByteArray kAnswer =
    "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<soap:Body><AddResponse "
    "xmlns=\"urn:t\"><AddResult>5</AddResult></AddResponse></soap:Body></soap:Envelope>";
const QByteArray kFault =
    "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>Ongeldige invoer</faultstring>"
    "</soap:Fault></soap:Body></soap:Envelope>";
} // namespace

TEST(Soap, EnvelopeIsPostedAndTheAnswerElementRead)
{
    StubHttpServer server;
    server.route("/svc.asmx", StubResponse::xml(kAnswer));
    const QByteArray env = platform::soap::envelope("urn:t", "Add", [](QXmlStreamWriter &w) {
        w.writeTextElement("urn:t", "a", "2");
        w.writeTextElement("urn:t", "b", "3 & <4>");
    });
    const auto r = platform::soap::call(server.baseUrl() + "/svc.asmx", "urn:t/Add", env);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.answer.localName(), "AddResponse");
    EXPECT_EQ(platform::soap::childInt(r.answer, "AddResult"), 5);
    const auto sent = server.lastRequest();
    EXPECT_EQ(sent.headers.value("soapaction"), "\"urn:t/Add\"");
    EXPECT_TRUE(sent.headers.value("content-type").startsWith("text/xml"));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(sent.body, true));
    const QDomElement add =
        platform::soap::child(platform::soap::child(doc.documentElement(), "Body"), "Add");
    EXPECT_EQ(add.namespaceURI(), "urn:t");
    EXPECT_EQ(platform::soap::childText(add, "b"), "3 & <4>");
}

TEST(Soap, FaultsBrokenBodiesAndTransportErrorsGiveNoAnswer)
{
    StubHttpServer server;
    server.route("/fault", StubResponse::xml(kFault, 500));
    server.route("/html", StubResponse::xml("<html><body>Server Error</body></html>", 500));
    server.route("/empty", StubResponse::xml(""));
    server.route("/hang", StubResponse::hang());
    LogCapture log;
    const QByteArray env = platform::soap::envelope("urn:t", "Add", {});

    const auto fault = platform::soap::call(server.baseUrl() + "/fault", "urn:t/Add", env);
    EXPECT_FALSE(fault.ok);
    ASSERT_TRUE(fault.fault.has_value());
    EXPECT_EQ(fault.fault->code, "soap:Server");
    EXPECT_EQ(fault.error, "Ongeldige invoer");

    for (const char *path : {"/html", "/empty"}) {
        const auto r = platform::soap::call(server.baseUrl() + path, "urn:t/Add", env);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_FALSE(r.error.isEmpty()) << path;
    }
    EXPECT_FALSE(platform::soap::call(server.baseUrl() + "/hang", "urn:t/Add", env, 300).ok);
    EXPECT_FALSE(platform::soap::call(testsupport::refusedBaseUrl(), "urn:t/Add", env).ok);
    EXPECT_FALSE(platform::soap::call("", "urn:t/Add", env).ok);
    EXPECT_GE(log.lines.size(), 6);
}

// An answer nested too deep or declaring a DTD is refused by a streaming pass, before a DOM
// parser (which takes far more than linear time on deep nesting) ever sees it.
TEST(Soap, AnswersPastTheLimitsAreRefusedBeforeTheyAreParsed)
{
    const QByteArray head = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                            "<AddResponse xmlns=\"urn:t\">";
    const QByteArray tail = "</AddResponse></soap:Body></soap:Envelope>";
    QByteArray deep = head;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    deep += tail;
    QByteArray fine = head;
    for (int i = 0; i < platform::soap::kMaxAnswerDepth - 3; ++i)
        fine += "<a>";
    for (int i = 0; i < platform::soap::kMaxAnswerDepth - 3; ++i)
        fine += "</a>";
    fine += tail;
    const QByteArray dtd = "<!DOCTYPE x [<!ENTITY e \"eeeeeeeeee\">]>" + head + "<r>&e;</r>" + tail;

    StubHttpServer server;
    server.route("/deep", StubResponse::xml(deep));
    server.route("/fine", StubResponse::xml(fine));
    server.route("/dtd", StubResponse::xml(dtd));
    const QByteArray env = platform::soap::envelope("urn:t", "Add", {});
    const auto refused = platform::soap::call(server.baseUrl() + "/deep", "urn:t/Add", env);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains(platform::soap::tooDeepText())) << refused.error.toStdString();
    EXPECT_TRUE(platform::soap::call(server.baseUrl() + "/fine", "urn:t/Add", env).ok) << "as deep as allowed";
    const auto withDtd = platform::soap::call(server.baseUrl() + "/dtd", "urn:t/Add", env);
    EXPECT_FALSE(withDtd.ok);
    EXPECT_TRUE(withDtd.error.contains(platform::soap::dtdText())) << withDtd.error.toStdString();
    EXPECT_FALSE(platform::soap::parseWsdlPort(deep, "S", "P").error.isEmpty());
}

TEST(Soap, WsdlGivesThePortAddressAndNamespace)
{
    const QByteArray wsdl =
        "<wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
        "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" targetNamespace=\"urn:planner\">"
        "<wsdl:service name=\"PlannerRitten\">"
        "<wsdl:port name=\"PlannerRittenHttpGet\"><http:address xmlns:http=\"x\" "
        "location=\"http://wrong\"/></wsdl:port>"
        "<wsdl:port name=\"PlannerRittenSoap\"><soap:address location=\"http://h/planner.asmx\"/></wsdl:port>"
        "</wsdl:service></wsdl:definitions>";
    const auto p = platform::soap::parseWsdlPort(wsdl, "PlannerRitten", "PlannerRittenSoap");
    EXPECT_EQ(p.address, "http://h/planner.asmx");
    EXPECT_EQ(p.targetNamespace, "urn:planner");
    EXPECT_FALSE(platform::soap::parseWsdlPort(wsdl, "PlannerRitten", "Other").error.isEmpty());
    EXPECT_FALSE(
        platform::soap::parseWsdlPort("not xml", "PlannerRitten", "PlannerRittenSoap").error.isEmpty());
}
