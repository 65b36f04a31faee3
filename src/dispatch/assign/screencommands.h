#pragma once

// What the dispatch screen's command wiring shares between its files.
#include <functional>

class QMenu;

namespace dispatch {

class TFRittenscherm;

// Runs a screen command with the application's handling of failures.
void guarded(const std::function<void()> &work);
// The first menu of the screen that holds the command.
QMenu *menuOf(TFRittenscherm *s, const char *command);
// "Boekingen per debiteur": a customer's bookings, a chosen one changed in the ride request.
void customerBookings(TFRittenscherm *s);

} // namespace dispatch
