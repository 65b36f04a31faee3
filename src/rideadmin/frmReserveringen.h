#pragma once

// The agenda of booked rides: the company's waiting and running rides of a day, month or
// year, optionally of one debtor, with the ride's details, change and deletion.
#include "agenda.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QCheckBox;
class QPushButton;
class QTabBar;
class QTableWidget;
namespace platform {
class Db;
class DockButtons;
} // namespace platform

namespace rideadmin {

class TFReserveringen final : public QWidget {
    Q_OBJECT
public:
    TFReserveringen(platform::Db &db, int company, int subCentral, std::function<void(QWidget *)> dock,
                    QWidget *parent = nullptr);

    void Openen();
    void Sluiten();
    // The period of the selected year and month tabs.
    void formateerOrdersSQL();

    // Button and tab handlers.
    void Button1Click();          // "ZOEKEN"
    void Button2Click();          // "INFO"
    void Button3Click();          // "WIJZIGEN"
    void Button4Click();          // "VERWIJDEREN"
    void FilterDebiteurClick();   // "FILTER DEBITEUR"
    void MonthCalendar1Click();

    int currentRide() const;
    QString currentStatus() const;
    const AgendaFilter &filter() const { return m_filter; }
    int FilterPerDebiteur = 0;

    QCalendarWidget *MonthCalendar1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QPushButton *FilterDebiteur = nullptr;
    QCheckBox *AutomatischZoeken = nullptr;
    QTabBar *Maand = nullptr;
    QTabBar *Jaartal = nullptr;
    QTableWidget *DBGrid2 = nullptr;
    platform::DockButtons *docking = nullptr;
    QPushButton *BtnSluiten = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void DADOPlanningDataChange();
    void fill();
    void locate(int rideId);

    platform::Db &m_db;
    int m_company;
    int m_subCentral;
    AgendaFilter m_filter;
    AgendaRows m_rows;
    bool m_open = false;
    bool m_settingTabs = false;
};

extern QPointer<TFReserveringen> FReserveringen;

// The first year of the year tabs; the last is next year.
constexpr int kAgendaFirstYear = 2008;

} // namespace rideadmin
