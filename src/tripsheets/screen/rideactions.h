#pragma once

// The actions on the current ride of the screen: new, change, copy and return ride, delete,
// meter amount, extra costs, closing and reopening for changes, the Vektis link, the slot
// times, the insurer's link, the travel pass and the driver's portal marks.
#include "screencontext.h"

namespace tripsheets {

class RideActions final : public ActionGroup {
    Q_OBJECT
public:
    RideActions(ScreenContext &screen, QObject *parent);

    void NieuweRit();
    void WijzigenRit();
    void KopieRetour(bool returnRide);
    void VerwijderenRit();
    void Meterbedrag();
    void ExtraKosten();
    void DistributieFacturatie();
    void RitAfsluitenVoorMutaties();
    void RitHeropenenVoorMutatie();
    void OntkoppelenVektis();
    void Heraanbieden();
    void Achmea(int task, const QString &question);
    void AfdrukkenRitopdracht();
    void VpnAfboeken();
    void VpnZones();
    void VpnSaldo();
    void Portaalmarkering(bool outOfRoute, bool mark);
    void TransactiesRit();

    void enableForSheet(const SheetEnabling &e) override;
    void enableForRide(const RideEnabling &e) override;

    QAction *actNieuweRit, *actWijzigen, *actKopie, *actRetour, *actVerwijderenRit, *actMeterbedrag, *actExtraKosten;
    QAction *actDistributie, *actRitHeropenen, *actVektis, *actRitAfsluiten, *actHeraanbieden, *actTransactiesRit;
    QAction *actAfdrukkenRit;
    QList<QAction *> achmea;   // "Achmea verwerking ritopdracht": create, change, delete
    QAction *actVpnAfboeken, *actVpnZones, *actVpnSaldo;
    QList<QAction *> portal;   // "Portaalstatus chaufeur ritopdracht"
};

} // namespace tripsheets
