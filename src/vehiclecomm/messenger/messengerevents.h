#pragma once

#include "framing.h"

#include <QObject>
#include <QString>

namespace vehiclecomm {

// What the dispatch screen tells the messenger about itself: whether it is open and which of
// its switches ("SPRAAK", "LOOS", "PAUZE") are on. Vehicle requests become buttons on the
// screen only while it is open with the switch on; otherwise they are list rows.
struct DispatchSwitches {
    bool open = false;
    bool spraak = false, loos = false, pauze = false;
};

enum class VehicleButton { Spraak, Loos, Pauze };

// The handling of one decoded messenger packet: rows of the side-panel lists, pop-ups, sounds,
// and signals for the dispatch screen. Vehicle events never change a ride by themselves.
class MessengerEvents final : public QObject {
    Q_OBJECT
public:
    void handle(const MessengerPacket &packet);

    void setDispatchSwitches(const DispatchSwitches &switches) { m_dispatch = switches; }
    const DispatchSwitches &dispatchSwitches() const { return m_dispatch; }

signals:
    // A button for the dispatch screen's panel: the vehicle key (the button's tag) and the
    // vehicle number (its caption). The sound and pop-up have been given already.
    void vehicleButtonRequested(vehiclecomm::VehicleButton kind, int wagenId, const QString &wagennummer);
    // The messenger asks the idle dispatch screen to refresh.
    void dispatchRefreshRequested();

private:
    DispatchSwitches m_dispatch;
};

MessengerEvents &messengerEvents();

} // namespace vehiclecomm
