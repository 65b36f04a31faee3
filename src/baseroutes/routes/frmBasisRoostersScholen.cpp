#include "frmBasisRoostersScholen.h"

#include "lookups.h"
#include "routegrids.h"
#include "routerides.h"
#include "routestore.h"
#include "travellers.h"

#include "../formhelpers.h"
#include "../norming/economics.h"
#include "../settings/dayprefs.h"
#include "../weekdays.h"

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/ui/dbgridobj.h>
#include <platform/ui/formkit.h>
#include <platform/ui/recordmodel.h>
#include <platform/ui/screenfit.h>
#include <platform/ui/wraprow.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<baseroutes::TFBasisRoostersScholen> FBasisRoostersScholen;

namespace baseroutes {

namespace {

using platform::FieldSpec;

// The list's columns: six status letters, the description, the processing date.
constexpr int kDescriptionColumn = 6;

// The route's columns the list's own fields are computed from.
QVariantMap routeOfView(const platform::RecordView &v)
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("roo_id"), QStringLiteral("roo_actief"), QStringLiteral("roo_verwerkingsdatum"),
                      QStringLiteral("roo_einde"), QStringLiteral("roo_wijziging"), QStringLiteral("roo_geblokkeerd"),
                      QStringLiteral("roo_optimaliseren")};
        for (int d = 0; d < kWeekdays; ++d)
            c << routeFlag(d) << routeColumn("roo_start_chauffeur_", d) << routeColumn("roo_einde_chauffeur_", d);
        return c;
    }();
    QVariantMap m;
    for (const QString &c : columns)
        m.insert(c, v.value(c));
    return m;
}

QString hhmm(const QVariant &v) { return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("hh:mm")); }

