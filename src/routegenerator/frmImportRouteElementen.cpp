// The route generator's main window.
#include "frmImportRouteElementen.h"

#include "frmRouteOnderdelenOverzichtGenerator.h"
#include "frmRouteOverzichtGenerator.h"
#include "frmRoutesVerdelen.h"
#include "frmVoorplanningRapport.h"
#include "frmWagensVoorplanning.h"
#include "geo.h"
#include "printouts.h"
#include "report.h"
#include "services.h"

#include <shell/host/commands.h>
#include <shell/host/host.h>
#include <shell/host/windowids.h>
#include <shell/host/session.h>
#include <shell/settings/settingsfile.h>

#include <platform/programfolder.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/ui/formkit.h>
#include <platform/ui/mappage.h>
#include <platform/xlsx.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace routegenerator {

namespace {

const char *const kDayParts[] = {"Alles verwerken",   "Maandag ochtend",   "Maandag middag",   "Dinsdag ochtend", "Dinsdag middag",
                                 "Woensdag ochtend",  "Woensdag middag",   "Donderdag ochtend", "Donderdag middag",
                                 "Vrijdag ochtend",   "Vrijdag middag",    "Zaterdag ochtend", "Zaterdag middag", "Zondag ochtend",
                                 "Zondag middag"};
const char *const kMethods[] = {"GPS gegevens opzoeken en verwerken", "GPS gegevens staan in het Excel bestand",
                                "GPS locaties opzoeken in vaste adressen tabel", "GPS locaties opzoeken in accomodatie tabel"};

int number(const QLineEdit *e)
{
    return e->text().trimmed().toInt();
}

QGroupBox *radioGroup(const QString &title, const QStringList &items, int columns, QButtonGroup *&group, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(box);
    group = new QButtonGroup(box);
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), box);
        group->addButton(b, i);
        grid->addWidget(b, i % rows, i / rows);
    }
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

