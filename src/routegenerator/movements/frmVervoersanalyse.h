#pragma once

// "Vervoersanalyse": the rides of a period for one owner, debtor or paying agency written to a
// workbook with a sheet per pivot table.

#include "analysis.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace routegenerator {

class TFRapPerWoning : public QDialog {
    Q_OBJECT
public:
    TFRapPerWoning(platform::Db &db, int company, QWidget *parent = nullptr);

    void ZoekDebiteur(); // "Selecteer debiteur of betalende instantie"
    void Produceer();    // "Produceer de vervoersanalyse voor bovenstaande selectie"
    AnalysisChoice choice() const;

    QDateEdit *DagVan = nullptr, *DagTot = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr; // owners, by ebr_code
    QPushButton *Button1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QButtonGroup *SoortAnalyse = nullptr, *SoortRapportage = nullptr, *RadioGroup1 = nullptr;
    QMap<QString, QCheckBox *> Rapporten; // by the names of kAnalysisReports
    QCheckBox *Alles = nullptr, *Grafieken = nullptr, *Combineren = nullptr;
    QCheckBox *Groepsvervoer = nullptr, *EnkelLos = nullptr, *EnkelLosseRitten = nullptr, *Enkelrittenmetonbeladentijd = nullptr,
              *Enkelrittenmetbeladentijd = nullptr, *Enkelrittenmetbeladenkilometers = nullptr,
              *Enkelrittenmetonbeladenkilometers = nullptr, *Distributie = nullptr;

private:
    void ownerChanged();

    platform::Db &m_db;
    int m_company;
    std::optional<int> m_debtor;
};

inline QPointer<TFRapPerWoning> FRapPerWoning;

} // namespace routegenerator
