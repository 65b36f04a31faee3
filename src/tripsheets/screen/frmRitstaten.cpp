#include "frmRitstaten.h"

#include "cashpanel.h"
#include "closingactions.h"
#include "distributionactions.h"
#include "infopanel.h"
#include "moveactions.h"
#include "recomputeactions.h"
#include "reportactions.h"
#include "rideactions.h"
#include "searchactions.h"
#include "serviceactions.h"
#include "sheetdetail.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/buttonbar.h>
#include <platform/ui/maintenanceform.h>

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TFRitstaten> FRitstaten;

namespace {

const QStringList kMonths = {QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maart"),
                             QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
                             QStringLiteral("Juli"),    QStringLiteral("Augustus"), QStringLiteral("September"),
                             QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December"),
                             QStringLiteral("Alles")};

QTableView *grid(QWidget *parent, QAbstractItemModel *model)
{
    auto *g = new QTableView(parent);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setMinimumSectionSize(18);
    g->setStyleSheet(QStringLiteral("QTableView { selection-background-color: yellow; selection-color: black; }"));
    return g;
}

QToolButton *toolButton(QWidget *parent, QAction *action)
{
    auto *b = new QToolButton(parent);
    b->setDefaultAction(action);
    return b;
}

QToolButton *menuButton(QWidget *parent, const QString &text, const QString &hint, QMenu *menu)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    return b;
}

} // namespace

