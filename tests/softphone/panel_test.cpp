// The main window's softphone panel over loopback: a scripted peer is registrar and
// caller; calls get memory devices.
#include "registrar.h"

#include <softphone/frmSoftphonePanel.h>
#include <softphone/services.h>
#include <softphone/sip/sipmessage.h>
#include <softphone/media/wavfile.h>

#include <platform/prompts.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace softphone;
using softphone::test::FakeRegistrar;

namespace {

QByteArray invite(int n, quint16 peerPort)
{
    const QByteArray id = "panel-call-" + QByteArray::number(n);
    const QByteArray sdp = "v=0\r\nc=IN IP4 127.0.0.1\r\nm=audio 9 RTP/AVP 0 101\r\n";
    return "INVITE sip:1001@127.0.0.1 SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(peerPort) +
           ";branch=z9hG4bK" + id + "\r\nFrom: <sip:061234567" + QByteArray::number(n) + "@127.0.0.1>;tag=t" + id +
           "\r\nTo: <sip:1001@127.0.0.1>\r\nCall-ID: " + id + "\r\nCSeq: 1 INVITE\r\nContact: <sip:caller@127.0.0.1:" +
           QByteArray::number(peerPort) + ">\r\nContent-Type: application/sdp\r\nContent-Length: " +
           QByteArray::number(sdp.size()) + "\r\n\r\n" + sdp;
}

// An icon as the tool bar draws it.
QImage drawn(const QIcon &icon) { return icon.pixmap(16, 16).toImage(); }
QImage standardDrawn(QStyle::StandardPixmap which) { return drawn(QApplication::style()->standardIcon(which)); }

int countStatus(const QList<QByteArray> &datagrams, const QByteArray &status)
{
    return int(std::count_if(datagrams.cbegin(), datagrams.cend(),
                             [&](const QByteArray &d) { return d.startsWith("SIP/2.0 " + status); }));
}

class Panel : public testing::Test {
protected:
    Panel()
    {
        registrar.answer = [](const QByteArray &r) {
            return r.startsWith("REGISTER") ? QList{FakeRegistrar::response(r, "200 OK")} : QList<QByteArray>{};
        };
        panel.SipClient->LocalPort = 0;
        panel.SipClient->microphoneFactory = [](int) { return std::make_shared<TFileMicrophone>(); };
        panel.SipClient->speakerFactory = [](int) { return std::make_shared<TMemorySpeaker>(); };
        panel.Online({QStringLiteral("127.0.0.1:%1").arg(registrar.port()), QStringLiteral("1001"),
                      QStringLiteral("secret"), QString(), QString()});
    }

