#pragma once

// What the rest of the program may use of the assignment of rides to vehicles: the
// assignment and its delivery, the ride state operations, undo and resend, services and
// pauses of vehicles, and the dialogs that the dispatch screen opens.
#include "assignment.h"
#include "delivery.h"
#include "proposals.h"
#include "ridechanges.h"
#include "rideops.h"

#include <platform/schema.h>

class QWidget;
namespace shell { class CommandRegistry; }

namespace dispatch {

// The tables of ride events for outside owners and of route membership.
platform::SchemaComponent assignSchema();

// The assignment's commands of the main window.
void registerAssignCommands(shell::CommandRegistry &registry);

// ---- what the dispatch screen calls (the screen refreshes itself afterwards) ------------------------
// Toewijzen: the lead-time question (unless silent), then the assign dialog for the ride or
// route with the vehicle preselected. True when the ride was assigned.
bool Toewijzen(QWidget *parent, int ride, int vehicle, int route, bool silent);
// "Rit toewijzen en meteen bestemmen" and "Rit bestemmen en vrijmelden" on the ride with the
// vehicle chosen by fleet number.
bool assignAndBoard(QWidget *parent, int ride, int route, int fleetNumber, bool complete);
// Nazenden: the resend dialog for the ride with the vehicle preselected.
bool Nazenden(QWidget *parent, int ride, int vehicle, int route);
// The undo dialog and the undo of its choice; true when something was undone.
bool undoFromDialog(QWidget *parent, int vehicle = 0);
// The undo of one ride (or its route); a refusal or a failed message to the vehicle is shown.
bool undoRide(QWidget *parent, const UndoRequest &request);
void reportUndo(QWidget *parent, int ride, const UndoResult &result);
// The no-show of a vehicle's ride: picker, confirmation, reason; true when a ride was marked.
bool LoosmeldenViaAutomaat(QWidget *parent, int vehicle);
// The same from the assigned rides of one vehicle (0: of every vehicle of the company),
// whatever the vehicle's state.
bool noShowFromPicker(QWidget *parent, int vehicle);
// StartenPauze for a vehicle message.
bool StartenPauze(int vehicle);
// The driver planning overview: the chosen driver number (0 for none), starting at `preset`.
int choosePlannedDriver(QWidget *parent, int preset);
// Connects the assignment's commands and the ride list's letters to a dispatch screen.
class TFRittenscherm;
void wireDispatchScreen(TFRittenscherm &screen);
// The ride changes, copies, splits and proposals of a dispatch screen.
void wireRideChanges(TFRittenscherm &screen);

// The automatic assignment settings dialog of a ride.
void openAutomaticAssignment(QWidget *parent, int ride);

} // namespace dispatch
