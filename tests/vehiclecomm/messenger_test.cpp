#include <vehiclecomm/messenger/networkmessage.h>
#include <vehiclecomm/services.h>

#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

using vehiclecomm::MessengerFraming;
using vehiclecomm::MessengerPacket;

QByteArray hex(const QString &text) { return text.toLatin1().toHex(); }

// One packet as the service frames it: STX, envelope, ETX and a trailer character.
QByteArray packet(const QString &payload, const QByteArray &trailer = "\r")
{
    return "\x02<V2>1</V2><GRP>" + hex(payload) + "</GRP>\x03" + trailer;
}

QString payload(int status, const QString &vehicle = QStringLiteral("12"), const QString &remark = {})
{
    return QStringLiteral("<Status>%1</Status><Wagennummer>%2</Wagennummer><WagenID>%3</WagenID>"
                          "<Datum>15-12 08:00</Datum><Chauffeursnaam>Jan</Chauffeursnaam><Rit>77</Rit>"
                          "<Soort>Boord</Soort><Opmerking>%4</Opmerking>")
        .arg(status)
        .arg(vehicle)
        .arg(vehicle.toInt() + 100)
        .arg(remark);
}

QList<int> statuses(const QList<QString> &packets)
{
    QList<int> out;
    for (const QString &p : packets)
        if (const auto d = vehiclecomm::decodeMessengerPacket(p))
            out.append(d->status);
    return out;
}

struct FramingCase {
    const char *name;
    QList<QByteArray> reads;
    QList<int> handled;     // statuses decoded, in order, over all reads
    QByteArray leftBehind;  // what waits in the buffer afterwards
};

class Framing : public testing::TestWithParam<FramingCase> {};

TEST_P(Framing, CutsCompletePacketsInOrderAndKeepsThePartialOne)
{
    const FramingCase &c = GetParam();
    MessengerFraming framing;
    QList<int> seen;
    for (const QByteArray &read : c.reads)
        seen += statuses(framing.feed(read));
    EXPECT_EQ(seen, c.handled);
    EXPECT_EQ(framing.buffer(), QString::fromLatin1(c.leftBehind));
}

const QByteArray p1 = packet(payload(1));
const QByteArray p4 = packet(payload(4));
const QByteArray badHex = "\x02<V2>1</V2><GRP>3C5Zzz</GRP>\x03\r";

INSTANTIATE_TEST_SUITE_P(
    Messenger, Framing,
    testing::Values(
        FramingCase{"two_in_one_read", {p1 + p4}, {1, 4}, {}},
        FramingCase{"split_over_two_reads", {p1.left(20), p1.mid(20)}, {1}, {}},
        FramingCase{"complete_then_partial", {p1 + p4.left(30), p4.mid(30)}, {1, 4}, {}},
        FramingCase{"partial_waits", {p1 + p4.left(30)}, {1}, p4.left(30)},
        FramingCase{"etx_last_then_trailer_before_next", {p1.chopped(1), "\r" + p4}, {1, 4}, {}},
        FramingCase{"junk_between_packets", {p1 + "garbage" + p4}, {1, 4}, {}},
        FramingCase{"bad_hex_skips_only_that_packet", {p1 + badHex + p4}, {1, 4}, {}},
        FramingCase{"without_v2_or_grp_ignored",
                    {"\x02<GRP>" + hex(payload(4)) + "</GRP>\x03\r\x02<V2>1</V2><GRP></GRP>\x03\r" + p1}, {1}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MessengerDecoding, HexPairsAndAFinalSingleDigit)
{
    EXPECT_EQ(vehiclecomm::HexToAsc(QStringLiteral("414243")), QStringLiteral("ABC"));
    EXPECT_EQ(vehiclecomm::HexToAsc(QStringLiteral("41e9A")), QStringLiteral("A\u00e9") + QChar(10));
    EXPECT_FALSE(vehiclecomm::HexToAsc(QStringLiteral("4G")));
    // A status that is not a number counts as 0.
    const auto d = vehiclecomm::decodeMessengerPacket(QString::fromLatin1(packet(QStringLiteral("<Status>x</Status>")).chopped(2)).mid(1));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->status, 0);
}

TEST(MessengerDecoding, TheBufferIsCappedWhenNoEtxComes)
{
    MessengerFraming framing;
    const QByteArray noise(64 * 1024, 'x');
    for (int i = 0; i < 8; ++i)
        framing.feed(noise);
    EXPECT_LE(framing.buffer().size(), MessengerFraming::kMaxBuffer);
    // A packet begun before the cap was hit is kept whole and handled once it completes.
    framing.feed(p1.left(25));
    EXPECT_EQ(statuses(framing.feed(p1.mid(25))), QList<int>{1});
}

// The events of the vehicles, as the dispatcher meets them.
class MessengerEventsTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        messaging::noticeBoard().clearAll();
        vehiclecomm::messengerEvents().setDispatchSwitches({});
        shell::session().settings().setValue(QStringLiteral("PopupVoorWagens"), true);
    }
    void TearDown() override
    {
        vehiclecomm::messengerEvents().setDispatchSwitches({});
        messaging::noticeBoard().clearAll();
    }
    void handle(int status, const QString &remark = QStringLiteral("opmerking"))
    {
        vehiclecomm::messengerEvents().handle(MessengerPacket{status, payload(status, QStringLiteral("12"), remark)});
    }
    QStringList texts(const char *list)
    {
        QStringList out;
        for (const messaging::Notice &n : messaging::noticeBoard().list(QString::fromLatin1(list)))
            out << n.Tekst;
        return out;
    }
};

