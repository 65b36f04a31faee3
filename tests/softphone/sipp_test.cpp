// Registration against a real SIP peer: sipp from Debian acts as the registrar with the
// scenario sipp/registrar.xml (each REGISTER challenged with qop and opaque, the digest
// verified by sipp itself).
#include "registrar.h"

#include <softphone/sip/sipengine.h>
#include <softphone/sip/sipmessage.h>

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace softphone;
using softphone::test::EventRelay;

namespace {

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

TEST(SippRegistrar, RegistersRefreshesAndUnregisters)
{
    const QString sipp = QStandardPaths::findExecutable(QStringLiteral("sipp"));
    ASSERT_FALSE(sipp.isEmpty()) << "sipp (Debian package sip-tester) is not installed";
    QTemporaryDir dir;
    const quint16 port = freeUdpPort();
    QProcess peer;
    peer.setWorkingDirectory(dir.path());
    peer.setProcessChannelMode(QProcess::MergedChannels);
    peer.start(sipp, {QStringLiteral("-sf"), QStringLiteral(SOFTPHONE_SIPP_SCENARIO), QStringLiteral("-i"),
                      QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(port),
                      QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-nostdin"),
                      QStringLiteral("-timeout"), QStringLiteral("60s"), QStringLiteral("-timeout_error")});
    ASSERT_TRUE(peer.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return portTaken(port); }, 10000)) << "sipp did not bind its port";

    auto relay = std::make_shared<EventRelay>();
    QSignalSpy registered(relay.get(), &EventRelay::registered);
    QSignalSpy unregistered(relay.get(), &EventRelay::unregistered);
    TSipEngine engine(0);
    engine.SetEventHandler(relay);
    engine.SetActive(true);
    const SipAccountPtr account = engine.AddAccount(QString(), QStringLiteral("127.0.0.1:%1").arg(port),
                                                    QStringLiteral("1001"), QStringLiteral("secret"), QString());

    engine.RegisterAccount(account);
    ASSERT_TRUE(registered.wait(10000)) << peer.readAll().toStdString();
    EXPECT_EQ(account->GetState(), rsConnected);

    engine.CheckRegistrations(account->GetRegistrationTime().addSecs(600));
    ASSERT_TRUE(registered.wait(10000)) << peer.readAll().toStdString();
    EXPECT_EQ(account->GetState(), rsConnected);

    engine.Disconnect(account);
    ASSERT_TRUE(unregistered.wait(10000)) << peer.readAll().toStdString();
    EXPECT_EQ(account->GetState(), rsDisconnected);

    // waitForFinished answers false for a process that already ended, as sipp may have by now.
    ASSERT_TRUE(peer.state() == QProcess::NotRunning || peer.waitForFinished(20000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAll().toStdString();
    EXPECT_EQ(registered.size(), 2);
}

} // namespace
