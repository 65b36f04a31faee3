#pragma once

#include "sipaccount.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

namespace softphone {

class TSipMessage;
class TUdpSocket;

// Receives the engine's events on the thread that detected them (mostly the SIP receive
// thread). A handler must not block and must not touch widgets: the client component
// passes each event on to the user-interface thread with a queued call.
class ISipEventHandler {
public:
    virtual ~ISipEventHandler() = default;
    virtual void OnAccountRegistered(const SipAccountPtr &account) = 0;
    virtual void OnAccountUnregistered(const SipAccountPtr &account) = 0;
    virtual void OnLog(const QString &text) = 0;
};

// The softphone's SIP user agent: the SIP socket, the account list and the one sequence
// counter. Registration, STUN, keep-alive and the registration check live here;
// received datagrams are parsed and dispatched on the SIP receive thread.
class TSipEngine final {
public:
    TSipEngine(int localPort, int rtpPortMin = 22000, int rtpPortMax = 24000);
    ~TSipEngine();
    TSipEngine(const TSipEngine &) = delete;
    TSipEngine &operator=(const TSipEngine &) = delete;

    std::shared_ptr<ISipEventHandler> GetEventHandler() const;
    void SetEventHandler(std::shared_ptr<ISipEventHandler> handler);

    int GetNextSeqNo() { return ++FRegSeqNo; }
    int GetLocalPort() const { return FLocalPort; }
    void SetLocalPort(int port) { FLocalPort = port; }
    bool GetActive() const { return FActive; }
    void SetActive(bool active);

    SipAccountPtr AddAccount(const QString &stun, const QString &server, const QString &user,
                             const QString &password, const QString &proxy);
    void RegisterAccount(const SipAccountPtr &account);
    void ConnectAccount(const SipAccountPtr &account);
    void Disconnect(const SipAccountPtr &account);
    SipAccountPtr FindAccount(const QString &callId) const;
    int AccountCount() const { return FAccounts.Count(); }

    // Time-outs and refreshes of the registrations, counted from each account's
    // registration time. The engine runs it on every keep-alive tick of its socket.
    void CheckRegistrations() { CheckRegistrations(QDateTime::currentDateTimeUtc()); }
    void CheckRegistrations(const QDateTime &now);

    void SendBuf(const QByteArray &bytes, const QString &address, int port);
    void SendString(const QString &text, const QString &address, int port);

    // The keep-alive interval of the SIP socket; set before activation (tests shorten it).
    void SetKeepAliveInterval(int ms) { m_keepAliveMs = ms; }

private:
    void OnReceive(const char *buffer, int size);
    void OnKeepAliveTimer();
    void HandleMessage(const TSipMessage &message, const QByteArray &bytes);
    void HandleStunAnswer(const QByteArray &bytes);
    void HandleRegisterAnswer(const TSipMessage &message);
    void AutRegister(const SipAccountPtr &account, int expires);
    SipAccountPtr FindAccountByUser(const QString &user, const QString &server) const;
    void raiseRegistered(const SipAccountPtr &account);
    void raiseUnregistered(const SipAccountPtr &account);
    void sendToServer(ISipAccount &account, const QString &text);

    std::unique_ptr<TUdpSocket> FUdpSocket;
    std::atomic_bool FActive{false};
    std::atomic_int FLocalPort;
    TSipAccounts FAccounts;
    std::atomic_int FRegSeqNo{0};
    mutable std::mutex FEventHandlerLock;
    int FRtpPortMin;
    int FRtpPortMax;
    std::shared_ptr<ISipEventHandler> FEventHandler;
    int m_keepAliveMs;
};

} // namespace softphone
