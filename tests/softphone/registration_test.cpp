#include "registrar.h"

#include <softphone/sip/sipbuilders.h>
#include <softphone/sip/sipmessage.h>
#include <softphone/sip/udpsocket.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace softphone;
using softphone::test::EventRelay;
using softphone::test::FakeRegistrar;
using softphone::test::expectedDigest;
using softphone::test::headerLine;
using softphone::test::headerParam;

namespace {

class Registration : public testing::Test {
protected:
    Registration()
    {
        engine.SetEventHandler(relay);
        engine.SetActive(true);
        account = engine.AddAccount(QString(), QStringLiteral("127.0.0.1:%1").arg(registrar.port()),
                                    QStringLiteral("1001"), QStringLiteral("secret"), QString());
    }

    bool waitForDatagrams(qsizetype count)
    {
        return QTest::qWaitFor([&] { return registrar.received.size() >= count; }, 5000);
    }
    bool waitForState(TAccountState state)
    {
        return QTest::qWaitFor([&] { return account->GetState() == state; }, 5000);
    }
    // Queued events that are still on their way arrive before the test counts them.
    void drainEvents()
    {
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }

    std::shared_ptr<EventRelay> relay = std::make_shared<EventRelay>();
    QSignalSpy registered{relay.get(), &EventRelay::registered};
    QSignalSpy unregistered{relay.get(), &EventRelay::unregistered};
    FakeRegistrar registrar;
    TSipEngine engine{0};
    SipAccountPtr account;
};

struct ChallengeCase {
    const char *name;
    QByteArray status;
    QByteArray challenge;
    QByteArray credentialsHeader;
};

void PrintTo(const ChallengeCase &c, std::ostream *os)
{
    *os << c.name;
}


const ChallengeCase kChallenges[] = {
    {"www_without_qop", "401 Unauthorized", "WWW-Authenticate: Digest realm=\"zorvan\", nonce=\"n1\"\r\n",
     "Authorization"},
    {"www_with_opaque_without_qop", "401 Unauthorized",
     "WWW-Authenticate: Digest realm=\"zorvan\", nonce=\"n1\", opaque=\"op9\"\r\n", "Authorization"},
    {"www_qop_auth", "401 Unauthorized", "WWW-Authenticate: Digest realm=\"zorvan\", nonce=\"n1\", qop=\"auth\"\r\n",
     "Authorization"},
    {"www_qop_and_opaque", "401 Unauthorized",
     "WWW-Authenticate: Digest realm=\"zorvan\", nonce=\"n1\", opaque=\"op9\", qop=\"auth\"\r\n", "Authorization"},
    {"proxy_challenge", "407 Proxy Authentication Required",
     "Proxy-Authenticate: Digest realm=\"zorvan\", nonce=\"n1\"\r\n", "Proxy-Authorization"},
};

class RegistrationCycle : public Registration, public testing::WithParamInterface<ChallengeCase> {};

// The registrar challenges every request without credentials and accepts the digest it
// computes itself; the account registers, refreshes before expiry and unregisters.
TEST_P(RegistrationCycle, RegistersRefreshesAndUnregisters)
{
    const ChallengeCase &c = GetParam();
    int badDigests = 0;
    registrar.answer = [&](const QByteArray &request) -> QList<QByteArray> {
        if (headerLine(request, c.credentialsHeader).isEmpty())
            return {FakeRegistrar::response(request, c.status, c.challenge)};
        if (headerParam(request, c.credentialsHeader, "response") != expectedDigest(request, "secret"))
            ++badDigests;
        return {FakeRegistrar::response(request, "200 OK")};
    };

    engine.RegisterAccount(account);
    ASSERT_TRUE(registered.wait(5000));
    ASSERT_EQ(registrar.received.size(), 2);
    const TSipMessage first(registrar.received[0]);
    const TSipMessage second(registrar.received[1]);
    EXPECT_EQ(second.CSeq.toInt(), first.CSeq.toInt() + 1);
    EXPECT_NE(second.FromTag, first.FromTag);
    EXPECT_NE(headerParam(registrar.received[1], "Via", "branch"), headerParam(registrar.received[0], "Via", "branch"));
    EXPECT_EQ(second.CallID, first.CallID);
    EXPECT_TRUE(registrar.received[0].startsWith("REGISTER sip:127.0.0.1 SIP/2.0\r\n"));
    EXPECT_EQ(account->GetState(), rsConnected);
    EXPECT_EQ(account->GetRemoteTag(), "srv1");

    // The refresh comes with the check after 600 s, not before.
    const QDateTime registeredAt = account->GetRegistrationTime();
    engine.CheckRegistrations(registeredAt.addSecs(599));
    engine.CheckRegistrations(registeredAt.addSecs(600));
    ASSERT_TRUE(registered.wait(5000));
    EXPECT_EQ(registrar.received.size(), 4);
    EXPECT_EQ(account->GetState(), rsConnected);

    engine.Disconnect(account);
    ASSERT_TRUE(unregistered.wait(5000));
    ASSERT_EQ(registrar.received.size(), 6);
    EXPECT_TRUE(registrar.received[4].contains("\r\nContact: *\r\n"));
    EXPECT_TRUE(registrar.received[5].contains("\r\nExpires: 0\r\n"));
    EXPECT_EQ(account->GetState(), rsDisconnected);
    EXPECT_EQ(badDigests, 0);
    drainEvents();
    EXPECT_EQ(registered.size(), 2);
    EXPECT_EQ(unregistered.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Challenges, RegistrationCycle, testing::ValuesIn(kChallenges),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Registration, ForbiddenEndsWithOneUnregisteredEvent)
{
    registrar.answer = [](const QByteArray &r) { return QList{FakeRegistrar::response(r, "403 Forbidden")}; };
    engine.RegisterAccount(account);
    ASSERT_TRUE(unregistered.wait(5000));
    EXPECT_EQ(account->GetState(), rsDisconnected);
    drainEvents();
    EXPECT_EQ(unregistered.size(), 1);
    EXPECT_EQ(registered.size(), 0);
}

TEST_F(Registration, SecondChallengeEndsTheAttemptWithoutEvent)
{
    registrar.answer = [](const QByteArray &r) {
        return QList{FakeRegistrar::response(r, "401 Unauthorized",
                                             "WWW-Authenticate: Digest realm=\"zorvan\", nonce=\"n1\"\r\n")};
    };
    engine.RegisterAccount(account);
    ASSERT_TRUE(waitForDatagrams(2));
    ASSERT_TRUE(waitForState(rsDisconnected));
    drainEvents();
    EXPECT_EQ(registrar.received.size(), 2);
    EXPECT_EQ(unregistered.size(), 0);
    EXPECT_EQ(registered.size(), 0);
}

TEST_F(Registration, ProvisionalAnswersChangeNothing)
{
    registrar.answer = [](const QByteArray &r) {
        return QList{FakeRegistrar::response(r, "100 Trying"), FakeRegistrar::response(r, "180 Ringing"),
                     FakeRegistrar::response(r, "200 OK")};
    };
    engine.RegisterAccount(account);
    ASSERT_TRUE(registered.wait(5000));
    EXPECT_EQ(account->GetState(), rsConnected);
    drainEvents();
    EXPECT_EQ(registered.size(), 1);
    EXPECT_EQ(unregistered.size(), 0);
}

TEST_F(Registration, UnansweredRegistrationTimesOutAfterTwentySeconds)
{
    engine.RegisterAccount(account);
    ASSERT_TRUE(waitForDatagrams(1));
    const QDateTime sentAt = account->GetRegistrationTime();
    engine.CheckRegistrations(sentAt.addSecs(19));
    EXPECT_EQ(account->GetState(), rsConnecting);
    engine.CheckRegistrations(sentAt.addSecs(20));
    EXPECT_EQ(account->GetState(), rsDisconnected);
    ASSERT_TRUE(unregistered.wait(5000));
}

TEST_F(Registration, PlainOkToUnregisterReportsAndWaitsForTheCheck)
{
    registrar.answer = [](const QByteArray &r) { return QList{FakeRegistrar::response(r, "200 OK")}; };
    engine.RegisterAccount(account);
    ASSERT_TRUE(registered.wait(5000));
    engine.Disconnect(account);
    ASSERT_TRUE(unregistered.wait(5000));
    EXPECT_EQ(account->GetState(), rsDisconnecting);
    engine.CheckRegistrations(account->GetRegistrationTime().addSecs(20));
    EXPECT_EQ(account->GetState(), rsDisconnected);
}

TEST_F(Registration, ProxyReceivesTheRequestsThatNameTheServer)
{
    const SipAccountPtr viaProxy =
        engine.AddAccount(QString(), QStringLiteral("pbx.invalid:%1").arg(registrar.port()), QStringLiteral("1001"),
                          QStringLiteral("secret"), QStringLiteral("127.0.0.1"));
    engine.ConnectAccount(viaProxy);
    ASSERT_TRUE(waitForDatagrams(1));
    const TSipMessage m(registrar.received[0]);
    EXPECT_EQ(m.RequestURI, "sip:pbx.invalid");
    EXPECT_EQ(m.ToURI, "sip:1001@pbx.invalid");
    EXPECT_EQ(viaProxy->GetServerIP(), "127.0.0.1");
}

TEST_F(Registration, KeepAliveGoesToEveryAccountsServer)
{
    TSipEngine quick(0);
    quick.SetKeepAliveInterval(20);
    quick.SetActive(true);
    quick.AddAccount(QString(), QStringLiteral("127.0.0.1:%1").arg(registrar.port()), QStringLiteral("1001"),
                     QStringLiteral("secret"), QString());
    ASSERT_TRUE(waitForDatagrams(1));
    EXPECT_EQ(registrar.received[0], QByteArray("\r\n\r\n"));
}

TEST_F(Registration, ReceivedDatagramsAreLoggedAfterHandling)
{
    QSignalSpy logged(relay.get(), &EventRelay::logged);
    registrar.answer = [](const QByteArray &r) { return QList{FakeRegistrar::response(r, "200 OK")}; };
    engine.RegisterAccount(account);
    ASSERT_TRUE(registered.wait(5000));
    ASSERT_TRUE(logged.size() > 0 || logged.wait(5000));
    EXPECT_TRUE(logged.at(0).at(0).toString().startsWith("SIP/2.0 200 OK\r\n"));
}

TEST_F(Registration, DeactivationUnregistersConnectedAccountsAndClearsTheList)
{
    registrar.answer = [](const QByteArray &r) { return QList{FakeRegistrar::response(r, "200 OK")}; };
    engine.RegisterAccount(account);
    ASSERT_TRUE(registered.wait(5000));
    engine.SetActive(false);
    ASSERT_TRUE(waitForDatagrams(2));
    EXPECT_TRUE(registrar.received[1].contains("\r\nContact: *\r\nAllow: "));
    EXPECT_EQ(account->GetState(), rsDisconnecting);
    EXPECT_EQ(engine.AccountCount(), 0);
    EXPECT_FALSE(engine.GetActive());
}

TEST_F(Registration, AnswerForAnotherCallIdIsIgnored)
{
    registrar.answer = [](const QByteArray &r) {
        QByteArray other = FakeRegistrar::response(r, "200 OK");
        other.replace(headerLine(r, "Call-ID"), "Call-ID: someone-else");
        return QList{other, FakeRegistrar::response(r, "403 Forbidden")};
    };
    engine.RegisterAccount(account);
    ASSERT_TRUE(unregistered.wait(5000));
    drainEvents();
    EXPECT_EQ(registered.size(), 0);
    EXPECT_EQ(account->GetState(), rsDisconnected);
}

TEST(SipEngine, ServerPortComesFromTheServerText)
{
    TSipEngine engine(0);
    EXPECT_EQ(engine.AddAccount({}, "10.0.0.1", "u", "p", {})->GetServerPort(), 5060);
    const SipAccountPtr withPort = engine.AddAccount({}, "10.0.0.1:5070", "u", "p", {});
    EXPECT_EQ(withPort->GetServerPort(), 5070);
    EXPECT_EQ(withPort->GetServer(), "10.0.0.1");
    EXPECT_EQ(engine.AddAccount({}, "10.0.0.1:abc", "u", "p", {})->GetServerPort(), 5060);
    EXPECT_EQ(engine.AccountCount(), 3);
    EXPECT_EQ(withPort->GetState(), rsDisconnected);
    EXPECT_EQ(withPort->GetExpires(), 3600);
    EXPECT_EQ(withPort->GetCallID().size(), 32);
}

TEST(SipEngine, ActivationRules)
{
    TSipEngine engine(0);
    const SipAccountPtr account = engine.AddAccount({}, "127.0.0.1", "u", "p", {});
    try {
        engine.RegisterAccount(account);
        ADD_FAILURE() << "registering while inactive must fail";
    } catch (const SipError &e) {
        EXPECT_EQ(e.text(), "not active");
    }
    engine.SetActive(true);
    EXPECT_GT(engine.GetLocalPort(), 0);
    try {
        engine.SetActive(true);
        ADD_FAILURE() << "a second activation must fail";
    } catch (const SipError &e) {
        EXPECT_EQ(e.text(), "Already active");
    }
    engine.SetActive(false);
    EXPECT_EQ(engine.AccountCount(), 0);
}

// The STUN server listens on its fixed port 3478, on a loopback address of this process's own,
// so that test runs side by side on one machine do not take the port from each other.
TEST_F(Registration, StunLearnsTheMappedAddressBeforeRegistering)
{
    const quint32 pid = quint32(QCoreApplication::applicationPid());
    const QHostAddress stunAddress((127u << 24) | ((pid >> 8 & 0xff) << 16) | ((pid & 0xff) << 8) | 2u);
    FakeRegistrar stun(3478, stunAddress);
    QByteArray firstAttribute = QByteArray::fromHex("0001");
    stun.answer = [&](const QByteArray &request) {
        QByteArray answer = QByteArray::fromHex("01010024") + request.mid(4, 16);
        answer += firstAttribute + QByteArray::fromHex("0008") + QByteArray::fromHex("0001") +
                  QByteArray::fromHex("13c4") + QByteArray::fromHex("54010203");
        return QList{answer};
    };
    registrar.answer = [](const QByteArray &r) { return QList{FakeRegistrar::response(r, "200 OK")}; };

    account->SetSTUN(stunAddress.toString());
    engine.RegisterAccount(account);
    ASSERT_TRUE(registered.wait(5000));
    ASSERT_EQ(stun.received.size(), 1);
    const QByteArray request = stun.received[0];
    ASSERT_EQ(request.size(), 28);
    EXPECT_EQ(request.left(4), QByteArray::fromHex("00010008"));
    EXPECT_EQ(request.mid(4, 16), account->GetCallID().mid(15, 16).toLatin1());
    EXPECT_EQ(request.mid(20), QByteArray::fromHex("0003000400000000"));
    const TSipMessage registerRequest(registrar.received[0]);
    EXPECT_EQ(registerRequest.Contact, QStringLiteral("sip:1001@84.1.2.3:%1").arg(engine.GetLocalPort()));
    EXPECT_EQ(registerRequest.ViaAddress, account->GetLocalIP());

    // A binding answer that starts with another attribute still leads to the REGISTER,
    // now with the local address.
    firstAttribute = QByteArray::fromHex("0004");
    const SipAccountPtr second = engine.AddAccount(stunAddress.toString(),
                                                   QStringLiteral("127.0.0.1:%1").arg(registrar.port()),
                                                   QStringLiteral("1002"), QStringLiteral("secret"), QString());
    engine.RegisterAccount(second);
    ASSERT_TRUE(registered.wait(5000));
    const TSipMessage secondRegister(registrar.received.last());
    EXPECT_EQ(secondRegister.Contact,
              QStringLiteral("sip:1002@%1:%2").arg(second->GetLocalIP()).arg(engine.GetLocalPort()));

    // Without a STUN answer the check sends the REGISTER after three seconds.
    stun.answer = nullptr;
    const SipAccountPtr third = engine.AddAccount(stunAddress.toString(),
                                                  QStringLiteral("127.0.0.1:%1").arg(registrar.port()),
                                                  QStringLiteral("1003"), QStringLiteral("secret"), QString());
    engine.RegisterAccount(third);
    EXPECT_EQ(third->GetState(), rsStunRequest);
    engine.CheckRegistrations(third->GetRegistrationTime().addMSecs(2999));
    EXPECT_EQ(third->GetState(), rsStunRequest);
    engine.CheckRegistrations(third->GetRegistrationTime().addSecs(3));
    ASSERT_TRUE(registered.wait(5000));
    EXPECT_EQ(third->GetState(), rsConnected);

    // The engine runs that check itself: the REGISTER follows three seconds after the
    // unanswered binding request, not at the next 10 s keep-alive.
    const SipAccountPtr fourth = engine.AddAccount(QStringLiteral("127.0.0.1"),
                                                   QStringLiteral("127.0.0.1:%1").arg(registrar.port()),
                                                   QStringLiteral("1004"), QStringLiteral("secret"), QString());
    QElapsedTimer clock;
    clock.start();
    engine.RegisterAccount(fourth);
    ASSERT_TRUE(registered.wait(8000));
    EXPECT_EQ(fourth->GetState(), rsConnected);
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