platform::TDBGridObj *makeGrid(QWidget *parent, platform::RecordModel *model)
{
    auto *grid = new platform::TDBGridObj(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

platform::ListColumn gridColumn(const char *field, const char *title)
{
    return {QLatin1String(field), QString::fromUtf8(title), {}};
}

platform::ListColumn timeColumn(const char *field, const char *title)
{
    const QString f = QLatin1String(field);
    return {f, QString::fromUtf8(title), [f](const platform::RecordView &r) { return QVariant(hhmm(r.value(f))); }};
}

QList<QPair<QVariant, QString>> choices(const QStringList &items)
{
    QList<QPair<QVariant, QString>> out;
    for (int i = 0; i < items.size(); ++i)
        out.append({i, items.at(i)});
    return out;
}

} // namespace

TFBasisRoostersScholen::TFBasisRoostersScholen(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("roosters"), QStringLiteral("roo_id"), QStringLiteral("roo_xmltag"),
                       QStringLiteral("roo_omschrijving, roo_id")},
                      company, QStringLiteral("Routes"), {.remove = false}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FBasisRoostersScholen"));
    chooseTraveller = [] { return invoicing::Zoeknaardebiteur(0); };
    normGeo = [] { return programNormGeo(); };
    readAlso(db.columns(QStringLiteral("roosters")));
    setSearch(QStringLiteral("roo_omschrijving"), QStringLiteral("Omschrijving"));
    const auto fake = [](const char *field, const char *title, std::function<QString(const QVariantMap &)> text) {
        return platform::ListColumn{QLatin1String(field), QString::fromUtf8(title),
                                    [text](const platform::RecordView &v) { return QVariant(text(routeOfView(v))); }};
    };
    setColumns({fake("fakeblokkeren", "B",
                     [](const QVariantMap &r) { return r.value(QStringLiteral("roo_geblokkeerd")).toInt() != 0 ? QStringLiteral("X") : QStringLiteral("-"); }),
                fake("fakenormhand", " H",
                     [](const QVariantMap &r) { return r.value(QStringLiteral("roo_optimaliseren")).toInt() == 1 ? QStringLiteral("A") : QStringLiteral("H"); }),
                fake("fakealert", " A", [](const QVariantMap &r) { return driverTimesAlert(r) ? QStringLiteral("!") : QString(); }),
                fake("fakenorm", "D", [](const QVariantMap &r) { return fakeNorm(r); }),
                fake("fakestatus", "S", [](const QVariantMap &r) { return fakeStatus(r, QDate::currentDate()); }),
                fake("fakewijziging", "W", [](const QVariantMap &r) { return fakeWijziging(r) == QLatin1String("!") ? QStringLiteral("*") : QString(); }),
                gridColumn("roo_omschrijving", "Omschrijving"),
                {QStringLiteral("roo_verwerkingsdatum"), QStringLiteral("Verwerkt"), [](const platform::RecordView &r) {
                     return QVariant(r.value(QStringLiteral("roo_verwerkingsdatum")).toDateTime().toString(QStringLiteral("dd-MM-yyyy")));
                 }}});
    grid()->setItemDelegate(new RecordColourDelegate(model(), routeListColours, grid()));
    // The list stands beside the tabs in a docked window: the status letters take what they
    // show, the description the rest, so nothing hides to the side on a small screen.
    QHeaderView *header = grid()->horizontalHeader();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(18);
    for (int c = 0; c < model()->columnCount(); ++c)
        header->setSectionResizeMode(c, c == kDescriptionColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    build();
    connect(this, &MaintenanceForm::currentChanged, this, platform::guardedSlot(this, [this] { DataChange(); }));
    applyListCondition();
    Openen();
}

TFBasisRoostersScholen::~TFBasisRoostersScholen() = default;

void TFBasisRoostersScholen::build()
{
    // The filters of the list stand above it at the left.
    auto *splitter = qobject_cast<QSplitter *>(grid()->parentWidget());
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *kinds = new QGroupBox(QStringLiteral("Filter routes"), left);
    kinds->setToolTip(QStringLiteral("Filter routes"));
    // Two columns of kinds, so the list below keeps its height.
    auto *kindsLayout = new QGridLayout(kinds);
    FilterRoutes = new QButtonGroup(this);
    for (int i = 0; i < routeKindItems().size(); ++i) {
        auto *b = new QRadioButton(routeKindItems().at(i), kinds);
        FilterRoutes->addButton(b, i);
        kindsLayout->addWidget(b, i % 3, i / 3);
    }
    FilterRoutes->button(0)->setChecked(true);
    connect(FilterRoutes, &QButtonGroup::idClicked, this, platform::guardedSlot(this, [this] { FilterRoutesClick(); }));
    leftLayout->addWidget(kinds);
    auto *dayFilter = new QHBoxLayout;
    DagVandeWeek = new QCheckBox(QStringLiteral("Filter op gekozen dag van de week"), left);
    DagW = new QButtonGroup(this);
    auto *days = new QGroupBox(QStringLiteral("Selecteer dag van de week"), left);
    auto *daysLayout = new QGridLayout(days);
    for (int d = 0; d < kWeekdays; ++d) {
        auto *b = new QRadioButton(dayName(d), days);
        DagW->addButton(b, d);
        daysLayout->addWidget(b, d / 4, d % 4);
    }
    DagW->button(0)->setChecked(true);
    auto *filteren = new QPushButton(QStringLiteral("Filteren"), left);
    connect(filteren, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { FilterenClick(); }));
    dayFilter->addWidget(DagVandeWeek);
    dayFilter->addWidget(filteren);
    leftLayout->addLayout(dayFilter);
    leftLayout->addWidget(days);
    auto *subFilter = new QHBoxLayout;
    FilterOpSub = new QCheckBox(QStringLiteral("Filter op subcentrale"), left);
    Subcentrale = new platform::ValueCombo(left);
    for (const platform::LookupItem &i : subcentralChoices(m_db, m_company))
        Subcentrale->addChoice(i.key, i.text);
    auto *again = new QPushButton(QStringLiteral("?"), left);
    again->setToolTip(QStringLiteral("Heropenen van de basis routes"));
    connect(again, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { refreshKeeping(); }));
    subFilter->addWidget(FilterOpSub);
    subFilter->addWidget(Subcentrale, 1);
    subFilter->addWidget(again);
    leftLayout->addLayout(subFilter);
    leftLayout->addWidget(grid(), 1);
    splitter->insertWidget(0, left);

    PopupRoutes = new QMenu(this);
    PopupRoutes->addAction(QStringLiteral("Route blokkering plaatsen"), this,
                           platform::guardedSlot(this, [this] { setBlocked(true); }));
    PopupRoutes->addAction(QStringLiteral("Route blokkering verwijderen "), this,
                           platform::guardedSlot(this, [this] { setBlocked(false); }));
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupRoutes->popup(grid()->viewport()->mapToGlobal(p)); });

    // The tool buttons of the screen.
    const auto tool = [this](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, platform::guardedSlot(this, slot));
        toolLayout()->insertWidget(toolLayout()->count() - 1, b);
        return b;
    };
    const auto item = [this](QMenu *menu, const QString &caption, const QString &hint, auto slot) {
        QAction *a = menu->addAction(caption, this, platform::guardedSlot(this, slot));
        a->setToolTip(hint);
        return a;
    };
    Inschakelen = tool(QStringLiteral("Inschakelen"), QStringLiteral("Inschakelen van het rooster"), [this] { InschakelenClick(); });
    Uitschakelen = tool(QStringLiteral("Uitschakelen"), QStringLiteral("Uitschakelen van deze route"), [this] { UitschakelenClick(); });
    BtnOptmaliseren = tool(QStringLiteral("Richttijden dag"), QStringLiteral("Richttijden bepalen actieve dag"),
                           [this] { BtnOptmaliserenClick(); });
    RzToolButton3 = tool(QStringLiteral("Richttijden week"), QStringLiteral("Richttijden bepalen voor de volledige week"),
                         [this] { RzToolButton3Click(); });

    AdvPopupacties = new QMenu(this);
    item(AdvPopupacties, QStringLiteral("Routes inschakelen"), QStringLiteral("Routes via normeringsmethode inschakelen"),
         [this] { Routesinschakelen1Click(); });
    item(AdvPopupacties, QStringLiteral("Routes uitschakelen"), QStringLiteral("Diverse routes uitschakelen"),
         [this] { Routesuitschakelen1Click(); });
    AdvPopupacties->addSeparator();
    item(AdvPopupacties, QStringLiteral("Routes doorzetten"), QStringLiteral("Verwerkingsperiode van routes doorzetten"),
         [this] { Routesdoorzetten1Click(); });
    item(AdvPopupacties, QStringLiteral("Richttijden routes instellen"), QString(), [this] { Routesnormeren1Click(); });
    item(AdvPopupacties, QStringLiteral(" Verzenden planning chauffeurs"), QString(), [this] {
        openWindowOfPart(shell::WindowIds::VerzendenPlanningChauffeurs, QStringLiteral("verzenden planning chauffeurs"));
    });
    item(AdvPopupacties, QStringLiteral("Verzenden planning begeleiders"), QString(), [this] {
        openWindowOfPart(shell::WindowIds::VerzendenPlanningBegeleiders, QStringLiteral("verzenden planning begeleiders"));
    });
    item(AdvPopupacties, QStringLiteral("Vervangen wagen"), QString(), [this] { replaceClick(1); });
    item(AdvPopupacties, QStringLiteral("Vervangen chauffeur"), QString(), [this] { replaceClick(2); });
    item(AdvPopupacties, QStringLiteral("Vervangen begeleider"), QString(), [this] { replaceClick(3); });
    BtnExecute = tool(QStringLiteral("Acties"), QStringLiteral("Diverse acties uitvoeren"),
                      [this] { AdvPopupacties->popup(QCursor::pos()); });

    FilterMenu = new QMenu(this);
    item(FilterMenu, QStringLiteral("Filteren op wagen"), QString(), [this] { Filterenopwagen1Click(); });
    item(FilterMenu, QStringLiteral("Filteren op chauffeur"), QString(), [this] { Filterenopchauffeur1Click(); });
    item(FilterMenu, QStringLiteral("Filteren op begeleider"), QString(), [this] { Filterenopbegeleider1Click(); });
    item(FilterMenu, QStringLiteral("Zoeken routes op naam (wildcard)"), QString(), [this] { Zoekenopwildcard1Click(); });
    item(FilterMenu, QStringLiteral("Zoek routes op locatie"), QString(), [this] { Zoekroutesoplocatie1Click(); });
    item(FilterMenu, QStringLiteral("Filters uitschakelen"), QString(), [this] { Filtersuitschekelen1Click(); });
    BtnFilters = tool(QStringLiteral("Filters"), QStringLiteral("Filters instellen"), [this] { FilterMenu->popup(QCursor::pos()); });

    ZoekChauffeurMenu = new QMenu(this);
    item(ZoekChauffeurMenu, QStringLiteral("Zoeken dichtbijzijnde chauffeur vanuit huisadres naar adres"), QString(),
         [this] { nearestDriver(0); });
    item(ZoekChauffeurMenu, QStringLiteral("Zoeken dichtbijzijnde chauffeur naar locatie"), QString(), [this] { nearestDriver(1); });
    item(ZoekChauffeurMenu, QStringLiteral("Zoeken dichtstbijzijnde chauffeur vanuit stalling wagen"), QString(),
         [this] { nearestDriver(2); });
    Button10 = tool(QStringLiteral("ZOEK CHAUFFEUR"), QStringLiteral("Zoek de dichtstbijzijnde chauffeur bij het startadres"),
                    [this] { ZoekChauffeurMenu->popup(QCursor::pos()); });

    RapportenMenu = new QMenu(this);
    item(RapportenMenu, QStringLiteral("Dekkingsbijdrage routes per dag"), QStringLiteral("Dekkingsbijdrage routes per dag"),
         [this] { DekkingsbijdrageClick(); });
    item(RapportenMenu, QStringLiteral("Details reizigers richttijden geslecteerde route"), QString(), [this] {
        openWindowOfPart(shell::WindowIds::DetailsNormering, QStringLiteral("details reizigers richttijden"), currentRoute());
    });
    BtnRapporten = tool(QStringLiteral("Rapporten"), QStringLiteral("Rapporten"), [this] { RapportenMenu->popup(QCursor::pos()); });
    BtnWeekView = tool(QStringLiteral("Reiziger"), QStringLiteral("Instellingen per reiziger aanpassen"),
                       [this] { Instellingenperreiziger1Click(); });
    BtnFinish = tool(QStringLiteral("Traject tonen"), QStringLiteral("Toon reisadvies"), [this] {
        openWindowOfPart(shell::WindowIds::RouteKaart, QStringLiteral("traject tonen"), QVariantList{currentRoute(), geforceerdedag});
    });
    BtnContextHelp = tool(QStringLiteral("Toon adres op kaart"), QStringLiteral("Toon adres op kaart"), [this] { BtnContextHelpClick(); });

    buildTabs();
    buildToolbar();
}