TFImportRouteElementen::TFImportRouteElementen(platform::Db &db, int company, int user, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FImportRouteElementen"));
    shell::helpPageWhileActive(this, 39);
    setWindowTitle(QStringLiteral("Kavri Zorvan route generator"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = PageControl = new QTabWidget(this);
    pages->setTabPosition(QTabWidget::South);
    layout->addWidget(pages);

    auto *settings = new QWidget(pages);
    pages->addTab(settings, QStringLiteral("Instellingen"));
    auto *grid = new QGridLayout(settings);
    auto *form = new QFormLayout;
    Batchnummer = new QLineEdit(QString::number(user), settings);
    Batchnummer->setObjectName(QStringLiteral("Batchnummer"));
    Batchnummer->setToolTip(QStringLiteral("Voer een batchnummer in voor de selectie van de gegevens"));
    Batchnummer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Batchnummer, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Omnummeren van de batch"), this, &TFImportRouteElementen::Omnummeren);
        menu.addSeparator();
        menu.addAction(QStringLiteral("Gecombineerde batch opheffen"), this, &TFImportRouteElementen::Opheffen)
            ->setToolTip(QStringLiteral("Gecombineerde batch opheffen"));
        menu.exec(Batchnummer->mapToGlobal(at));
    });
    Omschrijving = new QLineEdit(QStringLiteral("ROUTES"), settings);
    Omschrijving->setToolTip(QStringLiteral("Voer een omschrijving in voor deze batch"));
    connect(Batchnummer, &QLineEdit::textChanged, Omschrijving, &QLineEdit::setText);
    DBLookupComboBox2 = new QComboBox(settings);
    connect(DBLookupComboBox2, &QComboBox::textActivated, this, [this](const QString &t) {
        if (!t.isEmpty())
            Batchnummer->setText(t);
    });
    form->addRow(QStringLiteral("BATCH:"), Batchnummer);
    form->addRow(QStringLiteral("OMSCHRIJVING:"), Omschrijving);
    form->addRow(QString(), DBLookupComboBox2);
    AantalLopers = new QLineEdit(QStringLiteral("8"), settings);
    AantaRollers = new QLineEdit(QStringLiteral("4"), settings);
    lr = new QLineEdit(QStringLiteral("2"), settings);
    lr->setToolTip(QStringLiteral("Aantal lopers voor een rolstoelplaats"));
    DummyWagens = new QLineEdit(QStringLiteral("50"), settings);
    DummyWagens->setToolTip(QStringLiteral("Aantal vituele wagens"));
    form->addRow(QStringLiteral("Aantal lopers"), AantalLopers);
    form->addRow(QStringLiteral("Aantal rolstoelen"), AantaRollers);
    form->addRow(QStringLiteral("Lopers/Rollers"), lr);
    form->addRow(QStringLiteral("Aantal wagens"), DummyWagens);
    EnkelBussen = new QCheckBox(QStringLiteral("Enkel bussen gebruiken"), settings);
    form->addRow(QString(), EnkelBussen);
    grid->addLayout(form, 0, 0);

    auto *buttons = new QVBoxLayout;
    const auto button = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, settings);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button(QStringLiteral("IMPORTEREN EXCEL TEMPLATE"), QStringLiteral("Excel bestand importeren"), [this] {
        const QString folder = QDir(platform::programFolder()).filePath(QStringLiteral("Import"));
        const QString path = platform::askOpenFile(this, QStringLiteral("Excel bestand importeren"), folder,
                                                   QStringLiteral("Excel 2007 bestanden (*.xls);;Excel 2010 bestanden (*.xlsx)"));
        if (!path.isEmpty())
            chooseWorkbook(path);
    });
    button(QStringLiteral("WAGENS IMPORTEREN"), QString(), &TFImportRouteElementen::WagensImporteren);
    button(QStringLiteral("VIRTUELE WAGENS  AANMAKEN"), QStringLiteral("Aanmaken van dummy wagens voor deze planning"),
           &TFImportRouteElementen::VirtueleWagens);
    button(QStringLiteral("BESCHIKBARE WAGENS"), QStringLiteral("Toon beschikbare wagens"),
           [this] { openSub(new TFWagensVoorplanning(m_db, m_company, batch(), this)); });
    button(QStringLiteral("RAPPORT WAGENS"), QString(), &TFImportRouteElementen::RapportWagens);
    button(QStringLiteral("ROUTES GENEREREN"), QString(), [this] { openSub(new TFExcelImporteren(m_db, m_company, batch(), this)); });
    button(QStringLiteral("OVERZICHT ROUTE TABEL"), QString(),
           [this] { openSub(new TFRouteOverzichtGenerator(m_db, m_company, batch(), this)); });
    button(QStringLiteral("OVERZICHT ONDERDELEN TABEL"), QString(),
           [this] { openSub(new TFRouteOnderdelenOverzichtGenerator(m_db, m_company, batch(), this)); });
    button(QStringLiteral("ACTUEEL PRODUCTIE RAPPORT"), QString(), &TFImportRouteElementen::ActueelProductieRapport);
    button(QStringLiteral("ACTUELE ROUTE KAARTEN"), QString(), &TFImportRouteElementen::ActueleRouteKaarten);
    auto *mapRow = new QHBoxLayout;
    RouteLijst = new QComboBox(settings);
    RouteLijst->setEnabled(false);
    auto *show = new QToolButton(settings);
    show->setText(QStringLiteral("Kaart"));
    show->setToolTip(QStringLiteral("Route bekijken op de kaart"));
    connect(show, &QToolButton::clicked, this, &TFImportRouteElementen::RouteBekijken);
    mapRow->addWidget(RouteLijst, 1);
    mapRow->addWidget(show);
    buttons->addLayout(mapRow);
    btnRouteAfdrukken = button(QStringLiteral("ROUTE AFDRUKKEN"), QString(), &TFImportRouteElementen::RouteAfdrukken);
    btnRouteAfdrukken->setEnabled(false);
    connect(RouteLijst, &QComboBox::currentIndexChanged, this,
            [this] { btnRouteAfdrukken->setEnabled(RouteLijst->currentData().toInt() > 0); });
    auto *export_ = new QToolButton(settings);
    export_->setText(QStringLiteral("EXPORT"));
    export_->setToolTip(QStringLiteral("Exporteer gegevens"));
    export_->setPopupMode(QToolButton::InstantPopup);
    auto *exportMenu = new QMenu(export_);
    exportMenu->addAction(QStringLiteral("Andes formaat"), this, [this] { AndesFormaat(); })
        ->setToolTip(QStringLiteral("Exporteren batch naar Andes formaat"));
    export_->setMenu(exportMenu);
    buttons->addWidget(export_);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);

    ExcelVenster = new QGroupBox(QStringLiteral("Excel bladen:"), settings);
    auto *excel = new QVBoxLayout(ExcelVenster);
    cb_sheet = new QComboBox(ExcelVenster);
    excel->addWidget(cb_sheet);
    QStringList parts, methods;
    for (const char *p : kDayParts)
        parts << QLatin1String(p);
    for (const char *m : kMethods)
        methods << QLatin1String(m);
    excel->addWidget(radioGroup(QStringLiteral("Soort data verwerking"), parts, 3, SoortData, ExcelVenster));
    excel->addWidget(radioGroup(QStringLiteral("Acties bij importeren van gegevens"), methods, 1, Zoekmethode, ExcelVenster));
    auto *importeren = new QToolButton(ExcelVenster);
    importeren->setText(QStringLiteral("IMPORTEREN"));
    importeren->setToolTip(QStringLiteral("Gegevens inlezen en verwerken"));
    connect(importeren, &QToolButton::clicked, this, &TFImportRouteElementen::Importeren);
    excel->addWidget(importeren);
    ExcelVenster->hide();
    grid->addWidget(ExcelVenster, 1, 0, 1, 2);

    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Status:"), settings));
    Status = new QLabel(QStringLiteral("..."), settings);
    status->addWidget(Status, 1);
    grid->addLayout(status, 2, 0, 1, 2);
    ProgressBar1 = new QProgressBar(settings);
    grid->addWidget(ProgressBar1, 3, 0, 1, 2);

    auto *tariffs = new QWidget(pages);
    pages->addTab(tariffs, QStringLiteral("Tarieven"));
    auto *tariffForm = new QFormLayout(tariffs);
    const auto tariff = [&](const QString &caption, const QString &name) {
        auto *f = new platform::DecimalField(tariffs);
        f->setObjectName(name);
        f->setRange(0, 1e7);
        tariffForm->addRow(caption, f);
        return f;
    };
    BeladenTijd = tariff(QStringLiteral("Tarief beladen tijd"), QStringLiteral("BeladenTijd"));
    OnbeladenTijd = tariff(QStringLiteral("Tarief onbeladen tijd"), QStringLiteral("OnbeladenTijd"));
    BeladenKM = tariff(QStringLiteral("Tarief beladen kilometer"), QStringLiteral("BeladenKM"));
    OnbeladenKM = tariff(QStringLiteral("Tarief onbeladen kilometer"), QStringLiteral("OnbeladenKM"));
    Lopers = tariff(QStringLiteral("Tarief per loper"), QStringLiteral("Lopers"));
    Rollers = tariff(QStringLiteral("Tarief per rolstoelgebruiker"), QStringLiteral("Rollers"));
    Bus = tariff(QStringLiteral("Basisprijs bus"), QStringLiteral("Bus"));
    Rolstoelbus = tariff(QStringLiteral("Basisprijs rolstoelbus"), QStringLiteral("Rolstoelbus"));
    Wachturen = tariff(QStringLiteral("Tarief wachturen"), QStringLiteral("Wachturen"));
    Analyse = new QCheckBox(QStringLiteral("Kosten analyse verwerken binnen Kavri Zorvan "), tariffs);
    Analyse->setObjectName(QStringLiteral("Analyse"));
    tariffForm->addRow(QString(), Analyse);

    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    sluiten->setToolTip(QStringLiteral("Sluit venster"));
    connect(sluiten, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(sluiten, 0, Qt::AlignRight);

    const shell::SettingsFileContents stored = shell::readSettingsFile(settingsPath(), objectName());
    for (auto [key, edit] : {std::pair{"DummyWagens", DummyWagens}, {"AantalLopers", AantalLopers}, {"AantaRollers", AantaRollers},
                             {"lr", lr}})
        if (stored.entries.contains(QLatin1String(key) + QStringLiteral(".Text")))
            edit->setText(stored.entries.value(QLatin1String(key) + QStringLiteral(".Text")));
    for (const auto &[key, field] : tariffFields())
        if (const std::optional<platform::Decimal> v = platform::Decimal::parse(stored.entries.value(key + QStringLiteral(".Value"))))
            field->setValue(v->toDouble());
    fillBatches();
}

