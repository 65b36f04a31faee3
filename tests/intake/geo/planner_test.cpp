#include "geofixture.h"

#include <intake/geo/zerururepanel.h>

#include <platform/soap.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <QDomDocument>
#include <gtest/gtest.h>

using intake::ZorvanAfstandVia;
using testsupport::StubRequest;
using testsupport::StubResponse;

namespace {

const QString kNs = QStringLiteral("urn:test-planner");

QByteArray wsdl(const QString &base)
{
    return ("<wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
            "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" targetNamespace=\"" +
            kNs +
            "\">"
            "<wsdl:service name=\"PlannerRitten\"><wsdl:port name=\"PlannerRittenSoap\">"
            "<soap:address location=\"" +
            base + "/planner.asmx\"/></wsdl:port></wsdl:service></wsdl:definitions>")
        .toUtf8();
}

QByteArray answer(const QByteArray &result)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><PlanPCResponse xmlns=\"urn:test-planner\"><PlanPCResult>" +
           result + "</PlanPCResult></PlanPCResponse></soap:Body></soap:Envelope>";
}

const QByteArray kTwoPartials =
    "<Distance>12340</Distance><Time>1850</Time><Partials>"
    "<Route><Distance>1</Distance><Time>1</Time><RouteDescription>"
    "<DescriptionElement><Advice>Vertrek naar het "
    "noorden</Advice><Distance>10</Distance><Time>1</Time></DescriptionElement>"
    "<DescriptionElement><Advice>Sla "
    "rechtsaf</Advice><Distance>20</Distance><Time>2</Time></DescriptionElement>"
    "</RouteDescription></Route>"
    "<Route><RouteDescription><DescriptionElement><Advice>Bestemming bereikt</Advice><Distance>0</Distance>"
    "<Time>0</Time></DescriptionElement></RouteDescription></Route></Partials>";

const QByteArray kFault = "<?xml version=\"1.0\"?><soap:Envelope "
                          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Planner buiten "
                          "dienst</faultstring></soap:Fault>"
                          "</soap:Body></soap:Envelope>";

ZorvanAfstandVia ride(const QString &bestPostcode = QStringLiteral("3512AD"))
{
    ZorvanAfstandVia r;
    r.oph_postcode = QStringLiteral("1012AB");
    r.oph_nummer = QStringLiteral("12");
    r.best_postcode = bestPostcode;
    r.best_nummer = QStringLiteral("1");
    r.Afstand = 3;
    r.Minuten = 4;
    return r;
}

} // namespace

class PlannerTest : public GeoFixture {
protected:
    StubResponse soapAnswer = StubResponse::xml(answer(kTwoPartials));

    void SetUp() override
    {
        GeoFixture::SetUp();
        const QString base = server.baseUrl();
        server.setHandler([this, base](const StubRequest &r) {
            if (r.method == "GET")
                return StubResponse::xml(wsdl(base));
            return soapAnswer;
        });
        db.exec("insert into webservices (web_bdr_id, web_code, web_omschrijving, web_soapadres) values (1, "
                "'E', 'Planner', :a)",
                {{":a", base + "/planner.asmx?WSDL"}});
    }

    QDomElement sentOperation()
    {
        QDomDocument doc;
        const QList<StubRequest> all = server.requests();
        EXPECT_TRUE(doc.setContent(all.last().body, true));
        return platform::soap::child(platform::soap::child(doc.documentElement(), "Body"), "PlanPC");
    }
};

