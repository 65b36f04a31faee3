#pragma once

// The prints of the pre-planning ("AFDRUKKEN") over a period: lists per vehicle, per driver and
// without driver, and the week rosters with their totals, for the company's active vehicles that
// meet the board's filters. The week roster of one driver is also the PDF his mail carries.
#include "preplanning.h"

#include <platform/report/layout.h>
#include <platform/report/run.h>

class QWidget;

namespace fleet::preplan {

enum class PrintKind {
    PerWagen,               // "Overzicht planning per wagen"
    PerWagenPublicatie,     // "Overzicht planning per wagen (publicatie)"
    PerChauffeur,           // "Overzicht planning per chauffeur"
    TePlannenChauffeurs,    // "Overzicht te plannen chauffeurs"
    WagensPerWeek,          // "Overzicht planning wagens per week"
    ChauffeursPerWeek,      // "Overzicht planning chauffeurs per week"
    NogInTePlannen,         // "Overzicht nog in te plannen diensten"
    VoorChauffeur,          // "Overzicht planning voor chauffeur"
};

// The menu item's caption of a print.
QString printCaption(PrintKind kind);

// What a print selects: the board's filters and the period.
struct PrintRequest {
    BoardFilter filter;
    Period period;
};

// The layout of a print and the values of its query's parameters.
platform::report::Layout printLayout(const platform::Db &db, PrintKind kind, const PrintRequest &request);
platform::report::BeforeOpenDataset printParameters(int company, const PrintRequest &request);

// Shows the print in the preview; false when it could not be made (the fault was told).
bool previewPrint(QWidget *parent, platform::Db &db, int company, PrintKind kind, const PrintRequest &request);

} // namespace fleet::preplan
