#include "sipengine.h"

#include "../media/codecs.h"
#include "sipbuilders.h"
#include "sipmessage.h"
#include "udpsocket.h"
#include "../media/wavfile.h"

#include <QThread>

namespace softphone {

namespace {

constexpr int kStunPort = 3478;
constexpr qint64 kStunWaitMs = 3000;
constexpr qint64 kRegisterWaitMs = 20000;
constexpr qint64 kRefreshMs = 600000;
constexpr qint64 kRingingTimeoutMs = 120000;

QByteArray stunBindingRequest(const QString &transactionId)
{
    QByteArray request(28, '\0');
    request[1] = 0x01;              // binding request
    request[3] = 0x08;              // 8 bytes of attributes
    const QByteArray id = transactionId.toLatin1().leftJustified(16, '\0', true);
    request.replace(4, 16, id);
    request[21] = 0x03;             // CHANGE-REQUEST
    request[23] = 0x04;             // of four zero bytes: change neither address nor port
    return request;
}

enum class Reply { Ok, Challenge, Failure, Other };

Reply classify(QStringView res)
{
    if (res == QLatin1StringView("200"))
        return Reply::Ok;
    if (res == QLatin1StringView("401") || res == QLatin1StringView("407"))
        return Reply::Challenge;
    // A first character that is no digit counts as a failure, as 3xx to 6xx do.
    const QChar first = res.front();
    if (!first.isDigit() || first.digitValue() > 2)
        return Reply::Failure;
    return Reply::Other;
}

void copyChallenge(ISipAccount &account, const TSipMessage &m)
{
    account.SetRes(m.Res);
    account.SetOpaque(m.Opaque);
    account.SetQop(m.Qop);
    account.SetNonce(m.Nonce);
    account.SetRealm(m.Realm);
    account.SetRPort(m.RPort);
}

int toInt(QStringView text, int otherwise = 0)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : otherwise;
}

int toInt(const SipText &text, int otherwise = 0)
{
    return toInt(text.view(), otherwise);
}

bool isFailure(QStringView res)
{
    return res.size() == 3 && res.front().isDigit() && res.front().digitValue() > 2;
}

} // namespace

TSipEngine::TSipEngine(int localPort, int rtpPortMin, int rtpPortMax)
    : FLocalPort(localPort), FRtpPortMin(rtpPortMin), FRtpPortMax(rtpPortMax), m_keepAliveMs(kKeepAliveInterval)
{
    RegisterStandardCodecs();
    SetCodecs({kPayloadPCMU, kPayloadPCMA, kPayloadGSM, kPayloadSpeex});
}

void TSipEngine::SetCodecs(const QList<int> &codecs)
{
    std::lock_guard g(m_codecLock);
    FCodecs.clear();
    for (const int id : codecs)
        if (CodecRegistered(id))
            FCodecs.append(id);
}

QList<int> TSipEngine::CodecList() const
{
    std::lock_guard g(m_codecLock);
    return FCodecs;
}

QString TSipEngine::GetCodecs() const
{
    QStringList numbers;
    for (const int id : CodecList())
        numbers.append(QString::number(id));
    return numbers.join(u' ').trimmed();
}

TSipEngine::~TSipEngine()
{
    try {
        SetActive(false);
    } catch (const std::exception &) {
        // A failed un-REGISTER while shutting down changes nothing of the shutdown.
    }
}

std::shared_ptr<ISipEventHandler> TSipEngine::GetEventHandler() const
{
    std::lock_guard g(FEventHandlerLock);
    return FEventHandler;
}

void TSipEngine::SetEventHandler(std::shared_ptr<ISipEventHandler> handler)
{
    std::lock_guard g(FEventHandlerLock);
    FEventHandler = std::move(handler);
}

void TSipEngine::SetActive(bool active)
{
    if (active) {
        if (FActive)
            throw SipError(QStringLiteral("Already active"));
        FActive = true;
        FUdpSocket = std::make_unique<TUdpSocket>(
            FLocalPort,
            [this](const QString &address, int, const char *buffer, int size) { OnReceive(address, buffer, size); },
            [this] { OnKeepAliveTimer(); }, m_keepAliveMs, [this] { CheckRegistrations(); });
        FLocalPort = FUdpSocket->LocalPort();
        return;
    }
    {
        std::lock_guard g(m_callsLock);
        const QList<SipCallPtr> calls = FCalls;
        for (const SipCallPtr &call : calls) {
            if (call->GetState() == csActive && FActive) {
                try {
                    HangUp(call);
                } catch (const std::exception &) {
                    // An unreachable peer does not keep the others from being hung up.
                }
                QThread::msleep(100);
            }
        }
    }
    FAccounts.Lock();
    const QList<SipAccountPtr> accounts = FAccounts.Snapshot();
    try {
        for (const SipAccountPtr &account : accounts) {
            if (account->GetState() == rsConnected && FActive) {
                Disconnect(account);
                QThread::msleep(100);
            }
        }
    } catch (...) {
        FAccounts.Clear();
        FAccounts.Unlock();
        clearCallsAndSocket();
        throw;
    }
    FAccounts.Clear();
    FAccounts.Unlock();
    clearCallsAndSocket();
}

