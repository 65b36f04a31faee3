// Calls over loopback: sipp (Debian sip-tester) is the far end, answering or calling and
// echoing every RTP packet it receives, so media is checked both ways.
#include "callrelay.h"

#include <softphone/media/codecs.h>
#include <softphone/sip/sipengine.h>
#include <softphone/sip/sipmessage.h>
#include <softphone/sip/udpsocket.h>

#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cmath>

using namespace softphone;
using softphone::test::CallRelay;

namespace {

// The engine reports from its own threads, so a signal may already have arrived while the
// test waited for the one before it: count it, then wait only when it has not come yet.
bool emitted(QSignalSpy &spy, int ms) { return !spy.isEmpty() || spy.wait(ms); }

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

bool portTaken(quint16 port)
{
    QUdpSocket probe;
    return !probe.bind(QHostAddress::LocalHost, port);
}

QByteArray toneSound(double frequency, int frames)
{
    QByteArray pcm(frames * kFrameBytes, '\0');
    auto *s = reinterpret_cast<int16_t *>(pcm.data());
    for (int i = 0; i < frames * kFrameSamples; ++i)
        s[i] = int16_t(8000 * std::sin(2 * M_PI * frequency * i / 8000.0));
    return pcm;
}

// The loudness of what a speaker played, after its first `skip` bytes.
double meanLevel(const QByteArray &pcm, qsizetype skip = 0)
{
    const auto *s = reinterpret_cast<const int16_t *>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    double sum = 0;
    for (qsizetype i = skip / 2; i < n; ++i)
        sum += std::abs(s[i]);
    return n > skip / 2 ? sum / double(n - skip / 2) : 0;
}

// One sipp peer on loopback with its own SIP and media ports.
class Sipp {
public:
    explicit Sipp(const QString &scenario, const QStringList &extra = {})
    {
        const QString sipp = QStandardPaths::findExecutable(QStringLiteral("sipp"));
        EXPECT_FALSE(sipp.isEmpty()) << "sipp (Debian package sip-tester) is not installed";
        process.setWorkingDirectory(dir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        // A port found free may be taken by another test process before sipp binds it
        // (sipp binds its media port and the next ones too): then sipp ends at once and
        // starts again on other ports.
        for (int attempt = 0; attempt < 5; ++attempt) {
            port = freeUdpPort();
            mediaPort = freeUdpPort();
            QStringList args{QStringLiteral("-sf"), scenario, QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                             QStringLiteral("-p"), QString::number(port), QStringLiteral("-mi"),
                             QStringLiteral("127.0.0.1"), QStringLiteral("-mp"), QString::number(mediaPort),
                             QStringLiteral("-rtp_echo"), QStringLiteral("-m"), QStringLiteral("1"),
                             QStringLiteral("-nostdin"), QStringLiteral("-timeout"), QStringLiteral("60s"),
                             QStringLiteral("-timeout_error")};
            process.start(sipp, args + extra);
            EXPECT_TRUE(process.waitForStarted());
            if (QTest::qWaitFor([&] { return portTaken(port) || process.state() == QProcess::NotRunning; }, 10000)
                && process.state() != QProcess::NotRunning)
                return;
            m_failures += output();
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished();
            }
        }
    }
    ~Sipp()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    bool listening() { return process.state() != QProcess::NotRunning; }
    // sipp's exit code 0 says the scenario ran as written.
    bool passed()
    {
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(20000))
            return false;
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    QString output() { return m_failures + QString::fromLocal8Bit(process.readAll()); }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(port); }

    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
    quint16 mediaPort = 0;

private:
    QString m_failures;
};

QString scenario(const char *name) { return QStringLiteral(SOFTPHONE_SIPP_DIR "/") + QLatin1StringView(name); }

// A scenario with FINAL replaced by the status it must receive.
QString refusedScenario(QTemporaryDir &dir, const QString &status)
{
    QFile in(scenario("refused.xml"));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    text.replace("FINAL", status.toLatin1());
    QFile out(dir.filePath(QStringLiteral("refused-%1.xml").arg(status)));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    return out.fileName();
}

class Calls : public testing::Test {
protected:
    Calls()
    {
        engine.SetEventHandler(relay);
        engine.SetActive(true);
    }
    ~Calls() override { engine.SetActive(false); }

