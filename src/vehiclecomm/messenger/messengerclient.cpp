#include "messengerclient.h"

#include "messengerevents.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/log.h>

namespace vehiclecomm {

MessengerClient::MessengerClient()
{
    UDPLan.setInterval(30000);
    connect(&UDPLan, &QTimer::timeout, this, &MessengerClient::tick);
    connect(&MessengerSocket, &QTcpSocket::connected, this,
            [] { shell::host().KavriPlay(QStringLiteral("SIGNOFF")); });
    connect(&MessengerSocket, &QTcpSocket::readyRead, this, &MessengerClient::readData);
}

void MessengerClient::start() { UDPLan.start(); }

void MessengerClient::stop()
{
    UDPLan.stop();
    close();
}

void MessengerClient::close()
{
    // Nothing is ever sent, so nothing waits to be written: the connection ends at once, and a
    // packet half received goes with it.
    MessengerSocket.disconnectFromHost();
    if (MessengerSocket.state() != QAbstractSocket::UnconnectedState)
        MessengerSocket.abort();
    m_framing = MessengerFraming();
}

void MessengerClient::tick()
{
    shell::Session &s = shell::session();
    if (!s.Zorvan.Online || !s.loggedIn() || !s.connected() || !s.settings().isOn(QStringLiteral("MessengerActief"))
        || MessengerSocket.state() != QAbstractSocket::UnconnectedState)
        return;
    try {
        // The constants are read at every attempt: a change of company or address counts at
        // the next reconnection.
        s.reloadConstants();
        const QString host = s.constants().text(QStringLiteral("con_messenger_ip")).trimmed();
        const int port = s.constants().integer(QStringLiteral("com_messenger_poort"));
        if (host.isEmpty() || port <= 0 || port > 65535)
            return;
        MessengerSocket.connectToHost(host, quint16(port));
    } catch (...) {
        // The next tick tries again; a database that went away is reported by its own users.
        platform::logLine(QStringLiteral("Messenger: verbinden mislukt"));
    }
}

void MessengerClient::readData()
{
    const QList<QString> packets = m_framing.feed(MessengerSocket.readAll());
    emit dataArrived();
    int handled = 0;
    for (const QString &packet : packets) {
        // Packets that arrive while nobody is logged in are consumed and dropped.
        if (!shell::session().loggedIn())
            continue;
        const std::optional<MessengerPacket> decoded = decodeMessengerPacket(packet);
        if (!decoded)
            continue;
        try {
            messengerEvents().handle(*decoded);
            ++handled;
        } catch (...) {
            platform::handleException();
        }
    }
    emit packetsHandled(handled);
}

MessengerClient &messengerClient()
{
    // Lives as long as the program: the socket must not outlive the application object.
    static auto *client = new MessengerClient;
    return *client;
}

} // namespace vehiclecomm
