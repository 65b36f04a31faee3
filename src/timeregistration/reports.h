#pragma once

#include "sheetlist.h"

#include <QDate>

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

// What the labour-inspection report dialog asks.
struct IltSelection {
    int rapport = 1;        // 1 break check, 2 rest check, 3 break check with the breaks
    int ritstaten = 2;      // the lsn_status the break check selects
    int uren = 11;          // the minimum rest of the rest check
    int from = 1, to = 99999999;   // driver numbers
    QDate firstDay, lastDay;        // the last day counts whole
    int subcentral = 0;     // 0: every sub-central
};
platform::report::Layout iltLayout(platform::Db &db, const IltSelection &selection);
void fillIlt(platform::report::DatasetParameters &d, int company, const IltSelection &selection);
bool showIltReport(QWidget *parent, platform::Db &db, int company, const IltSelection &selection);

// The analysis reports per sheet (2) and the transport per day (3).
struct DayReportSelection;
platform::report::Layout dayReportLayout(platform::Db &db, const DayReportSelection &selection);
platform::report::Layout transportPerDayLayout(platform::Db &db);
void fillDayReport(platform::report::DatasetParameters &d, const DayReportSelection &selection, int company);
bool showDayReport(QWidget *parent, platform::Db &db, int company, const DayReportSelection &selection, bool transport);

// The parameters of the hour report for a run written straight to a file.
void fillHourReport(platform::report::DatasetParameters &d, int company, int year, int month, int from, int to);

} // namespace timeregistration
