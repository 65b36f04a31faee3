#include "frmvisviews.h"

#include "planneractions.h"
#include "rules.h"

#include <intake/services.h>
#include <shell/services.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/buttonbar.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace planningviews {

QPointer<TFvisAlgemeen> FvisAlgemeen;
QPointer<TFvisplanninglsn> Fvisplanninglsn;
QPointer<TFvisSpoed> FvisSpoed;
QPointer<TFvisSignaal> FvisSignaal;
QPointer<TFvisBezetting> FvisBezetting;

namespace {

FrameOptions frameOptions(const char *caption, const char *title, int start, int end, int block)
{
    FrameOptions o;
    o.caption = QString::fromUtf8(caption);
    o.title = QString::fromUtf8(title);
    o.start = start;
    o.end = end;
    o.block = block;
    return o;
}

QLabel *legend(QWidget *parent, const QString &text, const QColor &colour)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("background:%1;padding:2px").arg(colour.name()));
    return l;
}

void addSubcentralFilter(PlannerFrame *frame, platform::ButtonBar *bar, SubcentralFilter &f, platform::Db &db, int company)
{
    f.on = new QCheckBox(QStringLiteral("Filter op subcentrale"), frame);
    f.list = new QComboBox(frame);
    for (const platform::LookupItem &s : vehiclecomm::subcentrals(db, company))
        f.list->addItem(s.text, s.key);
    bar->addWidget(f.on);
    bar->addWidget(f.list);
}

Period periodOf(const PlannerFrame &f) { return {f.MinDatum.date(), f.MaxDatum.date()}; }

} // namespace

std::optional<int> SubcentralFilter::current(bool zeroWhenEmpty) const
{
    if (!on || !on->isChecked())
        return std::nullopt;
    if (list->count() == 0)
        return zeroWhenEmpty ? std::optional(0) : std::nullopt;
    return list->currentIndex() >= 0 ? list->currentData().toInt() : list->itemData(0).toInt();
}

// ---- per hour ------------------------------------------------------------------------------

TFvisAlgemeen::TFvisAlgemeen(platform::Db &db, int company, QWidget *parent)
    : PlannerFrame(db, company, [] {
          FrameOptions o = frameOptions("Visualisatie ritten per dag", "Visualisatie ritten per dag", 6, 24, 60);
          o.print = true;
          o.autoUpdateCaption = QStringLiteral("Automatische update inschakelen");
          return o;
      }(), parent)
{
    connect(planner(), &platform::PlannerView::itemEnter, this, [this](qint64 id) { ritnummer = int(id); });
}

void TFvisAlgemeen::load()
{
    loadHourPlanner(db(), company(), periodOf(*this), QDateTime::currentDateTime(), planner()->model());
}

// ---- one trip sheet ---------------------------------------------------------------------------

TFvisplanninglsn::TFvisplanninglsn(platform::Db &db, int company, QWidget *parent)
    : PlannerFrame(db, company, [] {
          FrameOptions o = frameOptions("Visualisatie planning per dag ", "Ritstaat per chauffeur", 6, 18, 30);
          o.calendar = false;
          o.startTimer = false;
          o.autoUpdate = false;
          return o;
      }(), parent)
{
    Automaat.stop();   // this window is loaded once, when shown
}

void TFvisplanninglsn::load()
{
    loadTripSheetPlanner(db(), company(), periodOf(*this), ritstaat, chf, planner()->model());
}

void TFvisplanninglsn::showEvent(QShowEvent *event)
{
    const bool first = !property("loaded").toBool();
    PlannerFrame::showEvent(event);
    if (first) {
        setProperty("loaded", true);
        applyDisplaySettings();
        QApplication::processEvents();
        Openen();
    }
}

// ---- urgent rides ------------------------------------------------------------------------------

