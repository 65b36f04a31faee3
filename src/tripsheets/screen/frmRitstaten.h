#pragma once

// "Ritstaten": the office's trip sheets of a month, with the rides of the current one; the
// sheets are checked, priced, stamped, closed, reopened and their rides moved from here. The
// form composes the grids, the cash and side panels and the action groups, and keeps the
// selection and the current sheet and ride for them.
#include "screencontext.h"
#include "sheetgrids.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QMenu;
class QProgressBar;
class QSplitter;
class QTabBar;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace platform { class DockButtons; }

namespace tripsheets {

class CashPanel;
class ClosingActions;
class DistributionActions;
class MoveActions;
class RecomputeActions;
class ReportActions;
class RideActions;
class SearchActions;
class ServiceActions;
class SheetInfoPanel;

class TFRitstaten final : public QWidget, public ScreenContext {
    Q_OBJECT
public:
    TFRitstaten(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFRitstaten() override;

    // ScreenContext
    QWidget *widget() override { return this; }
    platform::Db &db() override { return m_db; }
    int company() const override { return m_company; }
    SheetActor actor() override;
    ScreenSelection &selection() override { return m_selection; }
    const ScreenSheet *currentSheet() const override;
    const ScreenRide *currentRide() const override;
    const QList<ScreenSheet> &sheets() const override { return sheetModel->sheets(); }
    const QList<ScreenRide> &rides() const override { return rideModel->rides(); }
    const QList<int> &years() const override { return m_years; }
    bool Openen() override;
    bool Sluiten() override;
    bool selectSheet(int lsnId) override;
    bool selectRide(int plaId) override;
    void showPeriod(int month, int year) override;
    void setRideOrder(const QString &column) override;
    void refresh(int lsnId, int plaId = 0) override;
    void run(const std::function<void()> &action) override;
    void withProgress(const QList<int> &items, bool shown, const std::function<bool(int)> &step) override;

    // The action groups and panels.
    ClosingActions *closing;
    RideActions *rideActions;
    MoveActions *moves;
    ServiceActions *service;
    DistributionActions *distribution;
    ReportActions *reports;
    RecomputeActions *recompute;
    SearchActions *search;
    CashPanel *PanelAfdrachten;
    SheetInfoPanel *InfoPaneel;

    SheetListModel *sheetModel;
    RideListModel *rideModel;
    QTableView *DBGrid1, *dbAgenda;
    QSplitter *Lijsten;
    QTabBar *Maand, *Jaartal;
    QProgressBar *Voortgang;
    QCheckBox *Informatie, *TijdsverantwoordingSynchroniseren;
    QToolButton *BtnAfsluiten, *BtnStempelen;
    QMenu *MenuZoeken, *MenuAfsluiten, *MenuStempelen, *MenuActies, *MenuDistributie, *MenuRitten;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbars(QVBoxLayout *layout);
    void buildRideMenu();
    void showCurrentSheet();
    void showCurrentRide();
    void enableActions();
    void periodChanged();
    QList<ActionGroup *> groups() const;

    platform::Db &m_db;
    int m_company;
    ScreenSelection m_selection;
    QList<int> m_years;
    bool m_forceSearch = true;
    QString m_rideOrder;   // the ride list's sort column; empty: the ride's moment
    platform::DockButtons *m_dock = nullptr;
};

extern QPointer<TFRitstaten> FRitstaten;

} // namespace tripsheets
