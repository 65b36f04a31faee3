#pragma once

#include "reports.h"

#include <QString>

namespace platform {
class Db;
}

namespace shell {

class CommandRegistry;

// The transport budgets of the debtors (one row per debtor and form of transport) of the
// active company: their realised amount, the moves between the periods and the two
// overviews; and the print of one ride's history.

// Recomputes the realised amount of every budget of the company's debtors: the net amount
// of the debtor's completed, unchanged rides of that form of transport in the database
// server's current calendar year; 0 when there are none. One statement.
void recomputeBudgetRealisation(platform::Db &db, int company);

// The moves of the budgets between the periods, each one set-based update of the
// company's rows.
enum class BudgetMove {
    ShiftPeriods,          // previous := current, current := next, next := 0
    ClearNext,             // next := 0
    NextToCurrent,         // current := next
    RealisationToPrevious, // previous := realised
    RealisationToNext,     // next := realised
};
void moveBudgets(platform::Db &db, int company, BudgetMove move);

// The question and the message after success of a move, as the commands show them.
QString budgetMoveQuestion(BudgetMove move);
QString budgetMoveDone(BudgetMove move);

// Recomputes and previews "Overzicht budgetten" (only budgets with a realisation) or the
// realisation report of the current book year (every budget). Errors are shown; false then.
enum class BudgetReport { Overview, Realisation };
bool showBudgetReport(const ReportContext &context, BudgetReport which);

// The number a text gives, read as far as it is a whole number: leading blanks skipped, a
// sign and a hexadecimal prefix ("$", "0x") accepted; 0 when it starts with none.
int leadingNumber(const QString &text);

// Previews the history of one ride of the company: its log rows with its details. Says
// "Ritnummer werd niet gevonden in de administratie" when the ride has no log row.
bool showRideHistory(const ReportContext &context, int ride);

void registerBudgetCommands(CommandRegistry &registry);

} // namespace shell
