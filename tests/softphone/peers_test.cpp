// Who may speak to the softphone: SIP from the account's server or a call's own peer, media
// from the address the peer's SDP named, and numbers that cannot change a request.
#include "callrelay.h"
#include "registrar.h"

#include <softphone/media/codecs.h>
#include <softphone/sip/sipbuilders.h>
#include <softphone/sip/udpsocket.h>

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace softphone;
using softphone::test::CallRelay;
using softphone::test::FakeRegistrar;

namespace {

// A socket on another loopback address: another host, as far as the softphone can tell.
QUdpSocket &otherHost(QUdpSocket &socket)
{
    EXPECT_TRUE(socket.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0)) << "127.0.0.2 is not usable";
    return socket;
}

QByteArray request(const QByteArray &method, const QByteArray &callId, int cseq, const QByteArray &body = {})
{
    return method + " sip:1001@127.0.0.1 SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:5060;branch=z9hG4bK" + method +
           QByteArray::number(cseq) + "\r\nFrom: <sip:0612345678@127.0.0.1>;tag=peer\r\nTo: <sip:1001@127.0.0.1>\r\n"
           "Call-ID: " + callId + "\r\nCSeq: " + QByteArray::number(cseq) + " " + method +
           "\r\nContact: <sip:0612345678@127.0.0.1:5060>\r\n" +
           (body.isEmpty() ? QByteArray() : "Content-Type: application/dtmf-relay\r\n") +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray invite(const QByteArray &callId)
{
    const QByteArray sdp = "v=0\r\nc=IN IP4 127.0.0.1\r\nm=audio 9 RTP/AVP 0 101\r\n";
    QByteArray r = request("INVITE", callId, 1, sdp);
    r.replace("application/dtmf-relay", "application/sdp");
    return r;
}

class SipPeers : public testing::Test {
protected:
    SipPeers()
    {
        registrar.answer = [](const QByteArray &r) {
            return r.startsWith("REGISTER") ? QList{FakeRegistrar::response(r, "200 OK")} : QList<QByteArray>{};
        };
        engine.SetEventHandler(relay);
        engine.SetActive(true);
        account = engine.AddAccount(QString(), QStringLiteral("127.0.0.1:%1").arg(registrar.port()),
                                    QStringLiteral("1001"), QStringLiteral("secret"), QString());
        engine.RegisterAccount(account);
    }
    ~SipPeers() override { engine.SetActive(false); }

    void fromOtherHost(const QByteArray &datagram)
    {
        spoof.writeDatagram(datagram, QHostAddress::LocalHost, quint16(engine.GetLocalPort()));
    }

    FakeRegistrar registrar;
    std::shared_ptr<CallRelay> relay = std::make_shared<CallRelay>();
    QSignalSpy registered{relay.get(), &CallRelay::registered};
    QSignalSpy invited{relay.get(), &CallRelay::invited};
    QSignalSpy dtmf{relay.get(), &CallRelay::dtmf};
    TSipEngine engine{0, 0, 0};
    SipAccountPtr account;
    QUdpSocket socket;
    QUdpSocket &spoof = otherHost(socket);
};

TEST_F(SipPeers, RequestsFromAnotherHostChangeNothing)
{
    ASSERT_TRUE(!registered.isEmpty() || registered.wait(5000));

    // A call offered by a stranger never rings.
    fromOtherHost(invite("stranger-1"));
    registrar.send(invite("call-1"));
    ASSERT_TRUE(invited.wait(5000));
    ASSERT_EQ(invited.size(), 1);
    EXPECT_FALSE(engine.FindCall(QStringLiteral("stranger-1")));
    const SipCallPtr call = engine.FindCall(QStringLiteral("call-1"));
    ASSERT_TRUE(call);

    // Neither its keys nor its hang-up reach the call; the server's key does.
    fromOtherHost(request("INFO", "call-1", 2, "Signal=9\r\nDuration=160\r\n"));
    fromOtherHost(request("BYE", "call-1", 3));
    registrar.send(request("INFO", "call-1", 4, "Signal=5\r\nDuration=160\r\n"));
    ASSERT_TRUE(dtmf.wait(5000));
    EXPECT_EQ(call->GetUserInput(), QStringLiteral("5"));
    EXPECT_TRUE(engine.FindCall(QStringLiteral("call-1")));

    registrar.send(request("BYE", "call-1", 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !engine.FindCall(QStringLiteral("call-1")); }, 5000));
}

TEST_F(SipPeers, DialledNumbersAreNormalisedOrRefused)
{
    ASSERT_TRUE(!registered.isEmpty() || registered.wait(5000));
    const qsizetype before = registrar.received.size();
    EXPECT_THROW(engine.MakeCall(account, QStringLiteral("0612\r\nX-Extra: 1")), SipError);
    engine.MakeCall(account, QStringLiteral("06 1234 5678"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return registrar.received.size() > before; }, 5000));
    const QByteArray sent = registrar.received.at(before);
    EXPECT_TRUE(sent.startsWith("INVITE sip:0612345678@127.0.0.1 SIP/2.0\r\n")) << sent.left(80).toStdString();
    EXPECT_FALSE(sent.contains("X-Extra"));
}