void TFBasisRoostersScholen::buildTabs()
{
    // Editors that stand in rows of their own are made here first: their captions stay behind.
    auto *scratch = new QWidget(this);
    scratch->hide();
    m_scratch = new QFormLayout(scratch);
    RzPageControl1 = new QTabWidget(this);
    sideLayout()->insertWidget(0, RzPageControl1, 1);
    // The pages scroll up and down only and are as wide as their fields, so none hides beside them.
    const auto page = [this](const QString &caption) {
        auto *scroll = new QScrollArea(RzPageControl1);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *w = new QWidget(scroll);
        auto *layout = new QVBoxLayout(w);
        scroll->setWidget(w);
        platform::scrollDownwardsOnly(scroll);
        RzPageControl1->addTab(scroll, caption);
        return layout;
    };
    const auto form = [](QVBoxLayout *into) {
        auto *f = new QFormLayout;
        // A long caption stands above its field, so the page fits beside the list.
        f->setRowWrapPolicy(QFormLayout::WrapLongRows);
        into->addLayout(f);
        return f;
    };
    const auto button = [this](QLayout *into, const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, platform::guardedSlot(this, slot));
        into->addWidget(b);
        return b;
    };
    const auto label = [this](QFormLayout *into, const QString &caption) {
        auto *l = new QLabel(this);
        into->addRow(caption, l);
        return l;
    };
    platform::Db &db = m_db;
    const int company = m_company;

    // "Info"
    QVBoxLayout *info = page(QStringLiteral("Info"));
    QFormLayout *infoForm = form(info);
    InfoBegeleiding = label(infoForm, QStringLiteral("Begeleiding"));
    InfoWagen = label(infoForm, QStringLiteral("Wagen"));
    InfoChauffeur = label(infoForm, QStringLiteral("Chauffeur"));
    InfoLocatie = label(infoForm, QStringLiteral("Standaard locatie"));
    InfoTarief = label(infoForm, QStringLiteral("Tarief route (kopregel)"));
    InfoTariefBedrijf = label(infoForm, QStringLiteral("Tarief route / reiziger"));
    SpeedRichting = label(infoForm, QStringLiteral("Richting"));
    Norm = label(infoForm, QStringLiteral("Normering"));
    LabMethode = label(infoForm, QStringLiteral("Soort centrale verwerking"));
    LabVertrek = label(infoForm, QStringLiteral("Vertrek van de chauffeur voor aanvang van de route"));
    LabEinde = label(infoForm, QStringLiteral("Verplaatsing van de chauffeur na uitvoeren van de route"));
    auto *dayGrid = new QGridLayout;
    for (int d = 0; d < kWeekdays; ++d) {
        auto *panel = new QGroupBox(dayName(d), this);
        auto *p = new QFormLayout(panel);
        auto *start = new QLabel(QStringLiteral("Start"), panel), *end = new QLabel(QStringLiteral("Einde"), panel);
        auto *startTime = new QLabel(panel), *endTime = new QLabel(panel);
        p->addRow(start, startTime);
        p->addRow(end, endTime);
        auto *norm = new QLabel(panel);
        p->addRow(norm);
        dayPanels << panel;
        normPanels << norm;
        startLabels << start;
        endLabels << end;
        startTimes << startTime;
        endTimes << endTime;
        normFigures << norm;
        dayGrid->addWidget(panel, d / 4, d % 4);
    }
    info->addLayout(dayGrid);
    auto *infoButtons = new platform::WrapRow;
    BtnDagvoorkeuren = button(infoButtons, QStringLiteral("DAGVOORKEUREN INSTELLEN"),
                              QStringLiteral("Instellen dagvoorkeuren wagen, chauffeur of begeleider"), [this] { BtnDagvoorkeurenClick(); });
    Impact = button(infoButtons, QStringLiteral("GEKOPPELDE ROUTES"), QStringLiteral("Toon gekoppelde routes aan deze route"),
                    [this] { ImpactClick(); });
    Button7 = button(infoButtons, QStringLiteral("NORMERING BLOKKEREN"), QStringLiteral("Blokkeren van de normering"),
                     [this] { Button7Click(); });
    info->addLayout(infoButtons);
    ADOAfwijkingen = new platform::RecordModel(this);
    ADOAfwijkingen->setColumns({gridColumn("fakedag", "Dag"), gridColumn("wagen", "Wagen"), gridColumn("chauffeur", "Chauffeur"),
                                gridColumn("begeleiding", "Begeleiding"), gridColumn("fakestalling", "Vertrek"),
                                gridColumn("fakeeinde", "Einde")});
    DBGrid4 = makeGrid(this, ADOAfwijkingen);
    connect(DBGrid4, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { platform::guarded(this, [&] { DBGrid4DblClick(i.row()); }); });
    info->addWidget(DBGrid4);

    // "Reizigers"
    QVBoxLayout *travellers = page(QStringLiteral("Reizigers"));
    auto *weekday = new QGroupBox(QStringLiteral("Selecteer dag van de week"), this);
    auto *weekdayLayout = new platform::WrapRow(weekday);
    RadioGroup1 = new QButtonGroup(this);
    for (int d = 0; d < kWeekdays; ++d) {
        auto *b = new QRadioButton(dayName(d), weekday);
        RadioGroup1->addButton(b, d);
        weekdayLayout->addWidget(b);
    }
    RadioGroup1->button(0)->setChecked(true);
    connect(RadioGroup1, &QButtonGroup::idClicked, this,
            [this](int d) { platform::guarded(this, [&] { RadioGroup1Click(d); }); });
    travellers->addWidget(weekday);
    ADOMede = new platform::RecordModel(this);
    ADOMede->setColumns({gridColumn("fakememo", "M"), timeColumn("nor_rei_aankomsttijd_oph", "Instaptijd"),
                         timeColumn("nor_rei_aankomsttijd_best", "Uitstaptijd"), gridColumn("fakein", "In"),
                         gridColumn("fakeuit", "Uit"), gridColumn("fakerolstoel", "R"), gridColumn("rei_zoeknaam", "Reizigers"),
                         gridColumn("adr_telefoon", "Telefoon"), gridColumn("rei_extern", "Extern"), gridColumn("rei_kavri", "Debiteur"),
                         gridColumn("adr_straat", "Straat"), gridColumn("adr_huisnummer", "Huisnummer"),
                         gridColumn("adr_toevoeging", "Toevoeging"), gridColumn("adr_postcode", "Postcode"), gridColumn("adr_stad", "Stad")});
    DBGrid3 = makeGrid(this, ADOMede);
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    const auto menuItem = [this](const QString &caption, auto slot) {
        return PopupMenu1->addAction(caption, this, platform::guardedSlot(this, slot));
    };
    menuItem(QStringLiteral("Instellingen per reiziger aanpassen"), [this] { BtnWeekView->click(); });
    menuItem(QStringLiteral("Reiziger toevoegen aan de route (alle dagen)"), [this] { addTravellerClick(false); });
    menuItem(QStringLiteral("Reiziger toevoegen aan de route (geselecteerde dag)"), [this] { addTravellerClick(true); });
    menuItem(QStringLiteral("Reiziger verwijderen uit de route (alle dagen)"), [this] { removeTravellerClick(false); });
    menuItem(QStringLiteral("Reiziger verwijderen uit de route (geselecteerde dag)"), [this] { removeTravellerClick(true); });
    Routeleegmaken1 = menuItem(QStringLiteral("Alle reizigers verwijderen uit de route (alle dagen)"), [this] { Routeleegmaken1Click(); });
    connect(DBGrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid3->viewport()->mapToGlobal(p)); });
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        platform::guarded(this, [&] {
            const QVariantMap t = ADOMede->record(i.row());
            if (t.value(QStringLiteral("fakememo")).toString() == QLatin1String("!"))
                openWindowOfPart(shell::WindowIds::DebiteurMemo, QStringLiteral("opmerkingen reiziger"), t.value(QStringLiteral("ver_rei_id")));
        });
    });
    travellers->addWidget(DBGrid3, 1);
    auto *travellerButtons = new platform::WrapRow;
    BtnProperties = button(travellerButtons, QStringLiteral("Wijzigen richttijden"), QStringLiteral("Handmatig wijzigen van de richttijden"),
                           [this] { BtnPropertiesClick(); });
    travellers->addLayout(travellerButtons);
    auto *figures = new QGridLayout;
    const auto figure = [&](int row, int col, const QString &caption) {
        figures->addWidget(new QLabel(caption, this), row, col * 2);
        auto *l = new QLabel(QStringLiteral("0.00"), this);
        figures->addWidget(l, row, col * 2 + 1);
        return l;
    };
    xfakeOmzet = figure(0, 0, QStringLiteral("Omzet (ex. BTW)"));
    xfakeCHF = figure(1, 0, QStringLiteral("Kosten CHF"));
    xfakeWGN = figure(2, 0, QStringLiteral("Kosten WGN"));
    xfakeDekking = figure(3, 0, QStringLiteral("Dekking €"));
    xfakeDekkingPerc = figure(4, 0, QStringLiteral("%"));
    xfakeOmzetDB = figure(0, 1, QStringLiteral("Omzet (ex. BTW)"));
    xfakeCHFDB = figure(1, 1, QStringLiteral("Kosten CHF"));
    xfakeWGNDB = figure(2, 1, QStringLiteral("Kosten WGN"));
    xfakeDekkingDB = figure(3, 1, QStringLiteral("Dekking €"));
    xfakeDekkingPercDB = figure(4, 1, QStringLiteral("%"));
    travellers->addLayout(figures);

    // "Locaties"
    QVBoxLayout *locations = page(QStringLiteral("Locaties"));
    ADOLPR = new platform::RecordModel(this);
    ADOLPR->setColumns({gridColumn("sch_naam", "Locatie"), gridColumn("sch_adres", "Adres"), gridColumn("sch_stad", "Stad")});
    LPRGrid = makeGrid(this, ADOLPR);
    locations->addWidget(LPRGrid, 1);
    auto *lprRow = new QHBoxLayout;
    LocatieKeuze = new platform::ValueCombo(this);
    LocatieKeuze->addChoice(0, QString());
    for (const platform::LookupItem &i : locationChoices(db, company))
        LocatieKeuze->addChoice(i.key, i.text);
    lprRow->addWidget(LocatieKeuze, 1);
    whenEdited(LocatieKeuze, this, [this] {
        if (m_locationState == LocationState::Browse && LPRGrid->currentIndex().isValid() && LocatieKeuze->hasFocus())
            m_locationState = LocationState::Edit;
    });
    button(lprRow, QStringLiteral("+"), QStringLiteral("Invoegen"), [this] { locationInsert(); });
    button(lprRow, QStringLiteral("Wijzigen"), QStringLiteral("Wijzigen"), [this] { locationEdit(); });
    button(lprRow, QStringLiteral("Opslaan"), QStringLiteral("Opslaan"), [this] { locationPost(); });
    button(lprRow, QStringLiteral("Annuleren"), QStringLiteral("Annuleren"), [this] { locationCancel(); });
    button(lprRow, QStringLiteral("-"), QStringLiteral("Verwijderen"), [this] { locationDelete(); });
    locations->addLayout(lprRow);
    connect(LPRGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        platform::guarded(this, [&] {
            m_locationState = LocationState::Browse;
            const int sch = i.isValid() ? ADOLPR->value(i.row(), QStringLiteral("lpr_sch_id")).toInt() : 0;
            LocatieKeuze->setValue(sch);
            platform::RecordSet set;
            set.fields = {QStringLiteral("vak_omschrijving"), QStringLiteral("vak_start"), QStringLiteral("vak_einde"),
                          QStringLiteral("vak_actief")};
            for (const Holiday &h : locationHolidays(m_db, m_company, sch))
                set.rows.append({h.vak_omschrijving, h.vak_start, h.vak_einde, h.vak_actief});
            ADOVakanties->setRecords(set);
        });
    });
    ADOVakanties = new platform::RecordModel(this);
    const auto date = [](const char *field, const char *title) {
        const QString f = QLatin1String(field);
        return platform::ListColumn{f, QString::fromUtf8(title), [f](const platform::RecordView &r) {
                                        return QVariant(r.value(f).toDateTime().toString(QStringLiteral("dd-MM-yyyy")));
                                    }};
    };
    ADOVakanties->setColumns({gridColumn("vak_omschrijving", "Omschrijving"), date("vak_start", "Aanvang"), date("vak_einde", "Einde"),
                              {QStringLiteral("vak_actief"), QStringLiteral("Actief"), [](const platform::RecordView &r) {
                                   return QVariant(r.value(QStringLiteral("vak_actief")).toInt() == 1 ? QStringLiteral("Ja")
                                                                                                     : QStringLiteral("Nee"));
                               }}});
    VakantieGrid = makeGrid(this, ADOVakanties);
    locations->addWidget(VakantieGrid, 1);

    // "Instellingen"
    QVBoxLayout *settingsPage = page(QStringLiteral("Instellingen"));
    QFormLayout *settings = form(settingsPage);
    addField(platform::field(FieldSpec::ReadOnly, "roo_id", "Routenummer"), settings);
    addField(platform::field(FieldSpec::Text, "roo_omschrijving", "Omschrijving route", 50), settings);
    addField(platform::field(FieldSpec::Text, "roo_synoniem", "Naam route", 50), settings);
    addField(platform::lookupField(QStringLiteral("roo_sch_id"), QStringLiteral("Standaard locatie"),
                                   [&db, company] { return locationChoices(db, company); }),
             settings);
    addField(platform::choice(QStringLiteral("roo_richting"), QStringLiteral("Richting"),
                              {{0, QStringLiteral("Naar locatie of school")}, {1, QStringLiteral("Vanuit locatie of school")}}),
             settings);
    addField(platform::field(FieldSpec::DateTime, "roo_start", "Inschakelen vanaf"), settings)
        ->setToolTip(QStringLiteral("Aanvangsdatum van het contract"));
    addField(platform::field(FieldSpec::DateTime, "roo_einde", "Einddatum contract"), settings)
        ->setToolTip(QStringLiteral("Datum tot wanneer de routes verwerkt mogen worden"));
    addField(platform::field(FieldSpec::DateTime, "roo_verwerkingsdatum", "Inschakelen tot"), settings)
        ->setToolTip(QStringLiteral("Datum tot wanneer de routes werden verwerkt"));
    addField(platform::choice(QStringLiteral("roo_taakplanner"), QStringLiteral("Manier van inschakelen van de route"),
                              {{0, QStringLiteral("Even weken")}, {1, QStringLiteral("Oneven weken")}, {2, QStringLiteral("Altijd")}}),
             settings);
    const QList<QPair<QVariant, QString>> noYes{{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}};
    addField(platform::choice(QStringLiteral("roo_geblokkeerd"), QStringLiteral("Normeren van de route blokkeren"), noYes), settings);
    addField(platform::choice(QStringLiteral("roo_optimaliseren"), QStringLiteral("In- en uitstap posities automatisch bepalen"), noYes),
             settings);
    addField(platform::choice(QStringLiteral("roo_soort_loc_tijd"), QStringLiteral("Soort tijd op locatie"),
                              {{0, QStringLiteral("Tijdstip op locatie aanwezig zijn")},
                               {1, QStringLiteral("Vroegste ophaaltijd op eerste adres")}}),
             settings);
    auto *deleteRow = new QHBoxLayout;
    BtnVerwijderen = button(deleteRow, QStringLiteral("Verwijderen"), QStringLiteral("Verwijderen van de route"),
                            [this] { VerwijderenClick(); });
    deleteRow->addStretch();
    settingsPage->addLayout(deleteRow);

    // "Voorkeuren"
    QVBoxLayout *preferencesPage = page(QStringLiteral("Voorkeuren"));
    QFormLayout *preferences = form(preferencesPage);
    const auto withClear = [&](const FieldSpec &spec, const QString &hint, const QString &what) {
        auto *row = new QHBoxLayout;
        row->addWidget(addField(spec, m_scratch), 1);
        button(row, QStringLiteral("Verwijderen"), hint, [this, what] { clearPreference(what); });
        preferences->addRow(spec.caption, row);
    };
    withClear(platform::lookupField(QStringLiteral("roo_wagen"), QStringLiteral("Wagen"), [&db, company] { return vehicleChoices(db, company); }),
              QStringLiteral("Verwijderen"), QStringLiteral("wagen"));
    withClear(platform::lookupField(QStringLiteral("roo_chauffeur"), QStringLiteral("Chauffeur"),
                                    [&db, company] { return driverChoices(db, company); }),
              QStringLiteral("Verwijderen"), QStringLiteral("chauffeur"));
    withClear(platform::lookupField(QStringLiteral("roo_begeleiding"), QStringLiteral("Begeleiding"),
                                    [&db, company] { return escortChoices(db, company); }),
              QStringLiteral("Verwijderen"), QStringLiteral("begeleiding"));
    addField(platform::choice(QStringLiteral("roo_stalling"), QStringLiteral("Vertrek van de chauffeur voor aanvang van de route"),
                              choices(startPlaceItems())),
             preferences);
    withClear(platform::lookupField(QStringLiteral("roo_vorige_route"), QStringLiteral("Andere route"),
                                    [&db, company] { return otherRouteChoices(db, company); }),
              QStringLiteral("Verwijderen van de route"), QStringLiteral("route"));
    withClear(platform::lookupField(QStringLiteral("roo_vorige_adres"), QStringLiteral("Woning"),
                                    [&db, company] { return residenceChoices(db, company); }),
              QStringLiteral("Verwijderen van de woning"), QStringLiteral("woning"));
    const auto fixedRow = [&](bool start) {
        auto *row = new QHBoxLayout;
        QPushButton *b = button(row, kChooseFixedAddress, QString(), [this, start] { chooseFixedAddress(start); });
        button(row, QStringLiteral("Verwijderen vast adres"), QStringLiteral("Verwijderen vast adres"),
               [this, start] { clearPreference(start ? QStringLiteral("vaststart") : QStringLiteral("vasteinde")); });
        preferences->addRow(start ? QStringLiteral("Vast adres vertrek") : QStringLiteral("Vast adres einde"), row);
        return b;
    };
    // The fixed addresses are chosen with their buttons; their keys are kept beside them.
    addField({QStringLiteral("roo_vast_adres_start"), QString(), FieldSpec::Integer}, m_scratch);
    addField({QStringLiteral("roo_vast_adres_einde"), QString(), FieldSpec::Integer}, m_scratch);
    SpeedButton16 = fixedRow(true);
    addField(platform::choice(QStringLiteral("roo_ntr_einde"), QStringLiteral("Verplaatsing van de chauffeur na uitvoeren van de route"),
                              choices(endPlaceItems())),
             preferences);
    SpeedButton17 = fixedRow(false);

    // "Facturatie"
    QFormLayout *billing = form(page(QStringLiteral("Facturatie")));
    addField(platform::lookupField(QStringLiteral("roo_tarief"), QStringLiteral("Tarief route (kopregel)"),
                                   [&db, company] { return headTariffChoices(db, company); }),
             billing);
    addField(platform::lookupField(QStringLiteral("roo_tarief_bedrijf"), QStringLiteral("Tarief route / reiziger"),
                                   [&db, company] { return tariffChoices(db, company); }),
             billing);
    addField(platform::choice(QStringLiteral("roo_rc_koprit"), QStringLiteral("Koprit op rekening"), noYes), billing);
    addField(platform::choice(QStringLiteral("roo_rc_subrit"), QStringLiteral("Subrit op rekening"), noYes), billing);
    addField(platform::choice(QStringLiteral("roo_ritstaat_blok"),
                              QStringLiteral("Standaardwaarden van de route altijd goedkeuren op de ristaat"), noYes),
             billing);

    // "Dagen": per weekday whether the route runs, its times, and the minutes before the first
    // pickup and after the last drop-off that the base-point-to-base-point time adds.
    auto *daysGrid = new QGridLayout;
    page(QStringLiteral("Dagen"))->addLayout(daysGrid);
    const QStringList dayHeads{QString(), QStringLiteral("Tijdstip op locatie"), QStringLiteral("Tijdstip aanrijden van de wagen"),
                               QStringLiteral("Basepoint A"), QStringLiteral("Basepoint E")};
    for (int c = 1; c < dayHeads.size(); ++c) {
        auto *head = new QLabel(dayHeads.at(c), this);
        head->setWordWrap(true);
        daysGrid->addWidget(head, 0, c, Qt::AlignBottom);
    }
    for (int d = 0; d < kWeekdays; ++d) {
        daysGrid->addWidget(addField({routeFlag(d), dayName(d), FieldSpec::Check}, m_scratch), d + 1, 0);
        daysGrid->addWidget(addField({routeTime(d), dayHeads.at(1), FieldSpec::Time}, m_scratch), d + 1, 1);
        daysGrid->addWidget(addField({routeApproach(d), dayHeads.at(2), FieldSpec::Time}, m_scratch), d + 1, 2);
        for (const int c : {3, 4}) {
            QWidget *minutes = addField({routeColumn(c == 3 ? "roo_basepoint_start_" : "roo_basepoint_einde_", d),
                                         dayHeads.at(c), FieldSpec::Integer},
                                        m_scratch);
            minutes->setToolTip(dayHeads.at(c) + QStringLiteral(" (minuten)"));
            minutes->setMaximumWidth(90);
            daysGrid->addWidget(minutes, d + 1, c);
        }
    }
    daysGrid->setColumnStretch(5, 1);
    daysGrid->setRowStretch(kWeekdays + 1, 1);

    // "Ritten"
    QVBoxLayout *rides = page(QStringLiteral("Ritten"));
    Jaartal = new QTabBar(this);
    const QList<int> years = rideYears(QDate::currentDate());
    for (const int y : years)
        Jaartal->addTab(QString::number(y));
    Jaartal->addTab(QStringLiteral("Alles"));
    Jaartal->setCurrentIndex(int(years.indexOf(QDate::currentDate().year())));
    Maand = new QTabBar(this);
    for (int m = 1; m <= 12; ++m) {
        QString name = QLocale(QLocale::Dutch).standaloneMonthName(m);
        name[0] = name.at(0).toUpper();
        Maand->addTab(name);
    }
    Maand->addTab(QStringLiteral("Alles"));
    Maand->setCurrentIndex(QDate::currentDate().month() - 1);
    rides->addWidget(Jaartal);
    rides->addWidget(Maand);
    ADORitten = new platform::RecordModel(this);
    ADORitten->setColumns(rideListColumns(RideList::RoutesScreen));
    dbAgenda = makeGrid(this, ADORitten);
    const RideColourSettings colours = rideColourSettings(db, company);
    dbAgenda->setItemDelegate(new RecordColourDelegate(
        ADORitten, [colours](const QString &field, const QVariantMap &ride) { return rideCellColours(field, ride, colours); },
        dbAgenda));
    connect(dbAgenda, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        platform::guarded(this, [&] {
            shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), this,
                              ADORitten->value(i.row(), QStringLiteral("pla_id")));
        });
    });
    rides->addWidget(dbAgenda, 1);
    for (QTabBar *bar : {Jaartal, Maand})
        connect(bar, &QTabBar::currentChanged, this, platform::guardedSlot(this, [this] {
                    mijnrooster = currentRoute();
                    openRides();
                }));

    // "Richttijden"
    QFormLayout *norms = form(page(QStringLiteral("Richttijden")));
    for (int d = 0; d < kWeekdays; ++d) {
        // A day's figures go on on a next line where the page is narrow.
        auto *row = new platform::WrapRow;
        row->addWidget(addField({routeColumn("roo_norm_minuten_", d), QStringLiteral("Totaal tijd"), FieldSpec::Integer}, m_scratch));
        row->addWidget(addField({routeColumn("roo_norm_km_", d), QStringLiteral("Totaal km."), FieldSpec::Decimal}, m_scratch));
        row->addWidget(addField({routeColumn("roo_norm_aanaf_minuten_", d), QStringLiteral("Tijd aanrijden"), FieldSpec::Integer}, m_scratch));
        row->addWidget(addField({routeColumn("roo_norm_aanaf_km_", d), QStringLiteral("KM aanrijden"), FieldSpec::Decimal}, m_scratch));
        row->addWidget(addField({routeColumn("roo_norm_afrij_minuten_", d), QStringLiteral("Tijd afrijden"), FieldSpec::Integer}, m_scratch));
        row->addWidget(addField({routeColumn("roo_norm_afrij_km_", d), QStringLiteral("KM afrijden"), FieldSpec::Decimal}, m_scratch));
        norms->addRow(dayName(d), row);
    }

    // "Automaat"
    auto *automat = new QGroupBox(QStringLiteral("Instelling voor de automatische centralist"), this);
    auto *automatForm = new QFormLayout(automat);
    addField(platform::choice(QStringLiteral("roo_pla_alarm_soort"), QStringLiteral("Soort centrale verwerking"),
                              choices(alarmKindItems())),
             automatForm);
    QList<QPair<QVariant, QString>> minutes;
    for (const int m : alarmMinuteItems())
        minutes.append({m, QString::number(m)});
    addField(platform::choice(QStringLiteral("roo_pla_alarm_minuten"), QStringLiteral("Alarm tijd in minuten"), minutes), automatForm);
    addField(platform::choice(QStringLiteral("roo_pla_alarm_trigger"), QStringLiteral("Alarm tijdstip"),
                              {{0, QStringLiteral("Voor")}, {1, QStringLiteral("Na")}}),
             automatForm);
    page(QStringLiteral("Automaat"))->addWidget(automat);

    // "Toelichting"
    QFormLayout *remarks = form(page(QStringLiteral("Toelichting")));
    addField(platform::field(FieldSpec::Memo, "roo_toelichting", "Toelichting"), remarks);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar2 = new QProgressBar(this);
    for (QProgressBar *bar : {ProgressBar1, ProgressBar2}) {
        bar->setValue(0);
        sideLayout()->addWidget(bar);
    }
    connect(RzPageControl1, &QTabWidget::currentChanged, this, platform::guardedSlot(this, [this] { RzPageControl1Change(); }));
}

