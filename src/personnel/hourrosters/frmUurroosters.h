#pragma once

#include <platform/tablestore.h>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace platform {
class Db;
class DockButtons;
class PlannerCalendar;
class PlannerView;
} // namespace platform

namespace personnel {

class RosterPlannerEditing;

// "Uurroosters": the company's hour-roster entries in a planner of staff by day, from the
// calendar's date on, narrowed to a staff member, a staff group, a sub-central or sick staff.
// Entries are added and changed through the entry dialog, deleted, copied to the next day or
// the next five days, dragged to other times in the planner and printed.
class TFUurroosters final : public QWidget {
    Q_OBJECT
public:
    TFUurroosters(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFUurroosters() override;

    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    // Reads the entries and draws them (Sluiten then Openen).
    void Openen();
    // The day headers of the planner's columns.
    void UpdateHeaders();
    // The planner's own paging: another first day, without reading the entries again.
    void nextDays();
    void previousDays();
    // A calendar click: the entries from that day on, shown from that day.
    void showFrom(const QDate &day);

    void SelecteerPersoneelslid();
    void SelecteerAfdeling();
    void SelecteerSubcentrale();
    void Invoeren();
    void Wijzigen();
    void Verwijder();
    void Kopieer(int days);
    void Afdrukken();

    // The entry an item stands for, as last read; empty when unknown.
    QVariantMap entry(qint64 uurId) const;
    const platform::RecordSet &entries() const { return m_entries; }

    int myChauffeur = 0;
    int myGroep = 0;
    int mySubcentrale = 0;
    QStringList headers;

    QCheckBox *Zieken = nullptr;
    QSpinBox *AantalDagen = nullptr;
    QComboBox *Tijdsblokken = nullptr;
    platform::PlannerCalendar *Kalender = nullptr;
    platform::PlannerView *Planner = nullptr;
    RosterPlannerEditing *editing = nullptr;
    QLabel *Aanvang = nullptr, *Einde = nullptr, *Opmerking = nullptr, *Werknemer = nullptr, *Telefoon = nullptr,
           *Wagen = nullptr, *Informatie = nullptr;

private:
    void fillPlanner();
    void showEntry(qint64 uurId);
    // The entry that has the planner's focus, after the log-in and company checks and the
    // warning for an automatic entry; empty when there is none or the checks fail.
    QVariantMap chosenEntry();
    platform::Db &m_db;
    int m_company;
    int m_sickColour = 0;
    platform::RecordSet m_entries;
    platform::DockButtons *m_docking = nullptr;
};

} // namespace personnel

extern QPointer<personnel::TFUurroosters> FUurroosters;