void TSipEngine::clearCallsAndSocket()
{
    QList<SipCallPtr> calls;
    {
        std::lock_guard g(m_callsLock);
        calls.swap(FCalls);
    }
    // Calls that were not connected end too, so that their lines are freed.
    for (const SipCallPtr &call : calls) {
        if (call->GetActive())
            call->SetActive(false);
        if (call->GetState() != csInactive)
            call->SetState(csInactive);
    }
    FActive = false;
    FUdpSocket.reset();
}

SipAccountPtr TSipEngine::AddAccount(const QString &stun, const QString &server, const QString &user,
                                     const QString &password, const QString &proxy)
{
    QString host = server;
    int port = 5060;
    const qsizetype colon = server.indexOf(u':');
    if (colon >= 0) {
        host = server.left(colon);
        bool ok = false;
        const int value = server.mid(colon + 1, 10).toInt(&ok);
        port = ok ? value : 5060;
    }
    auto account = std::make_shared<TAccount>(stun, host, user, password, proxy);
    account->SetServerPort(port);
    account->SetLocalPort(FLocalPort);
    FAccounts.AddAccount(account);
    return account;
}

void TSipEngine::RegisterAccount(const SipAccountPtr &account)
{
    AccountLock lock(*account);
    if (account->GetSTUNIP().isEmpty() && !account->GetSTUN().isEmpty())
        account->SetSTUNIP(HostToIP1(account->GetSTUN()));
    account->SetLocalPort(FLocalPort);
    if (account->GetSTUNIP().isEmpty()) {
        ConnectAccount(account);
        return;
    }
    account->SetRegistrationTime(QDateTime::currentDateTimeUtc());
    account->SetState(rsStunRequest);
    SendBuf(stunBindingRequest(stunTransactionId(account->GetCallID())), account->GetSTUNIP(), kStunPort);
}

void TSipEngine::ConnectAccount(const SipAccountPtr &account)
{
    if (!FActive)
        throw SipError(QStringLiteral("not active"));
    AccountLock lock(*account);
    account->SetBranch(GenerateBranch());
    account->SetLocalSeqNum(GetNextSeqNo());
    const QString request = GetRegisterRequest(*account);
    account->SetRegistrationTime(QDateTime::currentDateTimeUtc());
    account->SetState(rsConnecting);
    sendToServer(*account, request);
}

void TSipEngine::Disconnect(const SipAccountPtr &account)
{
    AccountLock lock(*account);
    account->SetBranch(GenerateBranch());
    if (!FActive)
        throw SipError(QStringLiteral("not active"));
    account->SetLocalSeqNum(GetNextSeqNo());
    const QString request = GetUnRegisterRequest(*account);
    account->SetRegistrationTime(QDateTime::currentDateTimeUtc());
    account->SetState(rsDisconnecting);
    sendToServer(*account, request);
}

void TSipEngine::AutRegister(const SipAccountPtr &account, int expires)
{
    if (!FActive)
        return;
    AccountLock lock(*account);
    account->SetBranch(GenerateBranch());
    account->SetLocalSeqNum(GetNextSeqNo());
    sendToServer(*account, expires != 0 ? GetAutRegisterRequest(*account) : GetAutUnRegisterRequest(*account));
}

SipAccountPtr TSipEngine::FindAccount(const QString &callId) const
{
    for (const SipAccountPtr &account : FAccounts.Snapshot()) {
        const QString own = account->GetCallID();
        if (own == callId || stunTransactionId(own) == callId)
            return account;
    }
    return {};
}

SipAccountPtr TSipEngine::FindAccountByUser(const QString &, const QString &) const
{
    // Requests that address the softphone belong to its first account, whatever user
    // and server they name.
    return FAccounts.GetAccount(0);
}

void TSipEngine::CheckRegistrations(const QDateTime &now)
{
    FAccounts.Lock();
    const QList<SipAccountPtr> accounts = FAccounts.Snapshot();
    QList<SipAccountPtr> unregistered;
    try {
        for (const SipAccountPtr &account : accounts) {
            AccountLock lock(*account);
            const qint64 elapsed = account->GetRegistrationTime().msecsTo(now);
            switch (account->GetState()) {
            case rsStunRequest:
                if (elapsed >= kStunWaitMs)
                    ConnectAccount(account);
                break;
            case rsConnecting:
            case rsAutConnecting:
            case rsDisconnecting:
                if (elapsed >= kRegisterWaitMs) {
                    account->SetState(rsDisconnected);
                    unregistered.append(account);
                }
                break;
            case rsConnected:
                if (elapsed >= kRefreshMs)
                    ConnectAccount(account);
                break;
            case rsDisconnected:
            case rsAutDisconnecting:
                break;
            }
        }
    } catch (...) {
        FAccounts.Unlock();
        for (const SipAccountPtr &account : unregistered)
            raiseUnregistered(account);
        throw;
    }
    FAccounts.Unlock();
    for (const SipAccountPtr &account : unregistered)
        raiseUnregistered(account);
    CheckCalls(now);
}

