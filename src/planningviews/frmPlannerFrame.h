#pragma once

// The frame every day planner window shares: the dates shown, the planner widget with its
// calendar, the display settings (start, end, block time), zoom, turning, full screen,
// current time, the position filter, the start timer and the automatic refresh. A member
// window loads its own positions and bars in Openen and adds its own controls.
#include <platform/ui/plannercalendar.h>
#include <platform/ui/plannerview.h>

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QTimer>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

namespace platform {
class ButtonBar;
class Db;
}

namespace planningviews {

struct FrameOptions {
    QString caption;
    QString title;
    int start = 6, end = 23, block = 15;
    bool calendar = true;
    // A double click on the calendar's panel moves it between the left side and the bottom.
    bool movableCalendar = false;
    QColor calendarPanelColour;      // invalid: the window's own
    bool displayControls = true;     // Start, Einde, Bloktijd and "Schermtijden instellen"
    bool filter = false;             // "Filter op ...:" edit with its button
    QString filterLabel;
    bool filterOnEnter = true;
    bool print = false;              // "Afdrukken weergave"
    bool startTimer = true;          // loads one second after the window is shown
    bool autoUpdate = true;
    QString autoUpdateCaption = QStringLiteral("Update 1'");
    bool showFooter = true;
};

class PlannerFrame : public QDialog {
    Q_OBJECT
public:
    PlannerFrame(platform::Db &db, int company, const FrameOptions &options, QWidget *parent = nullptr);
    ~PlannerFrame() override;

    QDateTime MinDatum, MaxDatum;
    QString myfilter;
    int ritnummer = 0;
    int chf = 0;

    // Loads the planner for MinDatum..MaxDatum; errors go to the application's handler.
    bool Openen();
    virtual void Sluiten() {}
    // Refresh: Sluiten, then Openen.
    void refresh();
    // The display settings of Start, Einde and Bloktijd.
    void applyDisplaySettings();
    void zoomIn();
    void zoomOut();
    // The position filter as the filter button applies it.
    void applyFilter();
    // A calendar selection (also what a week selection does).
    void calendarSelected();
    // Prints the planner as shown on a landscape page.
    void printShown();

    platform::PlannerView *planner() const { return m_view; }
    platform::PlannerCalendar *calendar() const { return m_calendar; }
    QWidget *calendarPanel() const { return m_calendarPanel; }
    // Moves the calendar's panel from the left side to the bottom of the window, and back.
    void moveCalendarPanel();
    bool calendarAtBottom() const { return m_calendarAtBottom; }
    QSpinBox *Start = nullptr, *Einde = nullptr, *Bloktijd = nullptr;
    QCheckBox *AutomatischeUpdate = nullptr;
    QLineEdit *Wagennummer = nullptr;
    QTimer TStart, Automaat;

protected:
    // The member's own load of positions and bars into planner()->model().
    virtual void load() = 0;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    platform::Db &db() const { return m_db; }
    int company() const { return m_company; }
    platform::ButtonBar *toolBar() const { return m_toolBar; }
    platform::ButtonBar *bottomBar() const { return m_bottomBar; }
    QVBoxLayout *sidePanel() const { return m_side; }
    QVBoxLayout *centre() const { return m_centre; }
    const FrameOptions &options() const { return m_options; }

private:
    platform::Db &m_db;
    int m_company;
    FrameOptions m_options;
    platform::PlannerView *m_view = nullptr;
    platform::PlannerCalendar *m_calendar = nullptr;
    QFrame *m_calendarPanel = nullptr;
    bool m_calendarAtBottom = false;
    platform::ButtonBar *m_toolBar = nullptr, *m_bottomBar = nullptr;
    QVBoxLayout *m_side = nullptr, *m_centre = nullptr;
    bool m_firstShow = true;
};

bool showFree();
// Shows a planner window by the workstation setting "Vensters tonen als losgekoppelde
// vensters": free (it releases itself when closed) or modal (freed afterwards, also after
// an error). The global is made when empty; `prepare` sets its fields before it is shown.
template <typename Form, typename Make, typename Prepare>
void showPlanner(QPointer<Form> &global, Make make, Prepare prepare)
{
    if (!global)
        global = make();
    prepare(*global);
    if (showFree()) {
        global->setAttribute(Qt::WA_DeleteOnClose);
        global->show();
        global->raise();
        return;
    }
    try {
        global->exec();
    } catch (...) {
        delete global.data();
        throw;
    }
    delete global.data();
}

} // namespace planningviews