struct EventCase {
    const char *name;
    int status;
    const char *list;   // null: no row
    const char *text;
    const char *sound;  // null: none
    const char *popup;  // null: none
};

const EventCase kEvents[] = {
    {"speech_without_screen", 1, "JvMessenger", "Chauffeur verzoekt om spraak in wagen 12", "RING",
     "Chauffeur verzoekt om spraak in wagen 12"},
    {"accident", 15, "JvMessenger", "Betrokken in ongeval wagen 12", "BUDDYON", "Wagen 12 is betrokken in ongeval"},
    {"car_wash_no_popup", 17, "JvMessenger", "Vertrek naar wasstraat in wagen 12", "BUDDYON", nullptr},
    {"answer_yes", 96, "JvMessenger", "Chauffeur in wagen 12 antwoord met JA", "BUDDYON",
     "Chauffeur in wagen 12, antwoord met JA"},
    {"pause_without_screen", 102, "JvMessenger", "opmerking", "BUDDYON", "Wagen 12 opmerking"},
    {"no_show_without_screen", 112, "JvMessenger", "opmerking", "BUDDYON", "Wagen 12 heeft een loze ritopdracht"},
    {"driver_message", 150, "JvMessenger", "opmerking", "BUDDYON", nullptr},
    {"chat", 998, "JvChat", "opmerking", "BUDDYON", "opmerking"},
    {"notice", 999, "JvMeldingen", "opmerking", "BUDDYON", "opmerking"},
    {"relayed_3001", 3001, "JvMeldingen", "opmerking", "BUDDYON", nullptr},
    {"network_message_4004", 4004, "JvMeldingen", "opmerking", "BUDDYON", nullptr},
    {"ignored_1000", 1000, nullptr, "", nullptr, nullptr},
};

TEST_P(MessengerEventsTest, EachStatusWritesItsListSoundAndPopup)
{
    for (const EventCase &c : kEvents) {
        SCOPED_TRACE(c.name);
        messaging::noticeBoard().clearAll();
        program.host.sounds.clear();
        program.host.popups.clear();
        handle(c.status);
        for (const char *list : {"JvMessenger", "JvMeldingen", "JvChat"})
            EXPECT_EQ(texts(list), c.list && qstrcmp(list, c.list) == 0 ? QStringList{QString::fromUtf8(c.text)} : QStringList{})
                << list;
        EXPECT_EQ(program.host.sounds, c.sound ? QStringList{QString::fromLatin1(c.sound)} : QStringList{});
        if (c.popup) {
            ASSERT_EQ(program.host.popups.size(), 1);
            EXPECT_EQ(program.host.popups.first().second, QString::fromUtf8(c.popup));
        } else {
            EXPECT_TRUE(program.host.popups.isEmpty());
        }
    }
    // The row carries the payload's fields.
    messaging::noticeBoard().clearAll();
    handle(4);
    const messaging::Notice row = messaging::noticeBoard().list(QStringLiteral("JvMessenger")).first();
    EXPECT_EQ(row, (messaging::Notice{QStringLiteral("Boord"), QStringLiteral("Chauffeur heeft vertraging in wagen 12"),
                                      QStringLiteral("12"), QStringLiteral("Jan"), QStringLiteral("77"),
                                      QStringLiteral("15-12 08:00")}));
}

