#include "frmPlannerFrame.h"

#include "plannerdata.h"
#include "rules.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/report/printshown.h>
#include <platform/ui/buttonbar.h>
#include <platform/ui/screenfit.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace planningviews {

namespace {
// Enter in the filter edit applies the filter and is swallowed.
class EnterFilter final : public QObject {
public:
    EnterFilter(PlannerFrame *frame) : QObject(frame), m_frame(frame) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_frame->applyFilter();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    PlannerFrame *m_frame;
};

QSpinBox *spin(QWidget *parent, int min, int max, int value, const QString &hint)
{
    auto *s = new QSpinBox(parent);
    s->setRange(min, max);
    s->setValue(value);
    s->setToolTip(hint);
    return s;
}
} // namespace

PlannerFrame::PlannerFrame(platform::Db &db, int company, const FrameOptions &options, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_options(options)
{
    setWindowTitle(options.caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    MinDatum = MaxDatum = QDateTime(QDate::currentDate(), QTime(0, 0));

    auto *outer = new QVBoxLayout(this);
    m_toolBar = new platform::ButtonBar(this);
    outer->addWidget(m_toolBar);
    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    m_side = new QVBoxLayout;
    body->addLayout(m_side);
    m_centre = new QVBoxLayout;
    body->addLayout(m_centre, 1);
    m_view = new platform::PlannerView(this);
    m_view->setTitle(options.title);
    m_view->setShowFooter(options.showFooter);
    m_centre->addWidget(m_view, 1);
    m_bottomBar = new platform::ButtonBar(this);
    outer->addWidget(m_bottomBar);

    if (options.calendar) {
        m_calendarPanel = new QFrame(this);
        auto *panel = new QVBoxLayout(m_calendarPanel);
        panel->setContentsMargins(4, 4, 4, 4);
        m_calendar = new platform::PlannerCalendar(m_calendarPanel);
        panel->addWidget(m_calendar);
        if (options.calendarPanelColour.isValid()) {
            m_calendarPanel->setAutoFillBackground(true);
            QPalette colours = m_calendarPanel->palette();
            colours.setColor(QPalette::Window, options.calendarPanelColour);
            m_calendarPanel->setPalette(colours);
        }
        if (options.movableCalendar) {
            m_calendarPanel->setToolTip(QStringLiteral("Klik 2 maal om paneel te verplaatsen"));
            m_calendarPanel->installEventFilter(this);
        }
        m_side->addWidget(m_calendarPanel);
        connect(m_calendar, &platform::PlannerCalendar::daySelected, this, &PlannerFrame::calendarSelected);
        connect(m_calendar, &platform::PlannerCalendar::weekSelected, this, &PlannerFrame::calendarSelected);
        m_calendar->setMarkedDays(platform::notableDays());
    }
    m_side->addStretch();

    if (options.autoUpdate) {
        AutomatischeUpdate = new QCheckBox(options.autoUpdateCaption, this);
        AutomatischeUpdate->setToolTip(QStringLiteral("Automatische update inschakelen"));
        m_toolBar->addWidget(AutomatischeUpdate);
    }
    m_toolBar->addAction(QStringLiteral("Sluiten"), this, &QWidget::close);
    m_toolBar->addAction(QStringLiteral("Kantelen gegevens"), this, [this] { m_view->setTimeOnTop(!m_view->timeOnTop()); });
    m_toolBar->addAction(QStringLiteral("Huidig tijdstip"), this, [this] { m_view->scrollToCurrentTime(); });
    if (options.print)
        m_toolBar->addAction(QStringLiteral("Afdrukken weergave"), this, &PlannerFrame::printShown)->setToolTip(QStringLiteral("Print"));
    m_toolBar->addAction(QStringLiteral("Uitzoomen"), this, &PlannerFrame::zoomOut);
    m_toolBar->addAction(QStringLiteral("Inzoomen"), this, &PlannerFrame::zoomIn);
    if (options.filter) {
        m_toolBar->addWidget(new QLabel(options.filterLabel, this));
        Wagennummer = new QLineEdit(this);
        Wagennummer->setToolTip(QStringLiteral("Voer het wagennummer in"));
        Wagennummer->setMaximumWidth(90);
        m_toolBar->addWidget(Wagennummer);
        if (options.filterOnEnter)
            Wagennummer->installEventFilter(new EnterFilter(this));
        m_toolBar->addAction(QStringLiteral("Filter"), this, &PlannerFrame::applyFilter)->setToolTip(QStringLiteral("Filteren op wagen"));
    }
    m_bottomBar->addAction(QStringLiteral("Schermvullend"), this, [this] { m_view->setScaleToFit(!m_view->scaleToFit()); });
    Start = spin(this, 0, 24, options.start, QStringLiteral("Start dagoverzicht"));
    Einde = spin(this, 0, 24, options.end, QStringLiteral("Einde dagoverzicht"));
    Bloktijd = spin(this, 1, 60, options.block, QStringLiteral("Bloktijd in minuten"));
    if (options.displayControls) {
        m_bottomBar->addWidget(Start);
        m_bottomBar->addWidget(Einde);
        m_bottomBar->addWidget(Bloktijd);
        m_bottomBar->addAction(QStringLiteral("Schermtijden instellen"), this, &PlannerFrame::applyDisplaySettings);
    }

    TStart.setSingleShot(true);
    TStart.setInterval(1000);
    connect(&TStart, &QTimer::timeout, this, [this] {
        TStart.stop();
        Openen();
        applyDisplaySettings();
    });
    Automaat.setInterval(60000);
    connect(&Automaat, &QTimer::timeout, this, [this] {
        if (AutomatischeUpdate && AutomatischeUpdate->isChecked())
            refresh();
    });
    Automaat.start();
    applyDisplaySettings();
    platform::fitToScreen(this, QSize(1200, 760));
}

PlannerFrame::~PlannerFrame() = default;

bool PlannerFrame::Openen()
{
    try {
        load();
        m_view->model().setFirstDay(MinDatum.date());
        m_view->modelChanged();
        m_view->scrollToCurrentTime();
        return true;
    } catch (...) {
        m_view->modelChanged();
        platform::handleException(this);
        return false;
    }
}

void PlannerFrame::refresh()
{
    Sluiten();
    Openen();
}

void PlannerFrame::applyDisplaySettings()
{
    m_view->model().setSlots(platform::planner::displaySettings(Start->value(), Einde->value(), Bloktijd->value()));
    m_view->modelChanged();
}

void PlannerFrame::zoomIn()
{
    Bloktijd->setMaximum(std::max(Bloktijd->maximum(), platform::planner::zoomIn(Bloktijd->value())));
    Bloktijd->setValue(platform::planner::zoomIn(Bloktijd->value()));
    applyDisplaySettings();
}

void PlannerFrame::zoomOut()
{
    Bloktijd->setValue(platform::planner::zoomOut(Bloktijd->value()));
    applyDisplaySettings();
}

void PlannerFrame::applyFilter()
{
    if (!Wagennummer)
        return;
    const std::optional<int> f = positionFilter(Wagennummer->text());
    myfilter = f ? QString::number(*f) : QString();
    refresh();
    Wagennummer->clear();
}

void PlannerFrame::calendarSelected()
{
    const auto [first, last] =
        platform::planner::selectionRange(m_calendar ? m_calendar->selectedDates() : QList<QDate>{}, QDate::currentDate());
    MinDatum = QDateTime(first, QTime(0, 0));
    MaxDatum = QDateTime(last, QTime(0, 0));
    refresh();
    m_view->model().setFirstDay(MinDatum.date());
}

void PlannerFrame::printShown()
{
    try {
        platform::report::printAsShown(m_db, m_view->grabShown(), windowTitle(), this);
    } catch (...) {
        platform::handleException(this);
    }
}

void PlannerFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    m_view->model().setFirstDay(MinDatum.date());
    if (m_calendar)
        m_calendar->setDate(MinDatum.date());
    if (m_options.startTimer)
        TStart.start();
}

void PlannerFrame::closeEvent(QCloseEvent *event)
{
    Sluiten();
    QDialog::closeEvent(event);
}

void PlannerFrame::moveCalendarPanel()
{
    if (!m_calendarPanel)
        return;
    if (m_calendarAtBottom) {
        m_centre->removeWidget(m_calendarPanel);
        m_side->insertWidget(0, m_calendarPanel);
    } else {
        m_side->removeWidget(m_calendarPanel);
        m_centre->addWidget(m_calendarPanel, 0, Qt::AlignLeft);
    }
    m_calendarAtBottom = !m_calendarAtBottom;
}

bool PlannerFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_calendarPanel && event->type() == QEvent::MouseButtonDblClick) {
        moveCalendarPanel();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool showFree() { return shell::session().settings().isOn(QStringLiteral("Loskoppelen")); }

} // namespace planningviews
