#pragma once

class QWidget;

namespace dispatch {

// The ride detail window ("details van de ritopdracht") for one ride (`pla_id`), shown
// modally over `owner`. False when the window could not be shown.
bool showRideDetails(QWidget *owner, int rit);

} // namespace dispatch
