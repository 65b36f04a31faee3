#include "frmRittenscherm.h"

#include "frmWagengroepen.h"
#include "services.h"

#include <tripsheets/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/ui/buttonbar.h>
#include <platform/ui/formkit.h>
#include <platform/ui/frmDatumSelectie.h>
#include <platform/ui/maintenanceform.h>
#include <platform/ui/wraprow.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<dispatch::TFRittenscherm> FRittenscherm;

namespace dispatch {

namespace {

// The picture of an image-list slot: a small badge with a sign of what it stands for.
QPixmap slotPicture(int slot, int size)
{
    static QHash<int, QPixmap> cache;
    const int key = slot * 1000 + size;
    if (cache.contains(key))
        return cache.value(key);
    static const QHash<int, QPair<QString, QColor>> signs{
        {0, {"D", QColor(60, 60, 60)}},    {1, {"W", QColor(0, 120, 215)}},  {2, {"T", QColor(0, 0, 200)}},
        {3, {"K", QColor(200, 0, 0)}},     {4, {"!", QColor(200, 0, 0)}},    {5, {"T", QColor(0, 0, 200)}},
        {6, {"V", QColor(0, 150, 0)}},     {7, {"V", QColor(0, 150, 0)}},    {9, {"R", QColor(0, 90, 160)}},
        {10, {">", QColor(0, 150, 0)}},    {12, {"<", QColor(200, 0, 0)}},   {13, {"1", QColor(90, 90, 90)}},
        {15, {"€", QColor(0, 130, 0)}},    {16, {"F", QColor(120, 60, 0)}},  {17, {"P", QColor(0, 100, 180)}},
        {19, {"A", QColor(0, 100, 180)}},  {32, {"⏲", QColor(0, 120, 0)}},  {39, {"C", QColor(0, 0, 0)}},
        {40, {"+", QColor(0, 120, 0)}},    {46, {"B", QColor(120, 0, 120)}}, {48, {"Z", QColor(120, 80, 0)}},
        {50, {"A", QColor(200, 100, 0)}},  {51, {"A", QColor(0, 140, 0)}},   {54, {"p", QColor(0, 120, 0)}},
        {56, {"p", QColor(160, 160, 160)}}, {57, {"-", QColor(160, 160, 160)}}, {58, {"w", QColor(0, 100, 180)}},
        {34, {"•", QColor(0, 0, 0)}},      {45, {"!", QColor(200, 0, 0)}},   {52, {"!", QColor(220, 140, 0)}}};
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    const auto sign = signs.value(slot, {QString::number(slot), QColor(80, 80, 80)});
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(sign.second);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(size - 4);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, sign.first);
    p.end();
    cache.insert(key, pm);
    return pm;
}

void paintLook(QPainter *painter, const QRect &rect, const CellLook &look, const QString &text, const QFont &font)
{
    painter->save();
    painter->fillRect(rect, look.background);
    if (!look.hideText || look.pictureOverText) {
        QFont f = font;
        f.setStrikeOut(look.strike);
        painter->setFont(f);
        painter->setPen(look.text);
        painter->drawText(rect.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
    if (look.picture >= 0) {
        const int size = qMin(16, rect.height() - 2);
        painter->drawPixmap(rect.left() + 1, rect.top() + (rect.height() - size) / 2, slotPicture(look.picture, size));
    }
    painter->restore();
}

} // namespace

// Draws the ride grid by the display rules, cell by cell, from the row's own fields.
class RideDelegate final : public QStyledItemDelegate {
public:
    RideDelegate(TFRittenscherm *screen) : QStyledItemDelegate(screen), m_screen(screen) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const ListModel *model = m_screen->rides;
        const RowData &row = model->row(index.row());
        const bool selected = m_screen->dbAgenda->currentIndex().row() == index.row();
        CellLook look = rideRowLook(row, index.row() + 1, selected, m_screen->m_display, &m_screen->m_colourErrors);
        RideCellContext c;
        c.view = m_screen->myAgendaKnop;
        c.now = m_screen->now();
        c.selected = selected;
        c.routeActief = m_screen->m_session.handOver.RouteActief;
        c.multiSelected = m_screen->dbAgenda->selectionModel()
            && m_screen->dbAgenda->selectionModel()->isRowSelected(index.row(), {});
        c.settings = m_screen->m_display;
        c.colours = m_screen->m_colours;
        c.errors = &m_screen->m_colourErrors;
        applyRideColumnRule(model->field(index.column()), row, c, look);
        paintLook(painter, option.rect, look, index.data().toString(), option.font);
    }

private:
    TFRittenscherm *m_screen;
};

// Draws the vehicle grids by the trip sheet's state.
class VehicleDelegate final : public QStyledItemDelegate {
public:
    VehicleDelegate(TFRittenscherm *screen, bool second) : QStyledItemDelegate(screen), m_screen(screen), m_second(second) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const RowData &row = m_screen->vehicles->row(index.row());
        const QDateTime now = m_screen->now();
        CellLook look = m_second ? vehicleLook2(row) : vehicleLook(row, now, m_screen->m_display.Overschrijding);
        if (m_second && look.background == colours::white)
            return QStyledItemDelegate::paint(painter, option, index);
        if (!m_second && m_screen->vehicles->field(index.column()) == QLatin1String("FakeLed")) {
            painter->fillRect(option.rect, look.background);
            const int slot = vehicleLedSlot(row, now, m_screen->m_display.Overschrijding);
            const int size = option.rect.height();
            painter->fillRect(option.rect.adjusted(size, 0, 0, 0), QApplication::palette().button());
            if (slot >= 0)
                painter->drawPixmap(option.rect.left(), option.rect.top(), slotPicture(slot, size));
            return;
        }
        paintLook(painter, option.rect, look, index.data().toString(), option.font);
    }

private:
    TFRittenscherm *m_screen;
    bool m_second;
};

// ---- creation ---------------------------------------------------------------------------------

