#pragma once

// The smaller members of the day planners: per hour, one trip sheet, urgent rides, drivers'
// absences against planned rides and the occupation of personnel.
#include "plannerdata.h"
#include "frmPlannerFrame.h"

class QComboBox;
class QProgressBar;
class QPushButton;

namespace planningviews {

// "Visualisatie ritten per dag": every waiting ride of the period by the hour of its pick-up.
class TFvisAlgemeen final : public PlannerFrame {
    Q_OBJECT
public:
    TFvisAlgemeen(platform::Db &db, int company, QWidget *parent = nullptr);

protected:
    void load() override;
};

// "Visualisatie planning per dag ": one trip sheet with its breaks and carried-out rides.
class TFvisplanninglsn final : public PlannerFrame {
    Q_OBJECT
public:
    TFvisplanninglsn(platform::Db &db, int company, QWidget *parent = nullptr);
    int ritstaat = 0;

protected:
    void load() override;
    void showEvent(QShowEvent *event) override;
};

// The sub-central filter of the signal planners: a check box and the company's sub-centrals.
struct SubcentralFilter {
    QCheckBox *on = nullptr;
    QComboBox *list = nullptr;
    // The chosen sub-central while the filter is on; the first of the list before a choice;
    // nothing when it is off or (urgent planner) the list is empty.
    std::optional<int> current(bool zeroWhenEmpty) const;
};

// "Grafische signaalplanning rittenscherm (spoed / verwijderd)".
class TFvisSpoed final : public PlannerFrame {
    Q_OBJECT
public:
    TFvisSpoed(platform::Db &db, int company, QWidget *parent = nullptr);
    // Double click: the ride deletion dialog, unless the ride belongs to a route.
    void deleteRide(qint64 id);
    SubcentralFilter Subcentrale;
    QPushButton *SMSVerzenden = nullptr;

protected:
    void load() override;
};

// "Grafische signaalplanning chauffeurs (zieken / vakanties / onderbrekingen)".
class TFvisSignaal final : public PlannerFrame {
    Q_OBJECT
public:
    TFvisSignaal(platform::Db &db, int company, QWidget *parent = nullptr);
    SubcentralFilter Subcentrale;

protected:
    void load() override;
};

// "Visualisatie onderbrekingen en planning personeel": four switchable layers per driver.
class TFvisBezetting final : public PlannerFrame {
    Q_OBJECT
public:
    TFvisBezetting(platform::Db &db, int company, QWidget *parent = nullptr);
    // A layer's switch: off removes its bars, on fills it.
    void toggleLayer(OccupationLayer layer);
    bool layerOn(OccupationLayer layer) const { return m_on.contains(int(layer)); }
    // The timer's refresh: the interruption, sickness and planning layers that are on.
    void timerRefresh();
    QProgressBar *progress = nullptr;
    QList<QPushButton *> layerButtons;

protected:
    void load() override;
    void showEvent(QShowEvent *event) override;

private:
    void fill(OccupationLayer layer);
    QList<int> m_on;
};

extern QPointer<TFvisAlgemeen> FvisAlgemeen;
extern QPointer<TFvisplanninglsn> Fvisplanninglsn;
extern QPointer<TFvisSpoed> FvisSpoed;
extern QPointer<TFvisSignaal> FvisSignaal;
extern QPointer<TFvisBezetting> FvisBezetting;

} // namespace planningviews
