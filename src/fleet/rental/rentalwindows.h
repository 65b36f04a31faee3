#pragma once

// How the rental windows are opened: the contract form for a new or an existing contract
// (from the menu, the rental slips and the planning board), and the rental commands of the
// main window.
#include "frmReserverenWagen.h"

class QWidget;
namespace shell { class CommandRegistry; }

namespace fleet {

// The contract form as the session gives it: the company, the user, the payment term and the
// object rental of funeral transport.
RentalFormContext rentalContext();
// "Verhuurbon": a new contract, shown modally; false when the form could not open.
bool openNewRentalContract(QWidget *parent);
// An existing contract of the company, shown modally.
bool openRentalContract(QWidget *parent, int resId);

void registerRentalCommands(shell::CommandRegistry &registry);

} // namespace fleet
