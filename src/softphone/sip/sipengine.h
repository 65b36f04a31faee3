#pragma once

#include "sipaccount.h"
#include "sipcall.h"
#include "sipevents.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

namespace softphone {

class TSipMessage;
class TUdpSocket;

// The softphone's SIP user agent: the SIP socket, the account list, the call list, the
// codec preference and the one sequence counter. The user-interface thread calls it;
// received datagrams are parsed and dispatched on the SIP receive thread; only those from a
// server of an account or from the peer of a known call are handled. The engine
// never shows a dialog: misuse raises SipError with a short text ("not active",
// "Already active").
class TSipEngine final {
public:
    TSipEngine(int localPort, int rtpPortMin = 22000, int rtpPortMax = 24000);
    ~TSipEngine();
    TSipEngine(const TSipEngine &) = delete;
    TSipEngine &operator=(const TSipEngine &) = delete;

    std::shared_ptr<ISipEventHandler> GetEventHandler() const;
    void SetEventHandler(std::shared_ptr<ISipEventHandler> handler);

    // Keeps the registered ones of `codecs`, in the given order.
    void SetCodecs(const QList<int> &codecs);
    QList<int> CodecList() const;
    int GetCodecsCount() const { return int(CodecList().size()); }
    int GetCodecId(int index) const { return CodecList().value(index); }
    QString GetCodecs() const;

    int GetNextSeqNo() { return ++FRegSeqNo; }
    int GetLocalPort() const { return FLocalPort; }
    void SetLocalPort(int port) { FLocalPort = port; }
    bool GetActive() const { return FActive; }
    void SetActive(bool active);
    int GetSilenceThreshold() const { return FSilenceThreshold; }
    void SetSilenceThreshold(int value) { FSilenceThreshold.exchange(value); }
    int GetSilenceTimeout() const { return FSilenceTimeout; }
    void SetSilenceTimeout(int value) { FSilenceTimeout.exchange(value); }

    SipAccountPtr AddAccount(const QString &stun, const QString &server, const QString &user,
                             const QString &password, const QString &proxy);
    void RegisterAccount(const SipAccountPtr &account);
    void ConnectAccount(const SipAccountPtr &account);
    void Disconnect(const SipAccountPtr &account);
    SipAccountPtr FindAccount(const QString &callId) const;
    int AccountCount() const { return FAccounts.Count(); }

    SipCallPtr MakeCall(const SipAccountPtr &account, const QString &number, int waveInDevice = -1,
                        int waveOutDevice = -1);
    void Answer(const SipCallPtr &call);
    void SendBusy(const SipCallPtr &call);
    void HangUp(const SipCallPtr &call);
    void Hold(const SipCallPtr &call);
    void UnHold(const SipCallPtr &call);
    void TransferCall(const SipCallPtr &call, const QString &number);
    void SendDtmfInfo(const SipCallPtr &call, const QString &key);
    void SetDtmfCode(const SipCallPtr &call, const QString &key);
    void PlayWavFile(const SipCallPtr &call, const QString &fileName);
    // Speaks the text into the call with the voice of that number.
    void PlayText(const SipCallPtr &call, const QString &text, int voice);
    void RemoveCall(const SipCallPtr &call);
    SipCallPtr FindCall(const QString &callId) const;
    QList<SipCallPtr> Calls() const;

    void SendTextMessage(const SipAccountPtr &account, const QString &number, const QString &text);

    // Time-outs and refreshes of the registrations, and the ringing time-out of calls,
    // counted from each account's registration time and each call's creation. The
    // engine's socket thread runs it twice a second, apart from the 10 s keep-alive, so
    // a STUN server that does not answer delays the REGISTER by 3 s only.
    void CheckRegistrations() { CheckRegistrations(QDateTime::currentDateTimeUtc()); }
    void CheckRegistrations(const QDateTime &now);

    void SendBuf(const QByteArray &bytes, const QString &address, int port);
    void SendString(const QString &text, const QString &address, int port);

    // The keep-alive interval of the SIP socket; set before activation (tests shorten it).
    void SetKeepAliveInterval(int ms) { m_keepAliveMs = ms; }

private:
    void OnReceive(const QString &address, const char *buffer, int size);
    // A datagram from a registrar, proxy or STUN server of an account, or from the contact of
    // the call it belongs to.
    bool FromKnownPeer(const TSipMessage &message, const QString &address) const;
    void OnKeepAliveTimer();
    void HandleMessage(const TSipMessage &message, const QByteArray &bytes);
    void HandleStunAnswer(const QByteArray &bytes);
    void HandleRegisterAnswer(const TSipMessage &message);
    void HandleInviteMessage(const TSipMessage &message);
    void HandleIncomingInvite(const TSipMessage &message);
    void HandleCallMessage(const SipCallPtr &call, const TSipMessage &message);
    void HandleCancel(const TSipMessage &message);
    void HandleBye(const TSipMessage &message);
    void HandleRefer(const TSipMessage &message);
    void HandleNotify(const TSipMessage &message);
    void HandleInfo(const TSipMessage &message);
    void HandleOptions(const TSipMessage &message);
    void HandleTextMessage(const TSipMessage &message);
    void SendAutTextMessage(const TSipMessage &message, const SipAccountPtr &account, const QString &number);
    void AutRegister(const SipAccountPtr &account, int expires);
    void Invite(const SipCallPtr &call);
    void AutInvite(const SipCallPtr &call);
    void AutTransferCall(const SipCallPtr &call, const QString &number);
    void CheckCalls(const QDateTime &now);
    int ChooseCodec(const TSipMessage &message) const;
    void ApplyCodec(ISipCall &call, int payloadType) const;
    void EndFailedCall(const SipCallPtr &call, const QString &reason);
    SipAccountPtr FindAccountByUser(const QString &user, const QString &server) const;
    void raiseRegistered(const SipAccountPtr &account);
    void raiseUnregistered(const SipAccountPtr &account);
    void sendToServer(ISipAccount &account, const QString &text);
    void sendToVia(ISipAccount &account, const TSipMessage &message, const QString &text);
    void requireActive() const;
    void clearCallsAndSocket();

    mutable std::mutex m_codecLock;
    QList<int> FCodecs;
    std::unique_ptr<TUdpSocket> FUdpSocket;
    std::atomic_bool FActive{false};
    std::atomic_int FLocalPort;
    TSipAccounts FAccounts;
    mutable std::recursive_mutex m_callsLock;
    QList<SipCallPtr> FCalls;
    std::atomic_int FRegSeqNo{0};
    mutable std::mutex FEventHandlerLock;
    std::atomic_int FSilenceThreshold{800};
    std::atomic_int FSilenceTimeout{5000};
    int FRtpPortMin;
    int FRtpPortMax;
    std::shared_ptr<ISipEventHandler> FEventHandler;
    int m_keepAliveMs;
};

} // namespace softphone
