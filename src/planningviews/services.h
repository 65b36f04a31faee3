#pragma once

// What the other parts of the program may use of the graphical planning views.
#include <QDate>

class QWidget;
namespace shell { class CommandRegistry; }

namespace planningviews {

// The planners' commands of the main window.
void registerCommands(shell::CommandRegistry &registry);
// "Visualisatie planning ritstaat": the planner of one trip sheet of the active company,
// on the day its service started.
void openTripSheetPlanner(QWidget *parent, int lsnId);
// "Afdrukken rapport": the vehicle occupation of group transport on a day.
void openOccupationReport(QWidget *parent, const QDate &day);

} // namespace planningviews
