#include "smtpserver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <algorithm>

namespace testsupport {

namespace {

QString python()
{
    // The server comes from the system's packages, so it runs under the system's interpreter.
    const QString system =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStringLiteral("python3") : system;
}

struct Certificate {
    QTemporaryDir dir;
    QString cert, key;
    Certificate()
    {
        cert = dir.filePath(QStringLiteral("cert.pem"));
        key = dir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                       QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
        openssl.waitForFinished(60000);
    }
};

const Certificate &certificate()
{
    static Certificate c;
    return c;
}

} // namespace

QString LoopbackSmtpServer::caFile()
{
    return certificate().cert;
}

LoopbackSmtpServer::LoopbackSmtpServer(Mode mode, const QString &user, const QString &password,
                                       const QStringList &replies)
{
    const QString modeName = mode == Mode::Plain      ? QStringLiteral("plain")
                             : mode == Mode::StartTls ? QStringLiteral("starttls")
                                                      : QStringLiteral("smtps");
    QStringList args{QStringLiteral(ZORVAN_SMTP_SERVER_SCRIPT), QStringLiteral("--dir"), m_dir.path(),
                     QStringLiteral("--mode"), modeName};
    if (mode != Mode::Plain)
        args << QStringLiteral("--cert") << certificate().cert << QStringLiteral("--key")
             << certificate().key;
    if (!user.isEmpty())
        args << QStringLiteral("--user") << user << QStringLiteral("--password") << password;
    if (!replies.isEmpty())
        args << QStringLiteral("--replies") << replies.join(QLatin1Char(','));
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(python(), args);
    if (!m_process.waitForStarted(10000))
        return;
    while (!m_process.canReadLine() && m_process.waitForReadyRead(20000)) {
    }
    m_port = m_process.readLine().trimmed().toInt();
}

LoopbackSmtpServer::~LoopbackSmtpServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

QList<QJsonObject> LoopbackSmtpServer::messages() const
{
    QList<int> numbers;
    for (const QString &name : QDir(m_dir.path()).entryList({QStringLiteral("*.json")}, QDir::Files))
        numbers.append(name.section(QLatin1Char('.'), 0, 0).toInt());
    std::sort(numbers.begin(), numbers.end());
    QList<QJsonObject> out;
    for (int n : numbers) {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("%1.json").arg(n)));
        if (f.open(QIODevice::ReadOnly))
            out.append(QJsonDocument::fromJson(f.readAll()).object());
    }
    return out;
}

namespace {

int countIn(const QString &folder, const QString &name)
{
    QFile f(QDir(folder).filePath(name + QStringLiteral(".count")));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
}

} // namespace

int LoopbackSmtpServer::logInAttempts() const { return countIn(m_dir.path(), QStringLiteral("auth")); }

int LoopbackSmtpServer::messageAttempts() const { return countIn(m_dir.path(), QStringLiteral("data")); }

QByteArray LoopbackSmtpServer::raw(int index) const
{
    QList<int> numbers;
    for (const QString &name : QDir(m_dir.path()).entryList({QStringLiteral("*.eml")}, QDir::Files))
        numbers.append(name.section(QLatin1Char('.'), 0, 0).toInt());
    std::sort(numbers.begin(), numbers.end());
    if (index >= numbers.size())
        return {};
    QFile f(QDir(m_dir.path()).filePath(QStringLiteral("%1.eml").arg(numbers.at(index))));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void LoopbackSmtpServer::clear()
{
    QDir dir(m_dir.path());
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

QByteArray partData(const QJsonObject &message, int part)
{
    return QByteArray::fromBase64(message.value(QStringLiteral("parts"))
                                      .toArray()
                                      .at(part)
                                      .toObject()
                                      .value(QStringLiteral("data"))
                                      .toString()
                                      .toLatin1());
}

} // namespace testsupport
