#include "udpsocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace softphone {

namespace {

bool parseIPv4(const QString &address, in_addr *out)
{
    const QByteArray bytes = address.toLatin1();
    return inet_pton(AF_INET, bytes.constData(), out) == 1;
}

QString formatIPv4(const in_addr &addr)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &addr, text, sizeof text);
    return QString::fromLatin1(text);
}

QStringList resolveIPv4(const QString &name)
{
    QStringList result;
    if (name.isEmpty())
        return result;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *list = nullptr;
    const QByteArray host = name.toUtf8();
    if (getaddrinfo(host.constData(), nullptr, &hints, &list) != 0)
        return result;
    for (addrinfo *ai = list; ai; ai = ai->ai_next) {
        const QString address = formatIPv4(reinterpret_cast<sockaddr_in *>(ai->ai_addr)->sin_addr);
        if (!result.contains(address))
            result.append(address);
    }
    freeaddrinfo(list);
    return result;
}

} // namespace

int CreateSocket(int localPort)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0)
        throw SipError(QStringLiteral("WSASocket failed"));
    // Without SO_REUSEADDR the port is ours alone, as exclusive address use asks.
    const int bufferSize = kUdpBufferSize;
    if (setsockopt(s, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof bufferSize) != 0
        || setsockopt(s, SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof bufferSize) != 0) {
        ::close(s);
        throw SipError(QStringLiteral("setsockopt failed"));
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(quint16(localPort));
    if (::bind(s, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        ::close(s);
        throw SipError(QStringLiteral("Can't open socket port #%1").arg(localPort));
    }
    return s;
}

bool RecvUdpBuf(int socket, char *buffer, int size, QString *address, int *port, int *received)
{
    iovec io{buffer, size_t(size)};
    sockaddr_in from{};
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    const ssize_t n = ::recvmsg(socket, &msg, 0);
    if (address)
        address->clear();
    if (port)
        *port = 0;
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return false;
        throw SipError(QStringLiteral("Verbindingsfout."));
    }
    if (msg.msg_flags & MSG_TRUNC)
        throw SipError(QStringLiteral("Verbindingsfout."));
    if (n > 0 && received)
        *received = int(n);
    if (from.sin_family == AF_INET) {
        if (address)
            *address = formatIPv4(from.sin_addr);
        if (port)
            *port = ntohs(from.sin_port);
    }
    return true;
}

bool IsPrivateIPv4(const QString &address)
{
    in_addr a{};
    if (!parseIPv4(address, &a))
        return false;
    const quint32 ip = ntohl(a.s_addr);
    const auto in = [ip](quint32 net, int bits) { return (ip >> (32 - bits)) == (net >> (32 - bits)); };
    return in(0x0A000000, 8) || in(0xAC100000, 12) || in(0xC0A80000, 16) || in(0x64400000, 10)
           || in(0xA9FE0000, 16);
}

bool SendUdpBuf(int socket, const char *buffer, int size, const QString &address, int port)
{
    if (address.isEmpty() || address == QLatin1StringView("0.0.0.0") || socket < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(quint16(port));
    if (!parseIPv4(address, &to.sin_addr))
        throw SipError(QStringLiteral("IP address is incorrect"));
    const ssize_t n = ::sendto(socket, buffer, size_t(size), MSG_NOSIGNAL, reinterpret_cast<sockaddr *>(&to),
                               sizeof to);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
        throw SipError(QStringLiteral("Socket error."));
    return true;
}

QString GetDefaultLocalIP()
{
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        return QStringLiteral("127.0.0.1");
    const QStringList addresses = resolveIPv4(QString::fromLocal8Bit(host));
    for (const QString &a : addresses)
        if (a != QLatin1StringView("127.0.0.1"))
            return a;
    return addresses.isEmpty() ? QStringLiteral("127.0.0.1") : addresses.last();
}

QString GetBestLocalIP(const QString &serverAddress)
{
    // The kernel's routing table answers which local address reaches the server: a
    // connected UDP socket gets that address without sending anything.
    QString found;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(5060);
    if (parseIPv4(serverAddress, &to.sin_addr)) {
        const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (s >= 0) {
            sockaddr_in local{};
            socklen_t len = sizeof local;
            if (::connect(s, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0
                && ::getsockname(s, reinterpret_cast<sockaddr *>(&local), &len) == 0
                && local.sin_addr.s_addr != htonl(INADDR_ANY))
                found = formatIPv4(local.sin_addr);
            ::close(s);
        }
    }
    if (found.isEmpty() || found == QLatin1StringView("127.0.0.1"))
        return GetDefaultLocalIP();
    return found;
}

QString HostToIP(const QString &name)
{
    const QString address = HostToIP1(name);
    return address.isEmpty() ? name : address;
}

QString HostToIP1(const QString &name)
{
    in_addr addr{};
    if (parseIPv4(name, &addr))
        return name;
    const QStringList addresses = resolveIPv4(name);
    return addresses.isEmpty() ? QString() : addresses.first();
}

TUdpSocket::TUdpSocket(int localPort, TOnReceive onReceive, TOnKeepAliveTimer onKeepAlive,
                       int keepAliveIntervalMs, TOnKeepAliveTimer onCheck)
    : FSocket(CreateSocket(localPort))
    , FOnReceive(std::move(onReceive))
    , FOnKeepAliveTimer(std::move(onKeepAlive))
    , m_onCheck(std::move(onCheck))
    , m_keepAliveMs(keepAliveIntervalMs)
{
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    start(QThread::TimeCriticalPriority);
}

TUdpSocket::~TUdpSocket()
{
    m_stop = true;
    if (m_wakeFd >= 0) {
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    }
    wait();
    ::close(FSocket);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

bool TUdpSocket::Send(const QString &address, int port, const char *buffer, int size)
{
    return SendUdpBuf(FSocket, buffer, size, address, port);
}

int TUdpSocket::LocalPort() const
{
    sockaddr_in local{};
    socklen_t len = sizeof local;
    if (::getsockname(FSocket, reinterpret_cast<sockaddr *>(&local), &len) != 0 || local.sin_family != AF_INET)
        return 0;
    return ntohs(local.sin_port);
}

void TUdpSocket::run()
{
    using Clock = std::chrono::steady_clock;
    auto nextKeepAlive = Clock::now() + std::chrono::milliseconds(m_keepAliveMs);
    auto nextCheck = Clock::now() + std::chrono::milliseconds(kCheckInterval);
    char buffer[kUdpBufferSize];
    while (!m_stop) {
        pollfd fds[2] = {{FSocket, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        ::poll(fds, m_wakeFd >= 0 ? 2 : 1, kWaitSlice);
        if (m_stop)
            break;
        try {
            if (fds[0].revents & POLLIN) {
                int received = 0;
                QString address;
                int port = 0;
                if (RecvUdpBuf(FSocket, buffer, sizeof buffer, &address, &port, &received) && received > 0
                    && FOnReceive)
                    FOnReceive(address, port, buffer, received);
            }
            if (FOnKeepAliveTimer && Clock::now() >= nextKeepAlive) {
                nextKeepAlive = Clock::now() + std::chrono::milliseconds(m_keepAliveMs);
                FOnKeepAliveTimer();
            }
            if (m_onCheck && Clock::now() >= nextCheck) {
                nextCheck = Clock::now() + std::chrono::milliseconds(kCheckInterval);
                m_onCheck();
            }
        } catch (const std::exception &) {
            // A failed datagram or keep-alive ends only its own handling; the loop goes on.
        }
    }
}

} // namespace softphone
