#pragma once

#include "rosterlinks.h"

#include <platform/ui/maintenanceform.h>

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace platform {
class PlannerCalendar;
class PlannerView;
} // namespace platform

namespace personnel {

// The staff member's links to base rosters, with the week numbers of the links that apply in
// listed weeks. A vehicle another staff member's active link with the same base roster and
// method already has is warned about, never refused.
class RosterLinkList final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    RosterLinkList(platform::Db &db, int company, QWidget *parent = nullptr);
    void showStaff(int chfId);
    // "BIJWERKEN WEEKNUMMERS"
    void BijwerkenWeeknummers();
    void WagenWissen();

    QListWidget *Weeknummers = nullptr;
    QPushButton *BtnWeeknummers = nullptr;

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return m_chfId != 0; }
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    void warnVehicle();
    void showWeeks();
    int m_chfId = 0;
};

// The page "Uurrooster" of the staff screen: the staff member's hour-roster entries on a
// planner of a week ("Overzicht") and his base-roster links ("Basisroosters").
class RosterPage final : public QWidget {
    Q_OBJECT
public:
    RosterPage(platform::Db &db, int company, QWidget *parent = nullptr);
    // The staff member, his number and whether he is sick (his entries then in the sick colour).
    void showStaff(int chfId, int kavri, bool sick, int sickColour);
    void setFirstDay(const QDate &day);
    void UpdateHeaders();
    void Vakanties();
    void Afdrukken();
    void Wijzigen();

    // The entry a planner item stands for, as last read; empty when unknown.
    QVariantMap entry(qint64 uurId) const;

    platform::PlannerView *Planner = nullptr;
    platform::PlannerCalendar *Kalender = nullptr;
    RosterLinkList *links = nullptr;
    QStringList headers;

signals:
    // An entry was changed in its dialog: the staff screen reads again.
    void changed();

private:
    void loadEntries();
    platform::Db &m_db;
    int m_company;
    int m_chfId = 0, m_kavri = 0, m_sickColour = 0;
    bool m_sick = false;
    platform::RecordSet m_entries;
};

} // namespace personnel
