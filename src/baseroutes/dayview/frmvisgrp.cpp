#include "frmvisgrp.h"

#include "../routes/frmBasisRoostersScholen.h"
#include "../routes/lookups.h"
#include "../weekdays.h"

#include <fleet/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/plannercalendar.h>
#include <platform/ui/plannerview.h>
#include <platform/ui/screenfit.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStyle>
#include <QTableWidget>

#include <stdexcept>

QPointer<baseroutes::TFvisgrp> Fvisgrp;
QPointer<baseroutes::TFvisgrpsimul> Fvisgrpsimul;

namespace baseroutes {

namespace {

QPushButton *button(QBoxLayout *into, const QString &caption, const QString &hint, QWidget *owner)
{
    auto *b = new QPushButton(caption, owner);
    b->setToolTip(hint);
    into->addWidget(b);
    return b;
}

QSpinBox *spin(int from, int to, int value, const QString &hint, QWidget *owner)
{
    auto *s = new QSpinBox(owner);
    s->setRange(from, to);
    s->setValue(value);
    s->setToolTip(hint);
    return s;
}

} // namespace

TFvisgrp::TFvisgrp(platform::Db &db, int company, bool simulation, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_simulation(simulation)
{
    setObjectName(simulation ? QStringLiteral("Fvisgrpsimul") : QStringLiteral("Fvisgrp"));
    setWindowTitle(simulation ? QStringLiteral("Visualisatie groepsvervoer per dag (simulatie)")
                              : QStringLiteral("Visualisatie groepsvervoer per dag"));
    MinDatum = MaxDatum = QDateTime(QDate::currentDate(), QTime(0, 0));
    auto *root = new QVBoxLayout(this);
    RzToolbar1 = new QFrame(this);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    RzToolbar1->setFrameShape(QFrame::StyledPanel);
    RzToolbar1->installEventFilter(this);
    auto *tools = new QHBoxLayout(RzToolbar1);
    tools->setContentsMargins(4, 2, 4, 2);
    AutomatischeUpdate = new QCheckBox(QStringLiteral("Update 1'"), this);
    tools->addWidget(AutomatischeUpdate);
    QPushButton *out = button(tools, QStringLiteral("Uitzoomen"), QString(), this);
    QPushButton *in = button(tools, QStringLiteral("Inzoomen"), QString(), this);
    QPushButton *turn = button(tools, QStringLiteral("Kantelen gegevens"), QString(), this);
    QPushButton *now = button(tools, QStringLiteral("Huidig tijdstip"), QString(), this);
    QPushButton *print = button(tools, QStringLiteral("Afdrukken rapport"), QStringLiteral("Afdrukken dagplanning"), this);
    QPushButton *fit = button(tools, QStringLiteral("Schermvullend"), QStringLiteral("Schermvullend weergeven"), this);
    BtnNoteer = button(tools, simulation ? QStringLiteral("Simuleer") : QStringLiteral("Toon noteerritten"), QString(), this);
    BtnNoteer->setEnabled(simulation);
    if (!simulation)
        BtnExport = button(tools, QStringLiteral("Exporteer naar dagplanning wagens"), QString(), this);
    tools->addStretch();
    QPushButton *close = button(tools, QStringLiteral("Sluiten"), QStringLiteral("Sluit venster"), this);
    root->addWidget(RzToolbar1);

    auto *settings = new QHBoxLayout;
    Start = spin(0, 24, 6, QStringLiteral("Start dagoverzicht"), this);
    Einde = spin(0, 24, 18, QStringLiteral("Einde dagoverzicht"), this);
    Bloktijd = spin(1, 60, 1, QStringLiteral("Bloktijd in minuten"), this);
    for (QSpinBox *s : {Start, Einde, Bloktijd})
        settings->addWidget(s);
    QPushButton *times = button(settings, QStringLiteral("Schermtijden instellen"), QString(), this);
    Activering = new QCheckBox(QStringLiteral("Niet actieve routes"), this);
    FilterOpSub = new QCheckBox(QStringLiteral("Filter op subcentrale"), this);
    DBLookupComboBox1 = new platform::ValueCombo(this);
    for (const platform::LookupItem &i : subcentralChoices(db, company))
        DBLookupComboBox1->addChoice(i.key, i.text);
    settings->addWidget(Activering);
    settings->addWidget(FilterOpSub);
    settings->addWidget(DBLookupComboBox1);
    if (!simulation) {
        chkActief = new QCheckBox(QStringLiteral("Enkel actieve routes"), this);
        FilterOpWagen = new QCheckBox(QStringLiteral("Filter op wagen"), this);
        FilterOpWagen->setToolTip(QStringLiteral("Filter op wagennummer"));
        settings->addWidget(chkActief);
        settings->addWidget(FilterOpWagen);
    }
    settings->addStretch();
    root->addLayout(settings);
    auto *legend = new QHBoxLayout;
    const auto mark = [&](const QString &text, const QString &style) {
        auto *l = new QLabel(text, this);
        l->setStyleSheet(style);
        legend->addWidget(l);
    };
    mark(QStringLiteral("ROUTE NIET ACTIEF"), QStringLiteral("background: red; color: yellow"));
    mark(QStringLiteral("ROUTE ACTIEF"), QStringLiteral("background: lime"));
    mark(QStringLiteral("ROUTE VERVALLEN"), QStringLiteral("background: yellow"));
    mark(QStringLiteral("VERKEERD GENORMEERD"), QStringLiteral("background: fuchsia; color: white"));
    legend->addStretch();
    root->addLayout(legend);

    auto *body = new QHBoxLayout;
    auto *side = new QVBoxLayout;
    PlannerCalendar1 = new platform::PlannerCalendar(this);
    // The notable days of the years around the month shown, added as the calendar pages on.
    markYearsAround(QDate::currentDate().year());
    connect(PlannerCalendar1->calendar(), &QCalendarWidget::currentPageChanged, this, [this](int year, int) { markYearsAround(year); });
    // The day shown is named in the planner's corner; the calendar keeps only its "Vandaag" button.
    PlannerCalendar1->todayLine()->hide();
    side->addWidget(PlannerCalendar1);
    auto *search = new QGroupBox(QStringLiteral("Zoekactie"), this);
    auto *searchLayout = new QVBoxLayout(search);
    ZoekGroep = new QButtonGroup(this);
    const QStringList kinds{QStringLiteral("Zoeken straatnaam ophaaladres"), QStringLiteral("Zoeken stad ophaaladres"),
                            QStringLiteral("Zoeken straatnaam bestemming"), QStringLiteral("Zoeken stad bestemming"),
                            QStringLiteral("Zoeken op reiziger"), QStringLiteral("Zoeken op chauffeursnaam"),
                            QStringLiteral("Zoeken op locatie")};
    for (int i = 0; i < kinds.size(); ++i) {
        auto *r = new QRadioButton(kinds.at(i), search);
        ZoekGroep->addButton(r, i);
        searchLayout->addWidget(r);
    }
    ZoekGroep->button(0)->setChecked(true);
    side->addWidget(search);
    auto *key = new QHBoxLayout;
    key->addWidget(new QLabel(QStringLiteral("Zoeken naar routes"), this));
    Zoeksleutel = new QLineEdit(this);
    key->addWidget(Zoeksleutel, 1);
    QPushButton *find = button(key, QStringLiteral("ZOEK"), QString(), this);
    side->addLayout(key);
    auto *results = new QHBoxLayout;
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Route"), QStringLiteral("Wagen")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    results->addWidget(DBGrid1, 1);
    if (!simulation) {
        BewerkenRoute = new QPushButton(QStringLiteral("B\nE\nW\nE\nR\nK\nE\nN\n\nR\nO\nU\nT\nE"), this);
        BewerkenRoute->setEnabled(false);
        results->addWidget(BewerkenRoute);
    }
    side->addLayout(results, 1);
    if (!simulation) {
        WagenLijst = new QListWidget(this);
        WagenLijst->setFlow(QListView::LeftToRight);
        WagenLijst->setWrapping(true);
        // Five vehicle numbers a row.
        const QSize cell(56, 22);
        WagenLijst->setGridSize(cell);
        WagenLijst->setFixedWidth(5 * cell.width() + 2 * WagenLijst->frameWidth()
                                  + WagenLijst->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
        QSqlQuery q = db.exec(QStringLiteral("select wag_kavri from wagens where wag_actief = 1 and wag_bdr_id = :c order by wag_kavri"),
                              {{QStringLiteral(":c"), company}});
        while (q.next()) {
            auto *item = new QListWidgetItem(q.value(0).toString(), WagenLijst);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        side->addWidget(WagenLijst);
        auto *clear = new QPushButton(QStringLiteral("WIS WAGEN FILTERS"), this);
        connect(clear, &QPushButton::clicked, this, [this] {
            for (int i = 0; i < WagenLijst->count(); ++i)
                WagenLijst->item(i)->setCheckState(Qt::Unchecked);
        });
        side->addWidget(clear);
    }
    // The side panel scrolls, so the window fits a small screen.
    auto *sideWidget = new QWidget(this);
    sideWidget->setLayout(side);
    auto *sideScroll = new QScrollArea(this);
    sideScroll->setWidget(sideWidget);
    sideScroll->setWidgetResizable(true);
    sideScroll->setMinimumWidth(sideWidget->sizeHint().width() + 20);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->addWidget(sideScroll);
    DBPlanner1 = new platform::PlannerView(this);
    DBPlanner1->setTitle(QStringLiteral("Bezetting wagens per uur"));
    body->addWidget(DBPlanner1, 1);
    root->addLayout(body, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setValue(0);
    root->addWidget(ProgressBar1);

    connect(out, &QPushButton::clicked, this, [this] { zoom(false); });
    connect(in, &QPushButton::clicked, this, [this] { zoom(true); });
    connect(turn, &QPushButton::clicked, this, [this] { DBPlanner1->setTimeOnTop(!DBPlanner1->timeOnTop()); });
    connect(now, &QPushButton::clicked, this, [this] { DBPlanner1->scrollToCurrentTime(); });
    connect(fit, &QPushButton::clicked, this, [this] { DBPlanner1->setScaleToFit(!DBPlanner1->scaleToFit()); });
    connect(print, &QPushButton::clicked, this, platform::guardedSlot(this, [this] {
                shell::openWindow(shell::WindowIds::BezettingWagensRapport, QStringLiteral("afdrukken rapport"), this, MinDatum.date());
            }));
    connect(times, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnFinishClick(); }));
    connect(find, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { SpeedButton1Click(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnNoteer, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnNoteerClick(); }));
    if (BtnExport)
        connect(BtnExport, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnExportClick(); }));
    if (BewerkenRoute)
        connect(BewerkenRoute, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BewerkenRouteClick(); }));
    connect(AutomatischeUpdate, &QCheckBox::clicked, this, platform::guardedSlot(this, [this] { Openen(); }));
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        platform::guarded(this, [&] {
            if (row >= 0 && row < m_found.size())
                routeStops(m_found.at(row).id);
        });
    });
    connect(DBPlanner1, &platform::PlannerView::itemDoubleClicked, this, [this](qint64 id) {
        platform::guarded(this, [&] {
            if (id > 0 && id < (qint64(1) << 31))
                routeStops(int(id));
        });
    });
    connect(PlannerCalendar1, &platform::PlannerCalendar::daySelected, this, platform::guardedSlot(this, [this] {
                const auto range = platform::planner::selectionRange(PlannerCalendar1->selectedDates(), QDate::currentDate());
                MinDatum = QDateTime(range.first, QTime(0, 0));
                MaxDatum = QDateTime(range.second, QTime(0, 0));
                Openen();
            }));
    connect(PlannerCalendar1, &platform::PlannerCalendar::weekSelected, this, platform::guardedSlot(this, [this] {
                const auto range = platform::planner::selectionRange(PlannerCalendar1->selectedDates(), QDate::currentDate());
                MinDatum = QDateTime(range.first, QTime(0, 0));
                MaxDatum = QDateTime(range.second, QTime(0, 0));
                BtnFinishClick();
            }));
    TStart.setSingleShot(true);
    TStart.setInterval(1000);
    connect(&TStart, &QTimer::timeout, this, platform::guardedSlot(this, [this] {
                MinDatum = MaxDatum = QDateTime(QDate::currentDate(), QTime(0, 0));
                Openen();
            }));
    Automaat.setInterval(60000);
    connect(&Automaat, &QTimer::timeout, this, platform::guardedSlot(this, [this] {
                if (AutomatischeUpdate->isChecked())
                    Openen();
            }));
    Automaat.start();
    DBPlanner1->model().setSlots(platform::planner::displaySettings(Start->value(), Einde->value(), Bloktijd->value()));
    platform::fitToScreen(this, QSize(1300, 720));
}

