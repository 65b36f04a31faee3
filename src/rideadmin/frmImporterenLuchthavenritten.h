#pragma once

// Importing a worksheet of an Excel workbook into the table it is named after, and the
// dialog that writes a table's import template.
#include "excelimport.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
namespace platform { class Db; }

namespace rideadmin {

class WalkProgress;

class TFImportLuchthavenRitten final : public QDialog {
    Q_OBJECT
public:
    TFImportLuchthavenRitten(platform::Db &db, int company, int user, const QString &programFolder,
                             QWidget *parent = nullptr);

    void Button6Click();        // "SELECTEER EXCEL BESTAND"
    bool openWorkbook(const QString &path);
    void cb_sheetChange();
    void SpeedButton1Click();   // "TOON VELDNAMEN"
    void SpeedButton2Click();   // "IMPORTEER DE GEGEVENS"
    void BtnHelpClick();        // "Genereer import template"
    // The geocoding and distance of the program; tests put their own.
    ImportGeo geo;

    QWidget *ExcelBlad = nullptr, *Voorwaarden = nullptr, *PanelUpdate = nullptr;
    QComboBox *cb_sheet = nullptr, *Sleutelveld = nullptr;
    QCheckBox *AfstandEnReistijd = nullptr, *Locatie = nullptr, *IsKarakter = nullptr;
    QRadioButton *SV[5] = {};
    QRadioButton *Nieuw = nullptr, *Aanpassen = nullptr;
    QLabel *Status = nullptr;
    QPlainTextEdit *Logboek = nullptr;
    QLineEdit *ExtraFilter = nullptr;
    QPushButton *Button6 = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *BtnHelp = nullptr,
                *Sluiten = nullptr;
    WalkProgress *voortgang = nullptr;

private:
    const Worksheet *sheet() const;

    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
    std::optional<Workbook> m_book;
};

extern QPointer<TFImportLuchthavenRitten> FImportLuchthavenRitten;

class TFGenereerTemplate final : public QDialog {
    Q_OBJECT
public:
    TFGenereerTemplate(platform::Db &db, const QString &programFolder, QWidget *parent = nullptr);
    void AanmakenClick();   // "AANMAKEN IMPORT TEMPLATE"
    QComboBox *Tabellen = nullptr;
    QPushButton *Aanmaken = nullptr, *Sluiten = nullptr;

private:
    platform::Db &m_db;
    QString m_programFolder;
};

extern QPointer<TFGenereerTemplate> FGenereerTemplate;

// The import's look-ups through the program's geo services.
ImportGeo programImportGeo();

} // namespace rideadmin
