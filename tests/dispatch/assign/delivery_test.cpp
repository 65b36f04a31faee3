#include "assignfixture.h"

#include <vehiclecomm/services.h>

#include <smtpserver.h>
#include <stubhttpserver.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace dispatch;

namespace {

class Delivery : public AssignTest {
protected:
    testsupport::StubHttpServer push;
    DeliveryUi ui;

    void SetUp() override
    {
        vehiclecomm::setPushServiceAddress(push.baseUrl() + QStringLiteral("/pushZorvan.php"));
        shell::session().settings().setValue(QStringLiteral("psh"), true);
        push.route(QStringLiteral("/pushZorvan.php"), testsupport::StubResponse::xml("OK"));
    }

    // Assigns and delivers as the send button does; the vehicle as the dialog lists it.
    DeliveryResult assignAndDeliver(int wag, int datId, const QList<int> &rides, bool route = false,
                                    bool sendAllowed = true)
    {
        const AssignVehicle v = listed(wag);
        AssignRequest rq = request(rides.first(), wag, datId);
        rq.sendAllowed = sendAllowed;
        if (route)
            rq.route = ride(rides.first(), "pla_route").toInt();
        EXPECT_EQ(assignRide(db(), rq).status, AssignStatus::Assigned);
        QList<AssignRide> delivered;
        for (int rit : rides)
            delivered << allRouteRidesOr(rit);
        return deliverAssignment(db(), v, delivered, route, sendAllowed, ui);
    }
    AssignRide allRouteRidesOr(int rit)
    {
        AssignRide r;
        QSqlQuery q = db().exec(QStringLiteral("select pla_id, pla_bdr_id, pla_eigenaar from planning where pla_id = :id"),
                                {{QStringLiteral(":id"), rit}});
        q.next();
        r.pla_id = q.value(0).toInt();
        r.pla_bdr_id = q.value(1).toInt();
        r.pla_eigenaar = q.value(2).toString();
        return r;
    }
    int addAppAccount(int wag, const QString &apple, const QString &android)
    {
        return int(db().insert(QStringLiteral("insert into terminals (ter_bdr_id, ter_wagen, ter_soort, ter_actief, ter_token,"
                                              " ter_android_token) values (:c, :w, 2, 1, :t, :a) returning ter_id"),
                               {{":c", company()}, {":w", wag}, {":t", apple}, {":a", android}}));
    }
};

struct KindCase {
    const char *name;
    int datId;
    int queueKind;   // 0: no row
};
const KindCase kKindCases[] = {
    {"none", 1, 0},          {"board_computer", 2, 2}, {"android_app_gets_kind_4", 3, 4},
    {"apple_app", 4, 4},     {"gobox", 5, 5},          {"qim", 6, 6},
    {"cabman_cs", 7, 7},     {"tim", 12, 12},          {"next", 13, 13},
    {"second_app", 14, 0},   {"dc50", 15, 15},         {"webfleet", 17, 0},
    {"qgate", 19, 19},       {"mobitab", 20, 20},      {"connect", 21, 21},
    {"rbs_link", 22, 22},
};

TEST_P(Delivery, QueueRowsFollowTheTerminalKind)
{
    int kavri = 100;
    for (const KindCase &c : kKindCases) {
        SCOPED_TRACE(c.name);
        const int wag = addVehicle(++kavri, c.datId, {{"wag_subcentrale", 5}});
        addSheet(wag);
        const int rit = addRide();
        const DeliveryResult r = assignAndDeliver(wag, c.datId, {rit});
        EXPECT_EQ(r.queueRows, c.queueKind ? 1 : 0);
        EXPECT_EQ(queueRows(QStringLiteral("bbo_pla_id = :r and bbo_wag_id = :w and bbo_soort = :k and bbo_actie = 1"
                                           " and bbo_bdr_id = :c and bbo_verwerking = :zero"),
                            {{":r", rit}, {":w", wag}, {":k", c.queueKind}, {":c", company()},
                             {":zero", vehiclecomm::notProcessed()}}),
                  c.queueKind ? 1 : 0);
        EXPECT_EQ(queueRows(QStringLiteral("bbo_pla_id = :r"), {{":r", rit}}), c.queueKind ? 1 : 0);
        EXPECT_EQ(ride(rit, "pla_subcentrale").toInt(), c.datId == 22 ? 5 : 0);
    }
    // No token: no push for the app kinds above.
    EXPECT_EQ(push.requestCount(), 0);
}

TEST_P(Delivery, NothingLeavesWhenDataCommunicationWasRefused)
{
    const int wag = addVehicle(4, 4);
    addSheet(wag);
    addAppAccount(wag, QStringLiteral("apple-token"), {});
    const int rit = addRide();
    const DeliveryResult r = assignAndDeliver(wag, 4, {rit}, false, false);
    EXPECT_EQ(r.queueRows, 0);
    EXPECT_EQ(push.requestCount(), 0);
    EXPECT_EQ(ride(rit, "pla_soap_status").toInt(), 0);
}

TEST_P(Delivery, AndroidPushCarriesTheMessageTokenAndDevice)
{
    const int wag = addVehicle(3, 3);
    addSheet(wag);
    addAppAccount(wag, QStringLiteral("apple-token"), QStringLiteral("droid&token"));
    const int rit = addRide();
    const DeliveryResult r = assignAndDeliver(wag, 3, {rit});
    ASSERT_EQ(push.requestCount(), 1);
    const testsupport::StubRequest sent = push.lastRequest();
    EXPECT_EQ(sent.method, QByteArray("POST"));
    EXPECT_TRUE(sent.target.startsWith(
        QStringLiteral("/pushZorvan.php?message=Er%20werd%20een%20nieuwe%20ritopdracht%20ontvangen&badge=1&actor=")));
    EXPECT_EQ(sent.queryValue(QStringLiteral("token")), QStringLiteral("droid&token"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("device")), QStringLiteral("android"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("sound")), QStringLiteral("1"));
    EXPECT_TRUE(r.pushSent);
    EXPECT_EQ(program.host.popups.last(),
              qMakePair(QStringLiteral("Kavri Zorvan Push diensten"), QStringLiteral("Bericht met succes verzonden")));
}

TEST_P(Delivery, RouteOnAppGetsARowPerRideAndOnePush)
{
    const int wag = addVehicle(4, 4);
    addSheet(wag);
    addAppAccount(wag, QStringLiteral("apple-token"), {});
    QList<int> rides;
    for (int van = 1; van <= 3; ++van)
        rides << addRide({{"pla_route", 31}, {"pla_van", van}});
    const DeliveryResult r = assignAndDeliver(wag, 4, rides, true);
    EXPECT_EQ(r.queueRows, 3);
    EXPECT_EQ(queueRows(QStringLiteral("bbo_soort = 4 and bbo_actie = 1")), 3);
    ASSERT_EQ(push.requestCount(), 1);
    EXPECT_EQ(push.lastRequest().queryValue(QStringLiteral("message")),
              QStringLiteral("Er werden meerdere nieuwe ritopdrachten ontvangen"));
    EXPECT_TRUE(push.lastRequest().queryValue(QStringLiteral("device")).isEmpty());
}

TEST_P(Delivery, FailedPushIsReportedAndLoggedNeverAsSent)
{
    const int wag = addVehicle(4, 4);
    addSheet(wag);
    addAppAccount(wag, QStringLiteral("apple-token"), {});
    push.route(QStringLiteral("/pushZorvan.php"), testsupport::StubResponse::xml("ERROR token unknown"));
    const DeliveryResult refused = assignAndDeliver(wag, 4, {addRide()});
    EXPECT_FALSE(refused.pushSent);
    EXPECT_EQ(program.host.popups.last().second, QStringLiteral("Fout waargenomen tijdens verzenden bericht"));
    ASSERT_FALSE(program.host.logbook.isEmpty());
    EXPECT_TRUE(program.host.logbook.last().contains(QStringLiteral("niet verzonden")));

    // The service is not there at all: the same, and the order row stays queued.
    db().exec(QStringLiteral("update ritstaten set lsn_actie = 'B' where lsn_wag_id = :w"), {{":w", wag}});
    push.stop();
    const int rit = addRide();
    const DeliveryResult unreachable = assignAndDeliver(wag, 4, {rit});
    EXPECT_FALSE(unreachable.pushSent);
    EXPECT_EQ(queueRows(QStringLiteral("bbo_pla_id = :r"), {{":r", rit}}), 1);
    EXPECT_EQ(program.host.popups.last().second, QStringLiteral("Fout waargenomen tijdens verzenden bericht"));
}

TEST_P(Delivery, UndoTellsTheAppByTextRowAndPush)
{
    const int wag = addVehicle(4, 4);
    const int lsn = addSheet(wag);
    addAppAccount(wag, QStringLiteral("apple-token"), {});
    const int rit = addRide();
    assignAndDeliver(wag, 4, {rit});
    push.clearRequests();
    ASSERT_TRUE(undoAssignment(db(), {rit, lsn, wag, 0, company(), false, user()}).undone);
    ASSERT_EQ(push.requestCount(), 1);
    EXPECT_EQ(push.lastRequest().queryValue(QStringLiteral("message")),
              QStringLiteral("Er werd een eerder ontvangen ritopdracht verwijderd"));
    EXPECT_EQ(queueRows(QStringLiteral("bbo_soort = 4 and bbo_actie = 99 and bbo_pla_id = 0")), 1);
}

TEST_P(Delivery, CustomerNoticeIsBookedOnlyWhenTheSmsLeft)
{
    const int wag = addVehicle(2);
    addSheet(wag);
    const int rit = addRide({{"pla_telefoon", QStringLiteral("0612345678")}});
    const AssignResult assigned = assignRide(db(), request(rit, wag));
    AssignRide r = allRouteRidesOr(rit);
    r.pla_telefoon = QStringLiteral("0612345678");
    r.pla_ophstraat = QStringLiteral("Markt");
    QStringList sent;
    bool gatewayUp = false;
    ui.sendSms = [&](const QString &text, const QString &number) {
        sent << number + QStringLiteral(": ") + text;
        return gatewayUp;
    };
    EXPECT_FALSE(informCustomer(db(), r, assigned, wag, ui));
    EXPECT_EQ(transactions(80, rit), 0);
    gatewayUp = true;
    EXPECT_TRUE(informCustomer(db(), r, assigned, wag, ui));
    EXPECT_EQ(transactions(80, rit), 1);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent.last().startsWith(QStringLiteral("0612345678: Beste klant, uw taxi is nu onderweg naar Markt")));