TFvisSpoed::TFvisSpoed(platform::Db &db, int company, QWidget *parent)
    : PlannerFrame(db, company, [] {
          FrameOptions o = frameOptions("Grafische signaalplanning rittenscherm (spoed / verwijderd)",
                                   "Visualisatie signaallijst per dag spoedritten / aandacht ritten", 6, 18, 60);
          o.print = true;
          o.movableCalendar = true;
          return o;
      }(), parent)
{
    centre()->insertWidget(0, [this] {
        auto *row = new QWidget(this);
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(legend(row, QStringLiteral("DATACOM / OVERIG"), kRed));
        l->addWidget(legend(row, QStringLiteral("LOSGEKOPPELD UIT ROUTE"), kMoneyGreen));
        l->addWidget(legend(row, QStringLiteral("VERWIJDERD OPDRACHTGEVER"), kYellow));
        return row;
    }());
    SMSVerzenden = new QPushButton(QStringLiteral("SMS verzenden"), this);
    SMSVerzenden->hide();
    bottomBar()->addWidget(SMSVerzenden);
    addSubcentralFilter(this, bottomBar(), Subcentrale, db, company);
    bottomBar()->addAction(QStringLiteral("Update gegevens"), this, &PlannerFrame::refresh)
        ->setToolTip(QStringLiteral("Update de gegevens"));
    connect(SMSVerzenden, &QPushButton::clicked, this, [this] {
        try {
            sendSmsToPlannedDriver(this, this->db(), this->company(), ritnummer, true);
        } catch (...) {
            platform::handleException(this);
        }
    });
    connect(planner(), &platform::PlannerView::itemEnter, this, [this](qint64 id) {
        ritnummer = int(id);
        SMSVerzenden->show();
    });
    connect(planner(), &platform::PlannerView::itemExit, this, [this](qint64) { SMSVerzenden->hide(); });
    connect(planner(), &platform::PlannerView::itemDoubleClicked, this, &TFvisSpoed::deleteRide);
}

void TFvisSpoed::load()
{
    SMSVerzenden->hide();
    loadUrgentPlanner(db(), company(), periodOf(*this), Subcentrale.current(false), planner()->model());
}

void TFvisSpoed::deleteRide(qint64 id)
{
    if (id <= 0)
        return;
    try {
        const platform::Button answer = platform::showMessage(
            this, {platform::MessageKind::Warning, QString(), QStringLiteral("Wenst u deze rit te verwijderen?"),
                   platform::Button::Yes | platform::Button::No, platform::Button::No});
        if (answer != platform::Button::Yes)
            return;
        // The ride of the bar itself decides, not whichever row a list has current.
        const auto ride = intake::plannerRide(db(), company(), int(id));
        if (!ride)
            return refresh();
        if (ride->pla_route != 0) {
            platform::showMessage(this, {platform::MessageKind::Information, QStringLiteral("Route controle"),
                                         QStringLiteral("Ritopdracht is de basisrit of start van de route, verwijderen niet mogelijk"),
                                         platform::Button::Ok});
            return;
        }
        shell::openWindow(shell::WindowIds::VerwijderenRitopdracht, QStringLiteral("verwijderen ritopdracht"), this, int(id));
        refresh();
    } catch (...) {
        platform::handleException(this);
    }
}

// ---- drivers' absences ----------------------------------------------------------------------------

TFvisSignaal::TFvisSignaal(platform::Db &db, int company, QWidget *parent)
    : PlannerFrame(db, company, [] {
          FrameOptions o = frameOptions("Grafische signaalplanning chauffeurs (zieken / vakanties / onderbrekingen)",
                                   "Signaal planning vakanties - zieken - onderbrekingen", 6, 18, 60);
          o.filter = true;
          o.filterLabel = QStringLiteral("Filter op wagen:");
          o.filterOnEnter = false;
          o.movableCalendar = true;
          o.calendarPanelColour = kRed;
          return o;
      }(), parent)
{
    addSubcentralFilter(this, toolBar(), Subcentrale, db, company);
    toolBar()->addAction(QStringLiteral("Update"), this, &PlannerFrame::refresh);
    toolBar()->addAction(QStringLiteral("Update signaallijst"), this, [this] {
                  try {
                      if (askSignalRefresh(this, this->db()))
                          refresh();
                  } catch (...) {
                      platform::handleException(this);
                  }
              })
        ->setToolTip(QStringLiteral("Update signaallijsten personeel"));
    connect(planner(), &platform::PlannerView::itemEnter, this, [this](qint64 id) { ritnummer = int(id); });
    connect(planner(), &platform::PlannerView::itemDoubleClicked, this, [this](qint64 id) {
        try {
            moveRideToOtherDriver(this, this->db(), this->company(), int(id));
        } catch (...) {
            platform::handleException(this);
        }
        if (id > 0)
            refresh();
    });
}

void TFvisSignaal::load()
{
    const std::optional<int> filter = myfilter.isEmpty() ? std::nullopt : std::optional(myfilter.toInt());
    loadAbsencePlanner(db(), company(), periodOf(*this), Subcentrale.current(true), filter, planner()->model());
}

