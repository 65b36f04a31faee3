#pragma once

#include "sheetlist.h"

namespace platform { class Dialect; }

namespace timeregistration {

// The labour-inspection checks of the drivers' services. Parameters: :V and :T the driver
// numbers, :F the first day and :E the day after the last (midnight), :sub the sub-central
// when filtered.

// The break check: services of more than 5.5 hours with status :status, and whether their
// breaks meet the rules ("ILT controle", "Dienst ILT controle").
ListQuery iltBreakCheckQuery(const platform::Dialect &dialect, bool bySubcentral);
// The breaks of a sheet (:Ritstaat); a break under 15 minutes is marked "ILT pauze duur".
ListQuery iltBreakDetailQuery(const platform::Dialect &dialect);
// Services whose rest since the driver's previous service on another day was under :uren hours.
ListQuery iltRestCheckQuery(const platform::Dialect &dialect, bool bySubcentral);

// The page title of a report kind (1 break check, 2 rest check, 3 break check with details).
QString iltTitle(int rapport, int ritstaten, int uren);

} // namespace timeregistration