    r.pla_telefoon.clear();
    EXPECT_FALSE(informCustomer(db(), r, assigned, wag, ui));
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Geen telefoonnummer bekend in deze ritaanvraag"));
}

TEST_P(Delivery, SubCentralQueueNeedsTheVehiclesSubCentral)
{
    const int linked = addVehicle(18, 18, {{"wag_subcentrale", 9}});
    addSheet(linked);
    const int rit = addRide();
    assignAndDeliver(linked, 18, {rit});
    EXPECT_EQ(count(QStringLiteral("select count(*) from subcentralestatus where sus_pla_id = :r and sus_sub_id = 9"
                                   " and sus_status = 0 and sus_type = 1"),
                    {{":r", rit}}),
              1);

    const int loose = addVehicle(19, 18);
    addSheet(loose);
    const int other = addRide();
    assignAndDeliver(loose, 18, {other});
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Wagen is niet gekoppeld aan een subcentrale")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from subcentralestatus where sus_pla_id = :r"), {{":r", other}}), 0);
    EXPECT_EQ(ride(other, "pla_status").toString(), QStringLiteral("T"));
}

// A SOAP partner central gets the ride through the plug-in bridge with the account of the
// vehicle's terminal code; without the library the dispatcher reads why and nothing is logged.
TEST_P(Delivery, SoapCentralHandsOverThroughTheBridgeWithTheVehiclesAccount)
{
    db().exec(QStringLiteral("insert into webservices (web_bdr_id, web_code, web_omschrijving, web_terminalcode, web_soapadres)"
                             " values (:c, 'S', 'Partner', 'L01', 'http://127.0.0.1:9/soap')"),
              {{":c", company()}});
    const int linked = addVehicle(11, 11, {{"wag_imei", "L01"}});
    addSheet(linked);
    const int rit = addRide();
    assignAndDeliver(linked, 11, {rit});
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.last().first, QStringLiteral("SOAP bericht:"));
    EXPECT_TRUE(program.host.popups.last().second.contains(QStringLiteral("bibliotheek kan niet geladen worden")));
    EXPECT_EQ(transactions(86, rit), 0);
    QFile evi(QDir(program.folder()).filePath(QStringLiteral("ZorvanSoap.evi")));
    ASSERT_TRUE(evi.open(QIODevice::ReadOnly));
    EXPECT_EQ(evi.readAll(), QByteArray("ZorvanSoapServer=http://127.0.0.1:9/soap\r\n"));

    const int unknown = addVehicle(12, 11, {{"wag_imei", "L02"}});
    addSheet(unknown);
    const int other = addRide();
    assignAndDeliver(unknown, 11, {other});
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Geen informatie gevonden voor de soap dienst of niet actief")));
    EXPECT_EQ(ride(other, "pla_status").toString(), QStringLiteral("T"));
}