TFRittenscherm::TFRittenscherm(shell::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), m_db(session.db()), m_company(session.company())
{
    setObjectName(QStringLiteral("FRittenscherm"));
    setWindowTitle(QStringLiteral("Rittenscherm"));
    setAttribute(Qt::WA_DeleteOnClose);
    const shell::WorkstationSettings &s = session.settings();
    m_display.VolleBreedte = s.isOn(QStringLiteral("VolleBreedte"));
    m_display.chkSubcentrale = s.isOn(QStringLiteral("chkSubcentrale"));
    m_display.Overschrijding = s.isOn(QStringLiteral("Overschrijding"));
    m_display.Chauffeursnaam = s.isOn(QStringLiteral("Chauffeursnaam"));
    m_planningColumns = m_db.columns(QStringLiteral("planning"));
    m_idle = [] { return shell::host().userIdle(); };

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    buildToolbar(root);
    buildStatusStrip(root);
    auto *split = new QSplitter(Qt::Horizontal, this);
    RittenPageControl = new QTabWidget(split);
    RittenPageControl->addTab(buildAgendaTab(), QStringLiteral("Agenda"));
    routeGrid = new QTableView;
    routeRides = new ListModel(routeGrid);
    routeRides->setColumns({{"pla_van", "Instap", {}}, {"pla_naar", "Uitstap", {}}, {"pla_status", "Status", {}},
                            {"pla_naam_reiziger", "Naam reiziger", {}}, {"pla_tijdstip", "Tijd", {}},
                            {"pla_ophstraat", "Ophaaladres", {}}, {"pla_ophstad", "Stad", {}},
                            {"pla_besstraat", "Bestemming", {}}, {"pla_beststad", "Stad", {}}, {"pla_id", "Ritnummer", {}}});
    routeGrid->setModel(routeRides);
    routeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    routeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *combi = new QWidget;
    auto *combiLayout = new QVBoxLayout(combi);
    auto *combiButtons = new QHBoxLayout;
    for (const auto &[name, caption, hint] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"BtnDeleteRecord", "Verwijder uit route", "Verwijder deze rit uit de route"},
             {"BtnExport", "Verplaatsen", "Rit verplaatsen naar andere route"}, {"BtnUp", "Wijzig instap", ""},
             {"BtnUp2", "Wijzig uitstap", ""}, {"BtnChangeOptions1", "Standaard reiziger", ""}}) {
        auto *b = new QToolButton(combi);
        QAction *a = command(QLatin1String(name), QString::fromUtf8(caption));
        if (*hint)
            a->setToolTip(QString::fromUtf8(hint));
        b->setDefaultAction(a);
        combiButtons->addWidget(b);
    }
    combiButtons->addStretch();
    // "Wijzig instap" / "Wijzig uitstap": a position above 1 is written on the route's ride.
    auto position = [this](const QString &caption, const QString &prompt, const QString &column) {
        const int row = routeGrid->currentIndex().row();
        if (row < 0 || row >= routeRides->rowCount())
            return;
        const std::optional<QString> t = platform::askText(this, caption, prompt);
        const int value = t ? t->trimmed().toInt() : 0;
        if (value <= 1)
            return;
        try {
            m_db.exec(QStringLiteral("update planning set %1 = :v where pla_id = :id and pla_bdr_id = :c").arg(column),
                      {{":v", value}, {":id", routeRides->row(row).integer(QStringLiteral("pla_id"))}, {":c", m_company}});
        } catch (...) {
            platform::handleException(this);
        }
    };
    setHandler(QStringLiteral("BtnUp"), [position] {
        position(QStringLiteral("Instappen"), QStringLiteral("Instappositie: "), QStringLiteral("pla_van"));
    });
    setHandler(QStringLiteral("BtnUp2"), [position] {
        position(QStringLiteral("Uitstappen"), QStringLiteral("Uitstappositie: "), QStringLiteral("pla_naar"));
    });
    combiLayout->addLayout(combiButtons);
    combiLayout->addWidget(routeGrid);
    RittenPageControl->addTab(combi, QStringLiteral("Combinatie"));
    RittenPageControl->addTab(buildVehiclesPage(), QStringLiteral("Wagens"));
    InfoPaneel = buildInfoPanel();
    split->addWidget(InfoPaneel);
    WagenPanel = buildVehiclePanel();
    split->addWidget(WagenPanel);
    split->setStretchFactor(0, 1);
    root->addWidget(split, 1);
    // The task bar goes on on a next line rather than widen the screen past a 1366 pixel display.
    root->addWidget(buildTaskBar());

    DBGrid1Wagens->setModel(vehicles);
    // Both vehicle grids show the one list with one current vehicle, as the commands read it.
    DBGrid1Wagens->setSelectionModel(DBGridWagens->selectionModel());
    DBGrid1Wagens->setItemDelegate(new VehicleDelegate(this, true));
    DBGrid1Wagens->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1Wagens->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1Wagens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(routeGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { routeRideChanged(); });

    Updater = new QTimer(this);
    Updater->setInterval(60000);
    connect(Updater, &QTimer::timeout, this, &TFRittenscherm::UpdaterTimer);
    connect(&session, &shell::Session::ridesChanged, this, [this] { UpdateAgenda(); });
    connect(&session, &shell::Session::sheetChanged, this, [this] { UpdateAgenda(); });
    AutoTimer = new QTimer(this);
    AutoTimer->setInterval(5000);
    connect(AutoTimer, &QTimer::timeout, this, &TFRittenscherm::idleText);
    Instellingen = new QTimer(this);
    Instellingen->setInterval(5000);
    Instellingen->setSingleShot(true);
    connect(Instellingen, &QTimer::timeout, this, &TFRittenscherm::loadLayoutAsked);

    // Creation, in the screen's order.
    ChatPanel->setVisible(s.isOn(QStringLiteral("chkChatBox")));
    Panel10->setVisible(!s.isOn(QStringLiteral("Iconenbalk")));
    MinDatum = MaxDatum = QDate::currentDate();
    xwagensoorten.clear();
    starter = true;
    m_session.handOver.RouteActief = false;
    m_session.handOver.RoutenummerActief = 0;
    loadSavedFilters();
    PlannerCalendar1->setSelectedDate(QDate::currentDate());
    readSwitches();
    idleText();
    myAgendaKnop = 0;
    myOrderby = QStringLiteral("pla_spoed desc, pla_datumtijd");
    myOrderbyWagens = QStringLiteral("wag_kavri");
    myFilterSubcentrale = {};
    myFilterSubcentraleNummer = 0;
    if (m_session.handOver.isSubCentrale) {
        QSqlQuery q = m_db.exec(QStringLiteral("select sub_id, sub_filter_ritten from subcentrales"
                                               " inner join portaal on por_subcentrale = sub_id"
                                               " where por_id = :user and sub_actief = 1"),
                                {{":user", m_session.userId()}});
        if (!q.next()) {
            platform::showMessage(this, {.kind = platform::MessageKind::Warning, .caption = QStringLiteral("Controle subcentrale"),
                                         .text = QStringLiteral("Deze subcentrale staat niet ingeschakeld, excuses voor het ongemak")});
            m_started = false;
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        if (const std::optional<QString> refusal = conditionShapeRefusal(q.value(1).toString())) {
            platform::showMessage(this, {.kind = platform::MessageKind::Warning, .caption = QStringLiteral("Controle subcentrale"),
                                         .text = refusal.value()});
            m_started = false;
            return;
        }
        ownSubcentrale = {q.value(1).toString(), {}};
        m_session.handOver.isSubCentraleNummer = q.value(0).toInt();
    }
    setRowsPerScreen(s.number(QStringLiteral("std_rittenperscherm")));
    m_showInfo->setChecked(s.isOn(QStringLiteral("std_infopaneel")));
    UnCheckPeriode();
    setPeriod(Period(qBound(0, s.number(QStringLiteral("StandaardPeriode")), 5)));
    UpdateAgenda();
    Updater->start();
    AutoTimer->start();
    Instellingen->start();
    starter = false;
}

TFRittenscherm::~TFRittenscherm() = default;

QAction *TFRittenscherm::command(const QString &name, const QString &caption, const QString &shortcut)
{
    if (QAction *a = m_actions.value(name))
        return a;
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(QKeySequence(shortcut));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    connect(a, &QAction::triggered, this, [this, name, caption] {
        if (const auto h = m_handlers.value(name))
            h();
        else
            notAvailable(caption);
    });
    m_actions.insert(name, a);
    return a;
}

QAction *TFRittenscherm::action(const QString &objectName) const { return m_actions.value(objectName); }

// "In dienst nemen": the service dialog of the trip sheets, as its menu command opens it.
QAction *TFRittenscherm::takeIntoService()
{
    if (QAction *a = action(QStringLiteral("Indienstnemen")))
        return a;
    QAction *a = command(QStringLiteral("Indienstnemen"), QStringLiteral("In dienst nemen"));
    a->setToolTip(QStringLiteral("In dienst nemen van een chauffeur"));
    setHandler(QStringLiteral("Indienstnemen"), [this] {
        shell::openWindow(shell::WindowIds::Indienstnemen, QStringLiteral("in dienst nemen"), this);
        UpdateWagens();
    });
    return a;
}

// The page "Wagens": the vehicle list once more, wide, with the commands on its own tool bar.
QWidget *TFRittenscherm::buildVehiclesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("WagensActueel"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new platform::ButtonBar(page);
    bar->addAction(takeIntoService());
    for (const auto &[name, caption, hint] : {std::tuple{"Pauzestarten2", "Pauze starten", "Pauze starten van deze chauffeur"},
                                              std::tuple{"Pauzestoppen2", "Pauze stoppen", "Pauze stoppen van deze chauffeur"},
                                              std::tuple{"Einddienst2", "Einde dienst", "Chauffeur uit dienst halen"},
                                              std::tuple{"Ritbestemmen2", "Rit bestemmen", "Ritopdracht bestemmen (klant stapt in)"},
                                              std::tuple{"Ritvrijmelden2", "Rit vrijmelden", "Ritopdracht vrijmelden (klant stapt uit)"},
                                              std::tuple{"Ritloosmelden2", "Rit loosmelden", "Klant niet gevonden"}}) {
        QAction *a = command(QLatin1String(name), QString::fromUtf8(caption));
        a->setToolTip(QString::fromUtf8(hint));
        bar->addAction(a);
    }
    layout->addWidget(bar);
    DBGrid1Wagens = new QTableView(page);
    DBGrid1Wagens->setObjectName(QStringLiteral("DBGrid1Wagens"));
    layout->addWidget(DBGrid1Wagens, 1);
    return page;
}

QStringList TFRittenscherm::commandsWithoutHandler() const
{
    QStringList names;
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        if (!m_handlers.contains(it.key()))
            names << it.key();
    names.sort();
    return names;
}

void TFRittenscherm::setHandler(const QString &objectName, std::function<void()> handler)
{
    m_handlers.insert(objectName, std::move(handler));
}

void TFRittenscherm::notAvailable(const QString &caption)
{
    QString what = caption;
    what.remove(QLatin1Char('&'));
    platform::serviceNotAvailable(this, what.trimmed().toLower());
}

