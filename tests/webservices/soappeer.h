#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The loopback SOAP peer (spyne, soapserver.py) for the life of a test: the central server
// at /central, the data service at /dataservice (document/literal) and /dataservicerpc
// (rpc/encoded). Every request it received can be read back.
class LoopbackSoapServer {
public:
    LoopbackSoapServer();
    ~LoopbackSoapServer();

    bool started() const { return m_port != 0; }
    QString url(const QString &path) const;
    // Each request as {path, action, body}, in arrival order.
    QList<QJsonObject> requests() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace testsupport
