#include "frmTijdsverantwoording.h"

#include "frmAnalyseTijden.h"
#include "guarded.h"
#include "reports.h"
#include "payroll.h"
#include "services.h"

#include <tripsheets/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/exportfile.h>
#include <platform/prompts.h>
#include <platform/ui/buttonbar.h>
#include <platform/ui/formkit.h>
#include <platform/ui/frmDatumSelectie.h>
#include <platform/ui/maintenanceform.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace timeregistration {

QPointer<TFTijdsverantwoording> FTijdsverantwoording;

namespace {

// The columns of the grid: title and the list column behind it (empty for a calculated one).
struct GridColumn {
    const char *title;
    const char *column;
};
const GridColumn kGrid[] = {
    {"Ritstaat", "lsn_id"},     {"Aanvang", "lsn_aanvang"},  {"Einde", "lsn_einde"},     {"Wagen", "wag_kavri"},
    {"Nr", "chf_kavri"},        {"Chauffeur", "chf_zoeknaam"}, {"Pauze", "lsn_pauze"},    {"Status", "lsn_status"},
    {"Actie", "lsn_actie"},     {"Online", ""},              {"!", ""},                  {"Analyse", ""},
    {"Opm", ""},
};
constexpr int kStatusColumn = 7, kActionColumn = 8, kOnlineColumn = 9, kAnalysisColumn = 10;

// A status as a coloured block: the text takes the background's colour unless told otherwise.
void paintBlock(QTableWidgetItem *cell, const QColor &fill, const QColor &text = {})
{
    cell->setBackground(fill);
    cell->setForeground(text.isValid() ? text : fill);
}

void paintAction(QTableWidgetItem *cell, const QString &actie)
{
    static const QHash<QString, QPair<QColor, QColor>> colours = {
        {QStringLiteral("B"), {QColor(0, 0xFF, 0), {}}},        {QStringLiteral("P"), {QColor(0x80, 0, 0x80), {}}},
        {QStringLiteral("p"), {QColor(0x80, 0x80, 0), {}}},      {QStringLiteral("M"), {QColor(0xC0, 0xDC, 0xC0), {}}},
        {QStringLiteral("E"), {QColor(0, 0x80, 0), {}}},         {QStringLiteral("T"), {QColor(0, 0, 0xFF), {}}},
        {QStringLiteral("K"), {QColor(0xFF, 0, 0), {}}},         {QStringLiteral("I"), {QColor(0xA6, 0xCA, 0xF0), Qt::black}},
        {QStringLiteral("L"), {QColor(0xFF, 0xFF, 0), Qt::red}}, {QStringLiteral("R"), {QColor(Qt::black), Qt::white}}};
    if (const auto it = colours.find(actie); it != colours.end())
        paintBlock(cell, it->first, it->second);
}

QString moment(const QVariant &v)
{
    const QDateTime m = v.toDateTime();
    return v.isNull() || !m.isValid() ? QString() : m.toString(QStringLiteral("dd-MM-yyyy hh:mm"));
}

const QString kMonths[] = {QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maart"),
                           QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
                           QStringLiteral("Juli"),    QStringLiteral("Augustus"), QStringLiteral("September"),
                           QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December")};

// Set while this screen tells the others of its own change, so it does not reload for it again.
bool g_notifying = false;

void notifySheet(int lsnId)
{
    g_notifying = true;
    emit shell::session().sheetChanged(lsnId);
    g_notifying = false;
}

} // namespace

TFTijdsverantwoording::TFTijdsverantwoording(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Verloning"));
    setObjectName(QStringLiteral("FTijdsverantwoording"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    loadYearTabs();
    m_state.filter = ListState::Filter::Open;
    choosePeriod(QDate::currentDate().year(), QDate::currentDate().month());
    // A sheet changed elsewhere (the trip-sheet screen, a service ended) shows here at once.
    connect(&shell::session(), &shell::Session::sheetChanged, this, [this] {
        if (!g_notifying)
            guarded(this, [this] { refresh(currentSheet()); });
    });
}

TFTijdsverantwoording::~TFTijdsverantwoording() = default;

bool TFTijdsverantwoording::eventFilter(QObject *watched, QEvent *event)
{
    // The grid's own delete key asks before the sheet goes.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        guarded(this, [this] { deleteSheetClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFTijdsverantwoording::build()
{
    auto *layout = new QVBoxLayout(this);
    // The buttons go on on a next line where the window is narrow.
    auto *tools = new platform::ButtonBar(this);
    auto button = [&](const QString &text, void (TFTijdsverantwoording::*slot)()) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, [this, slot] { guarded(this, [&] { (this->*slot)(); }); });
        tools->addWidget(b);
        return b;
    };
    auto menuButton = [&](const QString &text, QMenu *menu) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        tools->addWidget(b);
    };
    auto item = [this](QMenu *menu, const QString &text, std::function<void()> f) {
        QAction *a = menu->addAction(text);
        connect(a, &QAction::triggered, this, [this, f] { guarded(this, f); });
        return a;
    };

    PopupZoekmenu = new QMenu(this);
    item(PopupZoekmenu, QStringLiteral("Filter op open tijdsverantwoordingen"), [this] { filterOpen(); });
    item(PopupZoekmenu, QStringLiteral("Filter op afgesloten tijdsverantwoordingen"), [this] { filterApproved(); });
    item(PopupZoekmenu, QStringLiteral("Filter op specifieke dag"), [this] { filterDay(); });
    item(PopupZoekmenu, QStringLiteral("Filter op ritstaten met opmerkingen chauffeur"), [this] { filterDriverRemarks(); });
    item(PopupZoekmenu, QStringLiteral("Filter ritstaten op subcentrale"), [this] { filterSubcentral(); });
    item(PopupZoekmenu, QStringLiteral("Alle filters uitschakelen"), [this] { filtersOff(); });
    PopupZoekmenu->addSeparator();
    item(PopupZoekmenu, QStringLiteral("Zoeken op ritstaatnummer"), [this] { searchSheetNumber(); });
    item(PopupZoekmenu, QStringLiteral("Zoeken op wagennummer"), [this] { searchVehicle(); });
    item(PopupZoekmenu, QStringLiteral("Zoeken op chauffeursnaam"), [this] { searchDriverName(); });
    item(PopupZoekmenu, QStringLiteral("Zoeken op chauffeursnummer"), [this] { searchDriverNumber(); });

    PopupAnalyse = new QMenu(this);
    item(PopupAnalyse, QStringLiteral("Dag analyse huidige ritstaat"), [this] { DagAnalyseClick(); });
    item(PopupAnalyse, QStringLiteral("Periode analyse huidige selectie (theoretisch)"), [this] { PeriodeAnalyse(0); });
    item(PopupAnalyse, QStringLiteral("Periode analyse huidige selectie (realiteit)"), [this] { PeriodeAnalyse(1); });
    item(PopupAnalyse, QStringLiteral("Afdrukken analyse rapport"), [this] { AnalyseRapportClick(); });

    auto *grafiek = new QMenu(this);
    item(grafiek, QStringLiteral("Gewerkte uren per maand"), [this] {
        shell::openWindow(shell::WindowIds::GrafiefPerMaand, QStringLiteral("de grafiek gewerkte uren per maand"), this,
                          QVariantList{value("lsn_chf_id"), value("lsn_aanvang")});
    });

    PopupOverzicht = new QMenu(this);
    item(PopupOverzicht, QStringLiteral("Exporteren van de gegevens"), [this] { ExporterenClick(); });
    item(PopupOverzicht, QStringLiteral("Urenverantwoording versus norm huidige chauffeur"), [this] { UrenverantwoordingClick(false); });
    item(PopupOverzicht, QStringLiteral("Urenverantwoording versus norm alle chauffeurs"), [this] { UrenverantwoordingClick(true); });
    item(PopupOverzicht, QStringLiteral("Afdrukken gewerkte tijden huidige chauffeur"), [this] { GewerkteTijdenClick(false); });
    item(PopupOverzicht, QStringLiteral("Afdrukken gewerkte tijden alle chauffeurs"), [this] { GewerkteTijdenClick(true); });
    item(PopupOverzicht, QStringLiteral("Verzenden gewerkte tijden per email naar selectie chauffeurs"),
         [this] { VerzendenGewerkteTijdenClick(); });

    PopupActies = new QMenu(this);
    item(PopupActies, QStringLiteral("Nieuwe ritstaat"), [this] {
        // The trip sheets' own command, behind the same log-in and company guards.
        const shell::Command *c = shell::commandRegistry().find(QStringLiteral("actNieuweRitstaat"));
        if (!c || !c->open) {
            platform::serviceNotAvailable(this, QStringLiteral("het aanmaken van een nieuwe ritstaat"));
            return;
        }
        if (!shell::host().passModuleGuards({.right = c->right}))
            return;
        shell::ModuleContext context{this, shell::host(), shell::session()};
        c->open(context);
        refresh(currentSheet());
    });
    item(PopupActies, QStringLiteral("Extra activiteiten"), [this] {
        if (const int id = currentSheet()) {
            shell::openWindow(shell::WindowIds::ExtraActiviteiten, QStringLiteral("de extra activiteiten"), this,
                              QVariantList{id, value("lsn_tijd_stempel"), value("lsn_aanvang")});
            refresh(id);
        }
    });
    item(PopupActies, QStringLiteral("Toelichtingen ritstaat"), [this] {
        if (const int id = currentSheet())
            shell::openWindow(shell::WindowIds::RitstaatToelichtingen, QStringLiteral("de toelichtingen van de ritstaat"), this, id);
    });
    item(PopupActies, QStringLiteral("Transacties van de tijdsverantwoording"), [this] {
        if (const int id = currentSheet())
            shell::openWindow(shell::WindowIds::TransactiesPerRitstaat, QStringLiteral("de transacties per ritstaat"), this, id);
    });
    PopupActies->addSeparator();
    item(PopupActies, QStringLiteral("Tijdsverantwoording deze periode afstempelen"), [this] { PeriodeAfstempelenClick(); });
    item(PopupActies, QStringLiteral("Online status wijzigen"), [this] { OnlineStatusClick(); });
    item(PopupActies, QStringLiteral("Normtijden routes / ritten -> verloning"), [this] { NormtijdenClick(); });
    item(PopupActies, QStringLiteral("Herberekenen van alle tijdsverantwoording"), [this] { HerberekenenAllesClick(); });

    menuButton(QStringLiteral("Zoeken"), PopupZoekmenu);
    menuButton(QStringLiteral("Daganalyse"), PopupAnalyse);
    menuButton(QStringLiteral("Grafiek"), grafiek);
    menuButton(QStringLiteral("Overzicht uren"), PopupOverzicht);
    menuButton(QStringLiteral("Acties"), PopupActies);
    BtnEindeDienst = button(QStringLiteral("Einde dienst"), &TFTijdsverantwoording::EindeDienstClick);
    BtnPauzeStarten = button(QStringLiteral("Pauze starten"), &TFTijdsverantwoording::PauzeStartenClick);
    BtnPauzeStoppen = button(QStringLiteral("Pauze stoppen"), &TFTijdsverantwoording::PauzeStoppenClick);
    BtnTijdsvensters = button(QStringLiteral("Tijdsvensters"), &TFTijdsverantwoording::TijdsvenstersClick);
    BtnMaakDefinitief = button(QStringLiteral("Maak definitief"), &TFTijdsverantwoording::MaakDefinitiefClick);
    BtnHeropenen = button(QStringLiteral("Heropenen"), &TFTijdsverantwoording::HeropenenClick);
    button(QStringLiteral("Herberekenen"), &TFTijdsverantwoording::HerberekenenClick);
    auto *vernieuwen = new QPushButton(QStringLiteral("Vernieuwen informatie"), this);
    connect(vernieuwen, &QPushButton::clicked, this, [this] { guarded(this, [this] { refresh(currentSheet()); }); });
    tools->addWidget(vernieuwen);
    tools->addStretch();
    m_dock = new platform::DockButtons(this, [](QWidget *form) { shell::host().dockForm(form); });
    m_dock->BtnDock->setText(QStringLiteral("Koppelen"));
    m_dock->BtnUnDock->setText(QStringLiteral("Ontkoppelen"));
    tools->addWidget(m_dock->BtnDock);
    tools->addWidget(m_dock->BtnUnDock);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    tools->addWidget(close);
    layout->addWidget(tools);

    Jaartal = new QTabBar(this);
    Maand = new QTabBar(this);
    Jaartal->setExpanding(false);
    for (const QString &m : kMonths)
        Maand->addTab(m);
    Maand->addTab(QStringLiteral("Alles"));
    layout->addWidget(Jaartal);
    layout->addWidget(Maand);
    const auto periodChanged = [this] {
        if (m_loading)
            return;
        guarded(this, [this] {
            m_state.year = year();
            m_state.month = month();
            refresh(currentSheet());
        });
    };
    connect(Jaartal, &QTabBar::currentChanged, this, periodChanged);
    connect(Maand, &QTabBar::currentChanged, this, periodChanged);

    DBGrid1 = new QTableWidget(0, int(std::size(kGrid)), this);
    QStringList titles;
    for (const GridColumn &c : kGrid)
        titles << QLatin1String(c.title);
    DBGrid1->setHorizontalHeaderLabels(titles);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->setWordWrap(false);
    DBGrid1->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: #FFFBF0; background: white; }"
                                          " QTableWidget::item:selected { background: yellow; color: black; }"));
    DBGrid1->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupOverzicht->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    DBGrid1->installEventFilter(this);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { guarded(this, [&] { sortOnColumn(c); }); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_loading)
            guarded(this, [this] { showCurrent(); });
    });
    layout->addWidget(DBGrid1, 3);

    auto *bottom = new QHBoxLayout;
    PanelTijden = new QWidget(this);
    auto *form = new QFormLayout(PanelTijden);
    EdtAanvang = new QDateTimeEdit(PanelTijden);
    EdtEinde = new QDateTimeEdit(PanelTijden);
    for (QDateTimeEdit *e : {EdtAanvang, EdtEinde})
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
    CmbActiviteit = new QComboBox(PanelTijden);
    form->addRow(QStringLiteral("Dienst aanvang"), EdtAanvang);
    form->addRow(QStringLiteral("Dienst einde"), EdtEinde);
    form->addRow(QStringLiteral("Activiteit"), CmbActiviteit);
    auto *saveRow = new QHBoxLayout;
    auto *opslaan = new QPushButton(QStringLiteral("Opslaan"), PanelTijden);
    connect(opslaan, &QPushButton::clicked, this, [this] { guarded(this, [this] { saveSheet(); }); });
    auto *herberekenen = new QPushButton(QStringLiteral("Herberekenen ritstaat"), PanelTijden);
    connect(herberekenen, &QPushButton::clicked, this, [this] { guarded(this, [this] { HerberekenenRitstaatClick(); }); });
    saveRow->addWidget(opslaan);
    saveRow->addWidget(herberekenen);
    form->addRow(saveRow);
    DBGrid2 = new QTableWidget(0, 3, PanelTijden);
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Pauze start"), QStringLiteral("Pauze einde"), QStringLiteral("Minuten")});
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < m_breaks.size()) {
            EdtPauzeStart->setDateTime(m_breaks[row][1].toDateTime());
            EdtPauzeEinde->setDateTime(m_breaks[row][2].toDateTime());
        }
    });
    form->addRow(DBGrid2);
    EdtPauzeStart = new QDateTimeEdit(PanelTijden);
    EdtPauzeEinde = new QDateTimeEdit(PanelTijden);
    for (QDateTimeEdit *e : {EdtPauzeStart, EdtPauzeEinde})
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
    form->addRow(QStringLiteral("Pauze start"), EdtPauzeStart);
    form->addRow(QStringLiteral("Pauze einde"), EdtPauzeEinde);
    auto *breakRow = new QHBoxLayout;
    for (auto [text, slot] : {std::pair{QStringLiteral("Pauze toevoegen"), &TFTijdsverantwoording::addBreakClick},
                              std::pair{QStringLiteral("Pauze opslaan"), &TFTijdsverantwoording::saveBreakClick},
                              std::pair{QStringLiteral("Pauze verwijderen"), &TFTijdsverantwoording::deleteBreakClick}}) {
        auto *b = new QPushButton(text, PanelTijden);
        connect(b, &QPushButton::clicked, this, [this, slot] { guarded(this, [&] { (this->*slot)(); }); });
        breakRow->addWidget(b);
    }
    form->addRow(breakRow);
    bottom->addWidget(PanelTijden, 1);

    Info = new QTabWidget(this);
    auto page = [this](const QString &title) {
        auto *l = new QLabel(Info);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Info->addTab(l, title);
        return l;
    };
    m_dienst = page(QStringLiteral("Dienst"));
    m_verloning = page(QStringLiteral("Verloning"));
    auto *richt = new QWidget(Info);
    auto *richtLayout = new QVBoxLayout(richt);
    m_richttijden = new QLabel(richt);
    richtLayout->addWidget(m_richttijden);
    BtnAanvangCorrectie = new QPushButton(QStringLiteral("TIJD AANVANG CORRECTIE TOEPASSEN"), richt);
    BtnEindeCorrectie = new QPushButton(QStringLiteral("TIJD EINDE CORRECTIE TOEPASSEN"), richt);
    BtnRoute = new QPushButton(QStringLiteral("TOON VROEGSTE ROUTE INFORMATIE"), richt);
    auto *rooster = new QPushButton(QStringLiteral("ROOSTERTIJDEN"), richt);
    connect(BtnAanvangCorrectie, &QPushButton::clicked, this, [this] { guarded(this, [this] { AanvangCorrectieClick(); }); });
    connect(BtnEindeCorrectie, &QPushButton::clicked, this, [this] { guarded(this, [this] { EindeCorrectieClick(); }); });
    connect(rooster, &QPushButton::clicked, this, [this] { guarded(this, [this] { RoosterTijdenClick(); }); });
    connect(BtnRoute, &QPushButton::clicked, this, [this] {
        guarded(this, [this] {
            if (const std::optional<NormRow> n = normRow(m_db, m_company, currentSheet()))
                shell::openWindow(shell::WindowIds::PaarsInfo, QStringLiteral("het basisrooster overzicht"), this, n->routeId);
        });
    });
    for (QPushButton *b : {BtnAanvangCorrectie, BtnEindeCorrectie, BtnRoute, rooster})
        richtLayout->addWidget(b);
    richtLayout->addStretch();
    Info->addTab(richt, QStringLiteral("Richttijden"));
    m_rud = page(QStringLiteral("RUD"));
    m_opmerking = page(QStringLiteral("Opmerkingen"));
    m_chauffeur = page(QStringLiteral("Chauffeur"));
    connect(Info, &QTabWidget::currentChanged, this, [this] { guarded(this, [this] { enableActions(); }); });
    bottom->addWidget(Info, 1);
    layout->addLayout(bottom, 2);

    auto *foot = new QHBoxLayout;
    RitstatenSynchroniseren =
        new QCheckBox(QStringLiteral("Ritstaten meteen synchroniseren na opslaan tijdsverantwoording"), this);
    PeriodeAfgeloten = new QPushButton(QStringLiteral("PERIODE AFGESLOTEN"), this);
    PeriodeAfgeloten->setFlat(true);
    PeriodeAfgeloten->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    PeriodeAfgeloten->setVisible(false);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setValue(0);
    foot->addWidget(RitstatenSynchroniseren);
    foot->addWidget(PeriodeAfgeloten);
    foot->addWidget(ProgressBar, 1);
    layout->addLayout(foot);

    for (const platform::LookupItem &a : platform::readLookup(
             m_db, QStringLiteral("select act_id, act_omschrijving from activiteiten order by act_omschrijving")))
        CmbActiviteit->addItem(a.text, a.key);
}

