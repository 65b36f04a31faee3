#pragma once

// Where the company's vehicles are: the list with their last position, state and location
// texts, the live map, the small map of one vehicle, and the position history ("Tracking").
#include "gpslist.h"
#include "history.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimeEdit;
class QTimer;
class QToolButton;
namespace platform {
class Db;
class DockButtons;
namespace ui { class MapPage; }
} // namespace platform

namespace vehiclecomm {

class TFGPS final : public QWidget {
    Q_OBJECT
public:
    TFGPS(platform::Db &db, int company, std::function<void(QWidget *)> dock, QWidget *parent = nullptr);

    void Openen();
    void Sluiten();
    void Bijwerken();           // the one-vehicle map of the current row
    void AllesBijwerken2014();  // the live map
    void BijwerkenClick();      // "Bijwerken"
    void OverzichtClick();
    void KaartClick();
    void ZoekenClick();
    void DetailsClick();
    void RapportClick();
    void AutomatischBijwerkenTimer();
    // The selection menu: 0 reverse all, 1 reverse this vehicle, 2 all on, 3 all off.
    void Selectie(int item);
    // "Tracking".
    void ActualiserenClick();
    void GeocoderenClick();
    void ZoekOpKaartClick();
    void ZoekInGebiedClick();

    GpsListModel *model() const { return m_model; }
    int currentVehicle() const;
    const QList<HistoryRow> &history() const { return m_history; }

    QTabWidget *Pages = nullptr;
    QTableView *List = nullptr;
    platform::ui::MapPage *Kaart = nullptr, *Detail = nullptr;
    QProgressBar *Voortgang = nullptr;
    QCheckBox *AutomatischScherm = nullptr, *AutomatischGeocoderen = nullptr, *GestoptVerbergen = nullptr, *Clusteren = nullptr;
    QSpinBox *IntervalUpdate = nullptr, *Zoomniveau = nullptr;
    QComboBox *Status = nullptr, *Subcentrale = nullptr, *Wagensoort = nullptr, *Dienst = nullptr;
    QPushButton *BtnOverzicht = nullptr, *BtnKaart = nullptr, *BtnRapport = nullptr, *BtnZoeken = nullptr, *BtnDetails = nullptr,
                *BtnIMEI = nullptr, *BtnBijwerken = nullptr, *BtnLicentie = nullptr, *BtnSluiten = nullptr;
    QToolButton *BtnSelectie = nullptr;
    QTimer *AutomatischBijwerken = nullptr;
    QWidget *RightPanel = nullptr;
    // Tracking.
    QDateEdit *Startdatum = nullptr, *Einddatum = nullptr;
    QTimeEdit *Starttijd = nullptr, *Eindtijd = nullptr;
    QSpinBox *WagenVanaf = nullptr, *WagenTm = nullptr;
    QCheckBox *ChkStraat = nullptr, *ChkStad = nullptr;
    QLineEdit *Straat = nullptr, *Stad = nullptr;
    QPushButton *BtnActualiseren = nullptr, *BtnGeocoderen = nullptr, *BtnZoekOpKaart = nullptr, *BtnZoekInGebied = nullptr;
    QTableWidget *Tracking = nullptr;
    platform::DockButtons *docking = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    GpsFilter filter() const;
    void rebuildLiveMap();
    void showHistory();
    void openHistory(const HistoryFilter &f);
    std::optional<std::pair<double, double>> pickPosition();
    QString mapCenter() const;

    platform::Db &m_db;
    int m_company;
    GpsListModel *m_model = nullptr;
    QList<HistoryRow> m_history;
    bool m_historyOpen = false;
    bool m_clustered = false;
};

// The reverse geocoding of the main window (the newer service unless `older`): street,
// number, place, postcode and province of a position text.
PositionGeocoder mainWindowGeocoder(bool older);

} // namespace vehiclecomm

extern QPointer<vehiclecomm::TFGPS> FGPS;