TEST_P(MessengerEventsTest, UnknownStatusesGoToTheLogOnly)
{
    handle(250);
    handle(0);
    EXPECT_EQ(program.host.logbook.size(), 2);
    EXPECT_TRUE(program.host.logbook.first().contains(QStringLiteral("<Status>250</Status>")));
    EXPECT_TRUE(texts("JvMessenger").isEmpty());
}

TEST_P(MessengerEventsTest, VehicleRequestsBecomeButtonsOnlyWhileTheDispatchScreenWantsThem)
{
    QSignalSpy buttons(&vehiclecomm::messengerEvents(), &vehiclecomm::MessengerEvents::vehicleButtonRequested);
    vehiclecomm::messengerEvents().setDispatchSwitches({.open = true, .spraak = true, .loos = false, .pauze = true});
    handle(1);
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.at(0).at(1).toInt(), 112);                 // the vehicle key is the tag
    EXPECT_EQ(buttons.at(0).at(2).toString(), QStringLiteral("12"));
    EXPECT_TRUE(program.host.popups.isEmpty());                 // a speech button has no pop-up
    EXPECT_TRUE(texts("JvMessenger").isEmpty());

    handle(102);
    EXPECT_EQ(buttons.size(), 2);
    EXPECT_EQ(program.host.popups.last().second, QStringLiteral("Wagen 12 verzoekt om pauze"));

    // With its switch off the open screen gets a row, with the screen's own sound.
    handle(112);
    EXPECT_EQ(buttons.size(), 2);
    EXPECT_EQ(texts("JvMessenger"), QStringList{QStringLiteral("opmerking")});
    EXPECT_EQ(program.host.sounds, (QStringList{"RING", "PAS", "SWITCH"}));
}

TEST_P(MessengerEventsTest, PopupSettingsAndTheRefreshRequest)
{
    shell::session().settings().setValue(QStringLiteral("PopupVoorWagens"), false);
    handle(15);
    EXPECT_TRUE(program.host.popups.isEmpty());
    handle(3000);   // shown whatever the vehicle setting says
    ASSERT_EQ(program.host.popups.size(), 1);
    EXPECT_EQ(program.host.popups.first(),
              qMakePair(QStringLiteral("Systeembericht"), QStringLiteral("Skype terugbel service is niet actief")));

    QSignalSpy refresh(&vehiclecomm::messengerEvents(), &vehiclecomm::MessengerEvents::dispatchRefreshRequested);
    shell::session().settings().setValue(QStringLiteral("GeenActiviteit"), true);
    vehiclecomm::messengerEvents().setDispatchSwitches({.open = true});
    handle(1099);
    EXPECT_EQ(refresh.size(), 0);   // the recording host's user is never idle
}

