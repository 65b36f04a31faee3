#pragma once

// The company reports that go out on their own (Bedrijfsinstellingen, tab "Transparantie"): at
// its next time an active report's layout is rendered over the period since the one before, as
// a PDF and, when the row names one, a spreadsheet, and mailed to the row's addresses.
#include <platform/jobreport.h>

#include <QDateTime>

namespace platform { class Db; }

namespace databaseside {

// Carries out the company's due reports (active, no template, their next time reached), the
// oldest first. A report is taken for this run in the one statement that moves its last and
// next time on by its days (and, for a report made once, switches it off), so two runners never
// send it for the same period; then its layout is run with the report's columns as parameters
// (the period is :tra_laatste_rapport to :tra_volgende_rapport as they stood, the company
// :Bedrijf, and the report's own parameters by name). The files are written into the program
// folder's "Export" under the names the row gives; a report of the kind "Email" is mailed with
// them from the company's first mail account. A report that cannot be made or mailed is put
// back as it was, named with the reason, and tried again by the next run. A report marked to be
// removed after sending is removed once it went. `made` counts the reports that went.
platform::JobReport sendDueReports(platform::Db &db, int company, const QDateTime &now,
                                   const platform::JobProgress &progress);

} // namespace databaseside