// ---- occupation of personnel -------------------------------------------------------------------------

TFvisBezetting::TFvisBezetting(platform::Db &db, int company, QWidget *parent)
    : PlannerFrame(db, company, [] {
          FrameOptions o = frameOptions("Visualisatie onderbrekingen en planning personeel",
                                   "Visualisatie onderbrekingen en planning personeel", 0, 24, 15);
          o.displayControls = false;
          o.startTimer = false;
          o.print = true;
          o.autoUpdateCaption = QStringLiteral("Automatische update inschakelen");
          o.calendarPanelColour = QColor(0xa6, 0xca, 0xf0);   // sky blue
          return o;
      }(), parent)
{
    planner()->setTimeOnTop(false);
    // Slots of 15 minutes over the whole day; the working range 07:45 to 20:00.
    platform::planner::SlotSettings s;
    s.blockMinutes = 15;
    s.visibleFrom = 0;
    s.visibleTo = 96;
    s.activeFrom = 31;
    s.activeTo = 80;
    planner()->model().setSlots(s);
    struct Switch {
        const char *caption, *hint;
        OccupationLayer layer;
    };
    const Switch switches[] = {{"VAKANTIES", "Toon de onderbrekingen", OccupationLayer::Holidays},
                               {"ONDERBREKINGEN", "Toon de onderbrekingen", OccupationLayer::Interruptions},
                               {"ZIEKEN", "Toon de onderbrekingen", OccupationLayer::Sickness},
                               {"PLANNING AGENDA", "Toon de planning in de agenda", OccupationLayer::Planning}};
    int at = 1;
    for (const Switch &sw : switches) {
        auto *b = new QPushButton(QString::fromUtf8(sw.caption), this);
        b->setCheckable(true);
        b->setToolTip(QString::fromUtf8(sw.hint));
        b->setStyleSheet(QStringLiteral("background:%1").arg(occupationColour(sw.layer).name()));
        const OccupationLayer layer = sw.layer;
        connect(b, &QPushButton::clicked, this, [this, layer] { toggleLayer(layer); });
        sidePanel()->insertWidget(at++, b);
        layerButtons.append(b);
    }
    progress = new QProgressBar(this);
    sidePanel()->insertWidget(at, progress);
    disconnect(&Automaat, nullptr, this, nullptr);
    connect(&Automaat, &QTimer::timeout, this, [this] {
        if (AutomatischeUpdate && AutomatischeUpdate->isChecked())
            timerRefresh();
    });
}

void TFvisBezetting::load()
{
    loadOccupationDrivers(db(), company(), periodOf(*this), planner()->model());
    // A new period refills every layer that is on.
    for (OccupationLayer l : {OccupationLayer::Interruptions, OccupationLayer::Sickness, OccupationLayer::Holidays,
                              OccupationLayer::Planning})
        if (layerOn(l))
            fill(l);
}

void TFvisBezetting::showEvent(QShowEvent *event)
{
    const bool first = !property("shown").toBool();
    PlannerFrame::showEvent(event);
    if (first) {
        setProperty("shown", true);
        Openen();
    }
}

void TFvisBezetting::fill(OccupationLayer layer)
{
    progress->setMaximum(int(planner()->model().resources().size()));
    progress->setValue(0);
    fillOccupationLayer(db(), company(), periodOf(*this), layer, planner()->model(), [this](int i) {
        progress->setValue(i);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    progress->setValue(0);
    planner()->modelChanged();
}

void TFvisBezetting::toggleLayer(OccupationLayer layer)
{
    try {
        if (layerOn(layer)) {
            m_on.removeAll(int(layer));
            planner()->model().removeLayer(int(layer));
            planner()->modelChanged();
        } else {
            m_on.append(int(layer));
            fill(layer);
        }
    } catch (...) {
        platform::handleException(this);
    }
    for (QPushButton *b : layerButtons)
        b->setChecked(false);
    const OccupationLayer order[] = {OccupationLayer::Holidays, OccupationLayer::Interruptions, OccupationLayer::Sickness,
                                     OccupationLayer::Planning};
    for (int i = 0; i < layerButtons.size(); ++i)
        layerButtons[i]->setChecked(layerOn(order[i]));
}

void TFvisBezetting::timerRefresh()
{
    try {
        for (OccupationLayer l : {OccupationLayer::Interruptions, OccupationLayer::Sickness, OccupationLayer::Planning})
            if (layerOn(l))
                fill(l);
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace planningviews