void TFTijdsverantwoording::loadYearTabs()
{
    const QVariant first = m_db.scalar(QStringLiteral("select min(lsn_aanvang) from ritstaten where lsn_bdr_id = :c"),
                                       {{":c", m_company}});
    const int firstYear = first.isNull() ? 0 : first.toDateTime().date().year();
    m_loading = true;
    while (Jaartal->count() > 0)
        Jaartal->removeTab(0);
    for (int y : yearTabs(firstYear, QDate::currentDate().year()))
        Jaartal->addTab(QString::number(y));
    Jaartal->addTab(QStringLiteral("Alles"));
    m_loading = false;
}

int TFTijdsverantwoording::year() const
{
    const QString t = Jaartal->tabText(Jaartal->currentIndex());
    return t == QLatin1String("Alles") ? 0 : t.toInt();
}

int TFTijdsverantwoording::month() const { return Maand->currentIndex() >= 12 ? 0 : Maand->currentIndex() + 1; }

void TFTijdsverantwoording::choosePeriod(int y, int m)
{
    m_loading = true;
    int yearIndex = Jaartal->count() - 1;
    for (int i = 0; i < Jaartal->count(); ++i)
        if (Jaartal->tabText(i) == QString::number(y))
            yearIndex = i;
    Jaartal->setCurrentIndex(yearIndex);
    Maand->setCurrentIndex(m >= 1 && m <= 12 ? m - 1 : 12);
    m_loading = false;
    m_state.year = year();
    m_state.month = month();
    refresh(currentSheet());
}

