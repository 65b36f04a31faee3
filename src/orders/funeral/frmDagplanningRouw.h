#pragma once

// "Planbord werkzaamheden": the funeral tasks of a period, one row per order line, with the late
// ones marked, on a grid and on the planner; filters by sub-central, vehicle, kind, staff,
// dossier and client; the ride, the tasks, maps, a print and SMS messages to the staff. It
// refreshes every minute and warns a set time before a task is due, also while it is closed
// (closing hides it): one notice per task, each a window of its own that the user can reach.
#include "planningboard.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace platform {
class Db;
class DockButtons;
} // namespace platform

namespace orders::funeral {

// The warning of one task due: the task, the deceased, the action and the client, answered with
// "Ja" (the task is acknowledged for everyone) or "Nee" (it comes back at the next check). It
// waits beside the program, on top, without blocking anything.
class TFAlarmmelding final : public QDialog {
    Q_OBJECT
public:
    TFAlarmmelding(const DueAlarm &alarm, std::function<void()> acknowledge);
    int task() const { return m_task; }
    QLabel *Tekst = nullptr;
    QPushButton *BtnJa = nullptr, *BtnNee = nullptr;

private:
    int m_task;
};

class TFDagplanningRouw final : public QWidget {
    Q_OBJECT
public:
    TFDagplanningRouw(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFDagplanningRouw() override;

    bool Openen();
    bool Sluiten();
    // "Actualiseren": reads the rows again and stays on the same funeral order.
    void Actualiseren();
    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    const BoardFilter &filter() const { return m_filter; }
    int rowCount() const { return int(m_rows.size()); }
    QVariantMap currentRow() const;
    bool locateOrder(int uitId);
    // The text shown in a cell.
    QString cellText(int row, int column) const;

    // The filters.
    void SelecteerWagen(bool byPlate);
    void SelecteerPersoneelslid();
    void SelecteerWagensoort();
    void SelecteerDossier();
    void SelecteerOpdrachtgever();
    void WisWagensoort();
    void WisPersoneelslid();
    void WisWagen();
    void WisDossier();
    void WisOpdrachtgever();
    // "FILTER UIT" / "FILTER AAN", and ticking a sub-central.
    void FilterSubcentrale();
    void tickSubcentral(int subId, bool ticked);
    // "ZOEKEN" with the two dates; a day chosen in the calendar.
    void Zoeken();
    void chooseDay(const QDate &day);
    void setDates(const QDate &start, const QDate &end);

    // The warning check; the notices open now, by task.
    void AlarmenTimerTimer();
    QList<TFAlarmmelding *> notices() const;

    // The row's actions.
    void Handelingen();
    void RitopdrachtBewerken();
    void SmsPersoneel(int which);   // 1, 2 or 3
    void ZoekenOphaaladres();
    void ZoekenBestemming();
    void ReistrajectTonen();
    void Afdrukken();

    // The grid's columns.
    enum Column { ColDatum, ColStatus, ColKenteken, ColVia, ColTaw, ColAanvang, ColDienst, ColEinde, ColSubcentrale,
                  ColNaam, ColOpdrachtgever, ColVan, ColNaar, ColSoort, ColumnCount };

    QTableWidget *Grid = nullptr;
    QTabWidget *Pages = nullptr;
    QWidget *TabInfo = nullptr, *TabRit = nullptr, *TabTussenstops = nullptr, *TabBijzonderheden = nullptr;
    QLabel *Info = nullptr, *Rit = nullptr;
    QPlainTextEdit *Bijzonderheden = nullptr;
    QTableWidget *Tussenstops = nullptr;
    QListWidget *Subcentrales = nullptr;
    QCheckBox *ControleBerichten = nullptr;
    QDateEdit *Startdatum = nullptr, *Einddatum = nullptr;
    QCalendarWidget *Kalender = nullptr;
    QPushButton *BtnFilter = nullptr, *BtnZoeken = nullptr, *BtnActualiseren = nullptr, *BtnAfdrukken = nullptr,
                *BtnSluit = nullptr;
    QTimer Verversen, AlarmenTimer;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    QWidget *buildFilters();
    QWidget *buildPages();
    void fill();
    void colourRow(int row);
    void showDetails();
    void clearFilters();
    AlarmCheck alarmCheck() const;
    std::optional<QList<int>> tickedSubcentrals() const;
    QString rideAddress(const char *side, bool withNumber) const;

    platform::Db &m_db;
    int m_company;
    platform::DockButtons *m_docking = nullptr;
    BoardFilter m_filter;
    QList<QVariantMap> m_rows;
    QHash<int, QPointer<TFAlarmmelding>> m_notices;
    bool m_filling = false;
};

} // namespace orders::funeral

extern QPointer<orders::funeral::TFDagplanningRouw> FDagplanningRouw;
