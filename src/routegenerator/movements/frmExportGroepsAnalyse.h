#pragma once

// "Export van vervoersbewegingen per route / per betalende instantie" for group transport: per
// weekday the base-route movements of a paying agency's travellers.

#include "analysis.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QPushButton;
class QTableWidget;

namespace routegenerator {

class TFExportGroepsAnalyse : public QDialog {
    Q_OBJECT
public:
    TFExportGroepsAnalyse(platform::Db &db, int company, QWidget *parent = nullptr);

    void GegevensVerzamelen(); // "Gegevens verzamelen"
    void ExporteerNaarExcel(); // "Exporteer naar Excel"
    // Fills the list for a paying agency on the chosen weekday.
    void collect(int payingAgency);

    QButtonGroup *DagVanDeWeek = nullptr;
    QTableWidget *Grid = nullptr;
    QPushButton *BtnExcel = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    platform::XlsxTable m_table;
};

inline QPointer<TFExportGroepsAnalyse> FExportGroepsAnalyse;

} // namespace routegenerator