TFvisgrp::~TFvisgrp()
{
    if (Fvisgrp == this)
        Fvisgrp = nullptr;
}

void TFvisgrp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PlannerCalendar1->setDate(MinDatum.date());
    TStart.start();
}

DayViewFilter TFvisgrp::filter() const
{
    DayViewFilter f;
    f.simulation = m_simulation;
    f.notRunning = Activering->isChecked();
    f.onlyActive = chkActief && chkActief->isChecked();
    if (FilterOpSub->isChecked() && DBLookupComboBox1->currentIndex() >= 0)
        f.subcentral = DBLookupComboBox1->value().toInt();
    if (FilterOpWagen && FilterOpWagen->isChecked())
        for (int i = 0; i < WagenLijst->count(); ++i)
            if (WagenLijst->item(i)->checkState() == Qt::Checked)
                f.vehicles << WagenLijst->item(i)->text().toInt();
    return f;
}

void TFvisgrp::Openen()
{
    const QDate day = MinDatum.date();
    const DayViewFilter f = filter();
    const QList<platform::planner::Resource> lanes = dayVehicles(m_db, m_company, day, f);
    m_routes = dayRoutes(m_db, m_company, day, f);
    platform::planner::PlannerModel &model = DBPlanner1->model();
    model.clearBars();
    model.setFirstDay(day);
    model.setDays(1);
    model.setResources(lanes);
    DBPlanner1->setCornerText(dayCaption(day));
    for (const DayRoute &r : std::as_const(m_routes)) {
        int lane = -1;
        for (int i = 0; i < lanes.size(); ++i)
            if (lanes.at(i).id.toInt() == r.wag_id)
                lane = i;
        if (lane >= 0)
            model.addBar(routeBar(r, lane, day));
    }
    DBPlanner1->modelChanged();
}