TEST_P(MessengerEventsTest, ANetworkMessageIsWrittenOnlyWithAText)
{
    program.prompts.textAnswers.push_back(QString());
    EXPECT_FALSE(vehiclecomm::ActNetwerkbericht(nullptr));
    EXPECT_FALSE(vehiclecomm::ActNetwerkbericht(nullptr));   // "Afbreken"
    program.prompts.textAnswers.push_back(QStringLiteral("koffie staat klaar\nin de kantine"));
    EXPECT_TRUE(vehiclecomm::ActNetwerkbericht(nullptr));
    const platform::TextRequest &asked = program.prompts.texts.back();
    EXPECT_EQ(asked.caption, QStringLiteral("Verzenden van een netwerkbericht"));
    EXPECT_EQ(asked.prompt, QStringLiteral("Voer de tekst in die u wenst te verzenden"));
    EXPECT_EQ(asked.content, QStringLiteral("Uw bericht"));
    EXPECT_EQ(asked.expandedText, QStringLiteral("Via deze optie kunt u een netwerkbericht verzenden aan alle actieve"
                                                 " gebruikers binnen uw netwerk"));
    EXPECT_TRUE(asked.multiLine);
    EXPECT_EQ(asked.acceptText, QStringLiteral("Verzenden"));
    EXPECT_EQ(asked.rejectText, QStringLiteral("Afbreken"));
    QSqlQuery q = db().exec(QStringLiteral("select mel_status, mel_opmerking from statusmeldingen"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4004);
    EXPECT_EQ(q.value(1).toString(),
              QStringLiteral("Bericht van %1: koffie staat klaar\nin de kantine").arg(shell::session().Gebruiker.Gebruikersnaam));
    EXPECT_FALSE(q.next());
}

// The connection to a loopback messenger service written here.
TEST_P(MessengerEventsTest, PacketsFromTheServiceReachTheSidePanelLists)
{
    QTcpServer service;
    ASSERT_TRUE(service.listen(QHostAddress::LocalHost));
    db().exec(QStringLiteral("update constanten set con_messenger_ip = '127.0.0.1', com_messenger_poort = :p where con_bdr_id = :c"),
              {{QStringLiteral(":p"), int(service.serverPort())}, {QStringLiteral(":c"), program.company()}});
    shell::Session &s = shell::session();
    s.Zorvan.Online = true;
    s.settings().setValue(QStringLiteral("MessengerActief"), false);

    vehiclecomm::MessengerClient &client = vehiclecomm::messengerClient();
    client.tick();
    EXPECT_FALSE(service.waitForNewConnection(200));   // the workstation does not use the messenger

    s.settings().setValue(QStringLiteral("MessengerActief"), true);
    client.tick();
    ASSERT_TRUE(service.waitForNewConnection(5000));
    QTcpSocket *peer = service.nextPendingConnection();
    QSignalSpy handled(&client, &vehiclecomm::MessengerClient::packetsHandled);

    const QByteArray both = packet(payload(4)) + packet(payload(999, QStringLiteral("7"), QStringLiteral("let op")));
    peer->write(both.left(40));
    peer->flush();
    ASSERT_TRUE(handled.wait(5000));
    EXPECT_TRUE(texts("JvMessenger").isEmpty());   // half a packet waits
    peer->write(both.mid(40));
    peer->flush();
    for (int i = 0; i < 10 && texts("JvMeldingen").isEmpty(); ++i)
        handled.wait(1000);
    EXPECT_EQ(texts("JvMessenger"), QStringList{QStringLiteral("Chauffeur heeft vertraging in wagen 12")});
    EXPECT_EQ(texts("JvMeldingen"), QStringList{QStringLiteral("let op")});
    EXPECT_TRUE(program.host.sounds.contains(QStringLiteral("SIGNOFF")));

    // A log-out ends the connection through the owner's service; the tick connects again for
    // the next user. The program's end stops the tick too.
    ASSERT_TRUE(shell::owners().closeMessenger);
    QSignalSpy gone(peer, &QTcpSocket::disconnected);
    shell::owners().closeMessenger(false);
    EXPECT_EQ(client.MessengerSocket.state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(gone.count() > 0 || gone.wait(5000)) << "the service saw the workstation leave";
    EXPECT_TRUE(client.UDPLan.isActive());
    client.tick();
    ASSERT_TRUE(service.waitForNewConnection(5000));
    shell::owners().closeMessenger(true);
    EXPECT_EQ(client.MessengerSocket.state(), QAbstractSocket::UnconnectedState);
    EXPECT_FALSE(client.UDPLan.isActive());
    client.start();
    s.Zorvan.Online = false;
}

INSTANTIATE_TEST_SUITE_P(Engines, MessengerEventsTest, testsupport::engines(), testsupport::engineName);

} // namespace
