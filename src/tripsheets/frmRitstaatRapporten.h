#pragma once

#include "screen/sheetscreen.h"

#include <platform/report/layout.h>

#include <QDialog>
#include <QPointer>

namespace platform { class Db; }

namespace tripsheets {

// The elements of the reports built here besides the shared ones (textElement, lineElement): a
// column's value (numbers and dates by their mask) and a column's sum, in millimetres.
platform::report::Element reportField(double left, double top, double width, const QString &column,
                                      const QString &mask = {}, const QString &dataset = {});
platform::report::Element reportSum(double left, double top, double width, const QString &column);

// "Afdrukken ritstaat": the sheet with its rides and totals (parameters Ritstaat, Bedrijf).
platform::report::Layout printedSheetLayout();
void previewPrintedSheet(QWidget *parent, platform::Db &db, int company, int lsnId);

// "Overzicht ritstaten per maand" for a range of drivers and vehicles (parameters Bedrijf,
// ChauffeurVan, ChauffeurTot, WagenVan, WagenTot, Van, Tot).
platform::report::Layout monthOverviewLayout();
struct OverviewRange {
    int chauffeurVan = 1, chauffeurTot = 999999, wagenVan = 1, wagenTot = 999999;
};
void previewMonthOverview(QWidget *parent, platform::Db &db, int company, int month, int year, const OverviewRange &range);
// The same for the sheets that began from one day up to (not including) another.
void previewSheetOverview(QWidget *parent, platform::Db &db, int company, const QDate &from, const QDate &to,
                          const OverviewRange &range);

// "Overzicht per maand": the bars of one monthly chart.
class TFGrafiefPerMaand final : public QDialog {
    Q_OBJECT
public:
    TFGrafiefPerMaand(const QStringList &title, const QList<ChartBar> &bars, QWidget *parent = nullptr);
    void Afdrukken();
    const QList<ChartBar> bars;
    const QStringList title;
    QWidget *Chart = nullptr;
};

extern QPointer<TFGrafiefPerMaand> FGrafiefPerMaand;

} // namespace tripsheets