void TFvisgrp::markYearsAround(int year)
{
    bool added = false;
    for (int y = year - 1; y <= year + 1; ++y) {
        if (m_markedYears.contains(y))
            continue;
        m_markedYears.insert(y);
        m_marks += platform::notableDaysOf(y);
        added = true;
    }
    if (added)
        PlannerCalendar1->setMarkedDays(m_marks);
}

bool TFvisgrp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == RzToolbar1 && event->type() == QEvent::MouseButtonDblClick) {
        RzToolbar1DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFvisgrp::RzToolbar1DblClick() { DBPlanner1->setOverlap(!DBPlanner1->overlap()); }

void TFvisgrp::BtnFinishClick()
{
    m_block = Bloktijd->value();
    DBPlanner1->model().setSlots(platform::planner::displaySettings(Start->value(), Einde->value(), m_block));
    Openen();
}

void TFvisgrp::zoom(bool in)
{
    m_block = in ? platform::planner::zoomIn(Bloktijd->value()) : platform::planner::zoomOut(Bloktijd->value());
    Bloktijd->setValue(qBound(1, m_block, 60));
    BtnFinishClick();
}

void TFvisgrp::SpeedButton1Click()
{
    const QDate day = PlannerCalendar1->selectedDates().isEmpty() ? MinDatum.date() : PlannerCalendar1->selectedDates().first();
    m_found = searchDayRoutes(m_db, m_company, ZoekGroep->checkedId(), Zoeksleutel->text(), weekdayOf(day));
    DBGrid1->setRowCount(int(m_found.size()));
    for (int i = 0; i < m_found.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(m_found.at(i).route));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(QString::number(m_found.at(i).wagen)));
    }
    if (BewerkenRoute)
        BewerkenRoute->setEnabled(!m_found.isEmpty());
    if (!m_found.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TFvisgrp::routeStops(int rooId)
{
    TFRouteInhoud stops(m_db, m_company, rooId, weekdayOf(MinDatum.date()), this);
    stops.exec();
}

void TFvisgrp::BewerkenRouteClick()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= m_found.size())
        return;
    const int rooId = m_found.at(row).id;
    if (!FBasisRoostersScholen) {
        auto *form = new TFBasisRoostersScholen(m_db, m_company);
        form->setDocking([](QWidget *f) { shell::host().dockForm(f); });
        form->setWindowFlag(Qt::Window);
        form->setAttribute(Qt::WA_DeleteOnClose);
        FBasisRoostersScholen = form;
        form->show();
    }
    FBasisRoostersScholen->myroosterFilter = singleRouteFilter(rooId);
    FBasisRoostersScholen->refreshKeeping(rooId);
}

