#pragma once

// Moving the screen's rides, routes and sheets: a ride, its route or all rides to another
// open sheet (also by dragging a ride onto a sheet of the list), and a sheet to another
// vehicle or driver.
#include "screencontext.h"

namespace tripsheets {

class MoveActions final : public ActionGroup {
    Q_OBJECT
public:
    MoveActions(ScreenContext &screen, QObject *parent);

    enum class What { Ride, Route, AllRides };
    void RitVerplaatsen(What what);
    void OmzettenWagen();
    void OmzettenChauffeur();
    // A ride dropped on the sheet of the list's row: moved there after the question.
    void dropRide(int plaId, int sourceLsn, int targetRow);

    void enableForSheet(const SheetEnabling &e) override;
    void enableForRide(const RideEnabling &e) override;

    QAction *actRitVerplaatsen, *actRouteVerplaatsen, *actAlleRitten, *actWagen, *actChauffeur;

private:
    MoveTarget chooseTarget(const QString &caption = {});
};

} // namespace tripsheets
