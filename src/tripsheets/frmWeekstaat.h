#pragma once

#include "weekstatements.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace platform { class Db; }

namespace tripsheets {

class SheetGrid;

// "Onderhoud weekstaat": one week statement, a new one when ID is 0.
class TFWeekstaatMutatie final : public QDialog {
    Q_OBJECT
public:
    TFWeekstaatMutatie(platform::Db &db, int company, int ID, int chauffeur, QWidget *parent = nullptr);
    // "Opslaan en afsluiten": refused without a vehicle or a driver.
    bool OpslaanEnAfsluiten();
    void recount();

    QComboBox *Wagen = nullptr, *Chauffeur = nullptr, *Subcentrale = nullptr;
    QDoubleSpinBox *KmBegin = nullptr, *KmEinde = nullptr;
    QDateEdit *Datum = nullptr;
    QLabel *Weeknummer = nullptr;
    QSpinBox *Factuurnummer = nullptr;
    QDoubleSpinBox *Cell[10][7] = {};
    QLabel *Totaal[10] = {};
    QLabel *KmTotaal[8] = {};
    int savedId = 0;

private:
    WeekStatement current() const;
    platform::Db &m_db;
    int m_company;
    WeekStatement m_statement;
};

// "Weekstaat chauffeur": the week statements of one driver.
class TFWeekstaat final : public QDialog {
    Q_OBJECT
public:
    TFWeekstaat(platform::Db &db, int company, int chauffeur, QWidget *parent = nullptr);
    void Openen();
    int currentId() const;
    void Toevoegen();
    void Wijzigen();
    void Verwijder();
    void InterneFactuur();
    void AfdrukkenWeekstaat();
    // The settlement sheet (false) or the sub-central's invoice (true) through the report layout.
    void AfdrukkenLayout(bool subcentral);

    SheetGrid *Grid = nullptr;
    QPushButton *BtnWijzigen = nullptr, *BtnVerwijder = nullptr, *BtnFactuur = nullptr, *BtnAfdrukken = nullptr,
                *BtnVerrekenblad = nullptr, *BtnSubcentrale = nullptr;

private:
    void enable();
    platform::Db &m_db;
    int m_company, m_chauffeur;
    QList<WeekStatementRow> m_rows;
};

} // namespace tripsheets