TFImportRouteElementen::~TFImportRouteElementen()
{
    QMap<QString, QString> entries;
    for (auto [key, edit] : {std::pair{"DummyWagens", DummyWagens}, {"AantalLopers", AantalLopers}, {"AantaRollers", AantaRollers},
                             {"lr", lr}})
        entries.insert(QLatin1String(key) + QStringLiteral(".Text"), edit->text());
    for (const auto &[key, field] : tariffFields())
        entries.insert(key + QStringLiteral(".Value"), platform::Decimal::fromDouble(field->value()).toString(2));
    shell::writeSettingsFile(settingsPath(), objectName(), entries);
}

QString TFImportRouteElementen::settingsPath() const
{
    return QDir(shell::session().programFolder()).filePath(QStringLiteral("ZRRouteGeneratorTarieven.xml"));
}

QList<std::pair<QString, platform::DecimalField *>> TFImportRouteElementen::tariffFields() const
{
    return {{QStringLiteral("BeladenKM"), BeladenKM},     {QStringLiteral("BeladenTijd"), BeladenTijd},
            {QStringLiteral("OnbeladenKM"), OnbeladenKM}, {QStringLiteral("OnbeladenTijd"), OnbeladenTijd},
            {QStringLiteral("Rolstoelbus"), Rolstoelbus}, {QStringLiteral("Bus"), Bus},
            {QStringLiteral("Lopers"), Lopers},           {QStringLiteral("Rollers"), Rollers},
            {QStringLiteral("Wachturen"), Wachturen}};
}

