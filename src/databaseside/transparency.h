#pragma once

// The company reports that go out on their own (Bedrijfsinstellingen, tab "Transparantie"): at
// its next time an active report's layout is rendered over the period since the one before, as
// a PDF and, when the row names one, a spreadsheet, and mailed to the row's addresses.
#include <platform/jobreport.h>

#include <QDateTime>

namespace platform { class Db; }

namespace databaseside {

// Carries out the company's due reports (active, no template, their next time reached), the
// oldest first. A report is taken for this run by a row of taken work that names this
// connection's holder (so two runners never make and send it at once); then its layout is run
// with the report's own parameters by name and the report's columns (the period is
// :tra_laatste_rapport to :tra_volgende_rapport) and the company :Bedrijf, which no parameter of
// the same name changes. The files are written into the program folder's "Export" under the
// names the row gives; a report of the kind "Email" is mailed with them from the company's first
// mail account. Only once it went do its last and next time move on by its days (a report made
// once is switched off, one marked to be removed after sending is removed). A report that cannot
// be made or mailed is given back as it was, named with the reason, and tried again by the next
// run. A report taken by a run that was cut off (its holder gone: killed, stopped, or its server
// lost) is given back and named by the next run, which then sends it. `made` counts the reports
// that went.
platform::JobReport sendDueReports(platform::Db &db, int company, const QDateTime &now,
                                   const platform::JobProgress &progress);

} // namespace databaseside