    platform::PromptRecorder prompts;
    FakeRegistrar registrar;
    TSoftphonePanel panel;
};

TEST_F(Panel, SixLinesRingTheSeventhCallerHearsBusy)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.FConnected; }, 5000));
    EXPECT_EQ(panel.StatusBar1->text(), QStringLiteral("sip:1001@127.0.0.1:%1").arg(registrar.port()));

    // The registrar answers the softphone's address: the calls come from there too, each
    // after the previous one rings (the SIP socket's buffer holds a few datagrams only). The
    // engine's thread sends the ringing before the panel hears of the call: a call is there
    // once it has its line.
    for (int n = 1; n <= 7; ++n) {
        registrar.send(invite(n, registrar.port()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return countStatus(registrar.received, "180") == n && (n > 6 || panel.FLines[size_t(n - 1)]); }, 5000))
            << n;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return countStatus(registrar.received, "486") == 1; }, 5000));
    for (int line = 0; line < 6; ++line)
        ASSERT_TRUE(panel.FLines[size_t(line)]) << line;

    // A ringing line other than the selected one blinks.
    panel.RefreshLines();
    const bool before = panel.FButtons[2]->isChecked();
    panel.RefreshLines();
    EXPECT_NE(panel.FButtons[2]->isChecked(), before);
    EXPECT_TRUE(panel.LineMemo->toPlainText().startsWith(QStringLiteral("Lijn 1 Inkomend \n0612345671")));

    // Line 1 is answered with the call button; the dial pad then sends keys to it.
    ASSERT_TRUE(panel.CallBtn->isEnabled());
    QTest::mouseClick(panel.CallBtn, Qt::LeftButton);
    EXPECT_EQ(panel.FLines[0]->GetState(), csActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return registrar.received.last().contains("m=audio"); }, 5000));
    panel.InfoBtnClick(5);
    EXPECT_TRUE(panel.PhoneEdit->text().isEmpty());
    panel.RefreshLines();
    EXPECT_TRUE(panel.HoldBtn->isEnabled());
    EXPECT_TRUE(panel.TransferBtn->isEnabled());

    // Transfer without a number is refused.
    QTest::mouseClick(panel.TransferBtn, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Voer het nummer in naar waar u dit gesprek wil doorschakelen."));

    // On a ringing line the dial pad writes the number; hanging up refuses the caller.
    panel.selectLine(2);
    panel.InfoBtnClick(5);
    EXPECT_EQ(panel.PhoneEdit->text(), QStringLiteral("5"));
    QTest::mouseClick(panel.HangUpBtn, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return countStatus(registrar.received, "486") == 2; }, 5000));
    EXPECT_FALSE(panel.FLines[1]) << "the refused call leaves its line";
    EXPECT_FALSE(panel.ConferenceBtn->isEnabled()) << "one active call only";
}

TEST_F(Panel, LoggingOutStopsTheClientEndsItsCallsAndFreesTheLines)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.FConnected; }, 5000));
    for (int n = 1; n <= 2; ++n) {
        registrar.send(invite(n, registrar.port()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return countStatus(registrar.received, "180") == n && panel.FLines[size_t(n - 1)]; }, 5000))
            << n;
    }
    QTest::mouseClick(panel.CallBtn, Qt::LeftButton);
    ASSERT_EQ(panel.FLines[0]->GetState(), csActive);
    ASSERT_TRUE(panel.FLines[1]);

    // Through the hook the shell's log-out calls.
    shell::OwnerServices owners;
    registerServices(owners);
    ASSERT_TRUE(owners.softphoneLogOut);
    owners.softphoneLogOut();

    EXPECT_FALSE(panel.SipClient->Active());
    const auto sent = [&](const QByteArray &start, const QByteArray &part) {
        return std::any_of(registrar.received.cbegin(), registrar.received.cend(),
                           [&](const QByteArray &d) { return d.startsWith(start) && d.contains(part); });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("BYE ", "Call-ID: panel-call-1"); }, 5000))
        << "the answered caller is hung up";
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("REGISTER ", "\r\nExpires: 0\r\n"); }, 5000))
        << "the registration ends";
    for (const SipCallPtr &line : panel.FLines)
        EXPECT_FALSE(line);
    EXPECT_FALSE(panel.FConnected);
    EXPECT_FALSE(panel.Account);
    EXPECT_EQ(panel.StatusBar1->text(), QStringLiteral("Offline"));
    EXPECT_EQ(panel.LineMemo->toPlainText(), QStringLiteral("Lijn 1"));
    EXPECT_FALSE(panel.CallBtn->isEnabled());
    EXPECT_FALSE(panel.HangUpBtn->isEnabled());
    // The SIP button shows the client's state; its icon is replaced only when the state changes.
    ASSERT_NE(standardDrawn(QStyle::SP_DialogNoButton), standardDrawn(QStyle::SP_DialogApplyButton));
    panel.RefreshSIPTimer();
    EXPECT_EQ(drawn(panel.SipToolMenu->icon()), standardDrawn(QStyle::SP_DialogNoButton));
    const qint64 offline = panel.SipToolMenu->icon().cacheKey();
    panel.RefreshSIPTimer();
    EXPECT_EQ(panel.SipToolMenu->icon().cacheKey(), offline);

    // The next user brings the account online again on a new engine.
    panel.Online({QStringLiteral("127.0.0.1:%1").arg(registrar.port()), QStringLiteral("1001"),
                  QStringLiteral("secret"), QString(), QString()});
    EXPECT_TRUE(panel.SipClient->Active());
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.FConnected; }, 5000));
    panel.RefreshSIPTimer();
    EXPECT_EQ(drawn(panel.SipToolMenu->icon()), standardDrawn(QStyle::SP_DialogApplyButton));
}