ProductionTariffs TFImportRouteElementen::tarieven() const
{
    const auto v = [](const platform::DecimalField *f) { return platform::Decimal::fromDouble(f->value()).rounded(2); };
    return {.BeladenKM = v(BeladenKM), .OnbeladenKM = v(OnbeladenKM), .BeladenTijd = v(BeladenTijd), .OnbeladenTijd = v(OnbeladenTijd),
            .pLopers = v(Lopers), .pRollers = v(Rollers), .pBus = v(Bus), .pRolstoelbus = v(Rolstoelbus), .pWachturen = v(Wachturen)};
}

void TFImportRouteElementen::RapportWagens()
{
    const int b = batch();
    platform::report::previewOrTell(this, m_db, [&] { return vehiclesLayout(m_company, b, Omschrijving->text()); });
}

void TFImportRouteElementen::ActueelProductieRapport()
{
    if (!FVoorplanningRapport)
        FVoorplanningRapport = new TFVoorplanningRapport(m_db, m_company, this);
    FVoorplanningRapport->Omschrijving = Omschrijving->text();
    FVoorplanningRapport->Tarieven = tarieven();
    FVoorplanningRapport->Analyse = Analyse->isChecked();
    FVoorplanningRapport->iel_gebruiker = batch();
    FVoorplanningRapport->QuickRep2Preview(this);
    delete FVoorplanningRapport;
}

