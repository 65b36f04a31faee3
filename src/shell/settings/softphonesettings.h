#pragma once

#include <QList>
#include <QString>

namespace shell {

// One SIP account as the settings file keeps it.
struct SipAccountSettings {
    QString Server;
    QString User;
    QString Password;
    QString STUN;
    QString Proxy;
    bool operator==(const SipAccountSettings &) const = default;
};

// The softphone settings file "zorvansip.ini" in the program folder. Sections and keys
// are matched without regard to case; sections and keys of others are kept as they are.
// The file holds the SIP passwords the registrar asks for, so it is written readable by
// its owner only; nothing here logs a value.
class SoftphoneSettings {
public:
    static QString fileName() { return QStringLiteral("zorvansip.ini"); }
    static QString pathIn(const QString &programFolder);

    // Reads the file; a missing or unreadable file leaves every value at its default.
    explicit SoftphoneSettings(const QString &path);

    QString path() const { return m_path; }
    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void removeSection(const QString &section);
    bool hasSection(const QString &section) const;
    // Writes the file (mode 0600). False when it cannot be written.
    bool save() const;

    // [ACCOUNT] Server, User, Password, STUN, Proxy: the account in use.
    SipAccountSettings activeAccount() const;
    void setActiveAccount(const SipAccountSettings &account);
    // [ACCOUNT1] .. [ACCOUNT<Count>]: the stored accounts.
    QList<SipAccountSettings> storedAccounts() const;
    // Erases the numbered sections, writes `accounts` as [ACCOUNT1], [ACCOUNT2], ... with
    // all five keys and sets [ACCOUNT] Count.
    void setStoredAccounts(const QList<SipAccountSettings> &accounts);

    QString audioIn() const { return value(QStringLiteral("AUDIO"), QStringLiteral("In")); }
    QString audioOut() const { return value(QStringLiteral("AUDIO"), QStringLiteral("Out")); }
    QString audioRing() const { return value(QStringLiteral("AUDIO"), QStringLiteral("Ring")); }
    void setAudio(const QString &in, const QString &out, const QString &ring);
    // [CALL] Phone: the number in the dial field.
    QString phone(const QString &defaultValue = QString()) const;
    void setPhone(const QString &number);
    // [SIP] LocalPort; `defaultPort` (the client's current port, 5075) when absent or no number.
    int localPort(int defaultPort = 5075) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    const Section *findSection(const QString &name) const;
    Section &sectionFor(const QString &name);
    SipAccountSettings accountIn(const QString &section) const;
    void writeAccount(const QString &section, const SipAccountSettings &account);

    QString m_path;
    QList<Section> m_sections;
};

} // namespace shell