void TSipEngine::SendBuf(const QByteArray &bytes, const QString &address, int port)
{
    if (FUdpSocket)
        FUdpSocket->Send(address, port, bytes);
}

void TSipEngine::SendString(const QString &text, const QString &address, int port)
{
    SendBuf(text.toLatin1(), address, port);
}

void TSipEngine::sendToServer(ISipAccount &account, const QString &text)
{
    SendString(text, account.GetServerIP(), account.GetServerPort());
}

bool TSipEngine::FromKnownPeer(const TSipMessage &m, const QString &address) const
{
    if (address.isEmpty())
        return false;
    for (const SipAccountPtr &account : FAccounts.Snapshot())
        if (address == account->GetServerIP() || address == account->GetSTUNIP())
            return true;
    // Within a dialog the peer's own contact may speak too; no one else may end, move or
    // key into a call.
    if (m.Method.isEmpty())
        return false;
    const SipCallPtr call = FindCall(m.CallID);
    return call && address == call->GetContactServerIP();
}

void TSipEngine::OnReceive(const QString &address, const char *buffer, int size)
{
    const QByteArray bytes(buffer, size);
    const TSipMessage message(bytes);
    if (!FromKnownPeer(message, address)) {
        if (const auto handler = GetEventHandler())
            handler->OnLog(QStringLiteral("Bericht van onbekende afzender %1 genegeerd").arg(address));
        return;
    }
    try {
        HandleMessage(message, bytes);
    } catch (const std::exception &) {
        // An unreachable address or an unexpected message ends this datagram's handling only.
    }
    if (const auto handler = GetEventHandler())
        handler->OnLog(maskCredentials(message.Text));
}

void TSipEngine::OnKeepAliveTimer()
{
    try {
        static const QByteArray keepAlive("\r\n\r\n");
        FAccounts.Lock();
        const QList<SipAccountPtr> accounts = FAccounts.Snapshot();
        FAccounts.Unlock();
        for (const SipAccountPtr &account : accounts)
            SendBuf(keepAlive, account->GetServerIP(), account->GetServerPort());
    } catch (const std::exception &) {
        // An account whose server does not resolve stops this tick's keep-alive only.
    }
}

void TSipEngine::HandleMessage(const TSipMessage &message, const QByteArray &bytes)
{
    const QStringView method = message.Method.view();
    if (method.isEmpty())
        HandleStunAnswer(bytes);
    else if (method == QLatin1StringView("CANCEL"))
        HandleCancel(message);
    else if (method == QLatin1StringView("REFER"))
        HandleRefer(message);
    else if (method == QLatin1StringView("BYE"))
        HandleBye(message);
    else if (method == QLatin1StringView("INFO"))
        HandleInfo(message);
    else if (method == QLatin1StringView("OPTIONS"))
        HandleOptions(message);
    else if (method == QLatin1StringView("NOTIFY"))
        HandleNotify(message);
    else if (method == QLatin1StringView("REGISTER"))
        HandleRegisterAnswer(message);
    else if (method == QLatin1StringView("MESSAGE"))
        HandleTextMessage(message);
    else if (method == QLatin1StringView("INVITE"))
        HandleInviteMessage(message);
}

void TSipEngine::HandleStunAnswer(const QByteArray &bytes)
{
    if (bytes.size() < 20 || bytes[0] != 0x01 || bytes[1] != 0x01)
        return;
    const SipAccountPtr account = FindAccount(QString::fromLatin1(bytes.mid(4, 16)));
    if (!account)
        return;
    AccountLock lock(*account);
    if (account->GetState() != rsStunRequest)
        return;
    if (bytes.size() >= 32 && bytes[20] == 0x00 && bytes[21] == 0x01) {
        const auto octet = [&](int i) { return QString::number(quint8(bytes[i])); };
        account->SetMappedLocalIP(octet(28) + u'.' + octet(29) + u'.' + octet(30) + u'.' + octet(31));
    }
    ConnectAccount(account);
}

void TSipEngine::HandleRegisterAnswer(const TSipMessage &m)
{
    if (m.Res.isEmpty())
        return;   // a REGISTER request, not an answer to ours
    const SipAccountPtr account = FindAccount(m.CallID);
    if (!account)
        return;
    enum class Event { None, Registered, Unregistered } event = Event::None;
    {
        AccountLock lock(*account);
        const Reply answer = classify(m.Res.view());
        switch (account->GetState()) {
        case rsConnecting:
            if (answer == Reply::Ok) {
                event = Event::Registered;
                account->SetState(rsConnected);
                account->SetRemoteTag(m.ToTag);
            } else if (answer == Reply::Challenge) {
                account->SetState(rsAutConnecting);
                copyChallenge(*account, m);
                account->SetTag(GenerateTag());
                AutRegister(account, account->GetExpires());
            } else if (answer == Reply::Failure) {
                account->SetState(rsDisconnected);
                event = Event::Unregistered;
            }
            break;
        case rsAutConnecting:
            if (answer == Reply::Ok) {
                account->SetState(rsConnected);
                event = Event::Registered;
                account->SetRemoteTag(m.ToTag);
            } else if (answer != Reply::Other) {
                // A second challenge ends the attempt.
                account->SetState(rsDisconnected);
            }
            break;
        case rsDisconnecting:
            if (answer == Reply::Ok) {
                event = Event::Unregistered;
            } else if (answer == Reply::Challenge) {
                copyChallenge(*account, m);
                account->SetTag(GenerateTag());
                account->SetState(rsAutDisconnecting);
                AutRegister(account, 0);
            } else if (answer == Reply::Failure) {
                account->SetState(rsDisconnected);
            }
            break;
        case rsAutDisconnecting:
            if (answer != Reply::Other)
                account->SetState(rsDisconnected);
            event = Event::Unregistered;
            break;
        default:
            break;
        }
    }
    if (event == Event::Registered)
        raiseRegistered(account);
    else if (event == Event::Unregistered)
        raiseUnregistered(account);
}

