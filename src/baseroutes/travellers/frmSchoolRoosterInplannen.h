#pragma once

#include "planning.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabBar;
class QTableView;
class QTableWidget;

namespace platform {
class Db;
class DockButtons;
class RecordModel;
class ValueCombo;
}

namespace baseroutes {

class TravellerPages;

// "Inplannen": the company's group-transport travellers, the routes each one rides in and the
// pages of the chosen route row; travellers are added to group transport, planned into further
// routes and taken out of a route here.
class TFSchoolRoosterInplannen final : public QWidget {
    Q_OBJECT
public:
    TFSchoolRoosterInplannen(platform::Db &db, int company, QWidget *parent = nullptr);
    void setDocking(std::function<void(QWidget *)> dock);

    void Openen();
    int currentTraveller() const;
    int currentRouteRow() const;
    bool locateTraveller(int reiId);

    // The buttons of the screen.
    void NieuweReiziger();
    void NieuweRoute();
    void RouteVerwijderen();
    void ZoekReiziger();
    void ZoekRoute();
    void FilterOpRoute();
    void FilterUitschakelen();
    void SubcentraleInschakelen();
    void SubcentraleUitschakelen();
    void Afdrukken();
    // The navigator of the edited row.
    bool Opslaan();
    void Annuleren();
    // The pages "Medereizigers" and "Ritten".
    void ToonMedereizigers();
    void ToonRitten();

    int actieveRoute = 0;
    bool inserting() const { return m_inserting; }

    QTableWidget *Reizigers = nullptr;
    QTableWidget *Routes = nullptr;
    TravellerPages *Pages = nullptr;
    QLabel *FilterRoute = nullptr;
    QPushButton *BtnFilterUit = nullptr;
    platform::ValueCombo *Subcentrale = nullptr;
    QButtonGroup *MedeDag = nullptr;
    QTableWidget *Medereizigers = nullptr;
    QTabBar *Maand = nullptr;
    QTabBar *Jaartal = nullptr;
    QTableView *Ritten = nullptr;
    QPushButton *BtnDock = nullptr;
    QPushButton *BtnUnDock = nullptr;

private:
    void readRoutes(int keepVerId = 0);
    void showRouteRow();
    QVariantMap currentRouteValues() const;
    // The company's routes by name, for the route look-ups.
    QList<QPair<QString, int>> companyRoutes() const;

    platform::Db &m_db;
    int m_company;
    PlanningFilter m_filter;
    platform::RecordSet m_travellers;
    platform::RecordSet m_routes;
    platform::RecordModel *m_rideRows = nullptr;
    bool m_inserting = false;
    platform::DockButtons *m_docking = nullptr;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFSchoolRoosterInplannen> FSchoolRoosterInplannen;
