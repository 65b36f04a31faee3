#pragma once

#include "reports.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QSpinBox;

namespace shell {

class CommandRegistry;

// The prints of the group-transport planning of the active company: the planned or driven
// rides of a range of drivers (or of one escort) over a period, as work sheet or history,
// and the weekly norm times of the active base routes per driver or per vehicle.

enum class RoutePrint { DriverPlanning, DriverHistory, DriverNoShows, EscortPlanning };
// The work sheet of the planning routes (its window); the range holds driver numbers, or for the
// escort print the escort's internal id twice.
bool showRoutePrint(QWidget *parent, RoutePrint which, const QDate &from, const QDate &to, int rangeFrom, int rangeTo);

// An empty filter lists every route; otherwise the routes whose description holds the text.
enum class NormReport { PerDriver, PerVehicle };
bool showNormReport(const ReportContext &context, NormReport which, const QString &routeFilter = {});

// The per-driver report for a range of driver numbers, optionally of one sub-central's drivers
// only, under a title of its own (the layout's when empty).
struct DriverNormRequest {
    int startwaarde = 1, eindwaarde = 99999999;
    int subcentrale = 0;
    QString title, routeFilter;
};
bool showDriverNormReport(const ReportContext &context, const DriverNormRequest &request);

// "Selectie gegevens": a period and a range of driver numbers; its search button picks one
// driver of the active company (his number into both range fields, his internal id into rk1
// and rk2). "DOORGAAN" refuses an end below the start.
class TFSelectieChauffeursLeeg final : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectieChauffeursLeeg(QWidget *parent = nullptr);
    ~TFSelectieChauffeursLeeg() override;

    QDateEdit *DatumVanaf = nullptr;
    QDateEdit *DatumTot = nullptr;
    QSpinBox *ReeksStart = nullptr;
    QSpinBox *ReeksEinde = nullptr;
    int rk1 = 0, rk2 = 0;

    void DoorgaanClick();
    void ZoekenClick();
};

void registerRouteReportCommands(CommandRegistry &registry);

} // namespace shell
