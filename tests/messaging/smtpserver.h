#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A real SMTP server (aiosmtpd) on 127.0.0.1 with a certificate made for the test run, in
// one of three modes: plain, STARTTLS required, or TLS from the start. With a user it
// accepts only that log-in, and only over TLS. Every accepted message is stored and read
// back as a summary: envelope, log-in, TLS, decoded headers and the bytes of each part.
class LoopbackSmtpServer {
public:
    enum class Mode { Plain, StartTls, Smtps };
    // `replies`: the answers to the first messages ("451", "550", "drop"), then acceptance.
    LoopbackSmtpServer(Mode mode, const QString &user = {}, const QString &password = {},
                       const QStringList &replies = {});
    ~LoopbackSmtpServer();

    bool started() const { return m_port != 0; }
    int port() const { return m_port; }
    // The certificate the server shows; a client trusts it through this bundle.
    static QString caFile();

    QList<QJsonObject> messages() const;
    // How often a client tried to log in, and to hand over a message.
    int logInAttempts() const;
    int messageAttempts() const;
    // The raw message as it arrived.
    QByteArray raw(int index) const;
    void clear();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// The decoded bytes of a message part.
QByteArray partData(const QJsonObject &message, int part);

} // namespace testsupport
