#pragma once

// "Samenstellen van routes": the period's open single rides become route elements, the
// generator groups them into routes, and on request its routes go back into the planning.

#include "openrides.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimeEdit;
class QTimer;

namespace routegenerator {

class TFDynamischeRoute final : public QDialog {
    Q_OBJECT
public:
    TFDynamischeRoute(platform::Db &db, int company, int user, QWidget *parent = nullptr);
    ~TFDynamischeRoute() override;

    // Shows the route generator on the user's batch; by default its main window, modally.
    std::function<void(QWidget *parent)> showGenerator;
    Geocoder geocode;

    QDateEdit *VanafDatum = nullptr, *TotDatum = nullptr;
    QTimeEdit *VanafTijd = nullptr, *TotTijd = nullptr;
    QCheckBox *SubcentraleFilteren = nullptr, *SVFilteren = nullptr, *FilterSelectie = nullptr;
    QComboBox *Subcentrale = nullptr, *SoortVervoer = nullptr;
    QLineEdit *EdtFilter = nullptr;
    QButtonGroup *TypeTijd = nullptr, *Zoekmethode = nullptr;
    QCheckBox *MatRitten = nullptr, *Voorstel = nullptr, *AgendaTijden = nullptr, *LosseRitten = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BtnZoomIn = nullptr, *BtnOK = nullptr, *BtnCancel = nullptr, *BtnFinish = nullptr, *BtnSluit = nullptr;
    QTimer *Timer1 = nullptr;

    QList<OpenRide> JvRoutes;
    bool candidatesOpen = false;

    void BtnZoomInClick();            // "Toon beschikbare ritopdrachten"
    void selectAll(bool on);          // "Alles selecteren" / "Selectie uitschakelen"
    void toggleCurrent();             // double click on the list
    void BtnFinishClick();            // "Selectie verwerken"

private:
    void showRows();
    void fillLookups();
    void enableActions();
    platform::Db &m_db;
    int m_company;
    int m_user;
};

extern QPointer<TFDynamischeRoute> FDynamischeRoute;

} // namespace routegenerator
