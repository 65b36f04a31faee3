#pragma once

// "Analyse van gereden routes": the rides or routes of one paying agency in a period, each
// with the postcodes and names of its route, to export and compare.

#include "analysis.h"

#include <QDialog>
#include <QPointer>

class QProgressBar;
class QPushButton;
class QTableWidget;

namespace routegenerator {

class TFRouteAnalyser : public QDialog {
    Q_OBJECT
public:
    TFRouteAnalyser(platform::Db &db, int company, QWidget *parent = nullptr);

    void Wissen();            // "Wissen"
    void Importeer();         // "Importeer"
    void ExporteerNaarExcel(); // "Exporteer naar Excel"
    // Appends the rides of a confirmed selection to the list.
    void collect(const RideSelection &s, bool onlyRoutes);

    const QList<RouteLine> &lines() const { return m_lines; }

    QTableWidget *Grid = nullptr;
    QPushButton *BtnExcel = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    void showLines();

    platform::Db &m_db;
    int m_company;
    QList<RouteLine> m_lines;
};

inline QPointer<TFRouteAnalyser> FRouteAnalyser;

} // namespace routegenerator
