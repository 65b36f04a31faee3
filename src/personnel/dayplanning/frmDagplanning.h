#pragma once

#include "duties.h"

#include "../listpage.h"

#include <platform/report/layout.h>

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QWidget>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace platform {
class DockButtons;
}

namespace personnel {

class PeriodTabs;

// What the working-time screen takes of the session.
struct DayPlanningContext {
    int company = 0;
    int holidayActivity = 0; // con_rooster_vakantie
    bool mayDelete = false;  // the user's hour-roster right
    QString userName;
    DutyMessageSettings messages; // the workstation's message settings
};

// "Onderhoud dagplanning chauffeurs": one duty. "OPSLAAN" stores it, "Sluiten" leaves it.
class TFOnderhoudDagplanning final : public RecordDialog {
    Q_OBJECT
public:
    TFOnderhoudDagplanning(platform::Db &db, int company, QVariantMap row, QWidget *parent = nullptr);
    ~TFOnderhoudDagplanning() override;
    void OpslaanClick();
    int dieId() const { return record().value(QStringLiteral("die_id")).toInt(); }

private:
    platform::Db &m_db;
    int m_company;
};

// "Werktijden": the duties of a day (or a month, a year, all) of the company's active staff,
// with the messages that tell each listed driver when his duty starts.
class TFDagplanning final : public QWidget {
    Q_OBJECT
public:
    TFDagplanning(platform::Db &db, DayPlanningContext context, QWidget *parent = nullptr);
    ~TFDagplanning() override;

    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    void Openen();
    void Sluiten();
    void Zoeken();             // "ZOEKEN": the calendar's day
    void formateerOrdersSQL(); // the year and month tabs
    void FilterChauffeur();
    void FilterAfdeling();
    void FilterSubcentrale();
    void UitschakelenFilter();
    void Toevoegen();
    void Wijzigen();
    void Kopieer();
    void Verwijderen();
    void UpdateSignaallijst();
    void Afdrukken();
    void ZendSmsBulk();
    void ZendBulkEmail();
    // The e-mail of the current duty, queued or sent; false when it did not go.
    bool StuurEmailNaarChauffeur();

    const platform::RecordSet &rows() const;
    QVariantMap currentDuty() const;
    const DutyPeriod &period() const { return m_period; }
    const DutyFilter &filter() const { return m_filter; }

    QCalendarWidget *Kalender = nullptr;
    QCheckBox *AutomatischZoeken = nullptr;
    QPushButton *BtnWijzigen = nullptr;
    QPushButton *BtnVerwijderen = nullptr;
    QWidget *FilterBalk = nullptr;
    QLabel *FilterNaam = nullptr;
    QPushButton *BtnUitschakelen = nullptr;
    QLabel *Aantal = nullptr;
    QProgressBar *Voortgang = nullptr;
    PeriodTabs *tabs = nullptr;
    ListPage *list = nullptr;
    QPushButton *BtnDock = nullptr;
    QPushButton *BtnUnDock = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refresh(const QVariant &keep = {});
    void showFilter(const QString &name);
    void hideFilter();
    void filterOn(DutyFilter::Kind kind, const QString &caption, const QString &prompt,
                  const QList<platform::LookupItem> &items);
    void editDuty(QVariantMap row);
    void buttonStates();
    void tellOutcome(const QString &caption, const QString &what, int sent, const QStringList &failed);

    platform::Db &m_db;
    DayPlanningContext m_context;
    DutyPeriod m_period;
    DutyFilter m_filter;
    int FilterPerChauffeur = 0;
    platform::DockButtons *m_docking = nullptr;
};

// "Overzicht dienstgegevens": the duties listed (parameter-free: the keys are the screen's own).
platform::report::Layout dayPlanningLayout(const QList<int> &duties);

} // namespace personnel

extern QPointer<personnel::TFDagplanning> FDagplanning;
extern QPointer<personnel::TFOnderhoudDagplanning> FOnderhoudDagplanning;
