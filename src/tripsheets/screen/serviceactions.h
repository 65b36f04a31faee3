#pragma once

// The actions on the current sheet as a driver's service: a new sheet, ending the service,
// breaks, the online state, releasing the vehicle's ride, deleting the sheet, and its extra
// activities, explanations and transactions.
#include "screencontext.h"

namespace tripsheets {

class ServiceActions final : public ActionGroup {
    Q_OBJECT
public:
    ServiceActions(ScreenContext &screen, QObject *parent);

    void NieuweRitstaat();
    void EindeDienst(bool forced);
    void OnlineStatus();
    // Deletes the current sheet with its rides and time registration: an ended sheet only.
    void VerwijderenRitstaat();
    void PauzeStarten();
    void PauzeStoppen();
    void PauzeAanmaken();
    void RitVrijmelden();
    void ExtraActiviteiten();
    void Toelichtingen();
    void TransactiesRitstaat();

    void enableForSheet(const SheetEnabling &e) override;
    void enableForRide(const RideEnabling &e) override;

    QAction *actNieuweRitstaat, *actEindeDienst, *actGeforceerd, *actOnline, *actVerwijderenRitstaat;
    QAction *actPauzeStarten, *actPauzeStoppen, *actPauzeAanmaken, *actRitVrijmelden;
    QAction *actExtraActiviteiten, *actToelichtingen, *actTransactiesRitstaat;
};

} // namespace tripsheets