    std::shared_ptr<CallRelay> relay = std::make_shared<CallRelay>(toneSound(1000, 50));
    QSignalSpy invited{relay.get(), &CallRelay::invited};
    QSignalSpy ringing{relay.get(), &CallRelay::ringing};
    QSignalSpy connected{relay.get(), &CallRelay::connected};
    QSignalSpy disconnected{relay.get(), &CallRelay::disconnected};
    QSignalSpy dtmf{relay.get(), &CallRelay::dtmf};
    TSipEngine engine{0, 0, 0};
};

TEST_F(Calls, OutgoingCallWithEchoedMediaDtmfAndHold)
{
    Sipp peer(scenario("callee.xml"));
    ASSERT_TRUE(peer.listening()) << peer.output().toStdString();
    const SipAccountPtr account =
        engine.AddAccount(QString(), peer.server(), QStringLiteral("1001"), QStringLiteral("secret"), QString());

    const SipCallPtr call = engine.MakeCall(account, QStringLiteral("2000"));
    EXPECT_EQ(call->GetRemoteURI(), QStringLiteral("sip:2000@127.0.0.1"));
    ASSERT_TRUE(emitted(ringing, 10000)) << peer.output().toStdString();
    ASSERT_TRUE(emitted(connected, 10000)) << peer.output().toStdString();
    EXPECT_EQ(call->GetState(), csActive);
    ASSERT_TRUE(call->GetAudioCodec());
    EXPECT_EQ(call->GetAudioCodec()->GetId(), kPayloadPCMA) << "the callee answered A-law only";

    // Our 1 kHz tone comes back through the echo, decoded and played.
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay->speaker() && relay->speaker()->Frames() > 25; }, 10000));
    EXPECT_GT(meanLevel(relay->speaker()->Played(), 5 * kFrameBytes), 2000);

    // A key sent as telephone events comes back as one key.
    engine.SetDtmfCode(call, QStringLiteral("5"));
    ASSERT_TRUE(emitted(dtmf, 5000));
    EXPECT_EQ(dtmf.at(0).at(1).value<QChar>(), QChar(u'5'));
    EXPECT_EQ(call->GetUserInput(), QStringLiteral("5"));

    // Hold sends a re-INVITE with sendonly to 0.0.0.0 (sipp checks it); no media leaves.
    engine.Hold(call);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.size() >= 2; }, 10000)) << peer.output().toStdString();
    EXPECT_EQ(call->GetState(), csHold);
    QTest::qWait(200);   // packets already on their way come back first
    const int heldFrames = relay->speaker()->Frames();
    QTest::qWait(300);
    EXPECT_LE(relay->speaker()->Frames() - heldFrames, 1) << "nothing is sent while held";
    engine.UnHold(call);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.size() >= 3; }, 10000)) << peer.output().toStdString();
    EXPECT_EQ(call->GetState(), csActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay->speaker()->Frames() > heldFrames + 10; }, 5000));

    engine.HangUp(call);
    ASSERT_TRUE(emitted(disconnected, 10000));
    EXPECT_EQ(call->GetState(), csInactive);
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine.Calls().isEmpty(); }, 5000));
    EXPECT_TRUE(peer.passed()) << peer.output().toStdString();
}

TEST_F(Calls, IncomingCallIsAnsweredWithTheOfferedCodecAndHungUp)
{
    const int enginePort = engine.GetLocalPort();
    Sipp peer(scenario("caller.xml"), {QStringLiteral("-s"), QStringLiteral("1001"),
                                       QStringLiteral("127.0.0.1:%1").arg(enginePort)});
    const SipAccountPtr account =
        engine.AddAccount(QString(), peer.server(), QStringLiteral("1001"), QStringLiteral("secret"), QString());
    ASSERT_TRUE(emitted(invited, 10000)) << peer.output().toStdString();
    const SipCallPtr call = invited.at(0).at(0).value<SipCallPtr>();
    EXPECT_EQ(call->GetCallType(), ctIncoming);
    EXPECT_EQ(call->GetRemoteUser(), QStringLiteral("0612345678"));
    ASSERT_TRUE(call->GetAudioCodec());
    EXPECT_EQ(call->GetAudioCodec()->GetId(), kPayloadPCMU) << "18 is not ours; 0 is the first we share";

    {
        CallLock lock(*call);
        call->SetState(csRinging);
    }
    engine.Answer(call);
    EXPECT_EQ(call->GetState(), csActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay->speaker() && relay->speaker()->Frames() > 25; }, 10000))
        << peer.output().toStdString();
    EXPECT_GT(meanLevel(relay->speaker()->Played(), 5 * kFrameBytes), 2000);

    engine.HangUp(call);
    ASSERT_TRUE(emitted(disconnected, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine.Calls().isEmpty(); }, 5000));
    EXPECT_TRUE(peer.passed()) << peer.output().toStdString();
}