TEST_F(SipPeers, AnAddressIsCalledAsItStands)
{
    ASSERT_TRUE(!registered.isEmpty() || registered.wait(5000));
    const qsizetype before = registrar.received.size();
    const SipCallPtr call = engine.MakeCall(account, QStringLiteral("2001@pbx2.example"));
    EXPECT_EQ(call->GetRemoteURI(), QStringLiteral("sip:2001@pbx2.example"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return registrar.received.size() > before; }, 5000));
    const QByteArray sent = registrar.received.at(before);
    EXPECT_TRUE(sent.startsWith("INVITE sip:2001@pbx2.example SIP/2.0\r\n")) << sent.left(80).toStdString();
    EXPECT_TRUE(sent.contains("\r\nTo: <sip:2001@pbx2.example>\r\n")) << sent.toStdString();
}

struct DialCase {
    const char *typed;
    const char *normalised; // nullptr: refused
};

TEST(DialString, KeepsNumbersNamesAndAddressesAndRefusesTheRest)
{
    const DialCase cases[] = {
        {"06 1234 5678", "0612345678"}, {"+31 (0)6-1234.5678", "+310612345678"}, {"*21#", "*21#"},
        {"0612/345678", "0612345678"},  {"0612\r\n345678", nullptr},              {"0612\t345678", nullptr},
        {"06<sip:x>", nullptr},         {"0612+345", nullptr},                    {"", nullptr},
        {" + ", nullptr},
        // Names and addresses stand as typed; nothing in them may end or add a header.
        {"receptie", "receptie"},       {"1001@pbx", "1001@pbx"},                 {" 2001@pbx.example.nl:5070 ",
                                                                                   "2001@pbx.example.nl:5070"},
        {"jan.de-vries@pbx", "jan.de-vries@pbx"}, {"1001 @pbx", nullptr},        {"1001@pbx\r\nX-Extra: 1", nullptr},
        {"1001@pbx>;x=1", nullptr},     {"a@b@c", nullptr},                       {"@pbx", nullptr},
        {"1001@", nullptr},             {"1001@pbx:50a", nullptr},
    };
    for (const DialCase &c : cases) {
        const std::optional<QString> n = NormaliseDialString(QString::fromUtf8(c.typed));
        if (c.normalised)
            EXPECT_EQ(n, std::optional(QString::fromUtf8(c.normalised))) << c.typed;
        else
            EXPECT_FALSE(n) << c.typed;
    }
}

// One telephone-event packet for `key` (not the last of its event).
QByteArray keyPacket(int key, quint16 seq)
{
    QByteArray p(16, '\0');
    p[0] = char(0x80);
    p[1] = char(kPayloadTelephoneEvent);
    p[2] = char(seq >> 8);
    p[3] = char(seq & 0xFF);
    p[12] = char(key);
    p[13] = 0x0A;
    return p;
}

class MediaPeer : public testing::Test {
protected:
    MediaPeer()
    {
        RegisterStandardCodecs();
        EXPECT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    }
    SipCallPtr callTo(const QString &address, int port)
    {
        const SipCallPtr call = CreateCall(account, 0, 0, nullptr);
        call->SetAudioCodec(CreateCodecPCMU());
        call->SetRemoteRtpAddress(address);
        call->SetRemoteRtpPort(port);
        return call;
    }
    void send(QUdpSocket &from, const SipCallPtr &call, const QByteArray &packet)
    {
        from.writeDatagram(packet, QHostAddress::LocalHost, quint16(call->GetLocalRtpPort()));
    }
    bool inputIs(const SipCallPtr &call, const QString &keys)
    {
        return QTest::qWaitFor([&] { return call->GetUserInput() == keys; }, 5000);
    }

    SipAccountPtr account = std::make_shared<TAccount>(QString(), QStringLiteral("127.0.0.1"), QStringLiteral("1001"),
                                                       QString(), QString());
    QUdpSocket peer, socket;
    QUdpSocket &spoof = otherHost(socket);
};

// Keys closer together than a key's length count once, so each case offers one real key and
// shows that the stranger's key, sent before it, did not arrive.
TEST_F(MediaPeer, KeysCountOnlyFromTheAddressTheSdpNamed)
{
    const SipCallPtr call = callTo(QStringLiteral("127.0.0.1"), peer.localPort());
    send(spoof, call, keyPacket(9, 1));
    send(peer, call, keyPacket(5, 2));
    EXPECT_TRUE(inputIs(call, QStringLiteral("5"))) << call->GetUserInput().toStdString();

    // Another port of the peer's own host is no more the peer than another host is.
    QUdpSocket samehost;
    ASSERT_TRUE(samehost.bind(QHostAddress::LocalHost, 0));
    const SipCallPtr second = callTo(QStringLiteral("127.0.0.1"), peer.localPort());
    send(samehost, second, keyPacket(7, 1));
    send(peer, second, keyPacket(3, 2));
    EXPECT_TRUE(inputIs(second, QStringLiteral("3"))) << second->GetUserInput().toStdString();
}

TEST_F(MediaPeer, BehindNatTheFirstPacketFixesTheSource)
{
    // The peer names its private address; its packets come from the NAT (here: loopback).
    const SipCallPtr call = callTo(QStringLiteral("10.0.0.5"), 4000);
    QByteArray audio(12 + 160, char(0xFF));
    audio[0] = char(0x80);
    audio[1] = char(kPayloadPCMU);
    send(peer, call, audio);
    send(spoof, call, keyPacket(9, 2));
    send(peer, call, keyPacket(2, 3));
    EXPECT_TRUE(inputIs(call, QStringLiteral("2"))) << call->GetUserInput().toStdString();
}

} // namespace
