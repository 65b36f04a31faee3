#include <shell/settings/softphonesettings.h>

#include <platform/atomicfile.h>

#include <QDir>
#include <QFile>

namespace shell {

namespace {

const QString kAccount = QStringLiteral("ACCOUNT");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString SoftphoneSettings::pathIn(const QString &programFolder)
{
    return QDir(programFolder).filePath(fileName());
}

SoftphoneSettings::SoftphoneSettings(const QString &path)
    : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    Section *current = nullptr;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = &sectionFor(line.sliced(1, line.size() - 2).trimmed().toString());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || !current)
            continue;
        const QString key = line.first(eq).trimmed().toString();
        const QString value = line.sliced(eq + 1).trimmed().toString();
        bool replaced = false;
        for (Entry &e : current->entries) {
            if (sameName(e.key, key)) {
                e.value = value;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            current->entries.append({key, value});
    }
}

const SoftphoneSettings::Section *SoftphoneSettings::findSection(const QString &name) const
{
    for (const Section &s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

SoftphoneSettings::Section &SoftphoneSettings::sectionFor(const QString &name)
{
    for (Section &s : m_sections)
        if (sameName(s.name, name))
            return s;
    m_sections.append({name, {}});
    return m_sections.last();
}

QString SoftphoneSettings::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (sameName(e.key, key))
                return e.value;
    return defaultValue;
}

void SoftphoneSettings::setValue(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionFor(section);
    // A value is one line of the file: line breaks would start a key of their own.
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    for (Entry &e : s.entries) {
        if (sameName(e.key, key)) {
            e.value = clean;
            return;
        }
    }
    s.entries.append({key, clean});
}

void SoftphoneSettings::removeSection(const QString &section)
{
    m_sections.removeIf([&](const Section &s) { return sameName(s.name, section); });
}

bool SoftphoneSettings::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool SoftphoneSettings::save() const
{
    QString text;
    for (const Section &s : m_sections) {
        text += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Entry &e : s.entries)
            text += e.key + u'=' + e.value + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    // Owner only, before a byte of the passwords is written; whole on the disk, or the earlier
    // file stays.
    return platform::writeOwnerOnlyFileAtomically(m_path, text.toUtf8()).isEmpty();
}

SipAccountSettings SoftphoneSettings::accountIn(const QString &section) const
{
    return {value(section, QStringLiteral("Server")), value(section, QStringLiteral("User")),
            value(section, QStringLiteral("Password")), value(section, QStringLiteral("STUN")),
            value(section, QStringLiteral("Proxy"))};
}

void SoftphoneSettings::writeAccount(const QString &section, const SipAccountSettings &a)
{
    setValue(section, QStringLiteral("Server"), a.Server);
    setValue(section, QStringLiteral("User"), a.User);
    setValue(section, QStringLiteral("Password"), a.Password);
    setValue(section, QStringLiteral("STUN"), a.STUN);
    setValue(section, QStringLiteral("Proxy"), a.Proxy);
}

SipAccountSettings SoftphoneSettings::activeAccount() const
{
    return accountIn(kAccount);
}

void SoftphoneSettings::setActiveAccount(const SipAccountSettings &account)
{
    writeAccount(kAccount, account);
}

QList<SipAccountSettings> SoftphoneSettings::storedAccounts() const
{
    QList<SipAccountSettings> accounts;
    const int count = value(kAccount, QStringLiteral("Count")).toInt();
    for (int i = 1; i <= count; ++i)
        accounts.append(accountIn(kAccount + QString::number(i)));
    return accounts;
}

void SoftphoneSettings::setStoredAccounts(const QList<SipAccountSettings> &accounts)
{
    const int oldCount = value(kAccount, QStringLiteral("Count")).toInt();
    for (int i = 1; i <= qMax(oldCount, int(accounts.size())); ++i)
        removeSection(kAccount + QString::number(i));
    for (int i = 0; i < accounts.size(); ++i)
        writeAccount(kAccount + QString::number(i + 1), accounts[i]);
    setValue(kAccount, QStringLiteral("Count"), QString::number(accounts.size()));
}

void SoftphoneSettings::setAudio(const QString &in, const QString &out, const QString &ring)
{
    setValue(QStringLiteral("AUDIO"), QStringLiteral("In"), in);
    setValue(QStringLiteral("AUDIO"), QStringLiteral("Out"), out);
    setValue(QStringLiteral("AUDIO"), QStringLiteral("Ring"), ring);
}

QString SoftphoneSettings::phone(const QString &defaultValue) const
{
    return value(QStringLiteral("CALL"), QStringLiteral("Phone"), defaultValue);
}

void SoftphoneSettings::setPhone(const QString &number)
{
    setValue(QStringLiteral("CALL"), QStringLiteral("Phone"), number);
}

int SoftphoneSettings::localPort(int defaultPort) const
{
    bool ok = false;
    const int port = value(QStringLiteral("SIP"), QStringLiteral("LocalPort")).toInt(&ok);
    return ok ? port : defaultPort;
}

} // namespace shell
