#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace softphone {

// The softphone's failures carry short texts that the panel shows as they stand
// ("WSASocket failed", "IP address is incorrect", "Verbindingsfout.", "not active", ...).
class SipError : public std::runtime_error {
public:
    explicit SipError(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// A number that cannot be dialled (see NormaliseDialString).
inline const QString kInvalidNumberText =
    QStringLiteral("Ongeldig nummer: gebruik cijfers, +, * en #, of een naam of SIP-adres (naam@server)");

constexpr int kUdpBufferSize = 4096;
constexpr int kKeepAliveInterval = 10000;   // ms
constexpr int kWaitSlice = 100;             // ms
constexpr int kCheckInterval = 500;         // ms between two runs of the owner's time-out check

// Receives a datagram: sender address, sender port, bytes.
using TOnReceive = std::function<void(const QString &address, int port, const char *buffer, int size)>;
using TOnKeepAliveTimer = std::function<void()>;

int CreateSocket(int localPort);
// Reads one datagram. False when nothing was waiting; throws "Verbindingsfout." on any
// other failure, a datagram longer than the buffer included (it is lost).
bool RecvUdpBuf(int socket, char *buffer, int size, QString *address, int *port, int *received);
// Sends one datagram. False without sending for "0.0.0.0", an empty address or no socket.
bool SendUdpBuf(int socket, const char *buffer, int size, const QString &address, int port);

// True for an address of a private network (RFC 1918, shared and link-local space), which
// a peer behind NAT names while its packets come from elsewhere.
bool IsPrivateIPv4(const QString &address);

QString GetBestLocalIP(const QString &serverAddress);
QString GetDefaultLocalIP();
QString HostToIP(const QString &name);   // the name itself when it does not resolve
QString HostToIP1(const QString &name);  // empty when it does not resolve

// A bound UDP socket with its own receive thread. The thread waits in slices of 100 ms,
// hands every datagram to the receive callback and, for the SIP socket, calls the
// keep-alive callback every 10 s. A check callback, when given, runs twice a second, so that
// time-outs shorter than the keep-alive (the 3 s wait for a STUN answer) are kept to the
// second. Destruction stops the thread, then closes the socket.
class TUdpSocket final : public QThread {
    Q_OBJECT
public:
    TUdpSocket(int localPort, TOnReceive onReceive, TOnKeepAliveTimer onKeepAlive = {},
               int keepAliveIntervalMs = kKeepAliveInterval, TOnKeepAliveTimer onCheck = {});
    ~TUdpSocket() override;

    bool Send(const QString &address, int port, const char *buffer, int size);
    bool Send(const QString &address, int port, const QByteArray &bytes)
    {
        return Send(address, port, bytes.constData(), int(bytes.size()));
    }
    int LocalPort() const;

protected:
    void run() override;

private:
    int FSocket = -1;
    int m_wakeFd = -1;
    std::atomic_bool m_stop{false};
    TOnReceive FOnReceive;
    TOnKeepAliveTimer FOnKeepAliveTimer;
    TOnKeepAliveTimer m_onCheck;
    int m_keepAliveMs;
};

} // namespace softphone
