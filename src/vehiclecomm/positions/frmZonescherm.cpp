#include "frmZonescherm.h"

#include "livemap.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/ui/maintenanceform.h>
#include <platform/ui/mappage.h>

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

QPointer<vehiclecomm::TFZonescherm> FZonescherm;

namespace vehiclecomm {

TFZonescherm::TFZonescherm(platform::Db &db, int company, const QString &namesFile, std::function<void(QWidget *)> dock,
                           QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company), m_namesFile(namesFile)
{
    setObjectName(QStringLiteral("FZonescherm"));
    setWindowTitle(QStringLiteral("Zones"));
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    BtnOpties = new QPushButton(QStringLiteral("Opties"), this);
    top->addWidget(BtnOpties);
    top->addStretch();
    outer->addLayout(top);

    Splitter = new QSplitter(this);
    auto *gridArea = new QWidget(Splitter);
    auto *gridLayout = new QVBoxLayout(gridArea);
    m_model = new ZoneQueueModel(this);
    Grid = new QTableView(gridArea);
    Grid->setModel(m_model);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLayout->addWidget(Grid, 1);
    OptionsPanel = new QWidget(gridArea);
    auto *optionsLayout = new QHBoxLayout(OptionsPanel);
    auto *group = new QGroupBox(QStringLiteral("Opties"), OptionsPanel);
    auto *groupLayout = new QGridLayout(group);
    for (int i = 0; i < kZoneOptions; ++i) {
        auto *c = new QCheckBox(zoneOptionCaptions()[i], group);
        Opties << c;
        groupLayout->addWidget(c, i % 4, i / 4);
        connect(c, &QCheckBox::toggled, this, [this] { /* counts at the next refill */ });
    }
    Opties[7]->setChecked(true);
    optionsLayout->addWidget(group);
    auto *namesBox = new QGroupBox(QStringLiteral("Zone namen"), OptionsPanel);
    auto *namesLayout = new QVBoxLayout(namesBox);
    ZoneNamen = new QTableWidget(0, 2, namesBox);
    ZoneNamen->setHorizontalHeaderLabels({QStringLiteral("Zone"), QStringLiteral("Naam")});
    namesLayout->addWidget(ZoneNamen);
    auto *nameForm = new QFormLayout;
    ZoneNummer = new QLineEdit(namesBox);
    ZoneNaam = new QLineEdit(namesBox);
    nameForm->addRow(QStringLiteral("Zone nummer"), ZoneNummer);
    nameForm->addRow(QStringLiteral("Zone naam"), ZoneNaam);
    namesLayout->addLayout(nameForm);
    auto *nameButtons = new QHBoxLayout;
    BtnToevoegen = new QPushButton(QStringLiteral("Toevoegen"), namesBox);
    BtnVerwijder = new QPushButton(QStringLiteral("Verwijder"), namesBox);
    BtnOpslaan = new QPushButton(QStringLiteral("Opslaan"), namesBox);
    for (QPushButton *b : {BtnToevoegen, BtnVerwijder, BtnOpslaan})
        nameButtons->addWidget(b);
    namesLayout->addLayout(nameButtons);
    optionsLayout->addWidget(namesBox);
    OptionsPanel->hide();
    gridLayout->addWidget(OptionsPanel);
    MapPanel = new QWidget(Splitter);
    auto *mapLayout = new QVBoxLayout(MapPanel);
    const QString center = m_db.scalar(QStringLiteral("select con_map_center from constanten where con_bdr_id = :c"),
                                       {{QStringLiteral(":c"), company}})
                               .toString();
    Kaart = new platform::ui::MapPage(mapOptions(center, 12, false), MapPanel);
    mapLayout->addWidget(Kaart);
    outer->addWidget(Splitter, 1);

    auto *bottom = new QHBoxLayout;
    Clusteren = new QCheckBox(QStringLiteral("Clusteren"), this);
    bottom->addWidget(Clusteren);
    bottom->addWidget(new QLabel(QStringLiteral("Zoomniveau"), this));
    Zoomniveau = new QSpinBox(this);
    Zoomniveau->setRange(5, 20);
    Zoomniveau->setValue(12);
    bottom->addWidget(Zoomniveau);
    bottom->addStretch();
    docking = new platform::DockButtons(this, std::move(dock));
    bottom->addWidget(docking->BtnUnDock);
    bottom->addWidget(docking->BtnDock);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    bottom->addWidget(BtnSluiten);
    outer->addLayout(bottom);

    connect(BtnSluiten, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnOpties, &QPushButton::clicked, this, &TFZonescherm::OptiesClick);
    connect(BtnToevoegen, &QPushButton::clicked, this, &TFZonescherm::ToevoegenClick);
    connect(BtnVerwijder, &QPushButton::clicked, this, &TFZonescherm::VerwijderClick);
    connect(BtnOpslaan, &QPushButton::clicked, this, &TFZonescherm::OpslaanClick);

    Interval = new QTimer(this);
    Interval->setInterval(15000);
    connect(Interval, &QTimer::timeout, this, &TFZonescherm::IntervalTimer);
    Interval->start();
    GPSKaart = new QTimer(this);
    GPSKaart->setInterval(60000);
    connect(GPSKaart, &QTimer::timeout, this, &TFZonescherm::GPSKaartTimer);
    GPSKaart->start();
    loadNames();
    resize(1100, 650);
}

ZoneOptions TFZonescherm::options() const
{
    ZoneOptions o{};
    for (int i = 0; i < kZoneOptions; ++i)
        o[i] = Opties[i]->isChecked();
    return o;
}

QList<QPair<QString, QString>> TFZonescherm::names() const
{
    QList<QPair<QString, QString>> n;
    for (int r = 0; r < ZoneNamen->rowCount(); ++r) {
        const QTableWidgetItem *k = ZoneNamen->item(r, 0), *v = ZoneNamen->item(r, 1);
        n.append({k ? k->text() : QString(), v ? v->text() : QString()});
    }
    return n;
}

void TFZonescherm::loadNames()
{
    if (!QFile::exists(m_namesFile))
        return;
    const auto n = loadZoneNames(m_namesFile);
    ZoneNamen->setRowCount(int(n.size()));
    for (int r = 0; r < n.size(); ++r) {
        ZoneNamen->setItem(r, 0, new QTableWidgetItem(n[r].first));
        ZoneNamen->setItem(r, 1, new QTableWidgetItem(n[r].second));
    }
}

void TFZonescherm::IntervalTimer()
{
    QMap<QString, QString> byNumber;
    for (const auto &n : names())
        byNumber.insert(n.first, n.second);
    // A failure leaves the grid as it was; the next tick tries again.
    try {
        m_model->setQueue(readZoneQueue(m_db, m_company, options()), byNumber);
    } catch (...) {
    }
}

void TFZonescherm::GPSKaartTimer()
{
    if (!Opties[7]->isChecked())
        return;
    try {
        if (Clusteren->isChecked() != m_clustered) {
            m_clustered = Clusteren->isChecked();
            const QString center = m_db.scalar(QStringLiteral("select con_map_center from constanten where con_bdr_id = :c"),
                                               {{QStringLiteral(":c"), m_company}})
                                       .toString();
            Kaart = renewMapPage(Kaart, mapOptions(center, Zoomniveau->value(), m_clustered));
        }
        GpsFilter all;
        all.openServicesOnly = false;
        all.hideStopped = false;
        Kaart->clear();
        Kaart->addMarkers(liveMapMarkers(readGpsVehicles(m_db, m_company, all, false), false));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFZonescherm::layoutMap()
{
    MapPanel->setVisible(Opties[7]->isChecked());
    if (Opties[7]->isChecked()) {
        Splitter->setSizes({500, std::max(1, width() - 500)});
        GPSKaartTimer();
    }
}

void TFZonescherm::OptiesClick()
{
    if (OptionsPanel->isHidden()) {
        OptionsPanel->show();
        BtnOpties->setText(QStringLiteral("Opties verbergen"));
    } else {
        OptionsPanel->hide();
        BtnOpties->setText(QStringLiteral("Opties weergeven"));
        layoutMap();
    }
}

void TFZonescherm::ToevoegenClick()
{
    const int r = ZoneNamen->rowCount();
    ZoneNamen->insertRow(r);
    ZoneNamen->setItem(r, 0, new QTableWidgetItem(ZoneNummer->text()));
    ZoneNamen->setItem(r, 1, new QTableWidgetItem(ZoneNaam->text()));
    ZoneNummer->clear();
    ZoneNaam->clear();
    ZoneNamen->setCurrentCell(r, 0);
    ZoneNamen->setFocus();
}

void TFZonescherm::VerwijderClick()
{
    if (ZoneNamen->rowCount() > 0 && ZoneNamen->currentRow() >= 0)
        ZoneNamen->removeRow(ZoneNamen->currentRow());
}

void TFZonescherm::OpslaanClick()
{
    try {
        QDir().mkpath(QFileInfo(m_namesFile).absolutePath());
        saveZoneNames(m_namesFile, names());
    } catch (...) {
        platform::handleException(this);
    }
}

void TFZonescherm::activated()
{
    // Every return to the screen shows every state again, at once rather than at the next tick.
    const ZoneOptions before = options();
    for (QCheckBox *c : Opties)
        c->setChecked(true);
    loadNames();
    if (options() != before)
        IntervalTimer();
}

void TFZonescherm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    IntervalTimer();
    GPSKaartTimer();
}

bool TFZonescherm::event(QEvent *event)
{
    // WindowActivate, not ActivationChange: the docking station tells its current page so, and
    // a window of its own hears it from the window system.
    if (event->type() == QEvent::WindowActivate)
        activated();
    return QWidget::event(event);
}

void TFZonescherm::closeEvent(QCloseEvent *event)
{
    Interval->stop();
    OpslaanClick();
    QWidget::closeEvent(event);
    setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace vehiclecomm
