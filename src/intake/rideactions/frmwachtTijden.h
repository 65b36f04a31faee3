#pragma once

#include "../request/ridevalues.h"

#include <QDialog>
#include <QPointer>

class QDateEdit;
class QTimeEdit;
namespace platform { class ValueCombo; }

namespace intake {

// A date edit and a time edit on one moment of the ride: each change lands in the ride.
struct MomentEdits {
    QDateEdit *date = nullptr;
    QTimeEdit *time = nullptr;
    QDateTime moment() const;
};

// "Invoeren wacht- en retourtijden": the waiting and return periods of the ride in the form.
class TFwachtTijden final : public QDialog {
    Q_OBJECT
public:
    TFwachtTijden(RideValues &ride, QWidget *parent = nullptr);

    MomentEdits startWacht, eindWacht, startRetour, eindRetour;
    platform::ValueCombo *Wachtrit = nullptr;
    // "Opslaan en sluiten": the waiting minutes from the edits, then close.
    void OpslaanEnSluiten();

private:
    RideValues &m_ride;
};

// "Tijdsvensters ritaanvraag": the pick-up and delivery windows of a courier ride.
class TFTijdsvenstersKoerier final : public QDialog {
    Q_OBJECT
public:
    TFTijdsvenstersKoerier(RideValues &ride, QWidget *parent = nullptr);

    MomentEdits ophVanaf, ophTot, bestVanaf, bestTot;
    // "SLUITEN": offers to move a delivery that starts in a weekend, then closes.
    void Sluiten();

private:
    void showWindows();
    RideValues &m_ride;
};

// Binds a moment's two edits to a ride column.
MomentEdits bindMoment(RideValues &ride, const QString &column, QWidget *owner);

} // namespace intake

extern QPointer<intake::TFwachtTijden> FwachtTijden;
extern QPointer<intake::TFTijdsvenstersKoerier> FTijdsvenstersKoerier;