void TFvisgrp::BtnExportClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Exporteren naar dagplanning wagens?")))
        return;
    const QList<DayRoute> routes = dayRoutes(m_db, m_company, MinDatum.date(), filter());
    ProgressBar1->setMaximum(int(routes.size()));
    ProgressBar1->setValue(0);
    for (const DayRoute &r : routes) {
        platform::guarded(this, [&] {
            if (r.roo_actief != 1)
                return;
            fleet::GroupTransportRun run;
            run.wagId = r.roo_wagen;
            run.driverId = r.roo_chauffeur;
            run.start = r.FakeAanvang;
            run.end = r.FakeEinde;
            run.tariff = r.roo_tarief_bedrijf;
            run.routeId = r.roo_id;
            run.driverName = r.chf_zoeknaam;
            run.route = r.roo_omschrijving;
            if (!fleet::mergeGroupTransportRun(m_db, m_company, run))
                throw std::runtime_error(QStringLiteral("Route %1: de wagen is geen actieve wagen van dit bedrijf.")
                                             .arg(r.roo_omschrijving).toStdString());
        });
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        QCoreApplication::processEvents();
    }
    ProgressBar1->setValue(0);
}

void TFvisgrp::BtnNoteerClick()
{
    if (!m_simulation)
        return;
    const QDate day = MinDatum.date();
    const QList<DayRoute> routes = dayRoutes(m_db, m_company, day, filter());
    platform::planner::PlannerModel &model = DBPlanner1->model();
    model.removeLayer(10);
    const QList<FreeTime> free = freeTimes(routes);
    ProgressBar1->setMaximum(int(free.size()));
    ProgressBar1->setValue(0);
    qint64 id = qint64(1) << 40;
    for (const FreeTime &f : free) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        for (int i = 0; i < model.resources().size(); ++i)
            if (model.resources().at(i).id.toInt() == f.wag_id)
                model.addBar(freeTimeBar(f, i, ++id));
    }
    DBPlanner1->modelChanged();
    ProgressBar1->setValue(0);
}