void TFImportRouteElementen::RouteAfdrukken()
{
    const int route = RouteLijst->currentData().toInt();
    if (route <= 0)
        return;
    // The report window is kept for the next route.
    if (!FVoorplanningRapport)
        FVoorplanningRapport = new TFVoorplanningRapport(m_db, m_company, this);
    FVoorplanningRapport->Omschrijving = Omschrijving->text();
    FVoorplanningRapport->Tarieven = tarieven();
    FVoorplanningRapport->Analyse = false;
    FVoorplanningRapport->iel_gebruiker = batch();
    FVoorplanningRapport->RouteAfdrukken(this, route);
}

int TFImportRouteElementen::batch() const
{
    return number(Batchnummer);
}

void TFImportRouteElementen::fillBatches()
{
    DBLookupComboBox2->clear();
    for (const int b : batches(m_db, m_company))
        DBLookupComboBox2->addItem(QString::number(b));
}

void TFImportRouteElementen::openSub(QDialog *dialog)
{
    dialog->exec();
    delete dialog;
    fillBatches();
}

void TFImportRouteElementen::chooseWorkbook(const QString &path)
{
    ExcelVenster->show();
    setWindowTitle(QFileInfo(path).fileName());
    cb_sheet->clear();
    QString error;
    m_workbook = platform::readWorkbook(path, &error);
    if (!m_workbook) {
        platform::warning(this, QStringLiteral("Niet mogelijk Excel te openen, zorg dat %1 bestaat!\n%2").arg(path, error));
        return;
    }
    for (const platform::Worksheet &s : m_workbook->sheets)
        cb_sheet->addItem(s.name);
}

void TFImportRouteElementen::Importeren()
{
    const int b = batch();
    if (cb_sheet->currentText().isEmpty() || !m_workbook) {
        platform::information(this, kNoSheet, kCheckCaption);
        return;
    }
    const platform::Worksheet &sheet = m_workbook->sheets.at(cb_sheet->currentIndex());
    ProgressBar1->setRange(0, int(sheet.rows.size()));
    const ImportOutcome outcome = importElements(m_db, m_company, b, sheet, SoortData->checkedId(),
                                                 routegenerator::Zoekmethode(Zoekmethode->checkedId()), geocodeAddress,
                                                 [this](int row, const QString &name) {
                                                     Status->setText(QStringLiteral("Import reiziger: ") + name);
                                                     ProgressBar1->setValue(row + 1);
                                                     QApplication::processEvents();
                                                 });
    ExcelVenster->hide();
    Status->setText(QStringLiteral("..."));
    ProgressBar1->setValue(0);
    fillBatches();
    if (outcome.refusal)
        platform::information(this, *outcome.refusal, kCheckCaption);
}

void TFImportRouteElementen::WagensImporteren()
{
    importFleetVehicles(m_db, m_company, batch(), EnkelBussen->isChecked(), geocodeAddress);
}

void TFImportRouteElementen::VirtueleWagens()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u virtuele wagens aan te maken voor deze planning?"),
                            QStringLiteral("Aanmaken wagens")))
        return;
    const int vas = shell::openWindow(shell::WindowIds::ZoekVastAdres, QStringLiteral("opzoeken vast adres"), this).toInt();
    if (vas <= 0)
        return;
    QSqlQuery q = m_db.exec(QStringLiteral("select vas_straat, vas_nummer, vas_toevoeging, vas_postcode, vas_stad from vasteadressen"
                                           " where vas_id = :v and vas_bdr_id = :c"),
                            {{QStringLiteral(":v"), vas}, {QStringLiteral(":c"), m_company}});
    if (!q.next())
        return;
    VirtualVehicles v;
    v.address = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()};
    v.position = geocodeAddress(v.address);
    v.count = number(DummyWagens);
    v.lopers = number(AantalLopers);
    v.rollers = number(AantaRollers);
    v.lopersPerRoller = number(lr);
    createVirtualVehicles(m_db, m_company, batch(), v);
}

