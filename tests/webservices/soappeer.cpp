#include "soappeer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace testsupport {

LoopbackPythonServer::LoopbackPythonServer(const QString &script, const QStringList &arguments)
{
    m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments);
    if (!m_process.waitForStarted(10000))
        return;
    while (!m_process.canReadLine() && m_process.waitForReadyRead(20000)) {
    }
    m_port = m_process.readLine().trimmed().toInt();
}

LoopbackPythonServer::~LoopbackPythonServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

LoopbackSoapServer::LoopbackSoapServer()
    : m_server(QStringLiteral(ZORVAN_SOAP_SERVER_SCRIPT), {QStringLiteral("--dir"), m_dir.path()})
{
}

QString LoopbackSoapServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.port()).arg(path);
}

QList<QJsonObject> LoopbackSoapServer::requests() const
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

} // namespace testsupport
