#include <softphone/sip/udpsocket.h>

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace softphone;
using namespace std::chrono_literals;

namespace {

// Datagrams and keep-alive ticks handed over by a socket thread.
struct Inbox {
    std::mutex mutex;
    std::condition_variable changed;
    QList<QByteArray> datagrams;
    int ticks = 0;

    TOnReceive receiver()
    {
        return [this](const QString &, int, const char *buffer, int size) {
            std::lock_guard g(mutex);
            datagrams.append(QByteArray(buffer, size));
            changed.notify_all();
        };
    }
    TOnKeepAliveTimer ticker()
    {
        return [this] {
            std::lock_guard g(mutex);
            ++ticks;
            changed.notify_all();
        };
    }
    template <typename Pred> bool waitFor(Pred pred)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, pred);
    }
};

QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const SipError &e) {
        return e.text();
    }
    return {};
}

TEST(UdpSocket, PortZeroBindsAFreePortAndBindingItAgainFails)
{
    Inbox inbox;
    TUdpSocket socket(0, inbox.receiver());
    const int port = socket.LocalPort();
    ASSERT_GT(port, 0);
    EXPECT_EQ(errorOf([&] { TUdpSocket second(port, inbox.receiver()); }),
              QStringLiteral("Can't open socket port #%1").arg(port));
}

TEST(UdpSocket, DeliversDatagramsAndLosesOnesLongerThanTheBuffer)
{
    Inbox inbox;
    TUdpSocket receiver(0, inbox.receiver());
    TUdpSocket sender(0, {});
    EXPECT_TRUE(sender.Send(QStringLiteral("127.0.0.1"), receiver.LocalPort(), QByteArray(5000, 'x')));
    // The 4096-byte receive buffer may drop what follows the long one until it is read,
    // so the short datagram is repeated until it arrives.
    bool arrived = false;
    for (int attempt = 0; attempt < 50 && !arrived; ++attempt) {
        EXPECT_TRUE(sender.Send(QStringLiteral("127.0.0.1"), receiver.LocalPort(), QByteArray("OPTIONS")));
        std::unique_lock lock(inbox.mutex);
        arrived = inbox.changed.wait_for(lock, 100ms, [&] { return !inbox.datagrams.isEmpty(); });
    }
    ASSERT_TRUE(arrived);
    std::lock_guard g(inbox.mutex);
    EXPECT_EQ(inbox.datagrams.first(), QByteArray("OPTIONS"));
    for (const QByteArray &d : inbox.datagrams)
        EXPECT_EQ(d, QByteArray("OPTIONS"));
}

TEST(UdpSocket, SendingRefusals)
{
    TUdpSocket socket(0, {});
    EXPECT_FALSE(socket.Send(QStringLiteral("0.0.0.0"), 5060, QByteArray("x")));
    EXPECT_FALSE(socket.Send(QString(), 5060, QByteArray("x")));
    EXPECT_EQ(errorOf([&] { socket.Send(QStringLiteral("pbx.example"), 5060, QByteArray("x")); }),
              "IP address is incorrect");
    EXPECT_FALSE(SendUdpBuf(-1, "x", 1, QStringLiteral("127.0.0.1"), 5060));
}

TEST(UdpSocket, KeepAliveTicksOnlyWhenAsked)
{
    Inbox sip;
    TUdpSocket sipSocket(0, sip.receiver(), sip.ticker(), 20);
    EXPECT_TRUE(sip.waitFor([&] { return sip.ticks >= 2; }));

    Inbox rtp;
    TUdpSocket rtpSocket(0, rtp.receiver());
    TUdpSocket sender(0, {});
    sender.Send(QStringLiteral("127.0.0.1"), rtpSocket.LocalPort(), QByteArray("rtp"));
    ASSERT_TRUE(rtp.waitFor([&] { return !rtp.datagrams.isEmpty(); }));
    std::lock_guard g(rtp.mutex);
    EXPECT_EQ(rtp.ticks, 0);
}

TEST(UdpSocket, AddressHelpers)
{
    EXPECT_EQ(HostToIP("10.1.2.3"), "10.1.2.3");
    EXPECT_EQ(HostToIP1("10.1.2.3"), "10.1.2.3");
    EXPECT_EQ(HostToIP("no-such-host.invalid"), "no-such-host.invalid");
    EXPECT_EQ(HostToIP1("no-such-host.invalid"), "");
    EXPECT_EQ(HostToIP1("localhost"), "127.0.0.1");
    // Towards the loopback the route gives 127.0.0.1, so the machine's own address is used.
    EXPECT_EQ(GetBestLocalIP("127.0.0.1"), GetDefaultLocalIP());
    EXPECT_FALSE(GetDefaultLocalIP().isEmpty());
}

} // namespace
