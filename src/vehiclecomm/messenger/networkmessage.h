#pragma once

class QWidget;

namespace vehiclecomm {

// "Netwerkbericht": asks a text and writes it as a network message (status 4004) for every
// workstation; an empty text or "Afbreken" writes nothing. True when a message was written.
bool ActNetwerkbericht(QWidget *parent);

} // namespace vehiclecomm
