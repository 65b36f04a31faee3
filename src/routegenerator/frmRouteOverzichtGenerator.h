#pragma once

// The routes a distribution made in a batch: reviewing them, linking travellers to debtors,
// deleting elements or routes, and creating a base route of group transport from a route.

#include <platform/db.h>

#include <QDialog>
#include <QPointer>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace routegenerator {

class TFRouteOverzichtGenerator : public QDialog {
    Q_OBJECT
public:
    TFRouteOverzichtGenerator(platform::Db &db, int company, int batch, QWidget *parent = nullptr);

    void Openen();
    void chooseDirection(int direction);  // "Naar de locatie" (0) / "Vanuit de locatie" (1)
    void RoosterAanmaken();               // "Rooster aanmaken"
    void ZoekDebiteur();                  // "Zoek debiteur"
    void VerwijderOnderdeel();            // "Verwijder route onderdeel"
    void VerwijderRoute();                // "Verwijder de complete route"
    int currentRoute() const;

    // The navigator of the elements: "Afwijkende locatie" edits the current element until
    // Post (or a move to another element) stores it; Insert adds an element to the route.
    void Invoegen();
    void Verwijderen();      // without a question
    void Wijzigen();
    bool Opslaan();
    void Afbreken();
    void Vernieuwen();
    bool isEditing() const { return m_pendingLocation.has_value() || m_inserting; }

    int batchnummer = 0;
    int richting = 0;
    QTableWidget *Routes = nullptr, *Elementen = nullptr;
    QLabel *FakeWagen = nullptr, *Reiziger = nullptr;
    QToolButton *btnRoute = nullptr, *btnOnderdeel = nullptr, *btnAanmaken = nullptr;
    QGroupBox *RoutePaneel = nullptr;
    QLineEdit *xRoutenaam = nullptr, *Synoniem = nullptr, *Prefix = nullptr;
    QComboBox *Standaardlocatie = nullptr, *AfwijkendeLocatie = nullptr;
    QDateTimeEdit *Tijd = nullptr;
    std::array<QCheckBox *, 7> dagen{};
    QRadioButton *VoorstelWagenJa = nullptr, *TypeTijdVroegste = nullptr;
    QToolBar *Navigator = nullptr;

private:
    void showElements();
    void fillLocations(QComboBox *box);
    void showLocationOf(int row);
    std::optional<int> m_pendingLocation;
    bool m_inserting = false;
    int m_insertRoute = 0;
    bool m_filling = false;
    platform::Db &m_db;
    int m_company;
};

inline QPointer<TFRouteOverzichtGenerator> FRouteOverzichtGenerator;

} // namespace routegenerator
