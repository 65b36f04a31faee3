#pragma once

#include "archive.h"

class QWidget;

namespace intake {

class TFRitaanvraagVerkort;
struct SaveOutcome;

// Fills the ride request's side-window entries these commands provide: seats, waiting times,
// courier time windows and prints, and the freight lines of the page "Pakketdienst". Entries
// already set stay.
void registerRideActionHooks();
// The ride request form's commands around its ride: confirmations by SMS and e-mail, taking
// over a past booking and deleting the ride; registers the side windows above.
void installRideActions(TFRitaanvraagVerkort &form);
// After the form saved: the split of a courier order and the copies dialog of a new ride.
void rideSaved(TFRitaanvraagVerkort &form, const SaveOutcome &outcome);

// The deletion dialog and a customer's ride archive, for every part of the program.
void openRideDeletion(QWidget *parent, int rideId);
int openArchivePerCustomer(QWidget *parent, int debtor, ArchiveMode mode);

} // namespace intake
