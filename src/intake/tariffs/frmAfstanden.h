#pragma once

#include "tariffrules.h"

#include <intake/request/ridevalues.h>

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class Db;
class DockButtons;
}

namespace intake {
class GeoServices;
}

namespace intake::tariffs {

// "Afstanden": the distance and price of a trip for a caller, without a ride. The price
// comes from the ride intake's price calculation of the chosen tariff.
class TFAfstanden final : public QWidget {
    Q_OBJECT
public:
    struct Company {
        int id = 0;
        int con_tarief = 0;          // the default tariff
        QString con_map_center;
        bool online = true;
    };
    TFAfstanden(platform::Db &db, GeoServices &geo, Company company, QWidget *parent = nullptr);
    ~TFAfstanden() override;

    // Where the three city boxes are remembered between runs (ZorvanAfstanden.xml).
    static QString settingsFile();

    void Openen();
    void Sluiten();
    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    // The tool bar and the postcode searches.
    void AfstandClick();               // "Afstand"
    void TariefClick();                // the price of the chosen tariff
    void LocatieClick(int group);      // 0 pickup, 1 via, 2 destination
    void RouteClick();                 // "Route beschrijving"
    void MaakRitaanvraagClick();       // "Maak ritaanvraag"
    void ZoekPostcode(bool pickup);    // Button5 (pickup) and Button1 (destination)
    void ZoekStraat(int group);        // a double click on a street or city box
    // The new ride's values as "Maak ritaanvraag" hands them to the ride request.
    RideValues newRideValues() const;
    void chooseTariff(int bta_id);

    QLineEdit *edtOphaaladres, *edtHuisnummer, *edtPostcode, *edtStad;
    QCheckBox *ViaPunt;
    QLineEdit *edtViastraat, *edtViaNummer, *edtViapostcode, *edtViaStad;
    QLineEdit *edtBestemming, *edtHuisnummerBestemming, *edtPostcodeBestemming, *edtStadBestemming;
    QLineEdit *Ophaalpostcode, *Ophaalhuisnummer, *Bestemmingspostcode, *Bestemmingshuisnummer;
    QPushButton *Button5, *Button1;
    QLineEdit *edtAfstand, *edtReistijd;
    QListWidget *DBLookupListBox1;
    QLineEdit *RitPrijs, *Toeslag, *UurTarief, *TeBetalen;
    QPushButton *RzToolButton2, *RzToolButton1, *RzToolButton6, *RzToolButton3, *RzToolButton4, *RzToolButton5;
    QPushButton *BtnDock = nullptr, *BtnUnDock = nullptr, *BtnSluit = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool checkStreets(bool pickup, bool destination, bool via);
    void loadCities();
    void saveCities() const;

    platform::Db &m_db;
    GeoServices &m_geo;
    Company m_company;
    QList<TariffRow> m_tariffs;
    platform::DockButtons *m_docking = nullptr;
};

} // namespace intake::tariffs

extern QPointer<intake::tariffs::TFAfstanden> FAfstanden;