TEST_P(Delivery, MailToTheVehicleIsBookedOnlyWhenSent)
{
    testsupport::LoopbackSmtpServer smtp(testsupport::LoopbackSmtpServer::Mode::Plain);
    ASSERT_TRUE(smtp.started());
    const int tpl = int(db().insert(QStringLiteral("insert into email (ema_bdr_id, ema_omschrijving, ema_tekst)"
                                                   " values (:c, 'Rit [RITNUMMER] / [1]', '<p>[ZORVANBLOK]</p>')"
                                                   " returning ema_id"),
                                    {{":c", company()}}));
    db().exec(QStringLiteral("update constanten set con_email_ritopdracht = :t where con_bdr_id = :c"),
              {{":t", tpl}, {":c", company()}});
    db().exec(QStringLiteral("update bedrijven set bdr_smtp_server = '127.0.0.1', bdr_smtp_web_poort = :p, bdr_tls = 0,"
                             " bdr_smtp_inloggen = 0, bdr_postmaster = 'centrale@taxi-test.nl' where bdr_id = :c"),
              {{":p", smtp.port()}, {":c", company()}});
    program.switchCompany(company());
    const int wag = addVehicle(9, 9, {{"wag_imei", QStringLiteral("wagen9@taxi-test.nl")}});
    addSheet(wag);
    const int rit = addRide();

    const DeliveryResult sent = assignAndDeliver(wag, 9, {rit});
    EXPECT_EQ(sent.mailsSent, 1);
    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_TRUE(QString::fromUtf8(smtp.raw(0)).contains(QStringLiteral("Rit %1 / %1").arg(rit)));
    EXPECT_EQ(transactions(112, rit), 1);

    db().exec(QStringLiteral("update bedrijven set bdr_smtp_web_poort = 1 where bdr_id = :c"), {{":c", company()}});
    program.switchCompany(company());
    db().exec(QStringLiteral("update ritstaten set lsn_actie = 'B' where lsn_wag_id = :w"), {{":w", wag}});
    const int failed = addRide();
    const DeliveryResult lost = assignAndDeliver(wag, 9, {failed});
    EXPECT_EQ(lost.mailsSent, 0);
    EXPECT_EQ(transactions(112, failed), 0);
    ASSERT_EQ(lost.failures.size(), 1);
    EXPECT_TRUE(program.host.logbook.last().contains(QStringLiteral("niet verzonden")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Delivery, testsupport::engines(), testsupport::engineName);

TEST(DeliveryTexts, SmsAndMailBodiesOfARide)
{
    AssignRide r;
    r.pla_id = 12345;
    r.pla_ophstraat = QStringLiteral(" Markt ");
    r.pla_ophnummer = QStringLiteral("1");
    r.pla_ophnummertoe = QStringLiteral("a ");
    r.pla_ophpostcode = QStringLiteral("3511AA");
    r.pla_ophstad = QStringLiteral("Utrecht");
    r.pla_bedrag = 25.5;
    r.pla_naam_reiziger = QStringLiteral("Jansen");
    EXPECT_EQ(rideSmsText(r, {}, false),
              QStringLiteral("Rit:12345-\nMarkt 1 a \n3511AA Utrecht- EUR: 25") + QLocale().decimalPoint()
                  + QStringLiteral("5 NM:Jansen"));
    EXPECT_EQ(rideSmsText(r, QStringLiteral("[PIN] [OPHNUMMER] [RIT]"), true), QStringLiteral("345 1a 12345"));
    EXPECT_EQ(rideEmailSubject(QStringLiteral("Rit [RITNUMMER] ([1])"), 7), QStringLiteral("Rit 7 (7)"));
    const QStringList body = rideEmailBody(r, false, QStringLiteral("rolstoel\rblind"));
    EXPECT_TRUE(body.contains(QStringLiteral("Bedrag: 25.50<BR>")));
    EXPECT_TRUE(body.contains(QStringLiteral("Combineren: niet toegestaan<BR>")));
    EXPECT_EQ(body.last(), QStringLiteral("rolstoel<BR>blind"));
}

TEST(DeliveryTexts, PushRequestEncodesOnlyWhatCouldBreakIt)
{
    EXPECT_EQ(vehiclecomm::pushUrl(QStringLiteral("http://x/pushZorvan.php"), QStringLiteral("U heeft een bericht"),
                                   {QStringLiteral("tok"), QStringLiteral("android")}),
              QStringLiteral("http://x/pushZorvan.php?message=U%20heeft%20een%20bericht&badge=1&actor=")
                  + vehiclecomm::pushActor() + QStringLiteral("&sound=1&token=tok&device=android"));
}

} // namespace