void TSipEngine::raiseRegistered(const SipAccountPtr &account)
{
    if (const auto handler = GetEventHandler())
        handler->OnAccountRegistered(account);
}

void TSipEngine::raiseUnregistered(const SipAccountPtr &account)
{
    if (const auto handler = GetEventHandler())
        handler->OnAccountUnregistered(account);
}


// ---- calls ---------------------------------------------------------------------------------

void TSipEngine::requireActive() const
{
    if (!FActive)
        throw SipError(QStringLiteral("not active"));
}

void TSipEngine::sendToVia(ISipAccount &account, const TSipMessage &m, const QString &text)
{
    const QString address = m.ViaAddress.isEmpty() ? account.GetServerIP() : m.ViaAddress;
    SendString(text, address, toInt(m.ViaPort, account.GetServerPort()));
}

SipCallPtr TSipEngine::FindCall(const QString &callId) const
{
    std::lock_guard g(m_callsLock);
    for (const SipCallPtr &call : FCalls)
        if (call->GetCallID() == callId)
            return call;
    return {};
}

QList<SipCallPtr> TSipEngine::Calls() const
{
    std::lock_guard g(m_callsLock);
    return FCalls;
}

int TSipEngine::ChooseCodec(const TSipMessage &m) const
{
    for (const int id : CodecList())
        if (m.FRtpMaps.contains(id))
            return id;
    return -1;
}

void TSipEngine::ApplyCodec(ISipCall &call, int payloadType) const
{
    if (payloadType < 0)
        return;
    const AudioCodecPtr current = call.GetAudioCodec();
    if (!current || current->GetId() != payloadType)
        call.SetAudioCodec(CreateAudioCodec(payloadType));
}

namespace {

QString dialable(const QString &typed)
{
    const std::optional<QString> number = NormaliseDialString(typed);
    if (!number)
        throw SipError(kInvalidNumberText);
    return *number;
}

} // namespace

SipCallPtr TSipEngine::MakeCall(const SipAccountPtr &account, const QString &typed, int waveInDevice,
                                int waveOutDevice)
{
    const QString number = dialable(typed);
    const SipCallPtr call = CreateCall(account, FRtpPortMax, FRtpPortMin, GetEventHandler());
    call->SetAudioInDeviceID(waveInDevice);
    call->SetAudioOutDeviceID(waveOutDevice);
    call->SetContactServerIP(account->GetServerIP());
    call->SetCallType(ctOutgoing);
    call->SetSilenceThreshold(FSilenceThreshold);
    call->SetSilenceTimeout(FSilenceTimeout);
    call->SetRemoteUser(number);
    call->SetLocalSeqNum(GetNextSeqNo());
    call->SetRemoteURI(SipUriOf(number, account->GetServer()));
    call->SetLocalURI(QStringLiteral("sip:%1@%2").arg(account->GetUser(), account->GetServer()));
    {
        std::lock_guard g(m_callsLock);
        FCalls.append(call);
    }
    CallLock lock(*call);
    const QString invite = GetInviteRequest(call->Values(), CodecList());
    call->SetState(csConnecting);
    sendToServer(*account, invite);
    return call;
}

void TSipEngine::Invite(const SipCallPtr &call)
{
    requireActive();
    CallLock lock(*call);
    call->SetLocalSeqNum(GetNextSeqNo());
    sendToServer(*call->GetAccount(), GetInviteRequest(call->Values(), CodecList()));
}

void TSipEngine::AutInvite(const SipCallPtr &call)
{
    requireActive();
    CallLock lock(*call);
    call->SetLocalSeqNum(GetNextSeqNo());
    SipCallValues values = call->Values();
    const QString invite = GetAutInviteRequest(values, CodecList());
    call->PutValues(values);
    sendToServer(*call->GetAccount(), invite);
}

void TSipEngine::Answer(const SipCallPtr &call)
{
    CallLock lock(*call);
    sendToServer(*call->GetAccount(), GetInviteOkResponse(call->Values()));
    call->SetState(csActive);
    call->SetActive(true);
}

void TSipEngine::SendBusy(const SipCallPtr &call)
{
    CallLock lock(*call);
    sendToServer(*call->GetAccount(), GetInviteErrorResponse(call->Values(), QStringLiteral("486 Busy here")));
}