void TFImportRouteElementen::Omnummeren()
{
    const int b = batch();
    if (!platform::askYesNo(this, QStringLiteral("Wenst u batch %1 een ander nummer te geven?").arg(b),
                            QStringLiteral("Wijzigen batchnummer")))
        return;
    const std::optional<QString> to = platform::askText(this, QStringLiteral("Wijzigen batchnummer"), QStringLiteral("Voer nieuw nummer in"));
    if (!to)
        return;
    renumberBatch(m_db, m_company, b, to->trimmed().toInt());
    fillBatches();
}

void TFImportRouteElementen::ActueleRouteKaarten()
{
    RouteLijst->clear();
    for (const auto &[route, caption] : mapRoutes(m_db, m_company, batch()))
        RouteLijst->addItem(caption, route);
    RouteLijst->setEnabled(RouteLijst->count() > 0);
}

void TFImportRouteElementen::RouteBekijken()
{
    const int route = RouteLijst->currentData().toInt();
    if (route <= 0)
        return;
    if (routesAsWaypoints()) {
        if (const std::optional<WaypointRoute> waypoints = routeWaypoints(m_db, m_company, batch(), route, geocodeAddress))
            showWaypointMap(this, *waypoints);
        return;
    }
    // The positions map and the driving-route page are pages of the web.
    if (!workingOnline())
        return;
    const RouteMap map = routeMap(m_db, m_company, batch(), route);
    if (map.view == MapView::Stops)
        shell::openWindow(shell::WindowIds::Mapkaart, QStringLiteral("kaart met posities"), this, map.value);
    else if (map.view == MapView::DrivingRoute)
        shell::openWindow(shell::WindowIds::RouteOptimalisering, QStringLiteral("optimaliseren route"), this, map.value);
}

void showWaypointMap(QWidget *parent, const WaypointRoute &route)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FBingRoute"));
    dialog.setWindowTitle(QStringLiteral("Overzicht route"));
    dialog.resize(1100, 700);
    auto *layout = new QHBoxLayout(&dialog);
    platform::ui::MapPage::Options options;
    options.center = {route.centerLat, route.centerLon};
    options.zoom = 10;
    options.tileUrl = shell::session().settings().value(QStringLiteral("kaartTegels")).toString();
    auto *page = new platform::ui::MapPage(options, &dialog);
    page->setObjectName(QStringLiteral("RouteBrowser"));
    layout->addWidget(page, 1);
    // Every waypoint by its number and address, also one the map cannot place.
    auto *side = new QVBoxLayout;
    auto *names = new QListWidget(&dialog);
    names->setObjectName(QStringLiteral("Routepunten"));
    names->addItems(waypointNames(route));
    names->setMaximumWidth(320);
    side->addWidget(names, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), &dialog);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    side->addWidget(close, 0, Qt::AlignRight);
    layout->addLayout(side);
    platform::ui::MapLine line;
    for (const Waypoint &w : placedWaypoints(route)) {
        page->addMarker({w.number, w.lat, w.lon, w.address, QStringLiteral("wp.%1 %2").arg(w.number).arg(w.address),
                         QString::number(w.number), w.number == 0 ? QStringLiteral("#c0392b") : QStringLiteral("#1f5fbf")});
        line.points.append({w.lat, w.lon});
    }
    if (line.points.size() > 1)
        page->addLine(line);
    page->setView(options.center, options.zoom);
    dialog.exec();
}

void TFImportRouteElementen::AndesFormaat(const QString &path)
{
    QString file = path;
    if (file.isEmpty())
        file = platform::chooseXlsxFile(this, QStringLiteral("Andes formaat"), platform::programFolder(), QStringLiteral("Excel bestanden"));
    if (file.isEmpty())
        return;
    if (const QString error = platform::writeXlsx(platform::withXlsxSuffix(file), andesExport(m_db, m_company, batch())); !error.isEmpty())
        platform::warning(this, error);
}

void TFImportRouteElementen::Opheffen()
{
    const int b = batch();
    if (platform::askYesNo(this, QStringLiteral("Wenst u de combinaties in batch %1 op te heffen?").arg(b),
                           QStringLiteral("Opheffen batchnummer")))
        releaseBatch(m_db, m_company, b);
}

} // namespace routegenerator