void TFRittenscherm::buildToolbar(QVBoxLayout *root)
{
    // The commands go on on a next line where the screen is narrow, none behind an overflow arrow.
    auto *bar = new platform::ButtonBar(this);
    bar->setObjectName(QStringLiteral("RzToolbar2"));
    auto menuButton = [&](const QString &name, const QString &caption, QMenu *menu) {
        auto *b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(caption);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setAutoRaise(true);
        bar->addWidget(b);
        QList<QMenu *> menus = menu->findChildren<QMenu *>();
        menus << menu;
        for (QMenu *m : std::as_const(menus))
            m->setToolTipsVisible(true);   // the commands' hints
        return b;
    };

    // "Selectie": the views.
    auto *views = new QMenu(this);
    const QStringList viewItems{"Agenda (reserveringen)", "Onderweg naar ophaaladres", "Onderweg naar bestemming",
                                "Ritten in uitvoering", "Historie opdrachten"};
    const QStringList viewHints{"", "Ritopdrachten onderweg naar klant (toegewezen)", "Onderweg naar bestemming (klant ingestapt)", "", ""};
    for (int v = 0; v < viewItems.size(); ++v)
        views->addAction(viewItems.at(v), this, [this, v] { setView(v); })->setToolTip(viewHints.at(v));
    m_btnView = menuButton(QStringLiteral("BtnPreviewNextPage"), QStringLiteral("Selectie"), views);

    // "Zoeken".
    auto *search = new QMenu(this);
    search->addAction(QStringLiteral("Zoeken op passagiersnaam"), this,
                      [this] { lookUp(QStringLiteral("pla_naam_reiziger"), QStringLiteral("Voer de naam van de passagier in")); });
    search->addAction(QStringLiteral("Zoeken ritten per wagen (planning)"), this, [this] {
        const std::optional<QString> t = platform::askText(this, QStringLiteral("Filteren op wagen"), QStringLiteral("Wagen:"));
        if (!t)
            return;
        myFilterFromTable = {QStringLiteral("pla_planning_kavri = :s_kavri"), {{":s_kavri", t->trimmed().toInt()}}};
        UpdateAgenda();
    });
    search->addAction(QStringLiteral("Zoeken ritten per chauffeur (planning)"), this, [this] {
        QSqlQuery q = m_db.exec(QStringLiteral("select chf_id, chf_kavri, chf_naam, chf_zoeknaam from chauffeurs"
                                               " where chf_bdr_id = :c order by chf_naam"),
                                {{":c", m_company}});
        QList<QPair<QString, QVariantMap>> rows;
        while (q.next())
            rows.append({q.value(3).toString(), {{"chf_kavri", q.value(1)}}});
        const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken chauffeur"), rows);
        if (chosen.isEmpty())
            return;
        myFilterFromTable = {QStringLiteral("pla_planning_chauffeur = :s_chf"), {{":s_chf", chosen.value("chf_kavri")}}};
        UpdateAgenda();
    });
    search->addAction(QStringLiteral("Zoeken op ritnummer"), this,
                      [this] { lookUp(QStringLiteral("pla_id"), QStringLiteral("Voer het ritnummer in")); });
    search->addAction(QStringLiteral("Zoeken op ophaaladres"), this,
                      [this] { lookUp(QStringLiteral("pla_ophstraat"), QStringLiteral("Voer het ophaaladres in")); });
    search->addAction(QStringLiteral("Zoeken op bestemmingsstraat"), this,
                      [this] { lookUp(QStringLiteral("pla_besstraat"), QStringLiteral("Voer de straatnaam bestemming in")); });
    search->addAction(QStringLiteral("Zoeken op extern nummer"), this,
                      [this] { lookUp(QStringLiteral("pla_extern"), QStringLiteral("Voer het extern nummer in")); });
    search->addAction(QStringLiteral("Zoeken op datum"), this,
                      [this] { lookUp(QStringLiteral("pla_datum"), QStringLiteral("Voer de datum in")); });
    search->addAction(QStringLiteral("Zoeken op routenummer"), this,
                      [this] { lookUp(QStringLiteral("pla_route"), QStringLiteral("Voer het routenummer in")); });
    // The company's debtors with their primary address, by name.
    auto debtor = [this]() -> QVariantMap {
        QSqlQuery q = m_db.exec(QStringLiteral("select rei_id, rei_naam from reizigers inner join adressen on adr_id = rei_primair"
                                               " where rei_bdr_id = :c order by rei_naam, rei_id"),
                                {{":c", m_company}});
        platform::ItemRequest request{QStringLiteral("Zoeken debiteur"), QStringLiteral("Voer de naam in"), {}, 0, false};
        QVariantList ids;
        while (q.next()) {
            request.items << q.value(1).toString().left(50);
            ids << q.value(0);
        }
        const std::optional<qsizetype> row = platform::askItemRow(this, request);
        return row ? QVariantMap{{QStringLiteral("rei_id"), ids.at(*row)}} : QVariantMap();
    };
    search->addAction(QStringLiteral("Zoeken ritten debiteur"), this, [this, debtor] {
        const QVariantMap chosen = debtor();
        if (chosen.isEmpty())
            return;
        myFilterFromTable = {QStringLiteral("pla_reiziger = :s_rei"), {{":s_rei", chosen.value("rei_id")}}};
        UpdateAgenda();
    });
    search->addAction(QStringLiteral("Zoeken routes debiteur"), this, [this, debtor] {
        const QVariantMap chosen = debtor();
        if (!chosen.isEmpty())
            shell::openWindow(shell::WindowIds::AdrukkenGroepsvervoer, QStringLiteral("adrukken groepsvervoer"), this,
                              chosen.value(QStringLiteral("rei_id")));
    });
    m_searchPanel = search->addAction(QStringLiteral("Zoekpaneel beschikbaar"));
    m_searchPanel->setCheckable(true);
    connect(m_searchPanel, &QAction::triggered, this, [this](bool on) { ZoekPaneel->setVisible(on); });
    menuButton(QStringLiteral("BtnFindNext"), QStringLiteral("Zoeken"), search)->setToolTip(QStringLiteral("Ritten in historie"));

    // "Periode".
    auto *periods = new QMenu(this);
    m_periods = new QActionGroup(this);
    m_periods->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const QStringList periodItems{"24 uur", "48 uur", "7 dagen", "14 dagen", "1 maand", "Alle ritten", "Specifieke datum"};
    const QStringList periodNames{"Vandaag1", "N2dagen1", "N7dagen1", "N14dagen1", "N1maand1", "Alles1", "Specifiekedatum1"};
    for (int p = 0; p < periodItems.size(); ++p) {
        QAction *a = periods->addAction(periodItems.at(p));
        a->setObjectName(periodNames.at(p));
        a->setCheckable(true);
        m_periods->addAction(a);
        m_periodActions.insert(p, a);
        if (p == int(Period::SpecificDate))
            connect(a, &QAction::triggered, this, &TFRittenscherm::chooseSpecificDate);
        else
            connect(a, &QAction::triggered, this, [this, p] {
                UnCheckPeriode();
                m_periodActions.value(p)->setChecked(true);
                UpdateAgenda();
            });
    }
    periods->addSeparator();
    periods->addAction(command(QStringLiteral("Overzichtperuur"), QStringLiteral("Overzicht per uur")));
    QToolButton *period = menuButton(QStringLiteral("BtnDateView"), QStringLiteral("Periode"), periods);
    period->setPopupMode(QToolButton::MenuButtonPopup);
    connect(period, &QToolButton::clicked, this, &TFRittenscherm::chooseSpecificDate);
    auto *today = new QToolButton(bar);
    today->setObjectName(QStringLiteral("BtnMonthView"));
    today->setText(QStringLiteral("Vandaag"));
    today->setAutoRaise(true);
    connect(today, &QToolButton::clicked, this, [this] {
        const QDate d = QDate::currentDate();
        m_session.handOver.SpecifiekedatumJaar = d.year();
        m_session.handOver.SpecifiekedatumMaand = d.month();
        m_session.handOver.SpecifiekedatumDag = d.day();
        UnCheckPeriode();
        m_periodActions.value(int(Period::SpecificDate))->setChecked(true);
        UpdateAgenda();
    });
    bar->addWidget(today);

    // "Filter".
    PopupFilter = new QMenu(this);
    PopupFilter->addAction(QStringLiteral("Filter uitschakelen"), this, [this] {
        myFilter.clear();
        myFilterFromTable = {};
        UpdateAgenda();
    });
    PopupFilter->addAction(QStringLiteral("Filter invoeren"), this, [this] {
        const std::optional<QString> t = platform::askText(this, QStringLiteral("Voer rittenscherm filter in"), QStringLiteral("Filter:"));
        if (!t)
            return;
        myFilter = *t;
        UpdateAgenda();
    });
    for (const QString letter : {"A", "B", "C", "D", "E"})
        PopupFilter->addAction(QStringLiteral("Filter ") + letter, this, [this, letter] {
            myFilter = letter;
            UpdateAgenda();
        });
    auto planningFilter = [this](const QString &caption, const QString &column) {
        PopupFilter->addAction(caption, this, [this, column] {
            const std::optional<RowData> r = currentRide();
            myFilterFromTable = {column + QStringLiteral(" = :s_plan"), {{":s_plan", r ? r->integer(column) : 0}}};
            UpdateAgenda();
        });
    };
    planningFilter(QStringLiteral("Filter op actieve planning wagen"), QStringLiteral("pla_planning_kavri"));
    planningFilter(QStringLiteral("Filter op actieve planning chauffeur"), QStringLiteral("pla_planning_chauffeur"));
    planningFilter(QStringLiteral("Filter op actieve planning debiteur"), QStringLiteral("pla_reiziger"));
    m_subcentraleFilter = PopupFilter->addAction(QStringLiteral("Filter op subcentrale"), this, &TFRittenscherm::filterOnSubcentrale);
    m_subcentraleFilter->setCheckable(true);
    PopupFilter->addSeparator();
    m_btnFilter = menuButton(QStringLiteral("BtnBullets"), QStringLiteral("Filter"), PopupFilter);

    // "Soort vervoer".
    auto *kinds = new QMenu(this);
    for (const auto &[caption, letter] : QList<QPair<QString, QString>>{
             {"Soort vervoer uitschakelen", ""}, {"Particulier vervoer", "P"}, {"Zorgvervoer", "Z"},
             {"Vraagafhankelijk vervoer", "C"}, {"Schoolvervoer", "S"}, {"Groepsvervoer", "G"}, {"Treintaxi", "T"},
             {"Luchthavenvervoer", "L"}})
        kinds->addAction(caption, this, [this, letter] {
            mySV = letter;
            UpdateAgenda();
        });
    m_btnKind = menuButton(QStringLiteral("BtnChangeOptions"), QStringLiteral("Soort vervoer"), kinds);

    // A command of a menu with its hint.
    auto entry = [this](QMenu *menu, const char *name, const char *caption, const char *hint = "") {
        QAction *a = command(QLatin1String(name), QString::fromUtf8(caption));
        if (*hint)
            a->setToolTip(QString::fromUtf8(hint));
        menu->addAction(a);
        return a;
    };

    // "Combineren": the combination of the ride list's rides.
    auto *combine = new QMenu(this);
    entry(combine, "Startpuntcombinatie", "Startpunt combinatie");
    entry(combine, "Combinatieactiveren", "Combinatie activeren");
    entry(combine, "Opnemenincombinatie", "Opnemen in combinatie");
    entry(combine, "Combinatieopheffen", "Combinatie opheffen");
    menuButton(QStringLiteral("BtnRedo"), QStringLiteral("Combineren"), combine);

    // "Acties": the ride list's own menu (also its right click), the commands enabled by the
    // current ride.
    auto *actions = new QMenu(this);
    actions->setObjectName(QStringLiteral("PopupRittenscherm"));
    QMenu *rideActions = actions->addMenu(QStringLiteral("Ritopdracht acties"));
    entry(rideActions, "actToewijzenaanWagen", "Toewijzen aan een wagen", "Ritopdracht toewijzen aan een wagen");
    entry(rideActions, "actInstappen", "Klant stapt in (ophaaladres)", "Klant stapt in -> wagen onderweg naar bestemmingsadres");
    entry(rideActions, "actKlantStaptUit", "Klant stapt uit (bestemming)");
    entry(rideActions, "actLoosmelden", "Loosmelden ritopdracht");
    entry(rideActions, "actOngedaanMaken", "Ongedaan maken toewijzing", "Ongedaan maken van een eerdere toewijzing aan wagen");
    QMenu *automaticCombination = actions->addMenu(QStringLiteral("Automatische combinatie"));
    entry(automaticCombination, "Ritudecombinatieverwijderen", "Rit uit de combinatie verwijderen");
    actions->addSeparator();
    entry(actions, "Ritomzettennaarhuidigtijdstip", "Rit omzetten naar huidig tijdstip",
          "Rit omzetten naar huidig tijdstip (voorbeeld retourrit 23:59)");
    entry(actions, "Omzettennaareennoteerrit", "Omzetten naar een noteerrit", "De rit omzetten naar een noteerrit");
    entry(actions, "Loskoppelenritvanuitdenoteerrit", "Loskoppelen rit vanuit de noteerrit");
    entry(actions, "Loskoppelenroutevanuitdenoteerrit", "Loskoppelen route vanuit de noteerrit");
    entry(actions, "Splitsritaanvraagtweedeopdracht", "Splits ritaanvraag -> tweede opdracht",
          "Splitsen van de ritaanvraag naar 2 afzonderlijke ritopdrachten");
    entry(actions, "Wijzigen1", "Wijzigen ritaanvraag");
    entry(actions, "Verwijderenritopdracht", "Verwijderen ritopdracht");
    for (const auto &[name, keys] : {std::pair{"Wijzigen1", "Shift+F2"}, std::pair{"Verwijderenritopdracht", "Ctrl+Del"}}) {
        QAction *a = action(QLatin1String(name));
        a->setShortcut(QKeySequence(QLatin1String(keys)));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    entry(actions, "Koerierwerk", "Koerierwerk");
    // Shown by the courier work's submenu and the communication menu of the periphery.
    command(QStringLiteral("Splitsritaanvraagviacentraalmagazijn"), QStringLiteral("Splits ritaanvraag via centraal magazijn"))
        ->setToolTip(QStringLiteral("Splitsen van de ritopdracht via centraal magazijn bedrijf"));
    command(QStringLiteral("SMSbevestigingverzendennaarklant"), QStringLiteral("SMS bevestiging verzenden naar klant"));
    command(QStringLiteral("Emailbevestigingnaarklantverzenden"), QStringLiteral("Email bevestiging naar klant verzenden"));
    command(QStringLiteral("Emailritopdrachtnaarchauffeurverzenden"), QStringLiteral("Email ritopdracht naar chauffeur verzenden"));
    // The messages about the ride: filled by the parts that send them.
    actions->addMenu(QStringLiteral("Communicatie"))->setObjectName(QStringLiteral("Communicatie1"));
    entry(actions, "Ritfilterverwijderen1", "Ritfilter verwijderen");
    setHandler(QStringLiteral("Ritfilterverwijderen1"), [this] { removeRideFilter(); });
    actions->addSeparator();
    actions->addAction(command(QStringLiteral("Toonritinformatie"), QStringLiteral("Toon ritinformatie huidige rit"),
                               QStringLiteral("F1")));
    setHandler(QStringLiteral("Toonritinformatie"), [this] {
        if (const std::optional<RowData> r = currentRide())
            ToonRitopdracht(r->integer(QStringLiteral("pla_id")));
    });
    menuButton(QStringLiteral("BtnExecute"), QStringLiteral("Acties"), actions);

    auto *note = new QToolButton(bar);
    note->setObjectName(QStringLiteral("BtnNote"));
    note->setText(QStringLiteral("Logboek"));
    note->setToolTip(QStringLiteral("Transacties (logboek) ritopdracht"));
    note->setAutoRaise(true);
    connect(note, &QToolButton::clicked, this, [this] {
        if (const std::optional<RowData> r = currentRide()) {
            m_session.handOver.TransactiesRit = r->integer(QStringLiteral("pla_id"));
            showRideTransactions(this, m_session.handOver.TransactiesRit);
        }
    });
    bar->addWidget(note);

    auto *print = new QMenu(this);
    print->setObjectName(QStringLiteral("PopupAfdrukken"));
    for (const auto &[name, caption] : QList<QPair<QString, QString>>{
             {"Huidigeritopdracht1", "Huidige ritopdracht of route"}, {"Ritopdrachtenkomende24uur1", "Ritopdrachten komende 24 uur"},
             {"Ritopdrachtenkomende48uur1", "Ritopdrachten komende 48 uur"},
             {"Alleuittevoerenritopdrachten1", "Alle uit te voeren ritopdrachten"},
             {"Afdrukkenvanderitopdrachtenkomendeweek1", "Ritopdrachten komende week"}})
        print->addAction(command(name, caption));
    action(QStringLiteral("Afdrukkenvanderitopdrachtenkomendeweek1"))->setToolTip(QStringLiteral("Afdrukken van de ritopdrachten komende week"));
    menuButton(QStringLiteral("BtnAfrdrukken"), QStringLiteral("Afdrukken"), print)->setToolTip(QStringLiteral("Afdrukken ritopdrachten"));

    // "Instelling": the display items, the refresh switch and the personal layout.
    auto *settings = new QMenu(this);
    m_planningWagens = settings->addAction(QStringLiteral("Planning wagens aan"));
    m_planningWagens->setCheckable(true);
    connect(m_planningWagens, &QAction::triggered, this, [this] { applyColumnSettings(); });
    m_planningChauffeurs = settings->addAction(QStringLiteral("Planning chauffeurs aan"));
    m_planningChauffeurs->setCheckable(true);
    connect(m_planningChauffeurs, &QAction::triggered, this, [this] { applyColumnSettings(); });
    m_showVehicles = settings->addAction(QStringLiteral("Statuskolom wagens zichtbaar"));
    m_showVehicles->setCheckable(true);
    m_showVehicles->setChecked(true);
    connect(m_showVehicles, &QAction::triggered, this, [this] {
        WagenPanel->setVisible(!WagenPanel->isVisibleTo(this));
        m_showVehicles->setChecked(WagenPanel->isVisibleTo(this));
    });
    m_showInfo = settings->addAction(QStringLiteral("Toon informatiepaneel"));
    m_showInfo->setCheckable(true);
    connect(m_showInfo, &QAction::triggered, this, [this](bool on) { InfoPaneel->setVisible(on); });
    m_autoUpdate = settings->addAction(QStringLiteral("Automatische scherm update"));
    m_autoUpdate->setObjectName(QStringLiteral("Automatischeschermupdatena1minuut1"));
    m_autoUpdate->setCheckable(true);
    m_autoUpdate->setChecked(true);
    settings->addSeparator();
    settings->addAction(QStringLiteral("Openen persoonlijke instellingen"), this, [this] {
        if (!loadLayout())
            platform::showMessage(this, {.kind = platform::MessageKind::Warning,
                                         .caption = QStringLiteral("Laden persoonlijke instellingen"),
                                         .text = QStringLiteral("Er zijn geen persoonlijke instellingen gevonden op deze computer")});
    });
    settings->addAction(QStringLiteral("Opslaan persoonlijke instellingen"), this, [this] {
        if (!platform::askYesNo(this, QStringLiteral("Bent u zeker dat u de instellingen wil opslaan?"),
                                QStringLiteral("Controle gegevens")))
            return;
        if (saveLayout())
            platform::information(this, QStringLiteral("De persoonlijke instellingen werden opgeslagen op deze computer"),
                                  QStringLiteral("Opslaan persoonlijke instellingen"));
    });
    settings->addAction(QStringLiteral("Verwijderen persoonlijke instellingen"), this, [this] {
        if (!platform::askYesNo(this, QStringLiteral("Persoonlijke instellingen rittenscherm verwijderen?"),
                                QStringLiteral("Controle gegevens")))
            return;
        if (QFile::remove(layoutFile()))
            platform::information(this, QStringLiteral("De persoonlijke instellingen werden verwijderd op deze computer"),
                                  QStringLiteral("Opslaan persoonlijke instellingen"));
    });
    menuButton(QStringLiteral("RzToolButton1"), QStringLiteral("Instelling"), settings);

    auto *datacom = new QToolButton(bar);
    datacom->setObjectName(QStringLiteral("BtnInternet"));
    datacom->setText(QStringLiteral("Datacom"));
    datacom->setAutoRaise(true);
    datacom->setToolTip(QStringLiteral("Datacommunicatie opdrachten"));
    auto *popupDatacom = new QMenu(this);   // filled by the part that sends the terminal commands
    popupDatacom->setObjectName(QStringLiteral("PopupDatacom"));
    datacom->setMenu(popupDatacom);
    datacom->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(datacom);
    auto *centralist = new QToolButton(bar);
    centralist->setObjectName(QStringLiteral("RzToolButton2"));
    centralist->setText(QStringLiteral("Centralist"));
    centralist->setToolTip(QStringLiteral("Schakelen centralist ondersteuning"));
    centralist->setAutoRaise(true);
    connect(centralist, &QToolButton::clicked, this, [this] {
        const bool show = !AutomaatPanel->isVisibleTo(this);
        for (QWidget *w : {static_cast<QWidget *>(AutomaatPanel), static_cast<QWidget *>(SpraakPanel),
                           static_cast<QWidget *>(LoosPanel), static_cast<QWidget *>(PauzePanel),
                           static_cast<QWidget *>(BerichtenPanel)})
            w->setVisible(show);
    });
    bar->addWidget(centralist);
    auto *refresh = new QToolButton(bar);
    refresh->setObjectName(QStringLiteral("BtnUpOneLevel"));
    refresh->setText(QStringLiteral("Actualiseren"));
    refresh->setAutoRaise(true);
    connect(refresh, &QToolButton::clicked, this, [this] {
        Updater->stop();
        if (const std::optional<RowData> r = currentRide())
            dbAgendaLocatie = r->integer(QStringLiteral("pla_id"));
        m_wholeRead = true;
        UpdateAgenda();
        Updater->start();
    });
    bar->addWidget(refresh);
    UpdateLed = new QLabel(bar);
    UpdateLed->setObjectName(QStringLiteral("UpdateLed"));
    UpdateLed->setFixedSize(14, 14);
    UpdateLed->setStyleSheet(QStringLiteral("background: lime; border-radius: 7px;"));
    UpdateLed->setToolTip(QStringLiteral("Klik 2x voor onmiddellijke update rittenscherm"));
    UpdateLed->installEventFilter(this);
    bar->addWidget(UpdateLed);
    std_rittenperscherm = new QSlider(Qt::Horizontal, bar);
    std_rittenperscherm->setObjectName(QStringLiteral("std_rittenperscherm"));
    std_rittenperscherm->setRange(100, 999);
    std_rittenperscherm->setTickInterval(100);
    std_rittenperscherm->setTickPosition(QSlider::TicksBelow);
    std_rittenperscherm->setMaximumWidth(160);
    std_rittenperscherm->setToolTip(QStringLiteral("Aantal beschikbare ritopdrachten"));
    connect(std_rittenperscherm, &QSlider::valueChanged, this, [this](int) {
        std_rittenperscherm->setToolTip(QStringLiteral("Aantal beschikbare ritten: ")
                                        + QString::number(std_rittenperscherm->property("previous").toInt()));
        std_rittenperscherm->setProperty("previous", std_rittenperscherm->value());
    });
    bar->addWidget(std_rittenperscherm);
    root->addWidget(bar);
}

void TFRittenscherm::buildStatusStrip(QVBoxLayout *root)
{
    AutomaatPanel = new QFrame(this);
    AutomaatPanel->setObjectName(QStringLiteral("AutomaatPanel"));
    AutomaatPanel->setStyleSheet(QStringLiteral("QFrame#AutomaatPanel { background: green; } QLabel { color: white; }"));
    auto *row = new QHBoxLayout(AutomaatPanel);
    AutomaatStatus = new QLabel(QStringLiteral("ASSISTENT UITGESCHAKEL"), AutomaatPanel);
    AutomaatStatusVorig = new QLabel(QStringLiteral("GEEN INFORMATIE BESCHIKBAAR"), AutomaatPanel);
    row->addWidget(AutomaatStatus, 1);
    row->addWidget(AutomaatStatusVorig, 1);
    auto *move = new QPushButton(QStringLiteral("B|O"), AutomaatPanel);
    move->setToolTip(QStringLiteral("Paneel verplaatsen"));
    row->addWidget(move);
    const QStringList captions{"PLANNER", "AUTOMAAT", "ASISTENT", "SPRAAK", "LOOS", "PAUZE"};
    const QStringList hints{"Status automatische wagenplanning", "Status automatische centralist", "", "", "", ""};
    for (int i = 0; i < 6; ++i) {
        SW[i] = new QPushButton(captions.at(i), AutomaatPanel);
        SW[i]->setObjectName(QStringLiteral("SW%1").arg(i + 1));
        SW[i]->setCheckable(true);
        SW[i]->setToolTip(hints.at(i));
        connect(SW[i], &QPushButton::clicked, this, [this, i] { switchClicked(i); });
        row->addWidget(SW[i]);
    }
    // A blinking status text shows and hides its text every half second.
    auto *blink = new QTimer(AutomaatStatus);
    blink->setInterval(500);
    connect(blink, &QTimer::timeout, AutomaatStatus, [this] {
        const bool on = AutomaatStatus->property("blinking").toBool() && !AutomaatStatus->property("dark").toBool();
        AutomaatStatus->setProperty("dark", on);
        AutomaatStatus->setStyleSheet(on ? QStringLiteral("color: green;") : QString());
    });
    blink->start();
    AutomaatPanel->hide();
    root->addWidget(AutomaatPanel);
    auto panel = [&](const char *name, const char *colour) {
        auto *f = new QFrame(this);
        f->setObjectName(QLatin1String(name));
        f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; }").arg(QLatin1String(name), QLatin1String(colour)));
        f->setFixedHeight(40);
        new QHBoxLayout(f);
        f->hide();
        root->addWidget(f);
        return f;
    };
    SpraakPanel = panel("SpraakPanel", "yellow");
    LoosPanel = panel("LoosPanel", "red");
    PauzePanel = panel("PauzePanel", "maroon");
    BerichtenPanel = panel("BerichtenPanel", "olive");
    // "B|O" moves the strip and the panels together to the bottom and back.
    connect(move, &QPushButton::clicked, this, [this, root, move] {
        QList<QWidget *> strip{AutomaatPanel, SpraakPanel, LoosPanel, PauzePanel, BerichtenPanel};
        const bool atTop = root->indexOf(SpraakPanel) < root->count() / 2;
        for (QWidget *w : strip)
            root->removeWidget(w);
        for (QWidget *w : strip) {
            if (atTop)
                root->addWidget(w);
            else
                root->insertWidget(1 + int(strip.indexOf(w)), w);
        }
        move->setProperty("atBottom", atTop);
    });
}

