#pragma once

// What the other parts of the program may use of the ride administration.
#include "dailyrides.h"   // the daily rides made from the standing rides

#include <platform/schema.h>

#include <QDate>
#include <QString>

class QWidget;
namespace shell { class CommandRegistry; }

namespace rideadmin {

// The tables of the ride administration: the complaints and their objection categories.
platform::SchemaComponent schema();

// The ride administration's commands of the main window.
void registerCommands(shell::CommandRegistry &registry);

// "Klacht registreren op deze rit": a new complaint of the active company on the ride and its
// debtor, with the logged-in user as handler, in a modal dialog.
void openComplaintOnRide(QWidget *parent, int rideId, int debtor);

// The selection "Afdrukken ritten per debiteur" and then the report of the active company's
// rides per debtor: from the trip sheets all debtors and the completed rides, from the debtor
// file that debtor (`rei_kavri`) and the waiting rides.
void openRidesPerDebtor(QWidget *parent);
void openRidesPerDebtor(QWidget *parent, int debtorNumber);

} // namespace rideadmin
