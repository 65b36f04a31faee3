#pragma once

#include "candidates.h"

#include <QDialog>
#include <QPointer>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace platform {
class Db;
}

namespace dispatch {

// The transport-form look-up and sort choice both route dialogs share.
struct RouteListFilters {
    QComboBox *DBLookupComboBox2 = nullptr; // transport forms, by description
    QCheckBox *VV = nullptr;
    QComboBox *sorteer = nullptr;
    std::optional<QString> form() const;
    planningroutes::SortBy sort() const;
};

// "Routes samenstellen vanuit de planning": the day's waiting rides that may be combined; the
// dispatcher selects rides, marks the start ride and combines them into a new route.
class TFRoutesMaken final : public QDialog {
    Q_OBJECT
public:
    TFRoutesMaken(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFRoutesMaken() override;

    QDateEdit *DateTimePicker1 = nullptr;
    QProgressBar *progress = nullptr;
    QPushButton *BtnZoomIn = nullptr, *BtnOK = nullptr, *BtnCancel = nullptr, *BtnPost = nullptr;
    QPushButton *BtnFinish = nullptr, *BtnFinish1 = nullptr, *BtnSluit = nullptr;
    RouteListFilters filters;
    QTableWidget *DBGrid1 = nullptr;
    QTimer *Timer1 = nullptr;

    planningroutes::ComposeList list;
    bool listOpen = false;

    void BtnZoomInClick();
    void BtnFinishClick();

private:
    void showRows();
    int currentRow() const;
    platform::Db &m_db;
    int m_company;
};

// "Ritopdracht toevoegen aan een route": the waiting routes near the ride's time; the chosen
// route takes the ride in.
class TFRoutesOpzoeken final : public QDialog {
    Q_OBJECT
public:
    TFRoutesOpzoeken(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFRoutesOpzoeken() override;

    int ritnummer = 0;
    int wagen = 0;
    QDateTime datum;
    int route = 0;

    QCheckBox *EnkelPlanningWagen = nullptr;
    QPushButton *BtnZoomIn = nullptr, *BtnPost = nullptr, *BtnSluit = nullptr;
    QProgressBar *progress = nullptr;
    RouteListFilters filters;
    QTableWidget *DBGrid1 = nullptr;
    QList<planningroutes::Candidate> rows;

    void BtnZoomInClick();
    void BtnPostClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
};

extern QPointer<TFRoutesMaken> FRoutesMaken;
extern QPointer<TFRoutesOpzoeken> FRoutesOpzoeken;

} // namespace dispatch
