#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>
#include <QWidget>

class QComboBox;
class QTabBar;
class QTableWidget;
class QTimer;

namespace platform { class Db; class DockButtons; class PlannerView; }

namespace dispatch {

// "Onderhoud vrachtsoorten": the freight kinds of courier rides, shared by all companies.
class TFVrachtsoorten final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFVrachtsoorten(platform::Db &db, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
};

// A docked module window of its own: "Koppelen", "Ontkoppelen" and "Sluiten".
class DockedWindow : public QWidget {
    Q_OBJECT
public:
    explicit DockedWindow(QWidget *parent = nullptr);
    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();
    void UnDock();

protected:
    // The row of buttons at the bottom, for the window's own buttons before the docking ones.
    QWidget *buttonRow() const { return m_buttons; }
    void addButtons();

private:
    QWidget *m_buttons = nullptr;
    platform::DockButtons *m_docking = nullptr;
};

// "Overzicht ritaanvragen": the company's waiting rides of today as blocks on a time line,
// read again every minute.
class TFRittenRooster final : public DockedWindow {
    Q_OBJECT
public:
    TFRittenRooster(platform::Db &db, int company, QWidget *parent = nullptr);

    void refresh();

    platform::PlannerView *Planner = nullptr;
    QComboBox *Tijdsblokken = nullptr;
    QTimer *UpdateScherm = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
};

// "Rittenscherm" of a portal user linked to a traveller: the traveller's rides, newest first,
// by month and year.
class TFKlantenRittenscherm final : public DockedWindow {
    Q_OBJECT
public:
    TFKlantenRittenscherm(platform::Db &db, int user, QWidget *parent = nullptr);

    void Openen();
    void formateerRitstaatSQL();
    // Opens the ride of a row: a waiting ride in the ride request, any other in its details.
    void openRow(int row);

    QTabBar *Maand = nullptr;
    QTabBar *Jaartal = nullptr;
    QTableWidget *DBGrid2 = nullptr;
    int traveller() const { return m_traveller; }

private:
    platform::Db &m_db;
    int m_user;
    int m_traveller = 0;
};

// The status word of a ride's letter in the customer's list.
QString statusWord(const QString &pla_status);

} // namespace dispatch

extern QPointer<dispatch::TFVrachtsoorten> FVrachtsoorten;
extern QPointer<dispatch::TFRittenRooster> FRittenRooster;
extern QPointer<dispatch::TFKlantenRittenscherm> FKlantenRittenscherm;
