#pragma once

// "Export van vervoersbewegingen per route / per betalende instantie": the user's working list
// of transport movements with their road distances and revenue, its collection, and its way to
// the rides and to the route generator.

#include "movements.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace routegenerator {

class TFVervoersbewegingen : public QDialog {
    Q_OBJECT
public:
    TFVervoersbewegingen(platform::Db &db, const ListOwner &owner, QWidget *parent = nullptr);
    ~TFVervoersbewegingen() override;

    void Openen();
    void AfstandBerekenen();      // "Afstand berekenen"
    void AllesBerekenen();        // "Alles berekenen"
    void TarievenBijstellen();    // "Tarieven bijstellen"
    void OmzetNaarRitopdracht();  // "Omzet naar ritopdracht"
    void VerwijderRecord();       // "Verwijder record"
    void Wissen();                // "Wissen"
    void Toevoegen();             // "Toevoegen"
    void Wijzigen();              // a double click on a row
    void Importeer();             // "Importeer"
    void ExporteerNaarExcel();    // "Exporteer naar Excel"
    void ExporteerNaarRouteGenerator(); // "Exporteer naar route generator"

    // The standard revenue per kilometre as typed; 0 when it does not read as an amount.
    platform::Decimal standaardOpbrengst() const;
    int currentId() const;

    // The distance and geocoding services; the program's own unless a caller sets others.
    Geocoder geocode;
    routeengine::DistanceProvider *distances = nullptr;

    QTableWidget *Grid = nullptr;
    QLineEdit *Waarde = nullptr;
    QComboBox *MethodeAfstand = nullptr;
    QLabel *KM = nullptr, *MN = nullptr, *OMZ = nullptr;
    QProgressBar *Voortgang = nullptr;
    QPushButton *BtnAfstand = nullptr, *BtnAlles = nullptr, *BtnWissen = nullptr, *BtnImporteer = nullptr, *BtnOmzet = nullptr,
                *BtnVerwijder = nullptr, *BtnToevoegen = nullptr, *BtnExcel = nullptr, *BtnRouteGenerator = nullptr;

private:
    // Distance of one movement by the chosen method; false when the service asked to stop.
    bool distanceOf(const TransportMovement &m);
    void showTotals(const Totals &t);
    void updateActions();

    platform::Db &m_db;
    ListOwner m_owner;
    QList<TransportMovement> m_list;
    std::unique_ptr<routeengine::DistanceProvider> m_programDistances;
};

inline QPointer<TFVervoersbewegingen> FVervoersbewegingen;

} // namespace routegenerator
