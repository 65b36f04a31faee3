#pragma once

// The task planner's kinds that need a report layout: a ride order printed, a driver's planning
// made into a PDF and mailed.
#include "taskplanner.h"

namespace databaseside {

// Set once at the start of the headless service, before any job runs: there is no printer there,
// so a task that prints is refused.
void setHeadless(bool headless);
bool headless();

// The printing and the planning mail through the report layouts of the program folder.
TaskDocuments reportDocuments();

// The layout of a task or the company's default (a file in the program folder's "Rapporten",
// or one delivered with the program); empty when there is none.
QString taskLayout(const QString &programFolder, const QString &chosen, const QString &fallback);

} // namespace databaseside
