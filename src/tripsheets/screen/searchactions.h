#pragma once

// The filters, searches and sorting of the screen's lists.
#include "screencontext.h"

#include <QDate>

namespace tripsheets {

class SearchActions final : public ActionGroup {
    Q_OBJECT
public:
    SearchActions(ScreenContext &screen, QObject *parent);

    void filterBy(SheetFilter filter);
    void FilterDag();
    void AlleFiltersUit();
    void FilterSubcentrale();
    void ZoekWagen();
    void ZoekChauffeur();
    void ZoekChauffeursnummer();
    void ZoekRitstaat();
    void ZoekDebiteur();
    void ZoekRitnummer(RideNumber kind = RideNumber::Internal);
    // A click on a title of the sheet grid or of the ride grid.
    void sortSheets(const QString &field);
    void sortRides(int column);

    QDate myDatum = QDate::currentDate();   // the day of "Filter op specifieke dag"
    QList<QAction *> filters;    // the filter menu, in its order
    QList<QAction *> searches;   // the searches, in their order
};

} // namespace tripsheets
