#pragma once

#include "agency.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimeEdit;

namespace platform {
class Db;
}

namespace dispatch {

// "Route voorbereiding voor een betalende instantie": the agency's travellers with a transport
// form; the chosen ones get a ride between home and a fixed address in the route.
class TFRouteInstappers final : public QDialog {
    Q_OBJECT
public:
    TFRouteInstappers(platform::Db &db, int company, QWidget *parent = nullptr);

    int routenummer = 0;
    int agency = 0;                         // Instantieknop's tag
    std::optional<planningroutes::FixedAddress> fixed;
    QList<planningroutes::AgencyTraveller> rows;
    bool listOpen = false;

    QComboBox *DBLookupComboBox1 = nullptr;
    QPushButton *Instantieknop = nullptr, *VastAdresKnop = nullptr;
    QRadioButton *NaarHetAdres = nullptr, *VanuitHetAdres = nullptr;
    QDateEdit *Datum = nullptr;
    QTimeEdit *Tijd = nullptr;
    QPushButton *BtnZoomIn = nullptr, *BtnOK = nullptr, *BtnCancel = nullptr, *BtnFinish = nullptr, *BtnSluit = nullptr;
    QProgressBar *progress = nullptr;
    QTableWidget *grid = nullptr;

    void InstantieknopClick();
    void VastAdresKnopClick();
    void BtnZoomInClick();
    void BtnFinishClick();

private:
    void showRows();
    void enableButtons();
    platform::Db &m_db;
    int m_company;
};

extern QPointer<TFRouteInstappers> FRouteInstappers;

} // namespace dispatch
