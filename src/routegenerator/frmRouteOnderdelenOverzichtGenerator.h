#pragma once

// Every route element of a batch, placed in a route or not, with the deletion of single elements.

#include <platform/db.h>

#include <QDialog>
#include <QPointer>

class QTableWidget;
class QToolButton;

namespace routegenerator {

class TFRouteOnderdelenOverzichtGenerator : public QDialog {
    Q_OBJECT
public:
    TFRouteOnderdelenOverzichtGenerator(platform::Db &db, int company, int batch, QWidget *parent = nullptr);
    void Openen();
    void Verwijderen(); // "Verwijder route onderdeel"

    int batchnummer = 0;
    QTableWidget *Grid = nullptr;
    QToolButton *btnVerwijder = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

inline QPointer<TFRouteOnderdelenOverzichtGenerator> FRouteOnderdelenOverzichtGenerator;

} // namespace routegenerator
