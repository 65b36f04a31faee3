#pragma once

#include "officesheets.h"
#include "servicestart.h"

#include <QDialog>
#include <QPointer>

class QDateTimeEdit;
class QListWidget;
class QPushButton;

namespace platform { class Db; }

namespace tripsheets {

// "Aanmaken van een nieuwe ritstaat": makes an ended sheet for any active vehicle and driver;
// in Vektis mode a crediting sheet for an insurer's number, or picks an existing one.
class TFIndienstnemenViaRitstaat final : public QDialog {
    Q_OBJECT
public:
    TFIndienstnemenViaRitstaat(platform::Db &db, int company, bool vektis, int vektisNummer, QWidget *parent = nullptr);
    ~TFIndienstnemenViaRitstaat() override;

    void chooseVehicle(int wagId);
    void chooseDriver(int chfId);
    // "RITSTAAT AANMAKEN": the new sheet, 0 when refused.
    int RitstaatAanmakenClick();
    // "Selecteer bestaande ritstaat" (Vektis mode): the picked sheet, 0 when none.
    int SelecteerBestaandeClick();
    void ZoekWagenClick();
    void ZoekChauffeurClick();

    // The made or picked sheet (0 when none).
    int Ritstaat = 0;

    QListWidget *Wagens = nullptr;
    QListWidget *Chauffeurs = nullptr;
    QDateTimeEdit *Aanvang = nullptr;
    QDateTimeEdit *Einde = nullptr;
    QPushButton *BtnAanmaken = nullptr;
    QPushButton *BtnBestaande = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    bool m_vektis;
    int m_vektisNummer;
    QList<VehicleChoice> m_vehicles;
    QList<DriverChoice> m_drivers;
};

extern QPointer<TFIndienstnemenViaRitstaat> FIndienstnemenViaRitstaat;

} // namespace tripsheets
