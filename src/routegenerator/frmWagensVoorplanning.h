#pragma once

// The batch's generator vehicles: switched on and off for the distribution, their seats and
// start addresses edited.

#include "elements.h"

#include <platform/db.h>

#include <QDialog>
#include <QPointer>

class QTableWidget;
class QToolBar;

namespace routegenerator {

class TFWagensVoorplanning : public QDialog {
    Q_OBJECT
public:
    TFWagensVoorplanning(platform::Db &db, int company, int batch, QWidget *parent = nullptr);
    void Openen();
    void ActiefNietActief(); // "Actief / niet actief"
    void WijzigenAdres();    // "Wijzigen adres": a fixed address as the start address

    // The navigator: a typed row is stored by Post (or by moving to another row), dropped by Cancel.
    void Invoegen();
    void Verwijderen();
    void Wijzigen();
    bool Opslaan();
    void Afbreken();
    bool isEditing() const { return m_editRow >= 0; }

    QTableWidget *Grid = nullptr;
    QToolBar *Navigator = nullptr;
    Geocoder geocode;        // locates the start address of a vehicle added here

private:
    void markEdited(int row);
    bool post(int selectKey);   // stores the edited row, then makes `selectKey` (or that row) current
    platform::Db &m_db;
    int m_company;
    int m_batch;
    int m_editRow = -1;      // the row being edited, -1 when none
    bool m_inserting = false;
    bool m_filling = false;
};

inline QPointer<TFWagensVoorplanning> FWagensVoorplanning;

} // namespace routegenerator
