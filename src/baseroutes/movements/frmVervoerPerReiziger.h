#pragma once

#include "movements.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QPushButton;
class QTableWidget;
class QTimeEdit;
namespace platform {
class Db;
class ValueCombo;
}

namespace baseroutes {

// "Onderhoud vervoersbewegingen per reiziger": the fixed transport movements of one traveller.
class TFVervoerPerReiziger final : public QDialog {
    Q_OBJECT
public:
    TFVervoerPerReiziger(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFVervoerPerReiziger() override;

    int Debiteur = 0;
    void Openen();
    QList<Movement> ADOVervoer;

    void insertClick();          // a new movement
    bool postClick();            // stores the movement in the editors
    void copyWorkdaysClick();    // "KOPIE NAAR ALLE WERKDAGEN"
    void copyDirectionClick();   // "KOPIE NAAR ANDERE RICHTING"
    void deleteClick();          // "VERWIJDER"
    Movement edited() const;

    QTableWidget *grid = nullptr;
    platform::ValueCombo *Vervoersvorm = nullptr, *Huisadres = nullptr, *Locatie = nullptr;
    QTimeEdit *Tijdstip = nullptr;
    QButtonGroup *Dag = nullptr, *Reisrichting = nullptr, *Status = nullptr;

private:
    void showCurrent();
    int currentRow() const;
    platform::Db &m_db;
    int m_company;
    int m_editing = 0;   // vpr_id in the editors; 0 a new one
};

} // namespace baseroutes

extern QPointer<baseroutes::TFVervoerPerReiziger> FVervoerPerReiziger;