TEST_F(Panel, CallsAndTheRingToneUseTheDevicesChosenInTheSettings)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.FConnected; }, 5000));
    std::atomic_int microphone{-2}, speaker{-2};
    panel.SipClient->microphoneFactory = [&](int id) {
        microphone = id;
        return std::make_shared<TFileMicrophone>();
    };
    panel.SipClient->speakerFactory = [&](int id) {
        speaker = id;
        return std::make_shared<TMemorySpeaker>();
    };
    const auto restore = qScopeGuard([] {
        shell::session().SipAudioIn.clear();
        shell::session().SipAudioOut.clear();
        shell::session().SipAudioRing.clear();
    });

    // A workstation with a headset and speakers: the chosen names give their numbers.
    const QStringList inputs{"Microfoon intern", "Headset"};
    const QStringList outputs{"Luidsprekers", "Headset", "HDMI"};
    panel.inDeviceOf = [&](const QString &name) { return int(inputs.indexOf(name)); };
    panel.outDeviceOf = [&](const QString &name) { return int(outputs.indexOf(name)); };
    shell::session().SipAudioIn = QStringLiteral("Headset");
    shell::session().SipAudioOut = QStringLiteral("Headset");
    shell::session().SipAudioRing = QStringLiteral("HDMI");

    registrar.send(invite(1, registrar.port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.FLines[0] != nullptr; }, 5000));
    ASSERT_TRUE(panel.ringTone());
    EXPECT_EQ(panel.ringTone()->DeviceID(), 2);
    QTest::mouseClick(panel.CallBtn, Qt::LeftButton);
    EXPECT_FALSE(panel.ringTone()) << "answering stops the ring tone";
    EXPECT_EQ(panel.FLines[0]->GetAudioInDeviceID(), 1);
    EXPECT_EQ(panel.FLines[0]->GetAudioOutDeviceID(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return microphone == 1 && speaker == 1; }, 5000))
        << "the call's media opens the chosen devices: " << microphone << " " << speaker;

    // The system's own lists (none under CI): a chosen device that is not there any more
    // falls back to the default device, for a call out as for the ring tone.
    panel.inDeviceOf = AudioInDeviceNameToDeviceID;
    panel.outDeviceOf = AudioOutDeviceNameToDeviceID;
    shell::session().SipAudioIn = QStringLiteral("USB headset (losgekoppeld)");
    shell::session().SipAudioOut = QStringLiteral("USB headset (losgekoppeld)");
    shell::session().SipAudioRing = QStringLiteral("Bel (losgekoppeld)");
    panel.selectLine(2);
    panel.PhoneEdit->setText(QStringLiteral("0612345678"));
    QTest::mouseClick(panel.CallBtn, Qt::LeftButton);
    ASSERT_TRUE(panel.FLines[1]);
    EXPECT_EQ(panel.FLines[1]->GetAudioInDeviceID(), -1);
    EXPECT_EQ(panel.FLines[1]->GetAudioOutDeviceID(), -1);
    registrar.send(invite(3, registrar.port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.FLines[2] != nullptr; }, 5000));
    ASSERT_TRUE(panel.ringTone());
    EXPECT_EQ(panel.ringTone()->DeviceID(), -1);
}

} // namespace