// ---- the route list ------------------------------------------------------------------------------------

int TFBasisRoostersScholen::currentRoute() const { return currentRow().value(QStringLiteral("roo_id")).toInt(); }

void TFBasisRoostersScholen::applyListCondition()
{
    std::optional<int> sub;
    if (FilterOpSub && FilterOpSub->isChecked() && Subcentrale->count() > 0)
        sub = (Subcentrale->currentIndex() >= 0 ? Subcentrale->value() : Subcentrale->itemData(0)).toInt();
    const RouteFilter f = listCondition(myroosterFilter, FilterRoutes ? FilterRoutes->checkedId() : 0, sub);
    store().setFilter(QStringLiteral("1 = 1") + f.condition, f.binds);
}

void TFBasisRoostersScholen::refreshKeeping(int rooId)
{
    const int keep = rooId > 0 ? rooId : currentRoute();
    applyListCondition();
    Openen();
    if (keep > 0)
        locateKey(keep);
    DataChange();
}

QVariantMap TFBasisRoostersScholen::newRow() const { return newRouteValues(m_company, QDateTime::currentDateTime()); }

void TFBasisRoostersScholen::afterInsert()
{
    BtnDagvoorkeuren->setEnabled(false);
    for (int i = 0; i < RzPageControl1->count(); ++i)
        if (RzPageControl1->tabText(i) == QLatin1String("Instellingen"))
            RzPageControl1->setCurrentIndex(i);
    if (QWidget *description = editor(QStringLiteral("roo_omschrijving")))
        description->setFocus();
}

