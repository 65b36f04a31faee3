#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>

namespace softphone {

// Registration state of an account; the numbers are those the client component shows.
enum TAccountState {
    rsDisconnected = 0,
    rsStunRequest = 1,
    rsConnecting = 2,
    rsAutConnecting = 3,
    rsConnected = 4,
    rsDisconnecting = 5,
    rsAutDisconnecting = 6,
};

// The text properties of an account that are plain reads and writes.
#define SOFTPHONE_ACCOUNT_TEXTS(X) \
    X(Name) X(Server) X(Proxy) X(STUN) X(User) X(Password) X(RPort) X(STUNIP) X(LocalIP) \
    X(Tag) X(RemoteTag) X(Res) X(Realm) X(Nonce) X(CNonce) X(Opaque) X(Qop) X(IMText) \
    X(Branch) X(CallID)
#define SOFTPHONE_ACCOUNT_INTS(X) X(LocalSeqNum) X(LocalPort) X(ServerPort) X(Expires)

// One registration of the softphone at a registrar. Shared by the engine's list and the
// calls that borrow its identity; freed with its last reference (std::shared_ptr).
// Lock()/Unlock() guard a read-modify-send sequence; every single read or write also
// takes the lock, so a reader on another thread never sees a text half written.
class ISipAccount {
public:
    virtual ~ISipAccount() = default;

#define SOFTPHONE_DECLARE_TEXT(P) \
    virtual QString Get##P() const = 0; \
    virtual void Set##P(const QString &value) = 0;
#define SOFTPHONE_DECLARE_INT(P) \
    virtual int Get##P() const = 0; \
    virtual void Set##P(int value) = 0;
    SOFTPHONE_ACCOUNT_TEXTS(SOFTPHONE_DECLARE_TEXT)
    SOFTPHONE_ACCOUNT_INTS(SOFTPHONE_DECLARE_INT)
#undef SOFTPHONE_DECLARE_TEXT
#undef SOFTPHONE_DECLARE_INT

    virtual QString GetLocalURI() const = 0;
    virtual QString GetFormattedName() const = 0;
    virtual QString GetMappedLocalIP() const = 0;
    virtual void SetMappedLocalIP(const QString &value) = 0;
    virtual QString GetServerIP() const = 0;
    virtual TAccountState GetState() const = 0;
    virtual void SetState(TAccountState value) = 0;
    virtual QDateTime GetRegistrationTime() const = 0;
    virtual void SetRegistrationTime(const QDateTime &value) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

using SipAccountPtr = std::shared_ptr<ISipAccount>;

class TAccount final : public ISipAccount {
public:
    // Resolves the proxy (or else the server) and picks the local address towards it.
    TAccount(const QString &stun, const QString &server, const QString &user, const QString &password,
             const QString &proxy);

#define SOFTPHONE_IMPLEMENT_TEXT(P) \
    QString Get##P() const override { std::lock_guard g(m_lock); return F##P; } \
    void Set##P(const QString &value) override { std::lock_guard g(m_lock); F##P = value; }
#define SOFTPHONE_IMPLEMENT_INT(P) \
    int Get##P() const override { std::lock_guard g(m_lock); return F##P; } \
    void Set##P(int value) override { std::lock_guard g(m_lock); F##P = value; }
    SOFTPHONE_ACCOUNT_TEXTS(SOFTPHONE_IMPLEMENT_TEXT)
    SOFTPHONE_ACCOUNT_INTS(SOFTPHONE_IMPLEMENT_INT)
#undef SOFTPHONE_IMPLEMENT_TEXT
#undef SOFTPHONE_IMPLEMENT_INT

    QString GetLocalURI() const override;
    QString GetFormattedName() const override;
    QString GetMappedLocalIP() const override;
    void SetMappedLocalIP(const QString &value) override;
    QString GetServerIP() const override;
    TAccountState GetState() const override;
    void SetState(TAccountState value) override;
    QDateTime GetRegistrationTime() const override;
    void SetRegistrationTime(const QDateTime &value) override;
    void Lock() override { m_lock.lock(); }
    void Unlock() override { m_lock.unlock(); }

private:
    mutable std::recursive_mutex m_lock;
#define SOFTPHONE_FIELD_TEXT(P) QString F##P;
#define SOFTPHONE_FIELD_INT(P) int F##P = 0;
    SOFTPHONE_ACCOUNT_TEXTS(SOFTPHONE_FIELD_TEXT)
    SOFTPHONE_ACCOUNT_INTS(SOFTPHONE_FIELD_INT)
#undef SOFTPHONE_FIELD_TEXT
#undef SOFTPHONE_FIELD_INT
    QString FServerIP;
    QString FMappedLocalIP;
    TAccountState FState = rsDisconnected;
    QDateTime FRegistrationTime;
};

// Holds an account's lock for a scope.
class AccountLock {
public:
    explicit AccountLock(ISipAccount &account) : m_account(account) { m_account.Lock(); }
    ~AccountLock() { m_account.Unlock(); }
    AccountLock(const AccountLock &) = delete;
    AccountLock &operator=(const AccountLock &) = delete;

private:
    ISipAccount &m_account;
};

// The engine's account list. Each operation locks by itself; Lock()/Unlock() guard a walk.
// The list lock is always taken before an account's own lock.
class TSipAccounts {
public:
    void AddAccount(const SipAccountPtr &account);
    void DelAccount(const SipAccountPtr &account);
    void Clear();
    SipAccountPtr GetAccount(int index) const;
    int Count() const;
    QList<SipAccountPtr> Snapshot() const;
    void Lock() { m_lock.lock(); }
    void Unlock() { m_lock.unlock(); }

private:
    mutable std::recursive_mutex m_lock;
    QList<SipAccountPtr> m_items;
};

// The STUN transaction identifier of an account: the 16 characters of its Call-ID that
// end one before its last.
QString stunTransactionId(const QString &callId);

} // namespace softphone
