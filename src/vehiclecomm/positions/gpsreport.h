#pragma once

// "Overzicht GPS per wagen": the position reports of a range of vehicles in the print preview.
#include <QDateTime>
#include <QString>

class QWidget;
namespace platform {
class Db;
namespace report { class DatasetParameters; }
} // namespace platform

namespace vehiclecomm {

// The layout of the position report: the recent reports, or the older ones (GPSHIS); the
// office's own copy in Rapporten wins over the one shipped with the program.
QString positionReportLayout(const QString &programFolder, bool older);

void setPositionReportParameters(platform::report::DatasetParameters &d, int company, const QDateTime &start,
                                 const QDateTime &end, int wagenVanaf, int wagenTm);
// The recent reports, or the older ones; an error is shown and gives false.
bool showPositionReport(QWidget *parent, platform::Db &db, int company, const QString &programFolder, bool older,
                        const QDateTime &start, const QDateTime &end, int wagenVanaf, int wagenTm);

} // namespace vehiclecomm