void TSipEngine::HangUp(const SipCallPtr &call)
{
    CallLock lock(*call);
    call->GetDisconnectEvent().Set();
    const TCallState state = call->GetState();
    if (state == csActive || state == csHold) {
        call->SetBranch(GenerateBranch());
        call->SetLocalSeqNum(GetNextSeqNo());
        sendToServer(*call->GetAccount(), GetByeRequest(call->Values()));
    } else if (call->GetCallType() == ctOutgoing) {
        sendToServer(*call->GetAccount(), GetCancelRequest(call->Values()));
        call->SetActive(false);
    }
}

void TSipEngine::RemoveCall(const SipCallPtr &call)
{
    bool running = false;
    {
        CallLock lock(*call);
        running = call->GetActive() && call->GetState() != csInactive;
    }
    if (running) {
        HangUp(call);
        QThread::msleep(100);
    }
    {
        CallLock lock(*call);
        if (call->GetActive())
            call->SetActive(false);
        if (call->GetState() != csInactive)
            call->SetState(csInactive);
    }
    std::lock_guard g(m_callsLock);
    FCalls.removeAll(call);
}

void TSipEngine::Hold(const SipCallPtr &call)
{
    CallLock lock(*call);
    call->SetOnHold(true);
    call->SetSendRecv(QStringLiteral("sendonly"));
    call->SetSessionNo(call->GetSessionNo() + 1);
    call->SetBranch(GenerateBranch());
    call->SetState(csHold);
    if (!call->GetAutResult().isEmpty())
        AutInvite(call);
    else
        Invite(call);
}

void TSipEngine::UnHold(const SipCallPtr &call)
{
    CallLock lock(*call);
    call->SetOnHold(false);
    call->SetSendRecv(QStringLiteral("sendrecv"));
    call->SetSessionNo(call->GetSessionNo() + 1);
    call->SetBranch(GenerateBranch());
    if (!call->GetAutResult().isEmpty())
        AutInvite(call);
    else
        Invite(call);
    call->SetState(csActive);
}

void TSipEngine::TransferCall(const SipCallPtr &call, const QString &typed)
{
    const QString number = dialable(typed);
    bool redirected = false;
    {
        CallLock lock(*call);
        call->SetBranch(GenerateBranch());
        if (call->GetCallType() == ctIncoming && call->GetState() == csRinging) {
            sendToServer(*call->GetAccount(), GetRedirectResponse(call->Values(), number));
            call->SetState(csInactive);
            redirected = true;
        } else {
            requireActive();
            call->SetNumberToTransfer(number);
            call->SetState(csTransferring);
            call->SetLocalSeqNum(GetNextSeqNo());
            sendToServer(*call->GetAccount(), GetTransferRequest(call->Values(), number));
        }
    }
    // A redirected call has ended here; keeping it in the list would only leak it.
    if (redirected)
        RemoveCall(call);
}

void TSipEngine::AutTransferCall(const SipCallPtr &call, const QString &number)
{
    requireActive();
    CallLock lock(*call);
    call->SetState(csAutTransferring);
    call->SetLocalSeqNum(GetNextSeqNo());
    sendToServer(*call->GetAccount(), GetAutTransferRequest(call->Values(), number));
}

void TSipEngine::SendDtmfInfo(const SipCallPtr &call, const QString &key)
{
    CallLock lock(*call);
    call->SetLocalSeqNum(GetNextSeqNo());
    sendToServer(*call->GetAccount(), GetDtmfInfo(call->Values(), key));
}

void TSipEngine::SetDtmfCode(const SipCallPtr &call, const QString &key)
{
    CallLock lock(*call);
    call->SetDtmfCode(key);
}

void TSipEngine::PlayWavFile(const SipCallPtr &call, const QString &fileName)
{
    CallLock lock(*call);
    call->PlayWavFile(std::make_shared<TWavFile>(fileName));
}

void TSipEngine::PlayText(const SipCallPtr &call, const QString &text, int voice)
{
    // Spoken before the call is locked: the speech engine takes its time.
    const WavFilePtr sound = TWavStreamFromText(text, voice);
    CallLock lock(*call);
    call->PlayWavFile(sound);
}

void TSipEngine::SendTextMessage(const SipAccountPtr &account, const QString &typed, const QString &text)
{
    const QString number = dialable(typed);
    requireActive();
    AccountLock lock(*account);
    account->SetLocalSeqNum(GetNextSeqNo());
    const QString request = GetTextMessageRequest(*account, number, text);
    account->SetIMText(text);
    sendToServer(*account, request);
}

void TSipEngine::SendAutTextMessage(const TSipMessage &m, const SipAccountPtr &account, const QString &number)
{
    requireActive();
    AccountLock lock(*account);
    account->SetLocalSeqNum(GetNextSeqNo());
    const QString request = GetAutTextMessageRequest(m, *account, number);
    account->SetIMText(QString());
    sendToServer(*account, request);
}

