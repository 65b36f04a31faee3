#pragma once

// The route generator's main window: the batch, the import of route elements from a workbook,
// the batch's vehicles, and the steps that distribute and review the routes.

#include "maps.h"
#include "production.h"

#include <platform/db.h>
#include <platform/workbook.h>

#include <QDialog>
#include <QPointer>

#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QCheckBox;
class QTabWidget;
class QProgressBar;
class QPushButton;

namespace platform {
class DecimalField;
}

namespace routegenerator {

class TFImportRouteElementen : public QDialog {
    Q_OBJECT
public:
    TFImportRouteElementen(platform::Db &db, int company, int user, QWidget *parent = nullptr);
    ~TFImportRouteElementen() override;

    int batch() const;                      // the edit as a number; 0 when it is none
    void chooseWorkbook(const QString &path); // opens the workbook and lists its sheets
    void Importeren();                      // "IMPORTEREN"
    void WagensImporteren();                // "WAGENS IMPORTEREN"
    void VirtueleWagens();                  // "VIRTUELE WAGENS  AANMAKEN"
    void Omnummeren();                      // "Omnummeren van de batch"
    void Opheffen();                        // "Gecombineerde batch opheffen"
    void ActueleRouteKaarten();             // "ACTUELE ROUTE KAARTEN": the route list
    void RouteBekijken();                   // "Route bekijken op de kaart"
    void AndesFormaat(const QString &path = {}); // "EXPORT" > "Andes formaat"; asks where when no path
    void RapportWagens();                   // "RAPPORT WAGENS"
    void ActueelProductieRapport();         // "ACTUEEL PRODUCTIE RAPPORT"
    void RouteAfdrukken();                  // "ROUTE AFDRUKKEN": the route chosen in the route list
    ProductionTariffs tarieven() const;     // the "Tarieven" tab

    QLineEdit *Batchnummer = nullptr;
    QLineEdit *Omschrijving = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    QLineEdit *AantalLopers = nullptr, *AantaRollers = nullptr, *lr = nullptr, *DummyWagens = nullptr;
    QCheckBox *EnkelBussen = nullptr;
    QGroupBox *ExcelVenster = nullptr;
    QComboBox *cb_sheet = nullptr;
    QButtonGroup *SoortData = nullptr, *Zoekmethode = nullptr;
    QLabel *Status = nullptr;
    QComboBox *RouteLijst = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btnRouteAfdrukken = nullptr;
    QTabWidget *PageControl = nullptr;
    // "Tarieven"
    platform::DecimalField *BeladenTijd = nullptr, *OnbeladenTijd = nullptr, *BeladenKM = nullptr, *OnbeladenKM = nullptr,
                           *Lopers = nullptr, *Rollers = nullptr, *Bus = nullptr, *Rolstoelbus = nullptr, *Wachturen = nullptr;
    QCheckBox *Analyse = nullptr;

private:
    void openSub(QDialog *dialog);
    void fillBatches();
    QString settingsPath() const;
    QList<std::pair<QString, platform::DecimalField *>> tariffFields() const;

    platform::Db &m_db;
    int m_company;
    std::optional<platform::Workbook> m_workbook;
};

inline QPointer<TFImportRouteElementen> FImportRouteElementen;

// "Overzicht route": the route's waypoints on the map, numbered in their order and joined by a
// line, centred on the vehicle's start.
void showWaypointMap(QWidget *parent, const WaypointRoute &route);

} // namespace routegenerator
