#pragma once

// Recomputing the screen's sheets and rides: the sheet's totals, the road distances, the
// material rides, the ride times and reality fields, and the route of a ride on the map.
#include "screencontext.h"

namespace tripsheets {

class RecomputeActions final : public ActionGroup {
    Q_OBJECT
public:
    RecomputeActions(ScreenContext &screen, QObject *parent);

    void Herberekenen();
    void HerberekenRitstaten();
    void HerberekenAfstand(bool all);
    void Materiaalritten(bool all);
    void MateriaalritHandmatig(bool toPickup);
    void Tijdsvensters();
    void Realiteitsvelden();
    void TrajectTonen();

    void enableForSheet(const SheetEnabling &e) override;
    void enableForRide(const RideEnabling &e) override;

    QAction *actHerberekenen, *actHerberekenRitstaten, *actAlleAfstanden, *actAfstand;
    QAction *actMateriaalritten, *actMateriaalrittenSelectie, *actMatNaar, *actMatVanuit;
    QAction *actTijdsvensters, *actRealiteit, *actTrajectTonen;
};

} // namespace tripsheets