void TFTijdsverantwoording::formateerOrdersSQL() { m_query = listQuery(m_state, m_company, m_db.dialect()); }

bool TFTijdsverantwoording::Sluiten()
{
    m_loading = true;
    m_rows.clear();
    m_breaks.clear();
    DBGrid1->setRowCount(0);
    DBGrid2->setRowCount(0);
    m_loading = false;
    return true;
}

bool TFTijdsverantwoording::Openen()
{
    formateerOrdersSQL();
    m_loading = true;
    m_rows.clear();
    QSqlQuery q = m_db.exec(m_query.sql, m_query.binds);
    const QStringList &cols = listColumns();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < cols.size(); ++i)
            row << q.value(i);
        m_rows << row;
    }
    DBGrid1->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantList &row = m_rows[r];
        const auto col = [&](const char *name) { return row.value(int(cols.indexOf(QLatin1String(name)))); };
        const int ana = col("lsn_ana").toInt();
        const bool online = col("lsn_online").toInt() == 1;
        const QStringList texts{col("lsn_id").toString(), moment(col("lsn_aanvang")), moment(col("lsn_einde")),
                                col("wag_kavri").toString(), col("chf_kavri").toString(), col("chf_zoeknaam").toString(),
                                col("lsn_pauze").toString(), col("lsn_status").toString(), col("lsn_actie").toString(),
                                online ? QStringLiteral("Ja") : QStringLiteral("Nee"),
                                ana >= 2 ? QStringLiteral("!") : QStringLiteral(" "), analysisText(ana),
                                col("OpmChf").toInt() == 1 ? QStringLiteral("!") : QStringLiteral(" ")};
        for (int c = 0; c < texts.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(texts[c]));
        // The publication as a coloured block: a driver's remark on an open registration
        // stands out in red.
        const int stamp = col("lsn_tijd_stempel").toInt();
        const QColor colour = !online ? QColor(Qt::yellow)
                              : col("OpmChf").toInt() == 1 && stamp == 1 ? QColor(Qt::red)
                              : stamp != 0 ? QColor(Qt::blue) : QColor(Qt::green);
        paintBlock(DBGrid1->item(r, kOnlineColumn), colour);
        paintBlock(DBGrid1->item(r, kStatusColumn), stamp == 1 ? QColor(Qt::red) : QColor(0, 0xFF, 0));
        paintAction(DBGrid1->item(r, kActionColumn), col("lsn_actie").toString());
        if (ana >= 2)
            DBGrid1->item(r, kAnalysisColumn)->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        else if (ana == 1)
            DBGrid1->item(r, kAnalysisColumn)->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
    DBGrid1->resizeColumnsToContents();
    m_loading = false;
    if (!m_rows.isEmpty())
        DBGrid1->selectRow(0);
    showCurrent();
    return true;
}

