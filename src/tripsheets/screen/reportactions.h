#pragma once

// The reports, charts, overviews and analyses opened from the screen, its ride explorer, the
// base-route overview and the cash remittances.
#include "screencontext.h"

namespace tripsheets {

class ReportActions final : public ActionGroup {
    Q_OBJECT
public:
    ReportActions(ScreenContext &screen, QObject *parent);

    void AfdrukkenRitstaat();
    // A monthly chart of the current sheet's driver (or vehicle) by column.
    void Grafiek(const QString &caption, const QString &column, bool byVehicle);
    void OverzichtPerMaand(bool currentDriver, bool currentVehicle);
    // A window of another part by its id, with the current sheet (and ride) as it reads them.
    void AnalyseWindow(shell::WindowId window, const QString &service, bool olderPositions = false);
    void PeriodeAnalyse(bool reality);
    void Kasafdrachten();
    // The base-route overview of the sheet's earliest group-transport ride.
    void RouteInformatie();

    void enableForSheet(const SheetEnabling &e) override;

    QAction *actAfdrukken, *actVerkenner, *actKasafdrachten, *actRouteInfo;
    QAction *actGpsRecent, *actGpsHistorie;
    QList<QAction *> charts, overviews, analyses;
};

} // namespace tripsheets