TEST_F(Calls, RingingCallIsRedirectedOrTimesOut)
{
    QTemporaryDir dir;
    struct Case {
        QString status;
        std::function<void(const SipCallPtr &)> end;
    };
    const Case cases[] = {
        {QStringLiteral("302"), [&](const SipCallPtr &call) { engine.TransferCall(call, QStringLiteral("2002")); }},
        {QStringLiteral("408"),
         [&](const SipCallPtr &call) {
             engine.CheckRegistrations(call->GetCallTime().toUTC().addSecs(119));
             EXPECT_EQ(call->GetState(), csRinging) << "two minutes of ringing are allowed";
             engine.CheckRegistrations(call->GetCallTime().toUTC().addSecs(121));
             EXPECT_EQ(call->GetReason(), QStringLiteral("408"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        invited.clear();
        disconnected.clear();
        Sipp peer(refusedScenario(dir, c.status), {QStringLiteral("-s"), QStringLiteral("1001"),
                                                   QStringLiteral("127.0.0.1:%1").arg(engine.GetLocalPort())});
        const SipAccountPtr account =
            engine.AddAccount(QString(), peer.server(), QStringLiteral("1001"), QStringLiteral("secret"), QString());
        ASSERT_TRUE(emitted(invited, 10000)) << peer.output().toStdString();
        const SipCallPtr call = invited.at(0).at(0).value<SipCallPtr>();
        {
            CallLock lock(*call);
            call->SetState(csRinging);
        }
        c.end(call);
        EXPECT_EQ(call->GetState(), csInactive);
        EXPECT_TRUE(engine.Calls().isEmpty());
        EXPECT_TRUE(peer.passed()) << peer.output().toStdString();
        engine.SetActive(false);   // the next peer's account is the first again
        engine.SetActive(true);
    }
}

TEST_F(Calls, CodecChoiceFollowsTheEngineOrder)
{
    const quint16 port = freeUdpPort();
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, port));
    engine.AddAccount(QString(), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("1001"),
                      QStringLiteral("x"), QString());
    engine.SetCodecs({kPayloadPCMU, kPayloadPCMA, kPayloadGSM});
    EXPECT_EQ(engine.GetCodecs(), QStringLiteral("0 8 3"));
    struct Offer {
        const char *payloads;
        const char *answer;   // the first line of the answer, or the codec line of the 200
    };
    const Offer offers[] = {{"8 0 101", "m=audio"}, {"18", "SIP/2.0 488"}, {"", "m=audio"}};
    int n = 0;
    for (const Offer &offer : offers) {
        const QByteArray callId = "codec-" + QByteArray::number(++n);
        const QByteArray sdp = QByteArray("v=0\r\nc=IN IP4 127.0.0.1\r\nm=audio 40000 RTP/AVP ") + offer.payloads + "\r\n";
        const QByteArray invite = "INVITE sip:1001@127.0.0.1 SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" +
                                  QByteArray::number(port) + ";branch=z9hG4bK" + callId +
                                  "\r\nFrom: <sip:2000@127.0.0.1>;tag=a" + callId +
                                  "\r\nTo: <sip:1001@127.0.0.1>\r\nCall-ID: " + callId +
                                  "\r\nCSeq: 1 INVITE\r\nContact: <sip:2000@127.0.0.1:" + QByteArray::number(port) +
                                  ">\r\nContent-Length: " + QByteArray::number(sdp.size()) + "\r\n\r\n" + sdp;
        peer.writeDatagram(invite, QHostAddress::LocalHost, quint16(engine.GetLocalPort()));
        if (QByteArray(offer.answer).startsWith("SIP")) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hasPendingDatagrams(); }, 5000));
            EXPECT_TRUE(peer.receiveDatagram().data().startsWith(offer.answer));
            continue;
        }
        ASSERT_TRUE(emitted(invited, 5000));
        const SipCallPtr call = invited.takeLast().at(0).value<SipCallPtr>();
        ASSERT_TRUE(call->GetAudioCodec());
        EXPECT_EQ(call->GetAudioCodec()->GetId(), kPayloadPCMU) << offer.payloads;
        EXPECT_TRUE(GetInviteOkResponse(call->Values()).contains(QStringLiteral("m=audio %1 RTP/AVP 0 101")
                                                                     .arg(call->GetLocalRtpPort())));
        while (peer.hasPendingDatagrams())
            peer.receiveDatagram();
    }
}