QList<int> TFTijdsverantwoording::listedSheets() const
{
    QList<int> ids;
    for (const QVariantList &row : m_rows)
        ids << row.value(0).toInt();
    return ids;
}

QVariant TFTijdsverantwoording::value(const char *column) const
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_rows.size())
        return {};
    return m_rows[r].value(int(listColumns().indexOf(QLatin1String(column))));
}

int TFTijdsverantwoording::currentSheet() const { return value("lsn_id").toInt(); }

bool TFTijdsverantwoording::selectSheet(int lsnId)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].value(0).toInt() == lsnId) {
            DBGrid1->selectRow(r);
            DBGrid1->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFTijdsverantwoording::refresh(int lsnId)
{
    Sluiten();
    Openen();
    if (lsnId > 0)
        selectSheet(lsnId);
}

void TFTijdsverantwoording::afterChange(int lsnId)
{
    Sluiten();
    afterRegistrationChange(m_db, m_company, shell::session().userId(), lsnId);
    Openen();
    selectSheet(lsnId);
    if (RitstatenSynchroniseren->isChecked())
        notifySheet(lsnId);
}

void TFTijdsverantwoording::showCurrent()
{
    m_loading = true;
    EdtAanvang->setDateTime(value("lsn_aanvang").toDateTime());
    EdtEinde->setDateTime(value("lsn_einde").toDateTime());
    const QVariant activity = m_db.scalar(QStringLiteral("select lsn_activiteit from ritstaten where lsn_id = :id"),
                                          {{":id", currentSheet()}});
    CmbActiviteit->setCurrentIndex(CmbActiviteit->findData(activity.toInt()));
    m_loading = false;
    const auto hhnn = [](const QVariant &v) { return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("hh:mm")); };
    m_dienst->setText(QStringLiteral("Ritstaat: %1\nAanvang: %2\nEinde: %3\nPauze: %4 minuten\nGewerkt: %5\nRitten: %6")
                          .arg(value("lsn_id").toString(), moment(value("lsn_aanvang")), moment(value("lsn_einde")),
                               value("lsn_pauze").toString(), hhnn(value("lsn_gewerkt")), value("lsn_ritten").toString()));
    m_verloning->setText(QStringLiteral("Aanvang: %1\nEinde: %2\nGewerkt: %3\nPauze: %4 minuten\nNorm aanvang: %5\nNorm einde: %6")
                             .arg(moment(value("lsn_aanvang_verloning")), moment(value("lsn_einde_verloning")),
                                  hhnn(value("lsn_gewerkt_verloning")), value("lsn_pauze_verloning").toString(),
                                  moment(value("lsn_aanvang_norm")), moment(value("lsn_einde_norm"))));
    m_rud->setText(QStringLiteral("Aanvang: %1\nEinde: %2\nGewerkt: %3")
                       .arg(moment(value("lsn_aanvang_rud")), moment(value("lsn_einde_rud")), hhnn(value("lsn_gewerkt_rud"))));
    m_opmerking->setText(value("lsn_opmerking").toString());
    m_chauffeur->setText(value("lsn_toelichting_online").toString());
    showBreaks();
    enableActions();
}