TFRitstaten::TFRitstaten(platform::Db &db, int company, QWidget *parent) : QWidget(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Ritstaten"));
    setAttribute(Qt::WA_DeleteOnClose);
    closing = new ClosingActions(*this, this);
    rideActions = new RideActions(*this, this);
    moves = new MoveActions(*this, this);
    service = new ServiceActions(*this, this);
    distribution = new DistributionActions(*this, this);
    reports = new ReportActions(*this, this);
    recompute = new RecomputeActions(*this, this);
    search = new SearchActions(*this, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    buildToolbars(layout);

    // Month tabs over the lists, year tabs at the right.
    Maand = new QTabBar(this);
    for (const QString &m : kMonths)
        Maand->addTab(m);
    Maand->setExpanding(false);
    layout->addWidget(Maand);
    layout->addWidget(closing->AanHetSluiten);
    Voortgang = new QProgressBar(this);
    Voortgang->setVisible(false);
    layout->addWidget(Voortgang);

    auto *body = new QHBoxLayout;
    Lijsten = new QSplitter(Qt::Vertical, this);
    Lijsten->setChildrenCollapsible(false);
    sheetModel = new SheetListModel(this);
    DBGrid1 = grid(Lijsten, sheetModel);
    DBGrid1->setMinimumHeight(6 * 18 + 24);
    Lijsten->addWidget(DBGrid1);
    auto *lower = new QWidget(Lijsten);
    auto *lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    PanelAfdrachten = new CashPanel(*this, recompute->actHerberekenen, lower);
    PanelAfdrachten->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    lowerLayout->addWidget(PanelAfdrachten, 0, Qt::AlignTop);
    rideModel = new RideListModel(this);
    dbAgenda = grid(lower, rideModel);
    lowerLayout->addWidget(dbAgenda, 1);
    Lijsten->addWidget(lower);
    // The sheets get most of the height; the rides of one sheet are few.
    Lijsten->setStretchFactor(0, 3);
    Lijsten->setStretchFactor(1, 2);
    body->addWidget(Lijsten, 1);

    InfoPaneel = new SheetInfoPanel(*this, this);
    InfoPaneel->setFixedWidth(290);
    InfoPaneel->setRouteAction(reports->actRouteInfo);
    InfoPaneel->addButton(SheetInfoPanel::Gps, reports->actGpsRecent);
    InfoPaneel->addButton(SheetInfoPanel::Gps, reports->actGpsHistorie);
    InfoPaneel->addButton(SheetInfoPanel::Status, service->actRitVrijmelden);
    InfoPaneel->addButton(SheetInfoPanel::Status, service->actGeforceerd);
    InfoPaneel->addButton(SheetInfoPanel::Service, service->actPauzeAanmaken);
    InfoPaneel->addButton(SheetInfoPanel::Service, recompute->actTrajectTonen);
    body->addWidget(InfoPaneel);
    Jaartal = new QTabBar(this);
    Jaartal->setShape(QTabBar::RoundedEast);
    body->addWidget(Jaartal);
    layout->addLayout(body, 1);

    connect(Informatie, &QCheckBox::toggled, InfoPaneel, &QWidget::setVisible);

    buildRideMenu();

    // The sizes of the narrow mark columns; the warnings get room.
    for (int c : {0, 1, 2, 3, 4, 5, 8, 10})
        DBGrid1->horizontalHeader()->resizeSection(c, 22);
    DBGrid1->horizontalHeader()->resizeSection(6, 44);
    DBGrid1->horizontalHeader()->resizeSection(11, 150);
    for (int c = RideListModel::Mutation; c <= 9; ++c)
        dbAgenda->horizontalHeader()->resizeSection(c, 22);
    dbAgenda->horizontalHeader()->resizeSection(RideListModel::Warning, 140);

    // The sheet grid's delete key deletes the sheet whole, an ended one only; Ctrl+Delete on
    // the ride grid deletes the ride.
    DBGrid1->addAction(service->actVerwijderenRitstaat);
    dbAgenda->addAction(rideActions->actVerwijderenRit);
    // A ride dragged from the ride grid onto another ended sheet of the list moves there.
    dbAgenda->setDragDropMode(QAbstractItemView::DragOnly);
    DBGrid1->setAcceptDrops(true);
    DBGrid1->viewport()->setAcceptDrops(true);
    DBGrid1->viewport()->installEventFilter(this);

    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { run([this] { showCurrentSheet(); }); });
    connect(dbAgenda->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { run([this] { showCurrentRide(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { run([this, c] { search->sortSheets(SheetListModel::field(c)); }); });
    connect(dbAgenda->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { run([this, c] { search->sortRides(c); }); });
    DBGrid1->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    connect(Maand, &QTabBar::currentChanged, this, [this] { periodChanged(); });
    connect(Jaartal, &QTabBar::currentChanged, this, [this] { periodChanged(); });

    // The years from the company's first sheet to this one; the screen opens on the ended
    // sheets of this month, newest first.
    m_years = sheetYears(m_db, m_company);
    m_forceSearch = false;
    for (int y : m_years)
        Jaartal->addTab(QString::number(y));
    Jaartal->addTab(QStringLiteral("Alles"));
    m_forceSearch = true;
    const QDate today = QDate::currentDate();
    m_selection.month = today.month();
    m_selection.year = today.year();
    showPeriod(m_selection.month, m_selection.year);
    run([this] { Openen(); });
    resize(1280, 720);
}

TFRitstaten::~TFRitstaten()
{
    if (FRitstaten == this)
        FRitstaten = nullptr;
}

void TFRitstaten::buildToolbars(QVBoxLayout *layout)
{
    // One bar of commands that goes on on a next line where the window is narrow; tight, so the
    // sheet list keeps its rows on a small display.
    auto *tools = new platform::ButtonBar(this);
    tools->layout()->setSpacing(0);
    tools->setStyleSheet(QStringLiteral("QToolButton, QPushButton { padding: 0px 3px; }"));

    MenuZoeken = new QMenu(this);
    MenuZoeken->addActions(search->filters);
    MenuZoeken->addSeparator();
    MenuZoeken->addActions(search->searches);
    tools->addWidget(menuButton(this, QStringLiteral("Zoeken"), QStringLiteral("Zoeken naar ritstaten"), MenuZoeken));
    tools->addAction(service->actNieuweRitstaat);
    tools->addAction(rideActions->actNieuweRit);

    MenuAfsluiten = new QMenu(this);
    MenuAfsluiten->addActions({closing->actMaakdefinitief, closing->actSelectiedefinitief});
    BtnAfsluiten = menuButton(this, QStringLiteral("Maak definitief"), QStringLiteral("Ritstaat definitief maken"), MenuAfsluiten);
    tools->addWidget(BtnAfsluiten);
    MenuStempelen = new QMenu(this);
    MenuStempelen->addActions({closing->actZorg, closing->actValys, closing->actKosten, closing->actContant});
    BtnStempelen = menuButton(this, QStringLiteral("Afstempelen"), QStringLiteral("Afstempelen van subtaken"), MenuStempelen);
    tools->addWidget(BtnStempelen);

    MenuActies = new QMenu(this);
    MenuActies->addActions({closing->actMeterHuidige, closing->actMeterSelectie, moves->actWagen, moves->actChauffeur});
    MenuActies->addSeparator();
    MenuActies->addActions({service->actEindeDienst, service->actGeforceerd, service->actOnline,
                            service->actVerwijderenRitstaat, reports->actAfdrukken});
    MenuActies->addSeparator();
    MenuActies->addActions({recompute->actMateriaalritten, recompute->actMateriaalrittenSelectie, recompute->actAlleAfstanden,
                            recompute->actHerberekenRitstaten, recompute->actTijdsvensters});
    MenuActies->addSeparator();
    MenuActies->addActions({service->actToelichtingen, recompute->actRealiteit, service->actTransactiesRitstaat});
    tools->addWidget(menuButton(this, QStringLiteral("Acties"), QStringLiteral("Ritstaat acties uitvoeren"), MenuActies));

    tools->addAction(service->actPauzeStarten);
    tools->addAction(service->actPauzeStoppen);
    tools->addAction(service->actExtraActiviteiten);
    MenuDistributie = new QMenu(this);
    MenuDistributie->addActions({distribution->actReistijd, distribution->actWachttijd});
    MenuDistributie->addSeparator();
    MenuDistributie->addAction(distribution->actBeide);
    MenuDistributie->addSeparator();
    MenuDistributie->addAction(rideActions->actDistributie);
    MenuDistributie->addSeparator();
    MenuDistributie->addAction(distribution->actVerwijderen);
    MenuDistributie->addSeparator();
    MenuDistributie->addAction(distribution->actSelectie);
    tools->addWidget(menuButton(this, QStringLiteral("Distributie ritten"), QStringLiteral("Distributie ritten"), MenuDistributie));
    QToolButton *print = toolButton(this, reports->actAfdrukken);
    print->setText(QStringLiteral("Afdrukken"));
    tools->addWidget(print);
    auto *charts = new QMenu(this);
    charts->addActions(reports->charts);
    tools->addWidget(menuButton(this, QStringLiteral("Grafieken"), QStringLiteral("Grafieken"), charts));
    auto *overviews = new QMenu(this);
    overviews->addActions(reports->overviews);
    tools->addWidget(menuButton(this, QStringLiteral("Overzicht"), QStringLiteral("Ritstaat afdrukken"), overviews));
    auto *analyses = new QMenu(this);
    analyses->addActions(reports->analyses);
    tools->addWidget(menuButton(this, QStringLiteral("Daganalyse"), QStringLiteral("Analyse tijdsverantwoording"), analyses));
    tools->addAction(closing->actHeropenen);
    tools->addAction(reports->actKasafdrachten);
    tools->addAction(reports->actVerkenner);
    QAction *reread = tools->addAction(QStringLiteral("Vernieuwen informatie"));
    reread->setToolTip(QStringLiteral("Vernieuwen informatie"));
    connect(reread, &QAction::triggered, this, [this] { run([this] {
        Sluiten();
        Openen();
    }); });
    // The check boxes and the time windows sit on the bar too, so the lists keep the height of a
    // small display.
    Informatie = new QCheckBox(QStringLiteral("Informatie"), this);
    Informatie->setChecked(true);
    TijdsverantwoordingSynchroniseren =
        new QCheckBox(QStringLiteral("Tijdsverantwoording meteen synchroniseren na opslaan ritstaat"), this);
    TijdsverantwoordingSynchroniseren->setToolTip(
        QStringLiteral("Indien de tijdsverantwoording open staat worden de gegevens meteen bijgewerkt"));
    auto *windows = new QToolButton(this);
    windows->setDefaultAction(recompute->actTijdsvensters);
    windows->setText(QStringLiteral("Tijdsvensters"));
    for (QWidget *w : {static_cast<QWidget *>(windows), static_cast<QWidget *>(Informatie),
                       static_cast<QWidget *>(TijdsverantwoordingSynchroniseren)})
        tools->addWidget(w);
    tools->addStretch();
    m_dock = new platform::DockButtons(this, [](QWidget *form) { shell::host().dockForm(form); });
    tools->addWidget(m_dock->BtnUnDock);
    tools->addWidget(m_dock->BtnDock);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    tools->addWidget(close);
    layout->addWidget(tools);
}

void TFRitstaten::buildRideMenu()
{
    // The ride grid's context menu.
    MenuRitten = new QMenu(this);
    MenuRitten->addActions({rideActions->actWijzigen, reports->actVerkenner, rideActions->actKopie, rideActions->actRetour,
                            rideActions->actVerwijderenRit, rideActions->actMeterbedrag, rideActions->actExtraKosten,
                            recompute->actMatNaar, recompute->actMatVanuit});
    MenuRitten->addSeparator();
    MenuRitten->addActions({moves->actRitVerplaatsen, moves->actRouteVerplaatsen, moves->actAlleRitten,
                            rideActions->actRitHeropenen, rideActions->actVektis, rideActions->actRitAfsluiten,
                            rideActions->actHeraanbieden, rideActions->actTransactiesRit});
    MenuRitten->addMenu(QStringLiteral("Achmea verwerking ritopdracht"))->addActions(rideActions->achmea);
    MenuRitten->addActions({rideActions->actAfdrukkenRit, recompute->actAfstand});
    QMenu *vpn = MenuRitten->addMenu(QStringLiteral("VPN PAS verwerking"));
    vpn->addActions({rideActions->actVpnAfboeken, rideActions->actVpnZones, rideActions->actVpnSaldo});
    MenuRitten->addMenu(QStringLiteral("Portaalstatus chaufeur ritopdracht"))->addActions(rideActions->portal);
    MenuRitten->addAction(rideActions->actDistributie);
    dbAgenda->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbAgenda, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { MenuRitten->popup(dbAgenda->viewport()->mapToGlobal(p)); });
}

QList<ActionGroup *> TFRitstaten::groups() const
{
    return {closing, rideActions, moves, service, distribution, reports, recompute, search};
}

SheetActor TFRitstaten::actor() { return {m_db, m_company, shell::session().userId()}; }

void TFRitstaten::run(const std::function<void()> &action)
{
    try {
        action();
    } catch (const SheetRefused &r) {
        platform::warning(this, r.message(), QStringLiteral("Controle ritstaat"));
        const int keep = currentSheet() ? currentSheet()->lsn_id : 0;
        Sluiten();
        Openen();
        selectSheet(keep);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitstaten::withProgress(const QList<int> &items, bool shown, const std::function<bool(int)> &step)
{
    Voortgang->setRange(0, int(items.size()));
    Voortgang->setValue(0);
    Voortgang->setVisible(shown);
    // The bar goes when the run ends, also by an error.
    struct Hide {
        QProgressBar *bar;
        ~Hide() { bar->setVisible(false); }
    } hide{Voortgang};
    int n = 0;
    for (int item : items) {
        if (!step(item))
            break;
        Voortgang->setValue(++n);
    }
}

void TFRitstaten::showPeriod(int month, int year)
{
    const bool force = m_forceSearch;
    m_forceSearch = false;
    Maand->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : 12);
    const qsizetype y = m_years.indexOf(year);
    Jaartal->setCurrentIndex(y >= 0 ? int(y) : Jaartal->count() - 1);
    m_forceSearch = force;
}

void TFRitstaten::periodChanged()
{
    if (!m_forceSearch)
        return;
    const int m = Maand->currentIndex();
    m_selection.month = m >= 0 && m < 12 ? m + 1 : 0;
    const int y = Jaartal->currentIndex();
    m_selection.year = y >= 0 && y < m_years.size() ? m_years[y] : 0;
    run([this] {
        Sluiten();
        Openen();
    });
}

void TFRitstaten::setRideOrder(const QString &column)
{
    m_rideOrder = column;
    const int keep = currentRide() ? currentRide()->pla_id : 0;
    showCurrentSheet();
    selectRide(keep);
}

bool TFRitstaten::Openen()
{
    const int keep = currentSheet() ? currentSheet()->lsn_id : 0;
    sheetModel->setSheets(loadScreenSheets(m_db, m_company, m_selection));
    if (!(keep && selectSheet(keep)) && sheetModel->rowCount() > 0)
        DBGrid1->selectRow(0);
    showCurrentSheet();
    return true;
}

bool TFRitstaten::Sluiten()
{
    rideModel->setRides({});
    sheetModel->setSheets({});
    return true;
}

bool TFRitstaten::selectSheet(int lsnId)
{
    const QList<ScreenSheet> &list = sheetModel->sheets();
    for (int r = 0; r < list.size(); ++r)
        if (list[r].lsn_id == lsnId) {
            DBGrid1->selectRow(r);
            showCurrentSheet();
            return true;
        }
    return false;
}

bool TFRitstaten::selectRide(int plaId)
{
    const QList<ScreenRide> &list = rideModel->rides();
    for (int r = 0; r < list.size(); ++r)
        if (list[r].pla_id == plaId) {
            dbAgenda->selectRow(r);
            showCurrentRide();
            return true;
        }
    return false;
}

const ScreenSheet *TFRitstaten::currentSheet() const
{
    const int r = DBGrid1->currentIndex().row();
    return r >= 0 && r < sheetModel->sheets().size() ? &sheetModel->sheets()[r] : nullptr;
}

const ScreenRide *TFRitstaten::currentRide() const
{
    const int r = dbAgenda->currentIndex().row();
    return r >= 0 && r < rideModel->rides().size() ? &rideModel->rides()[r] : nullptr;
}

void TFRitstaten::showCurrentSheet()
{
    const ScreenSheet *s = currentSheet();
    rideModel->setRides(s ? loadScreenRides(m_db, m_company, s->lsn_id, m_selection.debtor, m_rideOrder) : QList<ScreenRide>{});
    if (rideModel->rowCount() > 0)
        dbAgenda->selectRow(0);
    // The editable row of the sheet, read as it is stored now.
    const std::optional<SheetDetail> detail = s ? readSheetDetail(m_db, m_company, s->lsn_id) : std::nullopt;
    PanelAfdrachten->showSheet(detail ? &*detail : nullptr);
    const bool periodOpen = s && shell::CheckPeriode(m_db, m_company, s->check.lsn_aanvang.date());
    InfoPaneel->showSheet(s, detail ? &*detail : nullptr, !periodOpen);
    showCurrentRide();
}

void TFRitstaten::showCurrentRide()
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = s ? currentRide() : nullptr;
    const std::optional<RideDetail> detail = r ? readRideDetail(m_db, m_company, r->pla_id) : std::nullopt;
    InfoPaneel->showRide(r, detail ? &*detail : nullptr, s ? s->check : SheetCheck{});
    enableActions();
}

void TFRitstaten::enableActions()
{
    const ScreenSheet *s = currentSheet();
    const bool periodOpen = s && shell::CheckPeriode(m_db, m_company, s->check.lsn_aanvang.date());
    const SheetEnabling sheet = sheetEnabling(s, periodOpen);
    const RideEnabling ride = rideEnabling(s ? s->lsn_status : -1, s ? currentRide() : nullptr);
    for (ActionGroup *g : groups()) {
        g->enableForSheet(sheet);
        g->enableForRide(ride);
    }
    BtnAfsluiten->setEnabled(sheet.closeSheet);
    BtnStempelen->setEnabled(sheet.closeSheet);
    PanelAfdrachten->setEnabled(sheet.cashPanel);
    dbAgenda->setDragEnabled(sheet.closeSheet);
}

void TFRitstaten::refresh(int lsnId, int plaId)
{
    Sluiten();
    Openen();
    selectSheet(lsnId);
    if (plaId)
        selectRide(plaId);
    // The time registration and the other windows of the sheet refresh themselves on this.
    shell::session().sheetChanged(lsnId);
}

bool TFRitstaten::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1->viewport()
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)) {
        auto *drop = static_cast<QDropEvent *>(event);
        const ScreenSheet *s = currentSheet();
        const bool accepted = drop->mimeData()->hasFormat(RideListModel::kRideMime) && s && s->lsn_status == kServiceEnded;
        if (!accepted) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            const int plaId = drop->mimeData()->data(RideListModel::kRideMime).toInt();
            const int row = DBGrid1->indexAt(drop->position().toPoint()).row();
            const int source = s->lsn_id;
            run([this, plaId, source, row] { moves->dropRide(plaId, source, row); });
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tripsheets
