#pragma once

namespace dispatch {

class TFRittenscherm;
// Connects the periphery's commands, menus and side buttons to a dispatch screen.
void wirePeriphery(TFRittenscherm &screen);

} // namespace dispatch
