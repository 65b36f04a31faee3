#pragma once

#include "sheetlist.h"

class QWidget;

namespace platform {
class Db;
namespace report {
struct Layout;
class DatasetParameters;
}
}

namespace timeregistration {

// The layouts of the time registration with the statement for the connected database in
// place: the program folder's own copy in Rapporten when there is one, else the one delivered.
platform::report::Layout hourReportLayout(platform::Db &db);
platform::report::Layout analysisOverviewLayout(const ListQuery &query);

// "Tijdsverantwoordingsrapport": worked time versus norm per driver of the company in a month
// (0 for "Alles" matches no sheet), for the driver ids from..to.
bool showHourReport(QWidget *parent, platform::Db &db, int company, int year, int month, int from, int to);
// "Overzicht analyse": the stored analysis of the sheets of the query.
bool showAnalysisOverview(QWidget *parent, platform::Db &db, const ListQuery &query);

// The parameters of the hour report for a run written straight to a file.
void fillHourReport(platform::report::DatasetParameters &d, int company, int year, int month, int from, int to);

} // namespace timeregistration
