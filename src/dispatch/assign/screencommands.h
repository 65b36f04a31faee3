#pragma once

// What the dispatch screen's command wiring shares between its files.
#include <shell/services.h>

#include <functional>

class QMenu;
class QWidget;
namespace vehiclecomm { struct TerminalCommand; }

namespace dispatch {

class TFRittenscherm;

// The session's connection, active company and user, as the screen's commands use them.
inline platform::Db &screenDb() { return shell::session().db(); }
inline int screenCompany() { return shell::session().company(); }
inline int screenUser() { return shell::session().userId(); }

// Runs a screen command with the application's handling of failures.
void guarded(const std::function<void()> &work);
// The first menu of the screen that holds the command.
QMenu *menuOf(TFRittenscherm *s, const char *command);
// "Boekingen per debiteur": a customer's bookings, a chosen one changed in the ride request.
void customerBookings(TFRittenscherm *s);
// A command of the data-communication menu: the vehicle by number, the question, one row.
void terminalCommand(QWidget *parent, const vehiclecomm::TerminalCommand &command);

} // namespace dispatch