QWidget *TFRittenscherm::buildAgendaTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabAgenda"));
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *sortRow = new QHBoxLayout;
    sortRow->addWidget(new QLabel(QStringLiteral("Sortering:")));
    capAgendaSortering = new QLabel(QStringLiteral("Spoed, datum, tijd"));
    capAgendaSortering->setObjectName(QStringLiteral("capAgendaSortering"));
    sortRow->addWidget(capAgendaSortering);
    sortRow->addStretch();
    layout->addLayout(sortRow);

    dbAgenda = new QTableView(tab);
    dbAgenda->setObjectName(QStringLiteral("dbAgenda"));
    rides = new ListModel(dbAgenda);
    const bool names = m_display.Chauffeursnaam;
    rides->setColumns({
        {"pla_com_status", " ", {}}, {"pla_status", "?", {}}, {"pla_hulpstukken", "!", {}},
        {"FakePlantijd", "M", [](const RowData &r) { return fakePlantijd(r); }},
        {"pla_soortrit", "#", {}}, {"pla_rolstoel", "R", {}}, {"pla_route", "C", {}}, {"pla_rc", "A", {}},
        {"pla_planning", "P", {}}, {"pla_nooitplannen", " ", {}}, {"pla_planning_kavri", "Planning", {}},
        {"FakeChauffeur", "Chauf", [names](const RowData &r) { return fakeChauffeur(r, names); }},
        {"pla_tijdstip_aanrijden", "TAW", {}}, {"pla_tijdstip_toewijzer", "TAT", {}}, {"wag_kavri", "Wagen", {}},
        {"pla_soortvervoer", "V", {}}, {"pla_filter", "F", {}}, {"pla_soortwagen", "W", {}}, {"pla_lopers", "L", {}},
        {"pla_rollers", "R", {}}, {"FakeETAETD", "ET", [](const RowData &r) { return fakeEtaEtd(r); }},
        {"pla_datum", "Datum", {}}, {"pla_tijdstip", "Tijd", {}}, {"pla_ophstad", "Stad", {}},
        {"pla_ophstraat", "Ophaaladres", {}}, {"pla_ophnummer", "Hnr.", {}}, {"pla_ophnummertoe", "HT", {}},
        {"fakeVia", "+", [](const RowData &) { return QString(); }}, {"pla_beststad", "Stad", {}},
        {"pla_besstraat", "Bestemming", {}}, {"pla_bestnummer", "Hnr.", {}}, {"pla_bestnummertoe", "HT", {}},
        {"pla_opmerking", "Opmerking", {}}, {"pla_naam_reiziger", "Naam reiziger", {}},
        {"pla_onbeladen_km", "Onb./KM", {}}, {"pla_beladen_km", "Bel./KM", {}}, {"pla_bedrag_onder", "Bed. Transfer", {}},
        {"pla_id", "Ritnummer", {}}, {"pla_combineren", "Comb.", {}}, {"pla_tijdstip_locatie", "Locatie", {}},
        {"pla_extern", "Extern", {}}, {"pla_bestpostcode", "Postcode", {}}, {"pla_ophpostcode", "Postcode", {}},
        {"pla_temp", "Sleutel", {}}, {"pla_bedrag", "Bedrag", {}}, {"pla_telefoon", "Telefoon", {}},
        {"pla_vlucht", "Vlucht", {}}, {"pla_tijdstip_toewijzen", "Toegewezen", {}},
        {"pla_tijdstip_bestemmen", "Bestemd", {}}, {"pla_tijdstip_vrijmelden", "Vrijgemeld", {}},
        {"pla_soap_status", "Soap", {}}});
    dbAgenda->setModel(rides);
    m_rideDelegate = new RideDelegate(this);
    dbAgenda->setItemDelegate(m_rideDelegate);
    dbAgenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
    dbAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbAgenda->verticalHeader()->setDefaultSectionSize(20);
    dbAgenda->verticalHeader()->hide();
    dbAgenda->horizontalHeader()->setSectionsMovable(true);
    dbAgenda->horizontalHeader()->setSectionsClickable(true);
    for (int c = 0; c < rides->columnCount(); ++c)
        if (rides->gridColumns().at(c).title.trimmed().size() <= 1)
            dbAgenda->setColumnWidth(c, 22);
    connect(dbAgenda->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFRittenscherm::titleClicked);
    connect(dbAgenda->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rideChanged(); });
    connect(dbAgenda, &QTableView::clicked, this, [this] {
        const RideState r = currentRideState();
        const QSet<QString> noted = clickedNotedRideCommands(r);
        for (const QString &name : notedRideCommands())
            if (QAction *a = action(name))
                a->setEnabled(noted.contains(name));
        dbAgendaLocatie = r.pla_id;
        if (Nearby)
            Nearby->setText(QStringLiteral("????"));
    });
    connect(dbAgenda, &QTableView::doubleClicked, this, &TFRittenscherm::rideDoubleClicked);
    dbAgenda->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbAgenda, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (auto *button = findChild<QToolButton *>(QStringLiteral("BtnExecute")))
            button->menu()->popup(dbAgenda->viewport()->mapToGlobal(p));
    });

    auto *gridRow = new QHBoxLayout;
    auto *searchSide = new QToolButton(tab);
    searchSide->setObjectName(QStringLiteral("SpeedButton14"));
    searchSide->setText(QStringLiteral("Z\nO\nE\nK"));
    searchSide->setToolTip(QStringLiteral("Zoekpaneel openen"));
    connect(searchSide, &QToolButton::clicked, this, [this] {
        m_searchPanel->setChecked(!m_searchPanel->isChecked());
        ZoekPaneel->setVisible(!ZoekPaneel->isVisibleTo(this));
    });
    gridRow->addWidget(searchSide);
    gridRow->addWidget(dbAgenda, 1);
    SidePanel = new QWidget(tab);   // the side buttons other parts add
    SidePanel->setObjectName(QStringLiteral("SidePanel"));
    auto *side = new QVBoxLayout(SidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    side->addStretch();
    gridRow->addWidget(SidePanel);
    layout->addLayout(gridRow, 1);

    Panel10 = new QWidget(tab);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    auto *iconRow = new QHBoxLayout(Panel10);
    iconRow->setContentsMargins(2, 0, 2, 0);
    for (const auto &[name, hint] : QList<QPair<QString, QString>>{
             {"Wheelchair", "Rolstoelvervoer"}, {"Airport", "Luchthavenvervoer"}, {"Cash", "Contant afrekenen"},
             {"Invoice", "Vervoer op rekening"}, {"Taxi", "Taxi noodzakelijk"}, {"Bus", "Bus noodzakelijk"},
             {"VIP", "VIP"}, {"Combinatie", "Groepsvervoer"}, {"Scootmobiel", "Scootmobiel"}, {"Rollator", "Rollator"},
             {"Doof", "Doof"}, {"SOHO", "SOHO"}, {"Blind", "Blind"}, {"Hulp", "Hulp"}, {"Voorin", "Voorin zitten"},
             {"Bellen", ""}}) {
        auto *l = new QLabel(name, Panel10);
        l->setObjectName(name);
        l->setToolTip(hint);
        l->setStyleSheet(QStringLiteral("border: 1px solid gray; padding: 1px 3px;"));
        l->hide();
        icons.insert(name, l);
        iconRow->addWidget(l);
    }
    iconRow->addStretch();
    layout->addWidget(Panel10);

    ChatPanel = new QWidget(tab);
    ChatPanel->setObjectName(QStringLiteral("ChatPanel"));
    auto *chat = new QHBoxLayout(ChatPanel);
    chat->setContentsMargins(2, 0, 2, 0);
    auto *edtChat = new QLineEdit(ChatPanel);
    edtChat->setObjectName(QStringLiteral("edtChat"));
    auto *btnChat = new QToolButton(ChatPanel);
    btnChat->setObjectName(QStringLiteral("btnChatButton"));
    btnChat->setDefaultAction(command(QStringLiteral("btnChatButton"), QStringLiteral("VERZENDEN")));
    connect(edtChat, &QLineEdit::returnPressed, btnChat, &QToolButton::click);
    chat->addWidget(new QLabel(QStringLiteral("CHATBERICHT:")));
    chat->addWidget(edtChat, 1);
    chat->addWidget(btnChat);
    layout->addWidget(ChatPanel);

    ZoekPaneel = new QWidget(tab);
    ZoekPaneel->setObjectName(QStringLiteral("ZoekPaneel"));
    ZoekPaneel->setAutoFillBackground(true);
    ZoekPaneel->setStyleSheet(QStringLiteral("QWidget#ZoekPaneel { background: #FFFBF0; }"));
    auto *zoek = new QHBoxLayout(ZoekPaneel);
    PlannerCalendar1 = new QCalendarWidget(ZoekPaneel);
    PlannerCalendar1->setMaximumWidth(240);
    zoek->addWidget(PlannerCalendar1);
    auto *zoekSide = new QVBoxLayout;
    Zoeksleutel = new QLineEdit(ZoekPaneel);
    Zoeksleutel->setObjectName(QStringLiteral("Zoeksleutel"));
    ZoekGroep = new QComboBox(ZoekPaneel);
    ZoekGroep->setObjectName(QStringLiteral("ZoekGroep"));
    ZoekGroep->addItems({"Zoeken straatnaam ophaaladres", "Zoeken stad ophaaladres", "Zoeken straatnaam bestemming",
                         "Zoeken stad bestemming", "Zoeken op reiziger", "Zoeken op opmerking",
                         "Zoeken op chauffeursnaam planning", "Zoeken op wagennummer planning",
                         "Zoeken op referentie klant", "Zoeken op telefoonnummer"});
    ElkeStatus = new QCheckBox(QStringLiteral("Zoeken naar routes / ritten ongeacht status"), ZoekPaneel);
    auto *zoekButtons = new QHBoxLayout;
    auto *find = new QPushButton(QStringLiteral("ZOEK"), ZoekPaneel);
    find->setObjectName(QStringLiteral("SpeedButton13"));
    connect(find, &QPushButton::clicked, this,
            [this] { command(QStringLiteral("SpeedButton13"), QStringLiteral("Zoeken routes en ritten"))->trigger(); });
    connect(Zoeksleutel, &QLineEdit::returnPressed, find, &QPushButton::click);
    auto *closeSearch = new QPushButton(QStringLiteral("SLUITEN"), ZoekPaneel);
    closeSearch->setObjectName(QStringLiteral("SpeedButton1"));
    connect(closeSearch, &QPushButton::clicked, this, [this] {
        m_searchPanel->setChecked(false);
        ZoekPaneel->hide();
    });
    zoekButtons->addWidget(find);
    zoekButtons->addWidget(closeSearch);
    zoekSide->addWidget(new QLabel(QStringLiteral("Zoekactie")));
    zoekSide->addWidget(ZoekGroep);
    zoekSide->addWidget(Zoeksleutel);
    zoekSide->addWidget(ElkeStatus);
    zoekSide->addLayout(zoekButtons);
    zoekSide->addStretch();
    zoek->addLayout(zoekSide);
    DBGrid1 = new QTableView(ZoekPaneel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    searchResults = new ListModel(DBGrid1);
    searchResults->setColumns({{"pla_status", "D", {}}, {"pla_route", "Route", {}}, {"pla_planning_kavri", "Planning", {}},
                               {"FakeChauffeur", "Chauffeur",
                                [names = m_display.Chauffeursnaam](const RowData &r) {
                                    return r.isNull("chf_id") ? QString() : fakeChauffeur(r, names);
                                }},
                               {"pla_naam_reiziger", "Naam reiziger", {}}, {"pla_tijdstip", "Tijdstip", {}}, {"pla_ophstraat", "Ophaaladres", {}},
                               {"pla_ophnummer", "Huisnummer", {}}, {"pla_ophstad", "Stad", {}},
                               {"pla_besstraat", "Bestemming", {}}, {"pla_bestnummer", "Huisnummer", {}},
                               {"pla_beststad", "Stad", {}}, {"pla_tijdstip_locatie", "Locatie", {}},
                               {"pla_soortvervoer", "SV", {}}, {"pla_opmerking", "Opmerking", {}},
                               {"pla_soortwagen", "SW", {}}, {"pla_id", "Ritnummer", {}}});
    DBGrid1->setModel(searchResults);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto &[name, caption] : QList<QPair<QString, QString>>{
             {"Wijzigenvanderitopdracht", "Wijzigen van de ritopdracht"}, {"Wijzigenvanderoute", "Wijzigen van de route"},
             {"Verwijderenvanderitopdracht", "Verwijderen van de ritopdracht"},
             {"SMSverzendennaarchauffeur", "SMS verzenden naar chauffeur"}, {"Chatberichtnaarwagen", "Chatbericht naar wagen"},
             {"Verplaatsennaardeagenda", "Verplaatsen naar de agenda"}}) {
        QAction *a = command(name, caption);
        static const QHash<QString, QString> hints{{"SMSverzendennaarchauffeur", "SMS bericht verzenden naar chauffeur"},
                                                   {"Verplaatsennaardeagenda", "Ritopdracht terugplaatsen in de agenda"}};
        a->setToolTip(hints.value(name));
        a->setEnabled(false);   // until the first result row arrives
        DBGrid1->addAction(a);
    }
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        const RowData *row = current.isValid() ? &searchResults->row(current.row()) : nullptr;
        const QSet<QString> on = enabledSearchCommands(row);
        for (const QString &name : searchCommandNames())
            action(name)->setEnabled(on.contains(name));
    });
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zoek->addWidget(DBGrid1, 1);
    ZoekPaneel->hide();
    layout->addWidget(ZoekPaneel);
    return tab;
}