TFRouteInhoud::TFRouteInhoud(platform::Db &db, int company, int rooId, int dagwaarde, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRouteInhoud"));
    setWindowTitle(QStringLiteral("Overzicht route (normering)"));
    const RouteContent c = routeContent(db, company, rooId, dagwaarde);
    auto *layout = new QVBoxLayout(this);
    auto *head = new QFormLayout;
    head->addRow(QStringLiteral("Omschrijving route"), new QLabel(c.roo_omschrijving, this));
    head->addRow(QStringLiteral("Routenummer"), new QLabel(QString::number(c.roo_id), this));
    head->addRow(QStringLiteral("Verwerkingsdatum"), new QLabel(c.roo_verwerkingsdatum.toString(QStringLiteral("dd-MM-yyyy")), this));
    layout->addLayout(head);
    grid = new QTableWidget(int(c.rows.size()), 16, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Rolstoel"), QStringLiteral("Voorin"), QStringLiteral("Reizigers"),
                                     QStringLiteral("Telefoon"), QStringLiteral("Instap"), QStringLiteral("Straat"),
                                     QStringLiteral("Tijdstip"), QStringLiteral("Nummer"), QStringLiteral("Postcode"),
                                     QStringLiteral("Stad"), QStringLiteral("Uitstap"), QStringLiteral("Tijdstip"),
                                     QStringLiteral("Straat"), QStringLiteral("Nummer"), QStringLiteral("Postcode"), QStringLiteral("Stad")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < c.rows.size(); ++r)
        for (int col = 0; col < 16; ++col)
            grid->setItem(r, col, new QTableWidgetItem(c.rows.at(r).value(col).toString()));
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    BewerkRoute = new QPushButton(QStringLiteral("BEWERK ROUTE"), this);
    // Only while the routes screen is open; it then lists this route alone, chosen by its key.
    BewerkRoute->setEnabled(!FBasisRoostersScholen.isNull());
    connect(BewerkRoute, &QPushButton::clicked, this, platform::guardedSlot(this, [rooId] {
                if (FBasisRoostersScholen) {
                    FBasisRoostersScholen->myroosterFilter = singleRouteFilter(rooId);
                    FBasisRoostersScholen->refreshKeeping(rooId);
                }
            }));
    auto *close = new QPushButton(QStringLiteral("SLUITEN"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(BewerkRoute);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(1100, 500);
}

} // namespace baseroutes