void TSipEngine::CheckCalls(const QDateTime &now)
{
    QList<SipCallPtr> expired;
    {
        std::lock_guard g(m_callsLock);
        for (const SipCallPtr &call : FCalls) {
            const TCallState state = call->GetState();
            if ((state == csConnecting || state == csAutConnecting || state == csRinging)
                && call->GetCallTime().msecsTo(now) > kRingingTimeoutMs)
                expired.append(call);
        }
    }
    for (const SipCallPtr &call : expired) {
        {
            CallLock lock(*call);
            // The peer hears the end too: a call that rang unanswered here is refused, one
            // that rang unanswered there is cancelled.
            try {
                if (call->GetCallType() == ctIncoming)
                    sendToServer(*call->GetAccount(),
                                 GetInviteErrorResponse(call->Values(), QStringLiteral("408 Request Timeout")));
                else
                    sendToServer(*call->GetAccount(), GetCancelRequest(call->Values()));
            } catch (const std::exception &) {
                // An unreachable peer: the call ends here all the same.
            }
            call->SetReason(QStringLiteral("408"));
            call->SetState(csInactive);
        }
        RemoveCall(call);
    }
}

void TSipEngine::EndFailedCall(const SipCallPtr &call, const QString &reason)
{
    {
        CallLock lock(*call);
        if (call->GetActive())
            call->SetActive(false);
        call->SetReason(reason);
        call->SetState(csInactive);
        call->GetDisconnectEvent().Set();
    }
    RemoveCall(call);
}

void TSipEngine::HandleInviteMessage(const TSipMessage &m)
{
    std::lock_guard g(m_callsLock);
    const SipCallPtr call = FindCall(m.CallID);
    if (!call) {
        if (m.Res.isEmpty())
            HandleIncomingInvite(m);
        return;
    }
    const SipAccountPtr account = call->GetAccount();
    if (m.Res == QLatin1StringView("487")) {
        sendToServer(*account, GetAckResponse(m));
        // After our CANCEL the call is already over; the 487 closes its transaction.
        if (call->GetState() == csInactive) {
            RemoveCall(call);
            return;
        }
    }
    switch (call->GetState()) {
    case csConnecting:
    case csAutConnecting:
    case csRinging:
    case csActive:
    case csHold:
        HandleCallMessage(call, m);
        break;
    default:
        break;
    }
}

void TSipEngine::HandleIncomingInvite(const TSipMessage &m)
{
    const SipAccountPtr account = FindAccountByUser(m.InviteUser, m.ToServer);
    if (!account || m.InviteUser.isEmpty())
        return;
    int codec = ChooseCodec(m);
    if (m.GetRtpMapCount() == 0 && GetCodecsCount() > 0)
        codec = GetCodecId(0);
    if (codec < 0) {
        sendToServer(*account, GetNotAcceptableResponse(m));
        return;
    }
    const std::shared_ptr<ISipEventHandler> handler = GetEventHandler();
    const SipCallPtr call = CreateCall(account, FRtpPortMax, FRtpPortMin, handler, m.CallID);
    {
        CallLock lock(*call);
        call->SetContactServerIP(account->GetServerIP());
        call->SetRemoteRtpAddress(m.RtpAddress);
        call->SetRemoteRtpPort(toInt(m.RtpPort));
        call->SetSilenceThreshold(FSilenceThreshold);
        call->SetSilenceTimeout(FSilenceTimeout);
        call->SetFromAddr(m.FromAddr);
        call->SetToAddr(m.ToAddr);
        call->SetLocalURI(m.ToURI);
        call->SetRemoteURI(m.FromURI);
        call->SetRemoteTag(m.FromTag);
        ApplyCodec(*call, codec);
        call->SetEnableAudioIn(true);
        call->SetEnableAudioOut(true);
        call->SetCallType(ctIncoming);
        call->SetVia(m.Via);
        call->SetViaAddress(m.ViaAddress);
        call->SetViaPort(m.ViaPort);
        call->SetRemoteSeqNum(toInt(m.CSeq));
        call->SetLocalSeqNum(GetNextSeqNo());
        call->AssignRouteSet(m);
        call->SetRemoteTarget(m.Contact);
        call->SetRemoteUser(m.FromUser);
        call->SetServer(m.ToServer);
        call->SetContactServerIP(HostToIP(m.ContactServer));
        call->SetContactPort(m.ContactPort);
    }
    FCalls.append(call);
    sendToVia(*account, m, GetStatusResponse(m, QStringLiteral("100 Trying")));
    call->SetFromAddr(m.FromAddr);
    call->SetToAddr(m.ToAddr);
    sendToVia(*account, m, GetStatusResponse(m, QStringLiteral("180 Ringing")));
    if (handler) {
        handler->OnInvite(call);
    } else {
        SendBusy(call);
        RemoveCall(call);
    }
}

