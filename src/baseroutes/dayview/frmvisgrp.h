#pragma once

#include "dayview.h"

#include <platform/ui/plannercalendar.h>

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTimer>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
namespace platform {
class Db;
class PlannerView;
class ValueCombo;
}

namespace baseroutes {

// "Visualisatie groepsvervoer per dag": one lane per vehicle and one item per base route of the
// day, from the driver's start to his end, as the route tables say for the weekday. The
// simulation shows every route under its own vehicle and draws the free time between them.
class TFvisgrp : public QDialog {
    Q_OBJECT
public:
    TFvisgrp(platform::Db &db, int company, bool simulation = false, QWidget *parent = nullptr);
    ~TFvisgrp() override;

    QDateTime MinDatum, MaxDatum;

    // Loads the day shown.
    void Openen();
    DayViewFilter filter() const;
    void BtnFinishClick();       // "Schermtijden instellen"
    void zoom(bool in);
    void SpeedButton1Click();    // "ZOEK"
    void routeStops(int rooId);  // the norm rows of the route on the day shown
    void BewerkenRouteClick();
    void BtnExportClick();
    void BtnNoteerClick();       // "Simuleer"
    // A double click on the tool bar: overlapping routes side by side in their lane, or not.
    void RzToolbar1DblClick();

    platform::PlannerView *DBPlanner1 = nullptr;
    platform::PlannerCalendar *PlannerCalendar1 = nullptr;
    QSpinBox *Start = nullptr, *Einde = nullptr, *Bloktijd = nullptr;
    QCheckBox *AutomatischeUpdate = nullptr, *FilterOpWagen = nullptr, *Activering = nullptr, *FilterOpSub = nullptr,
              *chkActief = nullptr;
    platform::ValueCombo *DBLookupComboBox1 = nullptr;
    QListWidget *WagenLijst = nullptr;
    QButtonGroup *ZoekGroep = nullptr;
    QLineEdit *Zoeksleutel = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *BewerkenRoute = nullptr, *BtnExport = nullptr, *BtnNoteer = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QFrame *RzToolbar1 = nullptr;
    QTimer TStart, Automaat;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void markYearsAround(int year);
    platform::Db &m_db;
    int m_company;
    bool m_simulation;
    int m_block = 1;
    QList<DayRoute> m_routes;
    QList<FoundRoute> m_found;
    QSet<int> m_markedYears;
    QList<platform::MarkedDay> m_marks;
};

// "Visualisatie groepsvervoer per dag (simulatie)".
class TFvisgrpsimul final : public TFvisgrp {
    Q_OBJECT
public:
    TFvisgrpsimul(platform::Db &db, int company, QWidget *parent = nullptr) : TFvisgrp(db, company, true, parent) {}
};

// "Overzicht route (normering)": the norm rows of one route day.
class TFRouteInhoud final : public QDialog {
    Q_OBJECT
public:
    TFRouteInhoud(platform::Db &db, int company, int rooId, int dagwaarde, QWidget *parent = nullptr);
    QTableWidget *grid = nullptr;
    QPushButton *BewerkRoute = nullptr;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFvisgrp> Fvisgrp;
extern QPointer<baseroutes::TFvisgrpsimul> Fvisgrpsimul;