std::optional<platform::StoreRefusal> TFBasisRoostersScholen::checkRow(QVariantMap &row)
{
    if (const std::optional<QString> refusal = checkRoute(row))
        return platform::StoreRefusal{*refusal};
    return std::nullopt;
}

QVariant TFBasisRoostersScholen::storeRow(const QVariantMap &row, const QVariant &key)
{
    const RouteSave saved = saveRoute(m_db, m_company, row, key.isValid() ? key.toInt() : 0);
    if (saved.gone || saved.rooId == 0)
        return {};
    return saved.rooId;
}

void TFBasisRoostersScholen::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    SpeedButton16->setText(fixedAddressName(m_db, m_company, row.value(QStringLiteral("roo_vast_adres_start")).toInt()));
    SpeedButton17->setText(fixedAddressName(m_db, m_company, row.value(QStringLiteral("roo_vast_adres_einde")).toInt()));
}

void TFBasisRoostersScholen::DataChange()
{
    const QVariantMap r = currentRow();
    const int rooId = r.value(QStringLiteral("roo_id")).toInt();
    const auto v = [&](const char *c) { return r.value(QLatin1String(c)).toInt(); };
    BtnDagvoorkeuren->setEnabled(rooId > 0);
    Impact->setEnabled(rooId > 0);
    const auto named = [&](QLabel *label, const char *column, const QList<platform::LookupItem> &items) {
        QString text;
        for (const platform::LookupItem &i : items)
            if (v(column) != 0 && i.key.toInt() == v(column))
                text = i.text;
        label->setText(text);
    };
    named(InfoBegeleiding, "roo_begeleiding", escortChoices(m_db, m_company));
    named(InfoWagen, "roo_wagen", vehicleChoices(m_db, m_company));
    named(InfoChauffeur, "roo_chauffeur", driverChoices(m_db, m_company));
    named(InfoLocatie, "roo_sch_id", locationChoices(m_db, m_company));
    named(InfoTarief, "roo_tarief", headTariffChoices(m_db, m_company));
    named(InfoTariefBedrijf, "roo_tarief_bedrijf", tariffChoices(m_db, m_company));
    const bool task = rooId > 0 && hasActiveTask(m_db, m_company, rooId);
    const bool active = v("roo_actief") == 1;
    Uitschakelen->setEnabled(rooId > 0 && (active || task));
    Inschakelen->setEnabled(rooId > 0 && !active && !task);
    for (int i = 0; i < RzPageControl1->count(); ++i)
        if (RzPageControl1->tabText(i) == QLatin1String("Richttijden"))
            RzPageControl1->setTabEnabled(i, !active && v("roo_geblokkeerd") == 0);
    Routeleegmaken1->setEnabled(!active);
    BtnVerwijderen->setEnabled(rooId > 0 && !active);
    const bool home = v("roo_stalling") == 2, fromLocation = v("roo_richting") != 0;
    for (int d = 0; d < kWeekdays; ++d) {
        startLabels[d]->setText(QStringLiteral("Start") + (home && !fromLocation ? QStringLiteral(" *") : QString()));
        endLabels[d]->setText(QStringLiteral("Einde") + (home && fromLocation ? QStringLiteral(" *") : QString()));
        startTimes[d]->setText(hhmm(r.value(routeColumn("roo_start_chauffeur_", d))));
        endTimes[d]->setText(hhmm(r.value(routeColumn("roo_einde_chauffeur_", d))));
        normFigures[d]->setText(QStringLiteral("%1 km, %2 min")
                                    .arg(platform::Decimal::fromVariant(r.value(routeColumn("roo_norm_km_", d))).toString(2))
                                    .arg(r.value(routeColumn("roo_norm_minuten_", d)).toInt()));
        const bool runs = r.value(routeFlag(d)).toInt() == 1;
        dayPanels[d]->setVisible(runs);
        normPanels[d]->setVisible(runs);
    }
    SpeedRichting->setText(fromLocation ? QStringLiteral("VANUIT LOCATIE") : QStringLiteral("NAAR LOCATIE"));
    Norm->setText(v("roo_geblokkeerd") == 1 ? QStringLiteral("GEBLOKKEERD") : QStringLiteral("NIET GEBLOKKEERD"));
    LabMethode->setText(codeText(alarmKindItems(), v("roo_pla_alarm_soort")));
    LabVertrek->setText(codeText(startPlaceItems(), v("roo_stalling")));
    LabEinde->setText(codeText(endPlaceItems(), v("roo_ntr_einde")));
    if (RzPageControl1->tabText(RzPageControl1->currentIndex()) == QLatin1String("Ritten")) {
        mijnrooster = rooId;
        openRides();
    }
    if (!isInserting())
        openTravellers(false);
    openDeviations();
    openLocations();
    DekkingBerekenen();
    toolbarStates();
}

