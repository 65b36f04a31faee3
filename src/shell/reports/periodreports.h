#pragma once

#include "reports.h"

#include <QDate>

#include <functional>

namespace shell {

class CommandRegistry;

// The overviews of a period or a day that the main window prints: the no-shows and the
// deleted rides of a period, the drivers' holidays, interruptions and signals on a day, and
// the refused ride requests of a day per quarter of an hour. Each shows its layout in the
// print preview for the active company; an error is shown and gives false.
enum class RidePeriodReport { NoShows, DeletedRides };
bool showRidePeriodReport(const ReportContext &context, RidePeriodReport which, const QDate &from, const QDate &to);
bool showStaffSignalsReport(const ReportContext &context, const QDate &day);
bool showRefusalsReport(const ReportContext &context, const QDate &day);

// The layout of such an overview: the office's copy in the program folder's Rapporten, else
// the one shipped with the program.
QString periodReportLayout(const ReportContext &context, const QString &file);

// Runs such a layout with its parameters into the print preview (the title replaces the
// layout's when given); every error is shown and gives false.
bool previewReportLayout(const ReportContext &context, const QString &file, const QString &title,
                         std::function<void(platform::report::DatasetParameters &)> fill);

// The four commands of the main window, with their date dialogs.
void registerPeriodReportCommands(CommandRegistry &registry);

} // namespace shell
