#pragma once

#include "servicestart.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace platform { class Db; }

namespace tripsheets {

class SheetGrid;

// "Basisrooster gevonden": the driver's roster entries of today; "ROOSTER OVERNEMEN" takes the
// selected one over.
class TFBasisRoosterGevonden final : public QDialog {
    Q_OBJECT
public:
    TFBasisRoosterGevonden(const QList<RosterEntry> &entries, QWidget *parent = nullptr);
    // The entry selected in the grid (the first when none is).
    int selectedIndex() const;
    QPushButton *BtnOvernemen = nullptr;
    QPushButton *BtnNiets = nullptr;

private:
    SheetGrid *m_grid = nullptr;
    QLabel *m_vehicle = nullptr;
    QList<RosterEntry> m_entries;
};

// The answer of the roster offer: whether the roster is taken over, and which entry.
struct RosterAnswer {
    bool overnemen = false;
    int index = 0;
};
// Shows the roster dialog modally; tests put a function of their own here.
extern std::function<RosterAnswer(QWidget *parent, const QList<RosterEntry> &entries)> askRoster;

// "In dienst nemen van een chauffeur": starts a driver's service in a vehicle.
class TFIndienstnemen final : public QDialog {
    Q_OBJECT
public:
    TFIndienstnemen(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFIndienstnemen() override;

    // The vehicle and driver chosen in the lists (0 when none).
    int selectedVehicle() const;
    int selectedDriver() const;
    // The driver clicked in the list: the roster offer, the roster vehicle and rest checks.
    void chooseDriverInList(int chfId);
    void chooseVehicle(int wagId);
    // Searches (the prompt service asks the text).
    void ZoekWagenClick();
    void ZoekOpNaamClick();
    void ZoekOpNummerClick();
    // "DIENST STARTEN"; the sheet started (0 when refused or stopped).
    int DienstStartenClick();

    QDateTimeEdit *Aanvang = nullptr;
    QDateTimeEdit *Einde = nullptr;
    QDoubleSpinBox *KilometerstandAanvang = nullptr;
    QLabel *PanelILT = nullptr;
    QPushButton *BtnDienstStarten = nullptr;
    QListWidget *Wagens = nullptr;
    QListWidget *Chauffeurs = nullptr;

private:
    void fill();
    void driverChosen(bool fromList);
    const DriverChoice *driver(int chfId) const;
    const VehicleChoice *vehicle(int wagId) const;

    platform::Db &m_db;
    int m_company;
    QList<VehicleChoice> m_vehicles;
    QList<DriverChoice> m_drivers;
};

extern QPointer<TFIndienstnemen> FIndienstnemen;

// The main window's action "In dienst nemen": the dialog, then the lists of services refreshed.
void actIndienstnemenExecute(QWidget *parent);

} // namespace tripsheets