void TFBasisRoostersScholen::openTravellers(std::optional<bool> byDirection)
{
    if (byDirection)
        m_travellersByDirection = *byDirection;
    const int rooId = currentRoute();
    const bool byAlighting = m_travellersByDirection && currentRow().value(QStringLiteral("roo_richting")).toInt() != 0;
    ADOMede->setRecords(rooId > 0 ? travellersOfDay(m_db, m_company, rooId, geforceerdedag, byAlighting) : platform::RecordSet());
    BtnProperties->setEnabled(ADOMede->rowCount() > 0);
}

void TFBasisRoostersScholen::openDeviations()
{
    platform::RecordSet set;
    set.fields = {QStringLiteral("rop_id"),   QStringLiteral("rop_dag"),     QStringLiteral("fakedag"),
                  QStringLiteral("wagen"),    QStringLiteral("chauffeur"),   QStringLiteral("begeleiding"),
                  QStringLiteral("fakestalling"), QStringLiteral("fakeeinde")};
    for (const DayDeviation &d : dayDeviations(m_db, m_company, currentRoute()))
        set.rows.append({d.rop_id, d.rop_dag, d.FakeDag, d.Wagen, d.Chauffeur, d.Begeleiding, d.FakeStalling, d.FakeEinde});
    ADOAfwijkingen->setRecords(set);
}