QWidget *TFRittenscherm::buildInfoPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("InfoPaneel"));
    panel->setFixedWidth(280);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    RzPageRitten = new QTabWidget(panel);
    RzPageWagens = new QTabWidget(panel);
    auto page = [](QTabWidget *tabs, const QString &caption, const QList<QPair<QString, QString>> &fields,
                   QHash<QString, QLabel *> &labels) {
        auto *w = new QWidget;
        auto *form = new QFormLayout(w);
        form->setContentsMargins(4, 4, 4, 4);
        for (const auto &[title, field] : fields) {
            auto *l = new QLabel(w);
            l->setObjectName(field);
            l->setWordWrap(true);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            form->addRow(title, l);
            labels.insert(field, l);
        }
        // A long page scrolls, so the panel never makes the screen taller than the display.
        auto *scroll = new QScrollArea;
        scroll->setWidget(w);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        tabs->addTab(scroll, caption);
    };
    page(RzPageRitten, QStringLiteral("Info"),
         {{"Ritnummer", "pla_id"}, {"Datum", "pla_datum"}, {"Tijd", "pla_tijdstip"}, {"Ophaaladres", "info_oph"},
          {"Bestemming", "info_best"}, {"Telefoon", "pla_telefoon"}, {"Extern", "pla_extern_ritnummer"},
          {"Reiziger", "pla_naam_reiziger"}, {"Bedrijf", "rei_bedrijfsnaam"}, {"Debiteur", "rei_kavri"},
          {"Route", "pla_route"}, {"Locatie", "pla_tijdstip_locatie"}},
         m_rideInfo);
    page(RzPageRitten, QStringLiteral("Opmerking"),
         {{"Opmerking", "pla_tekst"}, {"Eigenaar", "pla_eigenaar"}, {"Status netwerk", "pla_cc_status"},
          {"ETA", "pla_eta"}, {"ETD", "pla_etd"}},
         m_rideInfo);
    page(RzPageRitten, QStringLiteral("Bedrag"),
         {{"Bedrag", "pla_bedrag"}, {"Meterbedrag", "pla_bedrag_1"}, {"Zorgbedrag", "pla_bedrag_2"},
          {"Eigen bijdrage", "pla_bedrag_3"}, {"Gemeente", "pla_bedrag_4"}, {"Extra", "pla_bedrag_5"},
          {"Netto", "pla_netto"}, {"BTW %", "pla_btw_perc"}, {"BTW ", "pla_btw"}, {"Totaal", "pla_totaal"},
          {"Zones / Extern", "info_zones"}, {"Opdrachtgever", "pla_bedrag_opd"}, {"Onderaannemer", "pla_bedrag_onder"}},
         m_rideInfo);
    page(RzPageRitten, QStringLiteral("Status"),
         {{"Tijdstip locatie", "pla_tijdstip_locatie2"}, {"Tijdstip toewijzen", "pla_tijdstip_toewijzen"},
          {"Tijdstip bestemmen", "pla_tijdstip_bestemmen"}, {"Tijdstip vrijmelden", "pla_tijdstip_vrijmelden"},
          {"Tijdsverschil", "pla_tijdsverschil"}, {"Afstand SQR", "pla_km_sqr"}, {"Afstand MAP", "pla_km_map"},
          {"Wagen", "pla_wagen"}, {"Chauffeur", "pla_chauffeur"}, {"Ritstaat", "pla_lsn"},
          {"Extern ritnummer", "pla_extern_ritnummer2"}},
         m_rideInfo);
    auto *aids = new QListWidget;
    aids->setObjectName(QStringLiteral("aids"));
    RzPageRitten->addTab(aids, QStringLiteral("?"));
    page(RzPageRitten, QStringLiteral("Route informatie"),
         {{"Routenummer:", "ra_route"}, {"Startpunt:", "ra_start"}, {"Eindpunt:", "ra_eind"}, {"Lopers:", "xlopers"},
          {"Rollers:", "xrollers"}},
         m_rideInfo);
    page(RzPageWagens, QStringLiteral("Info"),
         {{"Chauffeur", "chf_zoeknaam"}, {"Telefoon", "chf_telefoon"}, {"GSM", "chf_mobiel"}, {"Werk", "chf_werktelefoon"},
          {"Wagen", "wag_omschrijving"}, {"Lopers", "wag_lopers"}, {"Rollers", "wag_rollers"}, {"Type", "wag_type"},
          {"Kenteken", "wag_kenteken"}, {"APK", "wag_apk"}, {"Bedrijf", "bdr_bedrijfsnaam"}},
         m_vehicleInfo);
    page(RzPageWagens, QStringLiteral("Dienst"),
         {{"Status", "lsn_actie"}, {"Aanvang dienst", "lsn_aanvang"}, {"Einde dienst", "lsn_einde"},
          {"Uren", "lsn_gewerkt"}, {"Pauze (minuten)", "lsn_pauze"}, {"Ritten", "lsn_ritten"}, {"Loos", "lsn_loos"}},
         m_vehicleInfo);
    page(RzPageWagens, QStringLiteral("%"),
         {{"Omzet (ex. BTW)", "fakeOmzet"}, {"Kosten CHF", "fakeCHF"}, {"Kosten WGN", "fakeWGN"},
          {"Dekking €", "fakeDekking"}, {"Dekking %", "FakeDekkingPerc"}},
         m_vehicleInfo);
    auto *planned = new QTableView;
    planned->setObjectName(QStringLiteral("TabSheet9"));
    m_plannedRides = new ListModel(planned);
    m_plannedRides->setColumns({{"pla_datumtijd", "Tijdstip", {}}, {"pla_naam_reiziger", "Reiziger", {}},
                                {"pla_ophstraat", "Ophaaladres", {}}, {"pla_ophstad", "Stad", {}},
                                {"pla_besstraat", "Bestemming", {}}, {"pla_beststad", "Stad", {}}});
    planned->setModel(m_plannedRides);
    RzPageWagens->addTab(planned, QStringLiteral("Planning"));
    connect(RzPageWagens, &QTabWidget::currentChanged, this, [this] { refreshPlannedRides(); });
    layout->addWidget(RzPageRitten, 3);
    layout->addWidget(RzPageWagens, 2);
    panel->hide();   // shown by the first refresh
    return panel;
}