TEST_P(PlannerTest, RideDistanceFromThePlannerFillsThePanel)
{
    const ZorvanAfstandVia out = geo->EasyCalculatorDistance(ride());
    EXPECT_DOUBLE_EQ(out.Afstand, 12.34);
    EXPECT_EQ(out.Minuten, 18);
    const intake::PlannerPanel &p = geo->panel();
    EXPECT_EQ(p.labAfstand, "12.34");
    EXPECT_EQ(p.labReistijd, "00:18");
    EXPECT_EQ(p.RouteBeschrijving,
              (QStringList{"Vertrek naar het noorden", "Sla rechtsaf", "Bestemming bereikt"}));
    EXPECT_TRUE(p.routeVisible);
    EXPECT_EQ(p.routeSelected, 0);

    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests()[0].queryValue("WSDL"), "");
    const StubRequest post = server.lastRequest();
    EXPECT_EQ(post.path, "/planner.asmx");
    EXPECT_EQ(post.headers.value("soapaction"), "\"urn:test-planner/PlanPC\"");
    const QDomElement op = sentOperation();
    EXPECT_EQ(op.namespaceURI(), kNs);
    const auto codes = platform::soap::children(platform::soap::child(op, "vPostalcodes"), "string");
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes[0].text(), "1012AB 12");
    EXPECT_EQ(codes[1].text(), "3512AD 1");
    EXPECT_EQ(platform::soap::childText(op, "vPlanMode"), "Fastest");
    EXPECT_EQ(platform::soap::childText(op, "vRouteStyle"), "None");
    EXPECT_EQ(platform::soap::childText(op, "vOptimise"), "false");
    const auto speeds = platform::soap::children(platform::soap::child(op, "vSpeeds"), "SpeedElement");
    ASSERT_EQ(speeds.size(), 2);
    for (const QDomElement &s : speeds) {
        EXPECT_EQ(platform::soap::childText(s, "RoadType"), "bs_Autosnelweg");
        EXPECT_EQ(platform::soap::childText(s, "SpeedOrPerc"), "60");
    }
}

TEST_P(PlannerTest, PanelChoicesAndThePanelButton)
{
    geo->panel().EasySoortWeg = 2;
    geo->panel().EasyDetail = 1;
    geo->panel().Vanaf = "1012 AB";
    geo->panel().Naar = "3512AD";
    geo->BtnZeruRurereClick();
    const QDomElement op = sentOperation();
    EXPECT_EQ(platform::soap::childText(op, "vPlanMode"), "Shortest");
    EXPECT_EQ(platform::soap::childText(op, "vRouteStyle"), "Brief");
    EXPECT_EQ(platform::soap::children(platform::soap::child(op, "vPostalcodes"), "string")[0].text(),
              "1012 AB");
    EXPECT_EQ(geo->panel().labAfstand, "12.34");
}

TEST_P(PlannerTest, RefusalsLeaveTheRecordAsItWas)
{
    // Empty destination postcode.
    ZorvanAfstandVia out = geo->EasyCalculatorDistance(ride(""));
    EXPECT_TRUE(geo->aborted());
    EXPECT_EQ(out.Afstand, 3);
    EXPECT_EQ(boxes.lastText(), "Controleer de beide postcodes en probeer opnieuw");
    EXPECT_EQ(boxes.messages.back().caption, "Controle gegevens");
    EXPECT_EQ(server.requestCount(), 0);

    // The planner's own error text.
    soapAnswer =
        StubResponse::xml(answer("<Distance>0</Distance><Time>0</Time><error>Postcode onbekend</error>"));
    out = geo->EasyCalculatorDistance(ride());
    EXPECT_FALSE(geo->aborted());
    EXPECT_EQ(out.Afstand, 3);
    EXPECT_EQ(out.Minuten, 4);
    EXPECT_EQ(boxes.lastText(), "Postcode onbekend");
    EXPECT_EQ(boxes.messages.back().caption, "Controle gegevens");
    EXPECT_FALSE(geo->panel().routeVisible);
    EXPECT_TRUE(geo->panel().RouteBeschrijving.isEmpty());

    // A fault or a planner that does not answer.
    soapAnswer = StubResponse::xml(kFault, 500);
    out = geo->EasyCalculatorDistance(ride());
    EXPECT_EQ(out.Afstand, 3);
    EXPECT_EQ(boxes.lastText(), "Planner buiten dienst");
    geo->settings().timeoutMs = 300;
    soapAnswer = StubResponse::hang();
    out = geo->EasyCalculatorDistance(ride());
    EXPECT_EQ(out.Afstand, 3);
    EXPECT_EQ(boxes.messages.back().kind, platform::MessageKind::Information);

    // An answer without partials leaves the list hidden.
    soapAnswer = StubResponse::xml(answer("<Distance>5000</Distance><Time>600</Time>"));
    out = geo->EasyCalculatorDistance(ride());
    EXPECT_DOUBLE_EQ(out.Afstand, 5);
    EXPECT_EQ(out.Minuten, 6);
    EXPECT_FALSE(geo->panel().routeVisible);

    // No planner account for the company.
    db.exec("delete from webservices");
    out = geo->EasyCalculatorDistance(ride());
    EXPECT_TRUE(geo->aborted());
    EXPECT_EQ(boxes.lastText(), "U heeft onvoldoende toegangsrechten voor deze functie");
    EXPECT_EQ(boxes.messages.back().caption, "Controle gebruikersrechten");
    EXPECT_EQ(boxes.messages.back().kind, platform::MessageKind::Error);
}

