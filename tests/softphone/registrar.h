#pragma once

#include <softphone/sip/sipengine.h>

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

#include <functional>

namespace softphone::test {

// Receives the engine's events on the SIP thread and passes them on to the test's
// thread with queued calls, as the client component does.
class EventRelay final : public QObject, public ISipEventHandler {
    Q_OBJECT
public:
    void OnAccountRegistered(const SipAccountPtr &) override
    {
        QMetaObject::invokeMethod(this, [this] { emit registered(); }, Qt::QueuedConnection);
    }
    void OnAccountUnregistered(const SipAccountPtr &) override
    {
        QMetaObject::invokeMethod(this, [this] { emit unregistered(); }, Qt::QueuedConnection);
    }
    void OnLog(const QString &text) override
    {
        QMetaObject::invokeMethod(this, [this, text] { emit logged(text); }, Qt::QueuedConnection);
    }

signals:
    void registered();
    void unregistered();
    void logged(const QString &text);
};

// A registrar on 127.0.0.1 (or another loopback address) whose answers the test scripts: each
// received datagram is kept and handed to `answer`, whose non-empty results go back to the sender.
class FakeRegistrar final : public QObject {
    Q_OBJECT
public:
    explicit FakeRegistrar(quint16 port = 0, const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));
    quint16 port() const { return m_socket.localPort(); }
    void send(const QByteArray &datagram);

    std::function<QList<QByteArray>(const QByteArray &request)> answer;
    QList<QByteArray> received;

    // An answer to `request` with the given status line and extra header lines.
    static QByteArray response(const QByteArray &request, const QByteArray &status,
                               const QByteArray &extraHeaders = {});

signals:
    void datagram();

private:
    QUdpSocket m_socket;
    QHostAddress m_peer;
    quint16 m_peerPort = 0;
};

// The digest response a registrar expects, computed here from the RFC formula.
QByteArray expectedDigest(const QByteArray &request, const QByteArray &password);

// The value of `name="..."` (or name=token) within a header line of `request`.
QByteArray headerParam(const QByteArray &request, const QByteArray &header, const QByteArray &name);
QByteArray headerLine(const QByteArray &request, const QByteArray &header);

} // namespace softphone::test