void TFBasisRoostersScholen::openLocations()
{
    platform::RecordSet set;
    set.fields = {QStringLiteral("lpr_id"), QStringLiteral("lpr_sch_id"), QStringLiteral("sch_naam"), QStringLiteral("sch_adres"),
                  QStringLiteral("sch_stad")};
    for (const RouteLocation &l : routeLocations(m_db, m_company, currentRoute()))
        set.rows.append({l.lpr_id, l.lpr_sch_id, l.sch_naam, QStringLiteral("%1 %2").arg(l.sch_adres, l.sch_huisnummer), l.sch_stad});
    ADOLPR->setRecords(set);
    m_locationState = LocationState::Browse;
    LPRGrid->setCurrentIndex(ADOLPR->rowCount() > 0 ? ADOLPR->index(0, 0) : QModelIndex());
    if (ADOLPR->rowCount() == 0) {
        LocatieKeuze->setValue(0);
        ADOVakanties->setRecords({});
    }
}

void TFBasisRoostersScholen::openRides()
{
    ADORitten->setRecords(mijnrooster > 0 ? routeRides(m_db, m_company, mijnrooster, selectedYear(), selectedMonth())
                                          : platform::RecordSet());
}

int TFBasisRoostersScholen::selectedYear() const
{
    return Jaartal->currentIndex() == Jaartal->count() - 1 ? 0 : Jaartal->tabText(Jaartal->currentIndex()).toInt();
}

