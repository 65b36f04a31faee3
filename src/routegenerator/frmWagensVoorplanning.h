#pragma once

// The batch's generator vehicles, switched on and off for the distribution.

#include <platform/db.h>

#include <QDialog>
#include <QPointer>

class QTableWidget;

namespace routegenerator {

class TFWagensVoorplanning : public QDialog {
    Q_OBJECT
public:
    TFWagensVoorplanning(platform::Db &db, int company, int batch, QWidget *parent = nullptr);
    void Openen();
    void ActiefNietActief(); // "Actief / niet actief"
    void WijzigenAdres();    // "Wijzigen adres": a fixed address as the start address

    QTableWidget *Grid = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    int m_batch;
};

inline QPointer<TFWagensVoorplanning> FWagensVoorplanning;

} // namespace routegenerator
