#pragma once

// The side panel of the trip-sheet screen: the figures of the current sheet on its upper tabs
// and of the current ride on its lower tabs, with the buttons of the actions that belong there.
#include "screencontext.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QWidget>

class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;

namespace tripsheets {

struct RideDetail;
struct SheetDetail;

class SheetInfoPanel final : public QWidget {
    Q_OBJECT
public:
    // The tabs of the sheet and of the ride, in their order.
    enum SheetPage { SheetInfo, SheetMoney, Norm, SheetRud, Coverage, Remarks, Extra, Payroll, Explanation,
                     DriverRemarks, Gps, Status, SheetPageCount };
    enum RidePage { Service, RideInfo, RideMoney, Ride, RideRud, EtaEtd, RideDriver, RidePageCount };

    SheetInfoPanel(ScreenContext &screen, QWidget *parent = nullptr);

    // The action's button on a tab (below its figures).
    void addButton(SheetPage page, QAction *action);
    void addButton(RidePage page, QAction *action);
    // The base-route button of the tab "Richttijd": enabled while that tab shows a norm.
    void setRouteAction(QAction *action);

    void showSheet(const ScreenSheet *sheet, const SheetDetail *detail, bool periodClosed);
    void showRide(const ScreenRide *ride, const RideDetail *detail, const SheetCheck &costs);
    // The text of a figure on a tab ("" when the tab has none by that caption).
    QString figure(SheetPage page, const QString &caption) const;
    QString figure(RidePage page, const QString &caption) const;

    QTabWidget *SheetTabs, *RideTabs;
    QLabel *PeriodeAfgesloten;

private:
    struct Page {
        QWidget *widget = nullptr;
        QFormLayout *form = nullptr;
        QVBoxLayout *buttons = nullptr;
        QPlainTextEdit *memo = nullptr;
        QHash<QString, QLabel *> values;
    };
    Page makePage(QTabWidget *tabs, const QString &title, bool memo = false);
    static void fill(Page &page, const QList<QPair<QString, QString>> &rows);
    static void clear(Page &page);
    void showNorm();

    ScreenContext &m_screen;
    QList<Page> m_sheetPages, m_ridePages;
    QAction *m_route = nullptr;
    int m_lsnId = 0;
};

} // namespace tripsheets