void TFTijdsverantwoording::showBreaks()
{
    m_breaks.clear();
    QSqlQuery q = m_db.exec(QStringLiteral("select pau_id, pau_start, pau_einde from pauzes where pau_lsn_id = :id"
                                           " order by pau_start desc"),
                            {{":id", currentSheet()}});
    while (q.next())
        m_breaks.append({q.value(0), q.value(1), q.value(2)});
    DBGrid2->setRowCount(int(m_breaks.size()));
    for (int r = 0; r < m_breaks.size(); ++r) {
        const QDateTime a = m_breaks[r][1].toDateTime(), e = m_breaks[r][2].toDateTime();
        DBGrid2->setItem(r, 0, new QTableWidgetItem(moment(m_breaks[r][1])));
        DBGrid2->setItem(r, 1, new QTableWidgetItem(moment(m_breaks[r][2])));
        DBGrid2->setItem(r, 2, new QTableWidgetItem(a.isValid() && e.isValid() ? QString::number(a.secsTo(e) / 60) : QString()));
    }
    if (!m_breaks.isEmpty())
        DBGrid2->selectRow(0);
}

void TFTijdsverantwoording::enableActions()
{
    const bool any = currentSheet() > 0;
    const int status = value("lsn_status").toInt();
    const QString actie = value("lsn_actie").toString();
    const int stamp = value("lsn_tijd_stempel").toInt();
    BtnEindeDienst->setEnabled(any && status == 0 && actie == QLatin1String("B"));
    BtnPauzeStarten->setEnabled(any && status == 0 && actie == QLatin1String("B"));
    BtnPauzeStoppen->setEnabled(any && status == 0 && actie == QLatin1String("P"));
    PanelTijden->setEnabled(any && stamp == 1);
    BtnMaakDefinitief->setEnabled(any && stamp == 1 && actie == QLatin1String("E"));
    const bool periodOpen = any && shell::CheckPeriode(m_db, m_company, value("lsn_aanvang").toDate());
    BtnHeropenen->setEnabled(any && stamp == 0 && actie == QLatin1String("E") && periodOpen);
    PeriodeAfgeloten->setVisible(any && !periodOpen);
    BtnTijdsvensters->setEnabled(any && status == 1);
    BtnAanvangCorrectie->setEnabled(false);
    BtnEindeCorrectie->setEnabled(false);
    BtnRoute->setEnabled(false);
    if (any && Info->tabText(Info->currentIndex()) == QLatin1String("Richttijden")) {
        const std::optional<NormRow> n = normRow(m_db, m_company, currentSheet());
        BtnAanvangCorrectie->setEnabled(n && stamp == 1);
        BtnEindeCorrectie->setEnabled(n && stamp == 1);
        BtnRoute->setEnabled(n.has_value());
        m_richttijden->setText(n ? QStringLiteral("Rooster aanvang: %1\nRooster einde: %2\nBasisrooster: %3")
                                       .arg(n->rosterStart.toString(QStringLiteral("hh:mm")),
                                            n->rosterEnd.toString(QStringLiteral("hh:mm")), QString::number(n->routeId))
                                 : QStringLiteral("Geen richttijden gevonden"));
    }
}

// ---- filters and searches ---------------------------------------------------------------------

void TFTijdsverantwoording::filterOpen()
{
    m_state.filter = ListState::Filter::Open;
    refresh(currentSheet());
}

void TFTijdsverantwoording::filterApproved()
{
    m_state.filter = ListState::Filter::Approved;
    refresh(currentSheet());
}

void TFTijdsverantwoording::filterDay()
{
    shell::HandOver &h = shell::session().handOver;
    h.SpecifiekedatumJaar = m_datum.year();
    h.SpecifiekedatumMaand = m_datum.month();
    h.SpecifiekedatumDag = m_datum.day();
    platform::TFDatumSelectie dialog(this);
    dialog.Kalender->setSelectedDate(m_datum);
    if (dialog.exec() == QDialog::Accepted) {
        m_datum = dialog.Kalender->selectedDate();
        h.SpecifiekedatumJaar = m_datum.year();
        h.SpecifiekedatumMaand = m_datum.month();
        h.SpecifiekedatumDag = m_datum.day();
    }
    // Only the day number: year and month come from the tabs.
    m_state.filter = ListState::Filter::Day;
    m_state.day = m_datum.day();
    refresh(currentSheet());
}