QWidget *TFRittenscherm::buildVehiclePanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("WagenPanel"));
    panel->setMinimumWidth(150);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tabs = new QTabWidget(panel);
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    DBGridWagens = new QTableView(page);
    DBGridWagens->setObjectName(QStringLiteral("DBGridWagens"));
    vehicles = new ListModel(DBGridWagens);
    vehicles->setColumns({{"FakeLed", " ", [](const RowData &) { return QString(); }},
                          {"wag_type", "Type", {}}, {"wag_kavri", "Wagen", {}}});
    DBGridWagens->setModel(vehicles);
    DBGridWagens->setItemDelegate(new VehicleDelegate(this, false));
    DBGridWagens->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridWagens->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridWagens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridWagens->verticalHeader()->hide();
    DBGridWagens->verticalHeader()->setDefaultSectionSize(20);
    DBGridWagens->setColumnWidth(0, 20);
    DBGridWagens->setColumnWidth(1, 40);
    DBGridWagens->setColumnWidth(2, 50);
    DBGridWagens->installEventFilter(this);
    DBGridWagens->setMouseTracking(true);
    connect(DBGridWagens->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { vehicleChanged(); });
    connect(DBGridWagens, &QTableView::clicked, this, [this] { showVehicleInfo(); });
    pageLayout->addWidget(DBGridWagens, 1);
    auto *buttons = new QGridLayout;
    auto button = [&](const QString &name, const QString &caption, int r, int c) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(name);
        buttons->addWidget(b, r, c);
        return b;
    };
    auto *gps = new QToolButton(page);
    gps->setObjectName(QStringLiteral("SpeedButton9"));
    gps->setDefaultAction(command(QStringLiteral("Button2"), QStringLiteral("GPS")));
    buttons->addWidget(gps, 0, 0);
    QPushButton *filter = button("SpeedButton12", "FILTER", 0, 1);
    filter->setToolTip(QStringLiteral("Filteren wagenlijst"));
    connect(filter, &QPushButton::clicked, this, &TFRittenscherm::vehicleFilter);
    // "TERMINAL" runs the vehicle menu's "Status data terminal" and follows its enabling.
    auto *terminal = new QToolButton(page);
    terminal->setObjectName(QStringLiteral("SpeedButton15"));
    terminal->setText(QStringLiteral("TERMINAL"));
    terminal->setToolTip(QStringLiteral("Status dataterminal voertuig"));
    QAction *terminalStatus = command(QStringLiteral("Statusdataterminal"), QStringLiteral("Status data terminal"));
    connect(terminal, &QToolButton::clicked, terminalStatus, &QAction::trigger);
    connect(terminalStatus, &QAction::enabledChanged, terminal, &QWidget::setEnabled);
    terminal->setEnabled(terminalStatus->isEnabled());
    buttons->addWidget(terminal, 1, 0);
    Nearby = button("Nearby", "????", 1, 1);   // the nearest vehicle by GPS: the proposals connect it
    pageLayout->addLayout(buttons);
    // The vehicle commands under the list go on on a next line where the panel is narrow.
    auto *bar = new platform::ButtonBar(page);
    bar->setObjectName(QStringLiteral("RzToolbarWagens"));
    bar->addAction(takeIntoService());
    QAction *outOfService = command(QStringLiteral("Uitdienstnemen"), QStringLiteral("Uit dienst nemen"));
    outOfService->setToolTip(QStringLiteral("Uit dienst nemen wagen"));
    bar->addAction(outOfService);
    auto *sort = new QMenu(this);
    const QStringList sortCaptions{"Sorteren op wagennummer", "Sorteren op tijdstip toewijzen", "Sorteren op tijdstip bestemmen",
                                   "Sorteren op tijdstip vrijmelden", "Sorteren op tijdstip in dienst nemen",
                                   "Sorteren op tijdstip einde dienst", "Sorteren op aantal pauzes"};
    for (int i = 0; i < sortCaptions.size(); ++i)
        sort->addAction(sortCaptions.at(i), this, [this, i] {
            myOrderbyWagens = vehicleOrders().at(i);
            UpdateWagens();
        });
    auto *sortButton = new QToolButton(bar);
    sortButton->setText(QStringLiteral("Sorteren"));
    sortButton->setAutoRaise(true);
    sortButton->setMenu(sort);
    sortButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(sortButton);
    pageLayout->addWidget(bar);

    // The vehicle commands, enabled by the vehicle's state.
    auto *vehicleMenu = new QMenu(this);
    QMenu *pauses = vehicleMenu->addMenu(QStringLiteral("Pauzes"));
    for (const auto &[name, caption, hint] : {std::tuple{"Pauzestarten", "Pauze starten", "Pauze starten van deze chauffeur"},
                                              std::tuple{"Pauzestartenbeschikbaar", "Pauze starten (beschikbaar)",
                                                         "Pauze starten voor chauffeur die wel beschikbaar blijft"},
                                              std::tuple{"Pauzestoppen", "Pauze stoppen", "Pauze stoppen van deze chauffeur"}}) {
        QAction *a = command(QLatin1String(name), QString::fromUtf8(caption));
        a->setToolTip(QString::fromUtf8(hint));
        pauses->addAction(a);
    }
    for (const auto &[name, caption, hint] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"Einddienstwagen", "Einde dienst wagen", "Chauffeur uit dienst halen"},
             {"Wisselenvanwagen", "Wisselen van wagen", "Chauffeur wisselen van wagen"}, {"Rittoewijzen", "Rit toewijzen", ""},
             {"Verplaatsenrit", "Verplaatsen (rit)", "Wagen verplaatsen naar een standplaats, garage, etc."},
             {"Vrijnaverplaatsing", "Vrij na verplaatsing (rit)", "Wagen vrijmelden na verplaatsing"},
             {"Ritbestemmen", "Rit bestemmen", "Ritopdracht bestemmen (klant stapt in)"},
             {"Ritvrijmelden", "Rit vrijmelden", "Ritopdracht vrijmelden (klant stapt uit)"},
             {"Ritloosmelden1", "Rit loosmelden", "Klant niet gevonden"},
             {"Ritnazenden", "Rit nazenden aan de wagen", "Ritopdracht nazenden aan huidige toewijzing"},
             {"Ongedaanmakentoewijzing1", "Ongedaan maken toewijzing", ""},
             {"Statusdataterminal", "Status data terminal", "Actuele status van de data terminal van een wagen"},
             {"Rittoewijzenenmeteenbestemmen", "Rit toewijzen en meteen bestemmen", ""},
             {"Ritbestemmenenvrijmelden", "Rit bestemmen en vrijmelden", ""}}) {
        QAction *a = command(QLatin1String(name), QString::fromUtf8(caption));
        a->setToolTip(QString::fromUtf8(hint));
        vehicleMenu->addAction(a);
    }
    QMenu *vehicleActions = vehicleMenu->addMenu(QStringLiteral("Acties"));
    vehicleActions->addAction(command(QStringLiteral("Vrijmeldenforceren"), QStringLiteral("Vrijmelden forceren")));
    action(QStringLiteral("Vrijmeldenforceren"))->setToolTip(QStringLiteral("Vrijmelden van een wagen forceren"));
    vehicleActions->addAction(QStringLiteral("Dagresultaten wagen"), this, &TFRittenscherm::dayResults);
    for (QMenu *m : {vehicleMenu, pauses, vehicleActions})
        m->setToolTipsVisible(true);
    DBGridWagens->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridWagens, &QWidget::customContextMenuRequested, this,
            [this, vehicleMenu](const QPoint &p) { vehicleMenu->popup(DBGridWagens->viewport()->mapToGlobal(p)); });
    tabs->addTab(page, QStringLiteral("Wagens"));
    layout->addWidget(tabs);
    return panel;
}