// The send path of a call, frame by frame, towards a plain UDP socket.
TEST(CallMedia, SequenceNumbersTelephoneEventsAndHold)
{
    RegisterStandardCodecs();
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    const SipAccountPtr account = std::make_shared<TAccount>(QString(), QStringLiteral("127.0.0.1"),
                                                             QStringLiteral("1001"), QString(), QString());
    const SipCallPtr call = CreateCall(account, 0, 0, nullptr);
    call->SetAudioCodec(CreateCodecPCMU());
    call->SetRemoteRtpAddress(QStringLiteral("127.0.0.1"));
    call->SetRemoteRtpPort(peer.localPort());
    const int16_t frame[kFrameSamples] = {};
    QList<QByteArray> packets;
    const auto feed = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            call->OnMicrophone(frame);
        // Until the earlier packets are read; any still there are read by the loop below.
        (void)QTest::qWaitFor([&] { return !peer.hasPendingDatagrams(); }, 200);
        while (QTest::qWaitFor([&] { return peer.hasPendingDatagrams(); }, 200))
            packets.append(peer.receiveDatagram().data());
    };
    const auto seq = [](const QByteArray &p) { return (quint8(p[2]) << 8) | quint8(p[3]); };
    const auto stamp = [](const QByteArray &p) {
        return quint32(quint8(p[4])) << 24 | quint32(quint8(p[5])) << 16 | quint32(quint8(p[6])) << 8 | quint8(p[7]);
    };

    feed(1);
    EXPECT_TRUE(packets.isEmpty()) << "the first frame sends nothing";
    feed(2);
    ASSERT_EQ(packets.size(), 2);
    EXPECT_EQ(quint8(packets[0][0]), 0x80);
    EXPECT_EQ(packets[0].size(), 12 + 160);
    EXPECT_EQ(seq(packets[0]), 0);
    EXPECT_EQ(stamp(packets[0]), 0u);
    EXPECT_EQ(seq(packets[1]), 1);
    EXPECT_EQ(stamp(packets[1]), 160u);

    // "1x2": eleven event packets for each key; the x costs one audio frame.
    packets.clear();
    call->SetDtmfCode(QStringLiteral("1x2"));
    feed(20);
    ASSERT_EQ(packets.size(), 24);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(quint8(packets[i][1]), kPayloadTelephoneEvent) << i;
        EXPECT_EQ(quint8(packets[i][12]), 1) << i;
    }
    EXPECT_EQ(quint8(packets[0][13]), 0x0A);
    EXPECT_EQ((quint8(packets[0][14]) << 8) | quint8(packets[0][15]), 160);
    EXPECT_EQ(quint8(packets[8][13]), 0x8A);
    EXPECT_EQ((quint8(packets[8][14]) << 8) | quint8(packets[8][15]), 1440);
    EXPECT_EQ(packets[10].mid(12), packets[8].mid(12));
    for (int i = 1; i < packets.size(); ++i)
        EXPECT_EQ(seq(packets[i]), seq(packets[i - 1]) + 1) << i;
    EXPECT_EQ(quint8(packets[11][1]), kPayloadPCMU) << "the x is dropped for one audio frame";
    EXPECT_EQ(quint8(packets[12][12]), 2);
    EXPECT_EQ(quint8(packets[23][1]), kPayloadPCMU) << "audio resumes after the last key";

    // Held: only the packet prepared before the hold leaves; the numbers run on.
    packets.clear();
    call->SetOnHold(true);
    feed(5);
    EXPECT_LE(packets.size(), 1);
    call->SetOnHold(false);
    const int before = seq(packets.isEmpty() ? QByteArray(4, '\0') : packets.last());
    feed(2);
    ASSERT_FALSE(packets.isEmpty());
    EXPECT_GT(seq(packets.last()), before + 5);
}

} // namespace