void TFTijdsverantwoording::filterDriverRemarks()
{
    m_state.filter = ListState::Filter::DriverRemarks;
    refresh(currentSheet());
}

void TFTijdsverantwoording::filterSubcentral()
{
    const int keep = currentSheet();
    m_state.subcentral = 0;
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_actief = 1"
                                           " and sub_bdr_id = :c order by sub_omschrijving"),
                            {{":c", m_company}});
    while (q.next())
        rows.append({q.value(1).toString(), {{QStringLiteral("sub_id"), q.value(0)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken op subcentrale"), rows, {},
                                                         QStringLiteral("Voer de naam in"));
    if (!chosen.isEmpty())
        m_state.subcentral = chosen.value(QStringLiteral("sub_id")).toInt();
    refresh(keep);
}

void TFTijdsverantwoording::filtersOff()
{
    m_state.filter = ListState::Filter::None;
    m_state.search = ListState::Search::None;
    m_state.subcentral = 0;
    refresh(currentSheet());
}

void TFTijdsverantwoording::searchSheetNumber()
{
    m_state.orderBy = QStringLiteral("lsn_id");
    refresh(currentSheet());
    const std::optional<QString> text = platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer het ritstaatnummer in"));
    if (text && !selectSheet(text->trimmed().toInt()))
        platform::checkFailed(this, QStringLiteral("Ritstaat %1 staat niet in de lijst").arg(text->trimmed()));
}

void TFTijdsverantwoording::searchVehicle()
{
    m_state.search = ListState::Search::None;
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select wag_id, wag_kavri from wagens where wag_bdr_id = :c and wag_actief = 1"
                                           " order by wag_kavri"),
                            {{":c", m_company}});
    while (q.next())
        rows.append({q.value(1).toString(), {{QStringLiteral("id"), q.value(0)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken wagennummer"), rows, {},
                                                         QStringLiteral("Voer het nummer in"));
    if (chosen.isEmpty())
        return;
    m_state.searchFor(ListState::Search::Vehicle, chosen.value(QStringLiteral("id")).toInt(), QStringLiteral("wag_kavri"));
    refresh(currentSheet());
}

void TFTijdsverantwoording::searchDriverName()
{
    m_state.search = ListState::Search::None;
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs where chf_bdr_id = :c order by chf_naam"),
                            {{":c", m_company}});
    while (q.next())
        rows.append({q.value(1).toString(), {{QStringLiteral("id"), q.value(0)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken chauffeur"), rows, {},
                                                         QStringLiteral("Voer de naam in"));
    if (chosen.isEmpty())
        return;
    m_state.searchFor(ListState::Search::Driver, chosen.value(QStringLiteral("id")).toInt(), QStringLiteral("chf_naam"));
    refresh(currentSheet());
}

void TFTijdsverantwoording::searchDriverNumber()
{
    m_state.search = ListState::Search::None;
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select chf_kavri, chf_zoeknaam, chf_id from chauffeurs where chf_bdr_id = :c"
                                           " order by chf_kavri"),
                            {{":c", m_company}});
    while (q.next())
        rows.append({q.value(0).toString() + QStringLiteral("  ") + q.value(1).toString(), {{QStringLiteral("id"), q.value(2)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken chauffeursnummer"), rows, {},
                                                         QStringLiteral("Voer het nummer in"));
    if (chosen.isEmpty())
        return;
    m_state.searchFor(ListState::Search::Driver, chosen.value(QStringLiteral("id")).toInt(), QStringLiteral("chf_kavri"));
    refresh(currentSheet());
}

void TFTijdsverantwoording::sortOnColumn(int column)
{
    if (column < 0 || column >= int(std::size(kGrid)) || !m_state.sortOn(QLatin1String(kGrid[column].column)))
        return;
    refresh(currentSheet());
}

// ---- the service and its registration ---------------------------------------------------------

void TFTijdsverantwoording::EindeDienstClick()
{
    const int id = currentSheet();
    if (!tripsheets::endService(m_db, m_company, id))
        platform::checkFailed(this, QStringLiteral("De dienst van ritstaat %1 kan nu niet beëindigd worden").arg(id));
    refresh(id);
    notifySheet(id);
}

void TFTijdsverantwoording::PauzeStartenClick()
{
    const int id = currentSheet();
    if (!tripsheets::startBreak(m_db, m_company, id))
        platform::checkFailed(this, QStringLiteral("Voor ritstaat %1 kan nu geen pauze gestart worden").arg(id));
    refresh(id);
    notifySheet(id);
}

void TFTijdsverantwoording::PauzeStoppenClick()
{
    const int id = currentSheet();
    if (!tripsheets::stopBreak(m_db, m_company, id))
        platform::checkFailed(this, QStringLiteral("Ritstaat %1 heeft geen lopende pauze").arg(id));
    refresh(id);
    notifySheet(id);
}

void TFTijdsverantwoording::saveSheet()
{
    const int id = currentSheet();
    if (id == 0)
        return;
    const QDateTime start = EdtAanvang->dateTime(), end = EdtEinde->dateTime();
    warnMup(start, end);
    const QVariant activity = CmbActiviteit->currentData();
    const Outcome o = setServiceTimes(m_db, m_company, id, start, end,
                                      activity.isValid() ? std::optional<int>(activity.toInt()) : std::nullopt);
    if (!o.ok()) {
        platform::checkFailed(this, o.refusal);
        refresh(id);
        return;
    }
    afterChange(id);
}

void TFTijdsverantwoording::warnMup(const QDateTime &start, const QDateTime &end)
{
    // Only a warning: the registration is stored whatever the contract.
    const int contract = m_db.scalar(QStringLiteral("select chf_type_contract from chauffeurs where chf_id = :d"),
                                     {{":d", value("lsn_chf_id")}})
                             .toInt();
    if (mupWarning(contract, start, end))
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle"), kMupWarning});
}

void TFTijdsverantwoording::addBreakClick()
{
    const int id = currentSheet();
    if (id == 0)
        return;
    if (addBreak(m_db, m_company, id) == 0) {
        platform::checkFailed(this, QStringLiteral("De tijdsverantwoording van ritstaat %1 is afgesloten").arg(id));
        return;
    }
    shell::LogTransactie(m_db, shell::session().userId(), id, 0, value("lsn_wag_id").toInt(), value("lsn_chf_id").toInt(), 42,
                         {});
    afterChange(id);
}

void TFTijdsverantwoording::saveBreakClick()
{
    const int id = currentSheet();
    const int row = DBGrid2->currentRow();
    if (id == 0 || row < 0 || row >= m_breaks.size())
        return;
    const Outcome o = saveBreak(m_db, m_company, id, m_breaks[row][0].toInt(), {EdtPauzeStart->dateTime(), EdtPauzeEinde->dateTime()});
    if (!o.ok())
        platform::checkFailed(this, o.refusal);
    afterChange(id);
}

void TFTijdsverantwoording::deleteBreakClick()
{
    const int id = currentSheet();
    const int row = DBGrid2->currentRow();
    if (id == 0 || row < 0 || row >= m_breaks.size())
        return;
    shell::LogTransactie(m_db, shell::session().userId(), id, 0, value("lsn_wag_id").toInt(), value("lsn_chf_id").toInt(), 46,
                         {});
    const Outcome o = deleteBreak(m_db, m_company, id, m_breaks[row][0].toInt());
    if (!o.ok())
        platform::checkFailed(this, o.refusal);
    afterChange(id);
}

void TFTijdsverantwoording::deleteSheetClick()
{
    const int id = currentSheet();
    if (id == 0)
        return;
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Warning, QStringLiteral("Verwijderen tijdsverantwoording"),
               QStringLiteral("Ritstaat en tijdsverantwoording verwijderen?"), platform::Button::Yes | platform::Button::No,
               platform::Button::No});
    if (answer == platform::Button::Yes) {
        Sluiten();
        // The sheet goes with its rides' link, breaks and activities, never alone.
        try {
            if (!tripsheets::deleteSheet(m_db, id, m_company))
                platform::checkFailed(this, QStringLiteral("Ritstaat %1 bestaat niet (meer)").arg(id));
        } catch (const platform::DbError &e) {
            platform::checkFailed(this, e.message());
        }
        notifySheet(id);
    }
    refresh(0);
}

void TFTijdsverantwoording::TijdsvenstersClick()
{
    const int id = currentSheet();
    if (id == 0)
        return;
    const QVariant changed = shell::openWindow(shell::WindowIds::RitstatenSheet,
                                               QStringLiteral("het aanpassen van ritgegevens en tijdsverantwoording"), this,
                                               QVariantList{id, QStringLiteral("VL")});
    if (changed.toInt() == 1) {
        Sluiten();
        shell::LogTransactie(m_db, shell::session().userId(), id, 0, value("lsn_wag_id").toInt(), value("lsn_chf_id").toInt(),
                             24, QStringLiteral("Tijdstippen"));
        tripsheets::recomputeSheet(m_db, id, m_company);
        Openen();
        selectSheet(id);
    }
}

// ---- approval and recalculation ---------------------------------------------------------------

bool TFTijdsverantwoording::runWalk(const QString &title, const QList<int> &ids,
                                    const std::function<bool(const Progress &)> &walk)
{
    QProgressDialog dialog(title, QStringLiteral("Stoppen"), 0, int(ids.size()), this);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    ProgressBar->setMaximum(int(ids.size()));
    const Progress progress = [&](int done, int) {
        dialog.setValue(done);
        ProgressBar->setValue(done);
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    };
    bool finished = false;
    try {
        finished = walk(progress);
    } catch (...) {
        ProgressBar->setValue(0);
        throw;
    }
    ProgressBar->setValue(0);
    return finished;
}

void TFTijdsverantwoording::MaakDefinitiefClick()
{
    const int id = currentSheet();
    if (id == 0 || !platform::askYesNo(this, QStringLiteral("Wenst u de tijdsverantwoording af te sluiten?"),
                                       QStringLiteral("Bevestiging"), true))
        return;
    warnMup(value("lsn_aanvang").toDateTime(), value("lsn_einde").toDateTime());
    Sluiten();
    const Outcome o = approveSheet(m_db, m_company, shell::session().userId(), id, QDate::currentDate());
    if (!o.ok())
        platform::checkFailed(this, o.refusal);
    Openen();
    selectSheet(id);
    notifySheet(id);
}

void TFTijdsverantwoording::PeriodeAfstempelenClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de volledige periode af te sluiten?"), QStringLiteral("Bevestiging"), true))
        return;
    const int keep = currentSheet();
    const QList<int> ids = listedSheets();
    runWalk(QStringLiteral("Afsluiten tijdsverantwoording"), ids, [&](const Progress &p) {
        approveSheets(m_db, m_company, shell::session().userId(), ids, QDate::currentDate(), p);
        return true;
    });
    refresh(keep);
}

void TFTijdsverantwoording::HeropenenClick()
{
    const int id = currentSheet();
    if (id == 0 || !platform::askYesNo(this, QStringLiteral("Wenst u de tijdsverantwoording te heropenen?"),
                                       QStringLiteral("Bevestiging"), true))
        return;
    Sluiten();
    const Outcome o = reopenSheet(m_db, m_company, shell::session().userId(), id);
    if (!o.ok())
        platform::checkFailed(this, o.refusal);
    Openen();
    selectSheet(id);
}

void TFTijdsverantwoording::OnlineStatusClick()
{
    const int id = currentSheet();
    if (id == 0 || !platform::askYesNo(this, QStringLiteral("Wenst u de online status te wijzigen van deze ritstaat?"),
                                       QStringLiteral("Online beschikbaarheid")))
        return;
    const Outcome o = toggleOnline(m_db, m_company, id, QDateTime::currentDateTime());
    if (!o.ok())
        platform::checkFailed(this, o.refusal);
    refresh(id);
}

void TFTijdsverantwoording::NormtijdenClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de volledige selectie te berekenen?"), QStringLiteral("Bevestiging"), true))
        return;
    const int keep = currentSheet();
    const QList<int> ids = listedSheets();
    runWalk(QStringLiteral("Normtijden naar verloning"), ids, [&](const Progress &p) {
        copyNormTimes(m_db, m_company, shell::session().userId(), ids, p);
        return true;
    });
    refresh(keep);
}

void TFTijdsverantwoording::AanvangCorrectieClick()
{
    const std::optional<NormRow> n = normRow(m_db, m_company, currentSheet());
    if (!n)
        return;
    EdtAanvang->setDateTime(QDateTime(EdtAanvang->date(), n->rosterStart.time()));
}

void TFTijdsverantwoording::EindeCorrectieClick()
{
    const std::optional<NormRow> n = normRow(m_db, m_company, currentSheet());
    if (!n)
        return;
    EdtEinde->setDateTime(QDateTime(EdtEinde->date(), n->rosterEnd.time()));
}

void TFTijdsverantwoording::RoosterTijdenClick()
{
    const int id = currentSheet();
    if (id == 0)
        return;
    const QList<RosterTimes> rows =
        rosterTimesOfDay(m_db, m_company, value("lsn_chf_id").toInt(), value("lsn_aanvang").toDate());
    if (rows.isEmpty()) {
        platform::checkFailed(this, QStringLiteral("Geen dienstrooster gevonden in de basisroosters"));
        return;
    }
    QList<QPair<QString, QVariantMap>> choices;
    for (const RosterTimes &r : rows)
        choices.append({r.description + QStringLiteral("  ") + r.start.toString(QStringLiteral("hh:mm")) + QStringLiteral("-")
                            + r.end.toString(QStringLiteral("hh:mm")),
                        {{QStringLiteral("Start"), r.start}, {QStringLiteral("Einde"), r.end}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken roostertijden"), choices, {},
                                                         QStringLiteral("Zoek dienstrooster"));
    if (chosen.isEmpty() || value("lsn_tijd_stempel").toInt() != 1)
        return;
    // Taken into the editors; the user's save stores them.
    EdtAanvang->setDateTime(chosen.value(QStringLiteral("Start")).toDateTime());
    EdtEinde->setDateTime(chosen.value(QStringLiteral("Einde")).toDateTime());
}

void TFTijdsverantwoording::HerberekenenRitstaatClick()
{
    const int id = currentSheet();
    if (id == 0)
        return;
    tripsheets::recomputeSheet(m_db, id, m_company);
    refresh(id);
}

void TFTijdsverantwoording::HerberekenenClick()
{
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Warning, QStringLiteral("Doorrekenen uurlijsten"),
               QStringLiteral("Wenst u alle tijdsverantwoordingen van deze periode door te rekenen?"),
               platform::Button::Yes | platform::Button::No, platform::Button::Yes});
    if (answer != platform::Button::Yes)
        return;
    recalculateListed(QStringLiteral("Doorrekenen uurlijsten"), true);
}

void TFTijdsverantwoording::recalculateListed(const QString &title, bool withLog)
{
    const int keep = currentSheet();
    const QList<int> ids = listedSheets();
    const bool done = runWalk(title, ids, [&](const Progress &p) {
        return recalculateSheets(m_db, m_company, shell::session().userId(), ids, withLog, p);
    });
    if (!done)
        platform::information(this, QStringLiteral("Het herberekenen is gestopt; er is niets gewijzigd."));
    refresh(keep);
}

void TFTijdsverantwoording::HerberekenenAllesClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Alle tijdsverantwoording herberekenen?"), QStringLiteral("Tijdsverantwoording")))
        return;
    recalculateListed(QStringLiteral("Tijdsverantwoording herberekenen"), false);
}

// ---- analyses and outputs ---------------------------------------------------------------------

void TFTijdsverantwoording::DagAnalyseClick()
{
    const int id = currentSheet();
    if (id == 0)
        return;
    openAnalysis(this, m_db, m_company, id);
    refresh(id);
}

void TFTijdsverantwoording::PeriodeAnalyse(int kind)
{
    const QString question = kind == 0 ? QStringLiteral("Wenst u de theoretische periode analyse uit te voeren?")
                                       : QStringLiteral("Wenst u de realiteit periode analyse uit te voeren?");
    if (!platform::askYesNo(this, question, QStringLiteral("Analyseren ritstaten")))
        return;
    const int keep = currentSheet();
    const QList<int> ids = listedSheets();
    const bool done = runWalk(QStringLiteral("Analyseren ritstaten"), ids, [&](const Progress &p) {
        return analyseSheets(m_db, m_company, ids, AnalysisKind(kind), p);
    });
    if (!done)
        platform::information(this, QStringLiteral("De analyse is gestopt; er is niets gewijzigd."));
    refresh(keep);
}

void TFTijdsverantwoording::AnalyseRapportClick()
{
    showAnalysisOverview(this, m_db, analysisReportQuery(m_state, m_company, m_db.dialect()));
}

void TFTijdsverantwoording::ExporterenClick()
{
    // "Alles" exports the current year or month: the file is always one month.
    const int y = year() > 0 ? year() : QDate::currentDate().year();
    const int m = month() > 0 ? month() : QDate::currentDate().month();
    const QList<PayrollRow> rows = payrollRows(m_db, m_company, y, m);
    ProgressBar->setMaximum(int(rows.size()));
    QStringList lines;
    try {
        lines = payrollLines(rows, [this](int done, int) {
            ProgressBar->setValue(done);
            QCoreApplication::processEvents();
            return true;
        });
    } catch (...) {
        ProgressBar->setValue(0);
        throw;
    }
    ProgressBar->setValue(0);
    const QString folder = QDir(shell::session().programFolder()).filePath(QStringLiteral("Export"));
    QString path = platform::askSaveFile(this, QStringLiteral("Voer de naam van het bestand in"), folder,
                                         QStringLiteral("Komma gescheiden (*.csv)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const QString error = platform::writeFileAtomically(path, payrollFileBytes(lines));
    if (!error.isEmpty())
        platform::error(this, error);
}

void TFTijdsverantwoording::UrenverantwoordingClick(bool allDrivers)
{
    const int driver = value("lsn_chf_id").toInt();
    if (!allDrivers && driver == 0)
        return;
    showHourReport(this, m_db, m_company, year(), month(), allDrivers ? 1 : driver, allDrivers ? 99999 : driver);
}

void TFTijdsverantwoording::GewerkteTijdenClick(bool allDrivers)
{
    const int driver = value("lsn_chf_id").toInt();
    shell::openWindow(shell::WindowIds::AfdrukkenGewerkteTijden, QStringLiteral("het afdrukken van gewerkte tijden"), this,
                      QVariantList{allDrivers ? 1 : driver, allDrivers ? 9999999 : driver, year(), month()});
}

void TFTijdsverantwoording::VerzendenGewerkteTijdenClick()
{
    shell::openWindow(shell::WindowIds::VerzendenGewerkteTijden,
                      QStringLiteral("het verzenden van gewerkte tijden per e-mail"), this, QVariantList{year(), month()});
}

} // namespace timeregistration
