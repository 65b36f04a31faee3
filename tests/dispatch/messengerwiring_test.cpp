// The dispatch screen and the messenger: request buttons, the refresh on request and the
// assistant tickers, fed by a loopback messenger service or by decoded packets.
#include "dispatchfixture.h"

#include <dispatch/frmRittenscherm.h>

#include <messaging/services.h>
#include <shell/services.h>
#include <vehiclecomm/services.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace dispatch;

namespace {

QString payload(int status, int fleetNumber, int wagId, const QString &remark = QStringLiteral("opmerking"))
{
    return QStringLiteral("<Status>%1</Status><Wagennummer>%2</Wagennummer><WagenID>%3</WagenID>"
                          "<Datum>15-12 08:00</Datum><Chauffeursnaam>Jan</Chauffeursnaam><Rit>0</Rit>"
                          "<Soort>Boord</Soort><Opmerking>%4</Opmerking>")
        .arg(status)
        .arg(fleetNumber)
        .arg(wagId)
        .arg(remark);
}

// One packet as the messenger service frames it.
QByteArray framed(const QString &text)
{
    return "\x02<V2>1</V2><GRP>" + text.toLatin1().toHex() + "</GRP>\x03\r";
}

class MessengerWiring : public DispatchTest {
protected:
    void SetUp() override
    {
        messaging::noticeBoard().clearAll();
        shell::session().settings().setValue(QStringLiteral("PopupVoorWagens"), true);
        shell::session().settings().setValue(QStringLiteral("GeenActiviteit"), true);
    }
    void TearDown() override
    {
        if (FRittenscherm)
            delete FRittenscherm.data();
        vehiclecomm::messengerEvents().setDispatchSwitches({});
        messaging::noticeBoard().clearAll();
        program.host.idle = false;
    }
    TFRittenscherm *openScreen()
    {
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        shell::commandRegistry().find("actRittenscherm")->open(context);
        return FRittenscherm.data();
    }
    static void handle(int status, int fleetNumber, int wagId)
    {
        vehiclecomm::messengerEvents().handle({status, payload(status, fleetNumber, wagId)});
    }
    static QList<QPushButton *> buttons(QFrame *panel)
    {
        QList<QPushButton *> out;
        for (QPushButton *b : panel->findChildren<QPushButton *>())
            if (!b->isHidden())
                out << b;
        return out;
    }
};

TEST_P(MessengerWiring, TheScreenReportsItsSwitchesWhileOpen)
{
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    const vehiclecomm::DispatchSwitches &sw = vehiclecomm::messengerEvents().dispatchSwitches();
    EXPECT_TRUE(sw.open);
    EXPECT_FALSE(sw.spraak || sw.loos || sw.pauze);
    EXPECT_EQ(s->PauzePanel->maximumHeight(), 5);
    QTest::mouseClick(s->SW[4], Qt::LeftButton);   // "LOOS"
    EXPECT_TRUE(sw.loos);
    EXPECT_FALSE(sw.spraak || sw.pauze);
    s->close();
    EXPECT_FALSE(sw.open);
    EXPECT_FALSE(sw.loos);
}

// A status packet from the messenger service reaches the screen as a button; a refresh request
// refreshes only an idle user's screen.
TEST_P(MessengerWiring, LoopbackPacketsMakeAButtonAndRefreshTheScreen)
{
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->SW[3], Qt::LeftButton);   // "SPRAAK"

    QTcpServer service;
    ASSERT_TRUE(service.listen(QHostAddress::LocalHost));
    db().exec(QStringLiteral("update constanten set con_messenger_ip = '127.0.0.1', com_messenger_poort = :p where con_bdr_id = :c"),
              {{QStringLiteral(":p"), int(service.serverPort())}, {QStringLiteral(":c"), company()}});
    shell::Session &session = shell::session();
    session.Zorvan.Online = true;
    session.settings().setValue(QStringLiteral("MessengerActief"), true);
    vehiclecomm::MessengerClient &client = vehiclecomm::messengerClient();
    client.tick();
    ASSERT_TRUE(service.waitForNewConnection(5000));
    QTcpSocket *peer = service.nextPendingConnection();
    QSignalSpy handled(&client, &vehiclecomm::MessengerClient::packetsHandled);
    const auto send = [&](const QString &text) {
        peer->write(framed(text));
        peer->flush();
        ASSERT_TRUE(handled.wait(5000));
    };

    send(payload(1, 12, 112));
    const QList<QPushButton *> made = buttons(s->SpraakPanel);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(made[0]->toolTip(), QStringLiteral("Spraakaanvraag voor wagen 12 afhandelen"));
    EXPECT_EQ(made[0]->property("tag").toInt(), 112);
    EXPECT_EQ(s->SpraakPanel->height(), 40);
    EXPECT_EQ(s->AutomaatStatus->text(), QStringLiteral("SPRAAKAANVRAAG WAGEN 12"));
    EXPECT_TRUE(messaging::noticeBoard().list(QStringLiteral("JvMessenger")).isEmpty());
    QTest::mouseClick(made[0], Qt::LeftButton);
    EXPECT_TRUE(buttons(s->SpraakPanel).isEmpty());
    EXPECT_EQ(s->SpraakPanel->maximumHeight(), 5);

    const int before = s->refreshCount();
    send(payload(1099, 12, 112));
    EXPECT_EQ(s->refreshCount(), before);   // the user is busy
    program.host.idle = true;
    send(payload(1099, 12, 112));
    EXPECT_EQ(s->refreshCount(), before + 1);

    client.MessengerSocket.abort();
    session.Zorvan.Online = false;
}

