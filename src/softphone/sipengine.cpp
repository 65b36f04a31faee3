#include "sipengine.h"

#include "sipbuilders.h"
#include "sipmessage.h"
#include "udpsocket.h"

#include <QThread>

namespace softphone {

namespace {

constexpr int kStunPort = 3478;
constexpr qint64 kStunWaitMs = 3000;
constexpr qint64 kRegisterWaitMs = 20000;
constexpr qint64 kRefreshMs = 600000;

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

enum class Answer { Ok, Challenge, Failure, Other };

Answer classify(const QString &res)
{
    if (res == QLatin1StringView("200"))
        return Answer::Ok;
    if (res == QLatin1StringView("401") || res == QLatin1StringView("407"))
        return Answer::Challenge;
    // A first character that is no digit counts as a failure, as 3xx to 6xx do.
    const QChar first = res.front();
    if (!first.isDigit() || first.digitValue() > 2)
        return Answer::Failure;
    return Answer::Other;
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

} // namespace

TSipEngine::TSipEngine(int localPort, int rtpPortMin, int rtpPortMax)
    : FLocalPort(localPort), FRtpPortMin(rtpPortMin), FRtpPortMax(rtpPortMax), m_keepAliveMs(kKeepAliveInterval)
{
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
            FLocalPort, [this](const QString &, int, const char *buffer, int size) { OnReceive(buffer, size); },
            [this] { OnKeepAliveTimer(); }, m_keepAliveMs);
        FLocalPort = FUdpSocket->LocalPort();
        return;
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
        FActive = false;
        FUdpSocket.reset();
        throw;
    }
    FAccounts.Clear();
    FAccounts.Unlock();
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

void TSipEngine::OnReceive(const char *buffer, int size)
{
    const QByteArray bytes(buffer, size);
    const TSipMessage message(bytes);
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
    CheckRegistrations();
}

void TSipEngine::HandleMessage(const TSipMessage &message, const QByteArray &bytes)
{
    if (message.Method.isEmpty())
        HandleStunAnswer(bytes);
    else if (message.Method == QLatin1StringView("REGISTER"))
        HandleRegisterAnswer(message);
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
        const Answer answer = classify(m.Res);
        switch (account->GetState()) {
        case rsConnecting:
            if (answer == Answer::Ok) {
                event = Event::Registered;
                account->SetState(rsConnected);
                account->SetRemoteTag(m.ToTag);
            } else if (answer == Answer::Challenge) {
                account->SetState(rsAutConnecting);
                copyChallenge(*account, m);
                account->SetTag(GenerateTag());
                AutRegister(account, account->GetExpires());
            } else if (answer == Answer::Failure) {
                account->SetState(rsDisconnected);
                event = Event::Unregistered;
            }
            break;
        case rsAutConnecting:
            if (answer == Answer::Ok) {
                account->SetState(rsConnected);
                event = Event::Registered;
                account->SetRemoteTag(m.ToTag);
            } else if (answer != Answer::Other) {
                // A second challenge ends the attempt.
                account->SetState(rsDisconnected);
            }
            break;
        case rsDisconnecting:
            if (answer == Answer::Ok) {
                event = Event::Unregistered;
            } else if (answer == Answer::Challenge) {
                copyChallenge(*account, m);
                account->SetTag(GenerateTag());
                account->SetState(rsAutDisconnecting);
                AutRegister(account, 0);
            } else if (answer == Answer::Failure) {
                account->SetState(rsDisconnected);
            }
            break;
        case rsAutDisconnecting:
            if (answer != Answer::Other)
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

} // namespace softphone