void TSipEngine::HandleCallMessage(const SipCallPtr &call, const TSipMessage &m)
{
    const SipAccountPtr account = call->GetAccount();
    const QStringView res = m.Res.view();
    call->SetLastStatus(toInt(res));
    const bool current = toInt(m.CSeq) == call->GetLocalSeqNum();

    if (res == QLatin1StringView("401") || res == QLatin1StringView("403") || res == QLatin1StringView("407")) {
        sendToServer(*account, GetAckResponse(m));
        if (current)
            call->AssignRouteSet(m);
        const TCallState state = call->GetState();
        if ((state == csConnecting || state == csHold) && res != QLatin1StringView("403") && current) {
            {
                CallLock lock(*call);
                call->SetAutResult(m.Res);
                call->SetOpaque(m.Opaque);
                call->SetQop(m.Qop);
                call->SetNonce(m.Nonce);
                call->SetRealm(m.Realm);
                call->SetState(csAutConnecting);
                call->SetBranch(GenerateBranch());
            }
            AutInvite(call);
        } else if (current) {
            sendToServer(*account, GetAckResponse(m));
            EndFailedCall(call, m.Res);
        }
        return;
    }

    if (res == QLatin1StringView("100")) {
        const TCallState state = call->GetState();
        if (state == csConnecting || state == csAutConnecting)
            call->SetVia(m.Via);
        return;
    }

    if (res == QLatin1StringView("180") || res == QLatin1StringView("183")) {
        const TCallState state = call->GetState();
        if (state != csConnecting && state != csAutConnecting && state != csRinging)
            return;
        {
            CallLock lock(*call);
            call->SetState(csRinging);
            call->SetVia(m.Via);
            call->AssignRouteSet(m);
            call->SetRemoteTarget(m.Contact);
            call->SetLocalSeqNum(toInt(m.CSeq, 1));
            call->SetRemoteSeqNum(0);
            call->SetRemoteTag(m.ToTag);
            call->SetRemoteURI(m.ToURI);
            call->SetRemoteRtpPort(toInt(m.RtpPort));
            call->SetRemoteRtpAddress(m.RtpAddress);
            if (m.GetRtpMapCount() > 0)
                ApplyCodec(*call, ChooseCodec(m));
            if (call->GetRemoteRtpPort() != 0 && !call->GetActive())
                call->SetActive(true);
        }
        if (res == QLatin1StringView("180")) {
            if (const auto handler = GetEventHandler())
                handler->OnRingBack(call);
            call->GetRingBackEvent().Pulse();
        }
        return;
    }

    if (res == QLatin1StringView("200")) {
        {
            CallLock lock(*call);
            if (m.GetRtpMapCount() > 0)
                ApplyCodec(*call, ChooseCodec(m));
            if (call->GetRemoteTag().isEmpty())
                call->SetRemoteTag(call->GetCallType() == ctIncoming ? m.FromTag : m.ToTag);
            if (call->GetState() != csHold)
                call->SetState(csActive);
            call->SetVia(m.Via);
            if (m.RouteSetCount() > 0)
                call->AssignRouteSet(m);
            call->SetViaAddress(m.ViaAddress);
            call->SetViaPort(m.ViaPort);
            call->SetRemoteTarget(m.Contact);
            if (m.ContactServer != account->GetServer() && m.ContactServer != account->GetServerIP()) {
                const QString address = HostToIP1(m.ContactServer);
                if (!address.isEmpty()) {
                    call->SetContactServerIP(address);
                    call->SetContactPort(m.ContactPort);
                } else {
                    call->SetContactServerIP(account->GetServerIP());
                }
            }
            const int port = toInt(m.RtpPort);
            if ((port != call->GetRemoteRtpPort() || m.RtpAddress != call->GetRemoteRtpAddress())
                && call->GetRemoteRtpAddress() != QLatin1StringView("0.0.0.0") && !m.RtpAddress.isEmpty()
                && m.RtpAddress != QLatin1StringView("0.0.0.0") && port != 0) {
                if (call->GetActive())
                    call->SetActive(false);
                call->SetRemoteRtpAddress(m.RtpAddress);
                call->SetRemoteRtpPort(port);
                call->SetActive(true);
            }
            SipCallValues values = call->Values();
            const QString ack = GetInviteOkAckResponse(values, m);
            call->PutValues(values);
            sendToServer(*account, ack);
        }
        if (const auto handler = GetEventHandler())
            handler->OnConnect(call);
        call->GetConnectEvent().Set();
        return;
    }

    if (!res.isEmpty()) {
        if (isFailure(res) && call->GetState() != csActive) {
            sendToServer(*account, GetAckResponse(m));
            EndFailedCall(call, m.Res);
        } else if (!res.startsWith(u'1')) {
            sendToServer(*account, GetAckResponse(m));
        }
        return;
    }

    // A re-INVITE from the peer.
    if (call->GetState() != csActive)
        return;
    CallLock lock(*call);
    call->SetVia(m.Via);
    call->AssignRouteSet(m);
    call->SetRemoteTarget(m.Contact);
    call->SetLocalSeqNum(toInt(m.CSeq));
    call->SetRemoteSeqNum(toInt(m.CSeq));
    call->SetFromAddr(m.FromAddr);
    call->SetToAddr(QStringLiteral("To: <%1>").arg(m.ToURI));
    call->SetRemoteRtpPort(toInt(m.RtpPort));
    call->SetRemoteRtpAddress(m.RtpAddress);
    if (m.GetRtpMapCount() > 0)
        ApplyCodec(*call, ChooseCodec(m));
    if (call->GetRemoteRtpPort() != 0 && !call->GetActive())
        call->SetActive(true);
    call->SetSessionNo(call->GetSessionNo() + 1);
    sendToServer(*account, GetInviteOkResponse(call->Values()));
}

