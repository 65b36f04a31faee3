#pragma once

// "Bezetting wagens per dag": the printed occupation of the vehicles of group transport on
// one day, per base route that runs on that weekday.
#include <QDate>

class QWidget;
namespace platform { class Db; }
namespace platform::report { struct Layout; }

namespace planningviews {

// The report's layout for a day (Letter, portrait, millimetres).
platform::report::Layout occupationReportLayout(const QDate &day);
// Opens the report for the day and shows its preview.
void showOccupationReport(QWidget *parent, platform::Db &db, int company, const QDate &day);
// "Overzicht bezetting wagens per dag": asks the date ("Selecteer een datum"), then the report.
void askOccupationReport(QWidget *parent, platform::Db &db, int company);

} // namespace planningviews
