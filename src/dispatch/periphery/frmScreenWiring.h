#pragma once

namespace dispatch {

class TFRittenscherm;
// Connects the periphery's commands, menus and side buttons to a dispatch screen.
void wirePeriphery(TFRittenscherm &screen);
// Connects a dispatch screen to the messenger: its request switches, the vehicles' request
// buttons, the refresh the messenger asks for and the assistant tickers.
void wireMessenger(TFRittenscherm &screen);

} // namespace dispatch