namespace {

// The client component alone: its events arrive on the test's thread, and the commands that
// raise an event at once do so before they return.
TEST(SipClient, CommandsAndEventsOnTheUserInterfaceThread)
{
    FakeRegistrar peer;
    peer.answer = [](const QByteArray &r) {
        return r.startsWith("REGISTER") ? QList{FakeRegistrar::response(r, "200 OK")} : QList<QByteArray>{};
    };
    TSipClient client;
    client.LocalPort = 0;
    client.DtmfMethod = dtmfSipInfo;
    client.microphoneFactory = [](int) { return std::make_shared<TFileMicrophone>(); };
    client.speakerFactory = [](int) { return std::make_shared<TMemorySpeaker>(); };
    QList<QString> events;
    QObject::connect(&client, &TSipClient::OnRegistrationOk, [&] { events.append("registered"); });
    QObject::connect(&client, &TSipClient::OnInvite, [&] { events.append("invite"); });
    QObject::connect(&client, &TSipClient::OnInviteOk, [&] { events.append("ok"); });
    QObject::connect(&client, &TSipClient::OnBye, [&] { events.append("bye"); });
    QObject::connect(&client, &TSipClient::OnLog, [&](const QString &) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
    });
    EXPECT_FALSE(client.AddAccount("x", "y", {}, {}, {})) << "inactive: commands do nothing";

    client.SetActive(true);
    const SipAccountPtr account = client.AddAccount(QStringLiteral("127.0.0.1:%1").arg(peer.port()),
                                                    QStringLiteral("1001"), {}, {}, QStringLiteral("secret"));
    client.RegisterAccount(account);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.contains("registered"); }, 5000));

    SipCallPtr offered;
    QObject::connect(&client, &TSipClient::OnInvite, [&](const SipCallPtr &call) { offered = call; });
    for (int n = 1; n <= 2; ++n) {
        peer.send(invite(n, peer.port()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return countStatus(peer.received, "180") == n; }, 5000)) << n;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.count("invite") == 2; }, 5000));
    EXPECT_EQ(offered->GetState(), csRinging) << "an offered call rings";

    client.SendBusy(offered);
    EXPECT_EQ(events.last(), "bye") << "busy is reported before SendBusy returns";

    const SipCallPtr first = client.engine()->FindCall(QStringLiteral("panel-call-1"));
    ASSERT_TRUE(first);
    client.AnswerCall(first);
    EXPECT_EQ(events.last(), "ok");
    EXPECT_EQ(first->GetState(), csActive);

    // A key that arrives in an INFO: "11" is "#"; the INFO is answered.
    QString received;
    QObject::connect(&client, &TSipClient::OnDtmf, [&](const SipCallPtr &, const QString &key) { received += key; });
    const QByteArray body = "Signal=11\r\nDuration=160\r\n";
    peer.send("INFO sip:1001@127.0.0.1 SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(peer.port()) +
              ";branch=z9hG4bKinfo\r\nFrom: <sip:0612345671@127.0.0.1>;tag=tpanel-call-1\r\n"
              "To: <sip:1001@127.0.0.1>\r\nCall-ID: panel-call-1\r\nCSeq: 2 INFO\r\n"
              "Content-Type: application/dtmf-relay\r\nContent-Length: " + QByteArray::number(body.size()) +
              "\r\n\r\n" + body);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received == "#"; }, 5000));
    EXPECT_EQ(first->GetUserInput(), QStringLiteral("#"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.received.last().startsWith("SIP/2.0 200 OK"); }, 5000));

    // Keys by SIP INFO: one request with the key.
    const qsizetype before = peer.received.size();
    client.SendDtmf(first, QStringLiteral("7"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.received.size() > before; }, 5000));
    const TSipMessage info(peer.received.last());
    EXPECT_EQ(info.Method, QStringLiteral("INFO"));
    EXPECT_TRUE(info.Sdp.startsWith(QStringLiteral("Signal= 7\r\n")));
    // In-band: the key's tone is played into the call, 350 ms of it.
    client.DtmfMethod = dtmfInBand;
    client.SendDtmf(first, QStringLiteral("7"));
    ASSERT_TRUE(first->GetWavFile());
    EXPECT_EQ(first->GetWavFile()->GetSize(), 5600);

    client.SetActive(false);
    EXPECT_FALSE(client.engine());
}

} // namespace