TEST_P(PlannerTest, PlannerRoadThroughTheRideDistance)
{
    geo->settings().isZeruRurere = true;
    geo->settings().cor_afstand = 10;
    ZorvanAfstandVia r = ride();
    r.ViaPunt = true; // plays no part on this road
    const ZorvanAfstandVia out = geo->AfstandsberekeningVia(r, true);
    EXPECT_NEAR(out.Afstand, 13.574, 1e-9);
    EXPECT_EQ(out.Minuten, 18);
    EXPECT_EQ(out.Afstand_A, 0);
    EXPECT_EQ(count("vastekilometers"), 0);

    geo->settings().Online = false;
    const int before = server.requestCount();
    EXPECT_NEAR(geo->AfstandsberekeningVia(ride(), false).Afstand, 3.3, 1e-9);
    EXPECT_EQ(server.requestCount(), before);
}

TEST_P(PlannerTest, SidePanelButtonShowsTheRoute)
{
    intake::ZeruRurerePanel panel([&]() -> intake::GeoServices & { return *geo; });
    EXPECT_FALSE(panel.RouteBeschrijving->isVisibleTo(&panel));
    EXPECT_EQ(panel.EasySoortWeg->currentText(), "Snelste route");
    EXPECT_EQ(panel.EasyDetail->currentText(), "Geen detail");
    panel.Vanaf->setText("1012AB");
    panel.Naar->setText("3512AD");
    QTest::mouseClick(panel.BtnZeruRurere, Qt::LeftButton);
    EXPECT_EQ(panel.labAfstand->text(), "12.34");
    EXPECT_EQ(panel.labReistijd->text(), "00:18");
    EXPECT_TRUE(panel.RouteBeschrijving->isVisibleTo(&panel));
    EXPECT_EQ(panel.RouteBeschrijving->count(), 3);
    EXPECT_EQ(panel.RouteBeschrijving->currentRow(), 0);
}

TEST(PlannerContract, ResultWithoutOptionalMembersAndTheFactory)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(
        QByteArray("<r><Distance>7</Distance><Time>9</Time><Order><int>1</int><int>0</int></Order></r>")));
    const webservices::RitPlannerResult r = webservices::readRitPlannerResult(doc.documentElement());
    EXPECT_EQ(r.Distance, 7);
    EXPECT_EQ(r.Time, 9);
    EXPECT_EQ(r.Order, (QList<int>{1, 0}));
    EXPECT_FALSE(r.Partials.has_value());
    EXPECT_FALSE(r.error.has_value());

    QString why;
    EXPECT_EQ(webservices::GetPlannerRittenSoap(true, "", &why), nullptr);
    EXPECT_FALSE(why.isEmpty());
    const auto direct = webservices::GetPlannerRittenSoap(false, "http://127.0.0.1:1/p.asmx");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->endpoint(), "http://127.0.0.1:1/p.asmx");
}

INSTANTIATE_TEST_SUITE_P(Engines, PlannerTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
