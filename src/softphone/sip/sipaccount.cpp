#include "sipaccount.h"

#include "sipbuilders.h"
#include "udpsocket.h"

namespace softphone {

TAccount::TAccount(const QString &stun, const QString &server, const QString &user, const QString &password,
                   const QString &proxy)
    : FServer(server), FProxy(proxy), FSTUN(stun), FUser(user), FPassword(password)
{
    FRegistrationTime = QDateTime::currentDateTimeUtc();
    FCallID = NewStrGuid();
    FTag = GenerateTag();
    FBranch = GenerateBranch();
    FExpires = 3600;
    FServerPort = 5060;
    FLocalSeqNum = 1;
    FServerIP = HostToIP(proxy.isEmpty() ? server : proxy);
    FLocalIP = GetBestLocalIP(FServerIP);
}

QString TAccount::GetLocalURI() const
{
    std::lock_guard g(m_lock);
    return QStringLiteral("sip:%1@%2:%3").arg(FUser, GetMappedLocalIP()).arg(FLocalPort);
}

QString TAccount::GetFormattedName() const
{
    std::lock_guard g(m_lock);
    return FName.isEmpty() ? QString() : QStringLiteral("\"%1\" ").arg(FName);
}

QString TAccount::GetMappedLocalIP() const
{
    std::lock_guard g(m_lock);
    return FMappedLocalIP.isEmpty() ? FLocalIP : FMappedLocalIP;
}

void TAccount::SetMappedLocalIP(const QString &value)
{
    std::lock_guard g(m_lock);
    FMappedLocalIP = value;
}

QString TAccount::GetServerIP() const
{
    std::lock_guard g(m_lock);
    return FServerIP;
}

TAccountState TAccount::GetState() const
{
    std::lock_guard g(m_lock);
    return FState;
}

void TAccount::SetState(TAccountState value)
{
    std::lock_guard g(m_lock);
    FState = value;
}

QDateTime TAccount::GetRegistrationTime() const
{
    std::lock_guard g(m_lock);
    return FRegistrationTime;
}

void TAccount::SetRegistrationTime(const QDateTime &value)
{
    std::lock_guard g(m_lock);
    FRegistrationTime = value;
}

void TSipAccounts::AddAccount(const SipAccountPtr &account)
{
    std::lock_guard g(m_lock);
    m_items.append(account);
}

void TSipAccounts::DelAccount(const SipAccountPtr &account)
{
    std::lock_guard g(m_lock);
    m_items.removeOne(account);
}

void TSipAccounts::Clear()
{
    std::lock_guard g(m_lock);
    m_items.clear();
}

SipAccountPtr TSipAccounts::GetAccount(int index) const
{
    std::lock_guard g(m_lock);
    return index >= 0 && index < m_items.size() ? m_items[index] : SipAccountPtr();
}

int TSipAccounts::Count() const
{
    std::lock_guard g(m_lock);
    return int(m_items.size());
}

QList<SipAccountPtr> TSipAccounts::Snapshot() const
{
    std::lock_guard g(m_lock);
    return m_items;
}

QString stunTransactionId(const QString &callId)
{
    if (callId.size() < 17)
        return callId.left(qMax<qsizetype>(0, callId.size() - 1)).right(16);
    return callId.mid(callId.size() - 17, 16);
}

} // namespace softphone
