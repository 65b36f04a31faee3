#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A loopback server written in Python (the system's interpreter, where Debian's modules are):
// started with its arguments, it prints its port and runs until its input closes.
class LoopbackPythonServer {
public:
    LoopbackPythonServer(const QString &script, const QStringList &arguments);
    ~LoopbackPythonServer();
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

// The loopback SOAP peer (spyne, soapserver.py) for the life of a test: the central server
// at /central, the data service at /dataservice (document/literal) and /dataservicerpc
// (rpc/encoded), the insurer's gateway at /insurer. Every request it received can be read back.
class LoopbackSoapServer {
public:
    LoopbackSoapServer();

    bool started() const { return m_server.port() != 0; }
    QString url(const QString &path) const;
    // Each request as {path, action, body}, in arrival order.
    QList<QJsonObject> requests() const;

private:
    QTemporaryDir m_dir;
    LoopbackPythonServer m_server;
};

} // namespace testsupport