int TFBasisRoostersScholen::selectedMonth() const
{
    return Maand->currentIndex() == Maand->count() - 1 ? 0 : Maand->currentIndex() + 1;
}

void TFBasisRoostersScholen::formateerHistorieSQL() { openRides(); }

void TFBasisRoostersScholen::RadioGroup1Click(int day)
{
    geforceerdedag = day;
    if (RadioGroup1->checkedId() != day)
        RadioGroup1->button(day)->setChecked(true);
    openTravellers(true);
    DekkingBerekenen();
}

void TFBasisRoostersScholen::RzPageControl1Change()
{
    const QString tab = RzPageControl1->tabText(RzPageControl1->currentIndex());
    if (tab == QLatin1String("Reizigers"))
        RadioGroup1Click(RadioGroup1->checkedId());
    else if (tab == QLatin1String("Ritten")) {
        mijnrooster = currentRoute();
        openRides();
    }
}

QVariantMap TFBasisRoostersScholen::currentTraveller() const
{
    const QModelIndex i = DBGrid3->currentIndex();
    return i.isValid() ? ADOMede->record(i.row()) : QVariantMap();
}

void TFBasisRoostersScholen::DekkingBerekenen()
{
    for (QLabel *l : {xfakeOmzet, xfakeCHF, xfakeWGN, xfakeDekking, xfakeDekkingPerc, xfakeOmzetDB, xfakeCHFDB, xfakeWGNDB,
                      xfakeDekkingDB, xfakeDekkingPercDB})
        l->setText(QStringLiteral("0.00"));
    const QVariantMap r = currentRow();
    if (r.value(QStringLiteral("roo_id")).toInt() <= 0)
        return;
    const DayEconomics e = dayEconomics(economicsInput(m_db, m_company, r, geforceerdedag, ADOMede->rowCount()));
    xfakeOmzet->setText(figureText(e.revenue));
    xfakeCHF->setText(figureText(e.driverCost));
    xfakeWGN->setText(figureText(e.vehicleCost));
    xfakeDekking->setText(figureText(e.coverage));
    xfakeDekkingPerc->setText(figureText(e.percentage));
    const DayEconomics s = storedEconomics(r, geforceerdedag);
    xfakeOmzetDB->setText(figureText(s.revenue));
    xfakeCHFDB->setText(figureText(s.driverCost));
    xfakeWGNDB->setText(figureText(s.vehicleCost));
    xfakeDekkingDB->setText(figureText(s.coverage));
    xfakeDekkingPercDB->setText(figureText(s.percentage));
}

} // namespace baseroutes