void TSipEngine::HandleCancel(const TSipMessage &m)
{
    const SipCallPtr call = FindCall(m.CallID);
    if (!call)
        return;
    const SipAccountPtr account = call->GetAccount();
    if (m.Res == QLatin1StringView("487"))
        sendToServer(*account, GetAckResponse(m));
    if (m.Res == QLatin1StringView("200")) {
        CallLock lock(*call);
        call->SetState(csInactive);
    }
    if (m.Res.isEmpty() || m.Res == QLatin1StringView("487")) {
        {
            CallLock lock(*call);
            call->SetReason(m.Res);
            call->SetState(csInactive);
        }
        RemoveCall(call);
        sendToServer(*account, GetStatusResponse(m, QStringLiteral("200 OK")));
        sendToServer(*account, GetInviteErrorResponse(call->Values(), QStringLiteral("487 Request terminated")));
    }
}

void TSipEngine::HandleBye(const TSipMessage &m)
{
    const SipCallPtr call = FindCall(m.CallID);
    if (!call)
        return;
    {
        CallLock lock(*call);
        call->SetRemoteSeqNum(toInt(m.CSeq));
        if (!m.Via.isEmpty())
            call->SetVia(m.Via);
        call->SetState(csInactive);
        if (m.Res.isEmpty()) {
            call->GetDisconnectEvent().Set();
            sendToVia(*call->GetAccount(), m, GetStatusResponse(m, QStringLiteral("200 OK")));
        }
    }
    call->SetReason(m.Res);
    RemoveCall(call);
}

void TSipEngine::HandleRefer(const TSipMessage &m)
{
    const SipCallPtr call = FindCall(m.CallID);
    if (!call)
        return;
    if (m.Res != QLatin1StringView("401") && m.Res != QLatin1StringView("403") && m.Res != QLatin1StringView("407"))
        return;
    sendToServer(*call->GetAccount(), GetAckResponse(m));
    if (toInt(m.CSeq) == call->GetLocalSeqNum())
        call->AssignRouteSet(m);
    if (call->GetState() == csTransferring) {
        {
            CallLock lock(*call);
            call->SetAutResult(m.Res);
            call->SetOpaque(m.Opaque);
            call->SetQop(m.Qop);
            call->SetNonce(m.Nonce);
            call->SetRealm(m.Realm);
            call->SetBranch(GenerateBranch());
        }
        AutTransferCall(call, call->GetNumberToTransfer());
    } else {
        call->SetState(csActive);
    }
}

void TSipEngine::HandleNotify(const TSipMessage &m)
{
    const SipAccountPtr account = FindAccountByUser(m.ToUser, m.ToServer);
    if (!account || !m.Res.isEmpty())
        return;
    const SipCallPtr call = FindCall(m.CallID);
    sendToServer(*account, GetStatusResponse(m, QStringLiteral("200 OK")));
    if (!call || (call->GetState() != csTransferring && call->GetState() != csAutTransferring))
        return;
    call->SetState(csActive);
    HangUp(call);
    {
        CallLock lock(*call);
        call->SetReason(m.Res);
        call->SetState(csInactive);
    }
    RemoveCall(call);
}

void TSipEngine::HandleInfo(const TSipMessage &m)
{
    if (!m.Res.isEmpty())
        return;
    const SipCallPtr call = FindCall(m.CallID);
    if (!call || call->GetAccount()->GetState() != rsConnected)
        return;
    QChar key;
    {
        CallLock lock(*call);
        call->SetRemoteSeqNum(toInt(m.CSeq));
        sendToServer(*call->GetAccount(), GetOkResponse(m));
        QString signal = m.Signal;
        static const QString kExtra = QStringLiteral("*#ABCD");
        const int number = toInt(signal, -1);
        if (number >= 10 && number <= 15)
            signal = kExtra.mid(number - 10, 1);
        if (signal.size() == 1)
            key = signal.front();
    }
    if (key.isNull())
        return;
    call->AppendUserInput(key);
    if (const auto handler = GetEventHandler())
        handler->OnDtmf(call, key);
}

void TSipEngine::HandleOptions(const TSipMessage &m)
{
    if (!m.Res.isEmpty())
        return;
    if (const SipAccountPtr account = FindAccountByUser(m.ToUser, m.ToServer))
        sendToServer(*account, GetOptionsOkResponse(m));
}

void TSipEngine::HandleTextMessage(const TSipMessage &m)
{
    const SipAccountPtr account = FindAccountByUser(m.ToUser, m.ToServer);
    if (!account)
        return;
    if (m.Res.isEmpty()) {
        if (!m.InviteUser.isEmpty())
            sendToServer(*account, GetOkResponse(m));
        return;
    }
    if ((m.Res == QLatin1StringView("401") || m.Res == QLatin1StringView("407")) && !account->GetIMText().isEmpty()) {
        SendAutTextMessage(m, account, m.ToUser);
        return;
    }
    AccountLock lock(*account);
    account->SetIMText(QString());
}

} // namespace softphone
