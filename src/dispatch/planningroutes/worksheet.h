#pragma once

// "Overzicht planning routes": the work sheet of the planned rides of a range of drivers (or
// escorts) over a period, a page per planning route of a day, with the vehicle check, the rides
// in stop order and the fields the driver fills in, and a closing page for extra rides, damage
// and the signature. Previewed from the menus and the dispatch screen, written as PDF for the
// plannings mailed to drivers and escorts.

#include <platform/report/layout.h>
#include <platform/report/run.h>

#include <QDate>
#include <QString>
#include <QVariantMap>

class QWidget;

namespace platform {
class Db;
class Dialect;
} // namespace platform

namespace dispatch::planningroutes {

struct WorkSheetRequest {
    bool escort = false;             // the escort's sheet: "PLANNING BEGELEIDER", the range holds staff ids
    QString status = QStringLiteral("W");
    QDate from, to;                  // the period, both days whole (to 23:59)
    int rangeFrom = 0, rangeTo = 0;  // planned driver numbers, or the escorts' staff ids
};

// The window's value: {escort, status, from, to, rangeFrom, rangeTo} and, to write the sheet
// as a PDF file rather than preview it, {pdf}: the file's path.
WorkSheetRequest workSheetRequest(const QVariantMap &value);
QVariantMap workSheetValue(const WorkSheetRequest &request, const QString &pdf = {});

// The layout of the sheet for the engine of `dialect`.
platform::report::Layout workSheetLayout(const platform::Dialect &dialect, bool escort);
// The parameters of one run for the company (its rides only, its name in the footer).
platform::report::BeforeOpenDataset workSheetParameters(const WorkSheetRequest &request, int company);
// The rides the sheet lists.
int workSheetRides(platform::Db &db, int company, const WorkSheetRequest &request);

// The preview; a fault is told to the user and the answer is false.
bool previewWorkSheet(QWidget *parent, platform::Db &db, int company, const WorkSheetRequest &request);
// Writes the sheet to `path` when it lists rides; false (nothing written) when it lists none.
// A file that cannot be written throws the report's error.
bool writeWorkSheetPdf(platform::Db &db, int company, const WorkSheetRequest &request, const QString &path);

} // namespace dispatch::planningroutes
