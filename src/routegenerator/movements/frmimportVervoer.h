#pragma once

// "Importeren gegevens vervoersbewegingen": which rides become transport movements, or which
// sheet of a workbook. It only gathers and checks the choices; the caller reads them.

#include "movements.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QTimeEdit;

namespace routegenerator {

class TFimportVervoer : public QDialog {
    Q_OBJECT
public:
    TFimportVervoer(platform::Db &db, int company, QWidget *parent = nullptr);

    bool verwerken = false;
    int methode = 0;             // 0 from the program's rides, 1 from a workbook
    int betalendeInstantie = 0;  // rei_id of the chosen paying agency

    // The choices as the callers use them.
    RideSelection selection() const;
    int soortAnalyse() const;    // 0 "Enkel routes", 1 "Alle ritten"
    // The chosen sheet of the workbook; nothing when none is chosen.
    std::optional<platform::Worksheet> chosenSheet() const;

    void Zoeken();                // "Zoeken": the paying agency from the list
    void ExcelBestandImporteren(); // "EXCEL BESTAND IMPORTEREN"
    void Verwerken();             // "VERWERKEN VAN DE GEGEVENS"
    // Reads the workbook at `path` and lists its sheets; false (with the message) when it cannot.
    bool openWorkbook(const QString &path);

    QButtonGroup *RadioGroup2 = nullptr; // "Importgegevens"
    QLineEdit *Betalende = nullptr;
    QGroupBox *SoortAnalyse = nullptr;
    QButtonGroup *SoortAnalyseKeuze = nullptr;
    QButtonGroup *RadioGroup1 = nullptr; // "Soort gegevens"
    QListWidget *Vervoersvormen = nullptr;
    QDateEdit *VanafDatum = nullptr;
    QDateEdit *TotDatum = nullptr;
    QTimeEdit *VanafTijd = nullptr;
    QTimeEdit *TotTijd = nullptr;
    QCheckBox *Uitsluiten = nullptr;
    QComboBox *cb_sheet = nullptr;
    QWidget *InternPanel = nullptr;
    QWidget *ExcelPanel = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    std::optional<platform::Workbook> m_book;
};

inline QPointer<TFimportVervoer> FimportVervoer;

} // namespace routegenerator
