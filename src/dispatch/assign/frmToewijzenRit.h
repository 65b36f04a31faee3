#pragma once

#include "assignment.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
namespace platform { class Db; }

namespace dispatch {

// "Toewijzen van een ritopdracht": the vehicles in service that may take the ride (or the
// route), the options of the send, and "RITOPDRACHT VERZENDEN".
class TFToewijzenRit final : public QDialog {
    Q_OBJECT
public:
    TFToewijzenRit(platform::Db &db, int company, QWidget *parent = nullptr);

    // Loads the ride (or, with a route, the route's first waiting ride) and the vehicles;
    // preselects the session's Toewijswagen and resets it.
    void Openen(int ritnummer, int routenummer = 0);
    // The send of "RITOPDRACHT VERZENDEN"; true when the ride was assigned (the dialog closes).
    bool NuToewijzenClick();
    // Picks the vehicle in the list; false when it is not listed.
    bool chooseVehicle(int wagId);
    bool assigned() const { return m_assigned; }

    QListWidget *Wagens = nullptr;
    QCheckBox *MeteenVrijmelden = nullptr, *KlantInformerenPerSMS = nullptr, *VerwijderenUitZone = nullptr;
    QCheckBox *ZR = nullptr, *ZRTonen = nullptr;
    QPushButton *NuToewijzen = nullptr, *Assistent = nullptr, *Punten = nullptr;
    QPushButton *InDienstNemen = nullptr, *Sluiten = nullptr;
    QLabel *DienstLabel = nullptr, *RitInfo = nullptr;

private:
    void updateDutyLabel();
    const AssignVehicle *currentVehicle() const;
    bool send();

    platform::Db &m_db;
    int m_company;
    int m_ritnummer = 0, m_routenummer = 0;
    std::optional<AssignRide> m_ride;   // the single ride, or the route's first waiting ride
    QList<AssignVehicle> m_vehicles;
    bool m_assigned = false;
};

extern QPointer<TFToewijzenRit> FToewijzenRit;

} // namespace dispatch
