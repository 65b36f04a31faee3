#pragma once

class QWidget;

namespace dispatch {

// The ride detail window ("details van de ritopdracht") for one ride (`pla_id`), shown
// modally over `owner`. False when the window could not be shown.
bool showRideDetails(QWidget *owner, int rit);

// The main window's ToonRitopdracht: the detail window of a ride over the main window;
// errors go to the exception handler.
bool ToonRitopdracht(int rit);

} // namespace dispatch

namespace dispatch {

// The dispatch screen's UpdateAgenda: refreshes the screen's rides when it is open, after
// another part of the program changed rides.
void UpdateAgenda();

} // namespace dispatch