// The no-show and pause buttons ask first and report the screen's answer on the marquee; the
// panel stays open until its last button is gone.
TEST_P(MessengerWiring, PauseAndNoShowButtonsAskAndReportTheOutcome)
{
    const int wag = addVehicle(7);
    const int lsn = openService(wag, addDriver(70, "Jansen"));
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->SW[4], Qt::LeftButton);
    QTest::mouseClick(s->SW[5], Qt::LeftButton);

    handle(102, 7, wag);
    handle(102, 7, wag);
    handle(112, 7, wag);
    QList<QPushButton *> pauses = buttons(s->PauzePanel);
    ASSERT_EQ(pauses.size(), 2);
    EXPECT_EQ(pauses[0]->toolTip(), QStringLiteral("Pauzemelding voor wagen 7 afhandelen"));
    EXPECT_EQ(s->AutomaatStatus->text(), QStringLiteral("LOOSMELDEN WAGEN 7"));

    program.prompts.answers = {platform::Button::No};
    QTest::mouseClick(buttons(s->LoosPanel).value(0), Qt::LeftButton);
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Wenst u wagen 7  loos te melden?")));
    EXPECT_EQ(s->AutomaatStatus->text(), QStringLiteral("LOOSMELDEN WAGEN 7 AFGEWEZEN"));
    EXPECT_EQ(s->LoosPanel->maximumHeight(), 5);

    program.prompts.answers = {platform::Button::Yes};
    QTest::mouseClick(pauses[0], Qt::LeftButton);
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Wenst u de pauze voor wagen 7  te starten?")));
    EXPECT_EQ(s->AutomaatStatus->text(), QStringLiteral("PAUZE GESTART WAGEN 7"));
    EXPECT_NE(db().scalar("select lsn_actie from ritstaten where lsn_id = :l", {{":l", lsn}}).toString(), QStringLiteral("B"));
    EXPECT_EQ(s->PauzePanel->maximumHeight(), 40);

    // The second request is stale: the vehicle is on its pause already.
    program.prompts.answers = {platform::Button::Yes};
    QTest::mouseClick(pauses[1], Qt::LeftButton);
    EXPECT_EQ(s->AutomaatStatus->text(), QStringLiteral("PAUZE START WAGEN 7 NIET TOEGESTAAN"));
    EXPECT_EQ(s->PauzePanel->maximumHeight(), 5);
}

TEST_P(MessengerWiring, TickersShowTheLastTwoMessagesWhileTheAssistantIsOn)
{
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    const QString start = s->AutomaatStatusVorig->text();
    handle(4, 3, 0);   // assistant off: the tickers stay
    EXPECT_EQ(s->AutomaatStatusVorig->text(), start);

    s->AutomaatPanel->show();
    QTest::mouseClick(s->SW[2], Qt::LeftButton);   // "ASISTENT"
    handle(4, 3, 0);
    handle(18, 5, 0);
    handle(500, 5, 0);   // no list row: no ticker
    EXPECT_EQ(s->AutomaatStatusVorig->text(), QStringLiteral("Chauffeur heeft vertraging in wagen 3"));
    EXPECT_EQ(s->AutomaatStatus->text(), QStringLiteral("Wagen 5 is klaar met de wasstraat"));
}

// The sub-central's answers about a ride open from the screen for a ride placed with one only.
TEST_P(MessengerWiring, SubCentralTransactionsOpenForTheCurrentRide)
{
    // Shared: the registry outlives the test.
    const auto opened = std::make_shared<QList<int>>();
    shell::commandRegistry().addWindow({.id = shell::WindowIds::SubcentraleTransacties, .open = [opened](QWidget *, const QVariant &v) {
        *opened << v.toInt();
        return QVariant();
    }});
    const int placed = addRide(QDateTime::currentDateTime().addSecs(600), {{"pla_subcentrale", 3}});
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->currentRide()->integer("pla_id"), placed);
    ASSERT_TRUE(s->action("BtnSubcentraleTransacties")->isEnabled());
    s->action("BtnSubcentraleTransacties")->trigger();
    EXPECT_EQ(*opened, QList<int>{placed});

    db().exec("update planning set pla_subcentrale = 0 where pla_id = :r", {{":r", placed}});
    s->UpdateAgenda();
    EXPECT_FALSE(s->action("BtnSubcentraleTransacties")->isEnabled());
}

// "Koerierwerk" of "Acties" is the courier submenu of the ride list: its prints and the split
// via the central warehouse, for courier rides only.
TEST_P(MessengerWiring, TheCourierWorkOfTheActionsIsTheCourierSubmenu)
{
    const int courier = addRide(QDateTime::currentDateTime().addSecs(600), {{"pla_soortvervoer", "K"}});
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->currentRide()->integer("pla_id"), courier);
    QAction *work = s->action("Koerierwerk");
    ASSERT_NE(work, nullptr);
    EXPECT_TRUE(work->isEnabled());
    ASSERT_NE(work->menu(), nullptr);
    QStringList items;
    for (QAction *a : work->menu()->actions())
        items << a->text();
    for (const char *item : {"Afdrukken opdrachtbon / order (printvoorbeeld)", "Afdrukken vrachtbrief / CMR (printvoorbeeld)",
                             "Afdrukken manifest leveringen voor schermselectie", "Splits ritaanvraag via centraal magazijn"})
        EXPECT_TRUE(items.contains(QString::fromUtf8(item))) << item;
    work->trigger();
    EXPECT_TRUE(program.prompts.messages.empty()) << program.prompts.lastText().toStdString();
    work->menu()->hide();

    db().exec("update planning set pla_soortvervoer = 'P' where pla_id = :r", {{":r", courier}});
    s->UpdateAgenda();
    EXPECT_FALSE(work->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, MessengerWiring, testsupport::engines(), testsupport::engineName);

} // namespace