QWidget *TFRittenscherm::buildTaskBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Taakbalk"));
    auto *row = new platform::WrapRow(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto &[name, caption, hint] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"Kopieerrit", "Kopieer", "Maak een kopie van deze rit"},
             {"Retourrit", "Retour", "Maak een kopie van deze rit als retouropdracht"},
             {"Toewijzenrit", "Toewijzen", "Toewijzen ritopdracht aan wagen"},
             {"BestemmenRit", "Bestemmen", "Bestemmen (klant stapt in)"}, {"VrijmeldenRit", "Vrijmelden", ""},
             {"OngedaanToewijzing", "Ongedaan", "Ongedaan maken toewijzing"}, {"Outlook", "Outlook", ""}}) {
        auto *b = new QToolButton(bar);
        QAction *a = command(QLatin1String(name), QString::fromUtf8(caption));
        if (*hint)
            a->setToolTip(QString::fromUtf8(hint));
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row->addWidget(b);
    }
    // The vehicle and driver proposals for the current ride: filled by the parts that make them.
    auto *proposals = new QMenu(this);
    proposals->setObjectName(QStringLiteral("AdvPopupVoorstel"));
    auto *propose = new QToolButton(bar);
    propose->setObjectName(QStringLiteral("CHAUFFEURSVOORSTEL"));
    propose->setText(QStringLiteral("CHAUFFEUR OF WAGEN VOORSTEL"));
    propose->setMenu(proposals);
    propose->setPopupMode(QToolButton::MenuButtonPopup);
    connect(propose, &QToolButton::clicked, proposals, [proposals] { proposals->popup(QCursor::pos()); });
    row->addWidget(propose);
    for (const auto &[name, caption] : QList<QPair<QString, QString>>{
             {"RouteKnop", "Reizigers toevoegen aan bestaande route"},
             {"SpeedButton10", "Activeren automatische toewijzing"},
             {"SpeedButton16", "In / uitschakelen automatische wagenplanner"},
             {"RitAfboeken", "Rit koppelen aan een ritstaat"},
             {"BtnSubcentraleTransacties", "Status transacties subcentrale"}}) {
        auto *b = new QToolButton(bar);
        b->setDefaultAction(command(name, caption));
        row->addWidget(b);
    }
    row->addStretch();
    m_docking = new platform::DockButtons(this, [](QWidget *f) { shell::host().dockForm(f); });
    row->addWidget(m_docking->BtnDock);
    row->addWidget(m_docking->BtnUnDock);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), bar);
    close->setObjectName(QStringLiteral("BtnSluit"));
    close->setToolTip(QStringLiteral("Sluit venster"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
    return bar;
}

} // namespace dispatch
