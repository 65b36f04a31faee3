#pragma once

#include "framing.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

namespace vehiclecomm {

// The workstation's receive-only connection to the company's messenger service. A 30-second
// tick (re)connects while a user is logged in and the workstation uses the messenger; every
// complete packet that arrives goes to the messenger events. Nothing is ever sent.
class MessengerClient final : public QObject {
    Q_OBJECT
public:
    MessengerClient();

    // Starts the reconnect tick (the program does so once it runs online).
    void start();
    void stop();
    // Ends the connection (the user logged out); the tick connects again for the next user.
    void close();
    // One reconnect tick.
    void tick();

    QTcpSocket MessengerSocket;
    QTimer UDPLan;
    const MessengerFraming &framing() const { return m_framing; }

signals:
    // Data arrived (the main window's messenger panel flashes).
    void dataArrived();
    // After each read whose packets were all handled.
    void packetsHandled(int count);

private:
    void readData();

    MessengerFraming m_framing;
};

MessengerClient &messengerClient();

} // namespace vehiclecomm
