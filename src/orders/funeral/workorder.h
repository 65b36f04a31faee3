#pragma once

// The work order of a funeral order ("Overzicht order"): the client, the deceased and the places
// involved, then the tasks of a range, each with its ride and its articles, and the coffin's
// checklist. Previewed from the intake, the overview and the task screen, or written as PDF.
#include <QString>

#include <optional>

class QWidget;
namespace platform {
class Db;
namespace report {
struct Layout;
}
} // namespace platform

namespace orders::funeral {

struct WorkOrderRequest {
    int uitId = 0;
    int start = 1, end = 999999;   // the tasks printed (uiw_id)
    QString uitvoer;               // "Datum uitvoer order:"; empty when the caller sets none
};

// The layout of the work order; nothing when the funeral order is not there.
std::optional<platform::report::Layout> workOrderLayout(platform::Db &db, int company, const WorkOrderRequest &request);
// The preview; false (after telling the user) when it could not be made.
bool previewWorkOrder(QWidget *parent, platform::Db &db, int company, const WorkOrderRequest &request);
// Writes the work order as a PDF file; throws the report layer's error when it cannot.
void writeWorkOrderPdf(platform::Db &db, int company, const WorkOrderRequest &request, const QString &path);

} // namespace orders::funeral
