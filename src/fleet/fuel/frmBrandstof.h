#pragma once

#include "../fleetui.h"

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QChartView;

namespace platform { class Db; }

namespace fleet {

// The fill-ups of one vehicle, edited in place.
class FillUpList final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    FillUpList(platform::Db &db, int company, QWidget *parent = nullptr);
    void setVehicle(int wagId);
    int vehicle() const { return m_vehicle; }
    void ZoekChauffeur();   // "Zoeken": the driver by search name

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return m_vehicle > 0; }

private:
    int m_company;
    int m_vehicle = 0;
};

// "Brandstof": the fill-ups of the company's active vehicles with their consumption, the
// import of a fuel card statement and the export file.
class TFBrandstof final : public ModuleWindow {
    Q_OBJECT
public:
    TFBrandstof(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);

    void Openen();
    void Sluiten();
    int vehicleCount() const { return int(m_vehicles.size()); }
    bool locateVehicle(int wagId);
    void ZoekWagen();
    void ZoekKenteken();
    // "Importeren": the workbook and its sheets; "VERWERKEN": the chosen sheet into the fill-ups.
    bool Importeren();
    int Verwerken();
    void Exporteren();

    QTableWidget *Wagens = nullptr;
    FillUpList *Tankbeurten = nullptr;
    QChartView *Verbruik = nullptr;
    QWidget *ImportPanel = nullptr;
    QLabel *ImportBestand = nullptr, *ImportStatus = nullptr;
    QComboBox *Werkbladen = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    void vehicleChanged();
    void showChart();
    void closeImport();

    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
    QList<QVariantMap> m_vehicles;
    QString m_workbook;
};

// "Brandstof export - Perfecqt formaat": the fill-ups of a period as the fuel administration's
// fixed-width file.
class TFBrandstofExport final : public QDialog {
    Q_OBJECT
public:
    TFBrandstofExport(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);
    // "EXPORTEREN GEGEVENS": the file written, empty when none was.
    QString Exporteren();

    QLineEdit *edit_RapportageGroep = nullptr, *edit_RapportageGroepNr = nullptr;
    QDateEdit *edit_van = nullptr, *edit_tm = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
};

} // namespace fleet

extern QPointer<fleet::TFBrandstof> FBrandstof;
extern QPointer<fleet::TFBrandstofExport> FBrandstofExport;
