#include "frmGPSLocaties.h"

#include "livemap.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/maintenanceform.h>
#include <platform/ui/mappage.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<vehiclecomm::TFGPS> FGPS;

namespace vehiclecomm {

PositionGeocoder mainWindowGeocoder(bool older)
{
    return [older](const QString &position) -> std::optional<QStringList> {
        const auto &reverse = shell::owners().reverseGeocode;
        if (!reverse)
            return std::nullopt;
        const std::optional<shell::PositionAddress> a = reverse(position, older);
        if (!a)
            return std::nullopt;
        return QStringList{a->street, a->number, a->place, a->postcode, a->province};
    };
}

namespace {

QPushButton *toolButton(QWidget *parent, QHBoxLayout *bar, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

void fillLookupCombo(QComboBox *combo, const QList<platform::LookupItem> &items)
{
    combo->clear();
    combo->addItem(QString(), 0);
    for (const platform::LookupItem &i : items)
        combo->addItem(i.text, i.key);
}

} // namespace

TFGPS::TFGPS(platform::Db &db, int company, std::function<void(QWidget *)> dock, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FGPS"));
    setWindowTitle(QStringLiteral("GPS"));
    auto *outer = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    BtnSelectie = new QToolButton(this);
    BtnSelectie->setText(QStringLiteral("Selectie"));
    BtnSelectie->setPopupMode(QToolButton::InstantPopup);
    auto *selection = new QMenu(BtnSelectie);
    const QStringList items{QStringLiteral("Selectie omkeren van alle wagens"), QStringLiteral("Selectie omkeren voor deze wagen"),
                            QStringLiteral("Alle wagens inschakelen"), QStringLiteral("Alle wagens uitschakelen")};
    for (int i = 0; i < items.size(); ++i)
        selection->addAction(items[i], this, [this, i] { Selectie(i); });
    BtnSelectie->setMenu(selection);
    top->addWidget(BtnSelectie);
    BtnOverzicht = toolButton(this, top, QStringLiteral("Overzicht"), QStringLiteral("Toon lijst"));
    BtnKaart = toolButton(this, top, QStringLiteral("Kaart"), QStringLiteral("Totaal overzicht op kaart"));
    BtnRapport = toolButton(this, top, QStringLiteral("Rapport"), QStringLiteral("Rapport historie van een wagen"));
    BtnZoeken = toolButton(this, top, QStringLiteral("Zoeken"), QStringLiteral("Zoeken naar wagen"));
    BtnDetails = toolButton(this, top, QStringLiteral("Details"), QStringLiteral("Detailkaart tonen"));
    BtnIMEI = toolButton(this, top, QStringLiteral("IMEI koppelingen"), QStringLiteral("Overzicht IMEI koppelingen"));
    BtnBijwerken = toolButton(this, top, QStringLiteral("Bijwerken"), QStringLiteral("Handmatig bijwerken kaart"));
    BtnLicentie = toolButton(this, top, QStringLiteral("Licentievoorwaarden"), QStringLiteral("Licentievoorwaarden"));
    top->addStretch();
    outer->addLayout(top);

    auto *filters = new QHBoxLayout;
    Zoomniveau = new QSpinBox(this);
    Zoomniveau->setRange(5, 20);
    Zoomniveau->setValue(12);
    Zoomniveau->setToolTip(QStringLiteral("Selecteer het kaart zoom niveau"));
    Status = new QComboBox(this);
    Subcentrale = new QComboBox(this);
    Wagensoort = new QComboBox(this);
    Dienst = new QComboBox(this);
    Dienst->addItems({QStringLiteral("Alle diensten"), QStringLiteral("Open diensten")});
    Dienst->setCurrentIndex(1);
    for (auto [caption, w] : std::initializer_list<std::pair<const char *, QWidget *>>{
             {"Zoomniveau", Zoomniveau}, {"Status", Status}, {"Subcentrale", Subcentrale}, {"Wagensoort", Wagensoort}, {"Dienst", Dienst}}) {
        filters->addWidget(new QLabel(QString::fromUtf8(caption), this));
        filters->addWidget(w);
    }
    filters->addStretch();
    outer->addLayout(filters);
    fillLookupCombo(Subcentrale, platform::readLookup(db, QStringLiteral("select sub_id, sub_omschrijving from subcentrales"
                                                                         " where sub_bdr_id = :c order by sub_omschrijving"),
                                                      {{QStringLiteral(":c"), company}}));
    fillLookupCombo(Wagensoort, platform::readLookup(db, QStringLiteral("select wso_id, wso_omschrijving from wagensoorten"
                                                                        " order by wso_omschrijving")));
    for (QComboBox *c : {Subcentrale, Wagensoort}) {
        c->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(c, &QWidget::customContextMenuRequested, this, [this, c](const QPoint &at) {
            QMenu menu;
            menu.addAction(QStringLiteral("Filter wissen"), this, [this, c] {
                c->setCurrentIndex(0);
                BijwerkenClick();
            });
            menu.exec(c->mapToGlobal(at));
        });
    }

    auto *body = new QHBoxLayout;
    Pages = new QTabWidget(this);
    Pages->setTabPosition(QTabWidget::West);
    m_model = new GpsListModel(this);
    List = new QTableView(this);
    List->setModel(m_model);
    platform::keepColumnTitlesWhole(List->horizontalHeader());
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setToolTip(QStringLiteral("Klik 2 maal om de kaart bij te werken"));
    List->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(List, &QWidget::customContextMenuRequested, this,
            [this, selection](const QPoint &at) { selection->exec(List->viewport()->mapToGlobal(at)); });
    Pages->addTab(List, QStringLiteral("Overzicht"));
    auto *mapHolder = new QWidget(this);
    auto *mapLayout = new QVBoxLayout(mapHolder);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    Kaart = new platform::ui::MapPage(mapOptions(mapCenter(), 12, false), mapHolder);
    mapLayout->addWidget(Kaart);
    Pages->addTab(mapHolder, QStringLiteral("Kaart"));

    auto *tracking = new QWidget(this);
    auto *trackingLayout = new QVBoxLayout(tracking);
    auto *trackingForm = new QHBoxLayout;
    Startdatum = new QDateEdit(QDate::currentDate(), tracking);
    Einddatum = new QDateEdit(QDate::currentDate(), tracking);
    for (QDateEdit *d : {Startdatum, Einddatum}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    Starttijd = new QTimeEdit(QTime(0, 0), tracking);
    Eindtijd = new QTimeEdit(QTime(23, 59), tracking);
    WagenVanaf = new QSpinBox(tracking);
    WagenTm = new QSpinBox(tracking);
    for (QSpinBox *s : {WagenVanaf, WagenTm})
        s->setRange(0, 999999);
    WagenVanaf->setValue(1);
    WagenTm->setValue(9999);
    ChkStraat = new QCheckBox(QStringLiteral("Straat"), tracking);
    ChkStad = new QCheckBox(QStringLiteral("Stad"), tracking);
    Straat = new QLineEdit(tracking);
    Stad = new QLineEdit(tracking);
    auto *vehicleRange = new QHBoxLayout;
    for (auto [caption, w, row] : std::initializer_list<std::tuple<const char *, QWidget *, QHBoxLayout *>>{
             {"Startdatum", Startdatum, trackingForm}, {"", Starttijd, trackingForm}, {"Einddatum", Einddatum, trackingForm},
             {"", Eindtijd, trackingForm}, {"Wagen vanaf", WagenVanaf, vehicleRange}, {"Wagen t/m", WagenTm, vehicleRange}}) {
        if (*caption)
            row->addWidget(new QLabel(QString::fromUtf8(caption), tracking));
        row->addWidget(w);
    }
    trackingForm->addStretch();
    vehicleRange->addStretch();
    trackingLayout->addLayout(trackingForm);
    trackingLayout->addLayout(vehicleRange);
    auto *search = new QHBoxLayout;
    search->addWidget(ChkStraat);
    search->addWidget(Straat);
    search->addWidget(ChkStad);
    search->addWidget(Stad);
    trackingLayout->addLayout(search);
    auto *searchButtons = new QHBoxLayout;
    search = searchButtons;
    BtnActualiseren = toolButton(tracking, search, QStringLiteral("ACTUALISEREN"), QStringLiteral("Gegevens verzamelen"));
    BtnGeocoderen = toolButton(tracking, search, QStringLiteral("GEOCODEREN"), QStringLiteral("Gegevens verzamelen"));
    BtnZoekOpKaart = toolButton(tracking, search, QStringLiteral("ZOEK OP KAART"), QStringLiteral("Gegevens locatie opzoeken"));
    BtnZoekInGebied = toolButton(tracking, search, QStringLiteral("ZOEK IN GEBIED"), QStringLiteral("Gegevens locatie opzoeken"));
    BtnGeocoderen->setEnabled(false);
    searchButtons->addStretch();
    trackingLayout->addLayout(searchButtons);
    Tracking = new QTableWidget(0, 11, tracking);
    Tracking->setHorizontalHeaderLabels({QStringLiteral("Datum / Tijd"), QStringLiteral("Nummer"), QStringLiteral("Kenteken"),
                                         QStringLiteral("IMEI"), QStringLiteral("Status"), QStringLiteral("Latitude"),
                                         QStringLiteral("Longitude"), QStringLiteral("Snelheid"), QStringLiteral("Locatie1"),
                                         QStringLiteral("Locatie2"), QStringLiteral("Locatie3")});
    Tracking->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tracking->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tracking->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Tracking, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const int r = Tracking->currentRow();
        QMenu menu;
        menu.addAction(QStringLiteral("Zoek straatnaam"), this, [this, r] {
            if (r >= 0 && r < m_history.size())
                Straat->setText(m_history[r].gps_locatie1);
        });
        menu.addAction(QStringLiteral("Zoek stad"), this, [this, r] {
            if (r >= 0 && r < m_history.size())
                Stad->setText(m_history[r].gps_locatie2);
        });
        menu.exec(Tracking->viewport()->mapToGlobal(at));
    });
    connect(Tracking, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        if (!m_historyOpen || r < 0 || r >= m_history.size())
            return;
        Detail->clear();
        Detail->addMarker({m_history[r].gps_id, m_history[r].gps_latitude, m_history[r].gps_longitude,
                           QStringLiteral("Wagen %1").arg(m_history[r].wag_kavri), QStringLiteral("Wagen %1").arg(m_history[r].wag_kavri),
                           QString::number(m_history[r].wag_kavri), QStringLiteral("#52B552")});
        Detail->setView({m_history[r].gps_latitude, m_history[r].gps_longitude}, 16);
    });
    trackingLayout->addWidget(Tracking, 1);
    Pages->addTab(tracking, QStringLiteral("Tracking"));
    body->addWidget(Pages, 1);

    RightPanel = new QWidget(this);
    auto *right = new QVBoxLayout(RightPanel);
    Detail = new platform::ui::MapPage(mapOptions(mapCenter(), 16, false), RightPanel);
    Detail->setMinimumSize(220, 160);
    right->addWidget(Detail, 1);
    Voortgang = new QProgressBar(RightPanel);
    right->addWidget(Voortgang);
    AutomatischScherm = new QCheckBox(QStringLiteral("Scherm automatisch bijwerken"), RightPanel);
    AutomatischGeocoderen = new QCheckBox(QStringLiteral("Automatisch geocoderen"), RightPanel);
    GestoptVerbergen = new QCheckBox(QStringLiteral("Wagens met status GESTOPT niet tonen"), RightPanel);
    GestoptVerbergen->setChecked(true);
    GestoptVerbergen->setToolTip(QStringLiteral("Uitschakelen van gestopte wagens"));
    for (QCheckBox *c : {AutomatischScherm, AutomatischGeocoderen, GestoptVerbergen})
        right->addWidget(c);
    IntervalUpdate = new QSpinBox(RightPanel);
    IntervalUpdate->setRange(15, 300);
    IntervalUpdate->setSingleStep(15);
    IntervalUpdate->setValue(45);
    auto *intervalForm = new QFormLayout;
    intervalForm->addRow(QStringLiteral("Interval update"), IntervalUpdate);
    right->addLayout(intervalForm);
    body->addWidget(RightPanel);
    outer->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    Clusteren = new QCheckBox(QStringLiteral("Clusteren"), this);
    Clusteren->setToolTip(QStringLiteral("Iconen clusteren op de kaart"));
    bottom->addWidget(Clusteren);
    bottom->addStretch();
    docking = new platform::DockButtons(this, std::move(dock));
    bottom->addWidget(docking->BtnUnDock);
    bottom->addWidget(docking->BtnDock);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    bottom->addWidget(BtnSluiten);
    outer->addLayout(bottom);

    connect(BtnSluiten, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnBijwerken, &QPushButton::clicked, this, &TFGPS::BijwerkenClick);
    connect(BtnOverzicht, &QPushButton::clicked, this, &TFGPS::OverzichtClick);
    connect(BtnKaart, &QPushButton::clicked, this, &TFGPS::KaartClick);
    connect(BtnZoeken, &QPushButton::clicked, this, &TFGPS::ZoekenClick);
    connect(BtnDetails, &QPushButton::clicked, this, &TFGPS::DetailsClick);
    connect(BtnRapport, &QPushButton::clicked, this, &TFGPS::RapportClick);
    connect(BtnIMEI, &QPushButton::clicked, this, [this] {
        shell::openWindow(shell::WindowIds::IMEIKoppelingen, QStringLiteral("IMEI koppelingen"), this);
    });
    connect(BtnLicentie, &QPushButton::clicked, this, [this] {
        shell::openWindow(shell::WindowIds::Licentievoorwaarden, QStringLiteral("licentievoorwaarden kaartdienst"), this);
    });
    connect(BtnActualiseren, &QPushButton::clicked, this, &TFGPS::ActualiserenClick);
    connect(BtnGeocoderen, &QPushButton::clicked, this, &TFGPS::GeocoderenClick);
    connect(BtnZoekOpKaart, &QPushButton::clicked, this, &TFGPS::ZoekOpKaartClick);
    connect(BtnZoekInGebied, &QPushButton::clicked, this, &TFGPS::ZoekInGebiedClick);
    connect(List, &QTableView::doubleClicked, this, [this] {
        AutomatischBijwerken->stop();
        Bijwerken();
        AutomatischBijwerken->start();
    });
    for (QComboBox *c : {Status, Dienst, Subcentrale, Wagensoort})
        connect(c, &QComboBox::activated, this, &TFGPS::BijwerkenClick);
    connect(Clusteren, &QCheckBox::toggled, this, [this] {
        if (Pages->currentWidget() == Kaart->parentWidget())
            AllesBijwerken2014();
    });

    // The first refresh comes after 15 s, then at the user's interval.
    AutomatischBijwerken = new QTimer(this);
    AutomatischBijwerken->setInterval(15000);
    connect(AutomatischBijwerken, &QTimer::timeout, this, &TFGPS::AutomatischBijwerkenTimer);
    AutomatischBijwerken->start();

    Status->addItem(QStringLiteral("-- geen filter --"));
    Status->addItems(gpsStatusCodes(db, company));
    Openen();
    Bijwerken();
    resize(1200, 700);
}

QString TFGPS::mapCenter() const
{
    return m_db.scalar(QStringLiteral("select con_map_center from constanten where con_bdr_id = :c"), {{QStringLiteral(":c"), m_company}})
        .toString();
}

GpsFilter TFGPS::filter() const
{
    GpsFilter f;
    f.openServicesOnly = Dienst->currentIndex() == 1;
    f.status = Status->currentIndex() > 0 ? Status->currentText() : QString();
    f.hideStopped = GestoptVerbergen->isChecked();
    f.subcentrale = Subcentrale->currentData().toInt();
    f.wagensoort = Wagensoort->currentData().toInt() > 0 ? Wagensoort->currentData().toString() : QString();
    return f;
}

int TFGPS::currentVehicle() const
{
    const QModelIndex i = List->currentIndex();
    return i.isValid() ? m_model->vehicles().value(i.row()).wag_id : 0;
}

void TFGPS::Openen()
{
    const int current = currentVehicle();
    try {
        m_model->setVehicles(readGpsVehicles(m_db, m_company, filter()));
    } catch (...) {
        platform::handleException(this);
    }
    const int row = std::max(0, m_model->rowOf(current));
    if (m_model->rowCount() > 0)
        List->setCurrentIndex(m_model->index(row, 0));
}

void TFGPS::Sluiten() {}

void TFGPS::Bijwerken()
{
    const QModelIndex i = List->currentIndex();
    if (m_model->rowCount() == 0 || !i.isValid())
        return;
    const GpsVehicle &v = m_model->vehicles()[i.row()];
    Detail->clear();
    Detail->addMarker({v.wag_id, v.wag_latitude, v.wag_longitude, QStringLiteral("Wagen %1").arg(v.wag_kavri),
                       QStringLiteral("Wagen %1").arg(v.wag_kavri), QString::number(v.wag_kavri),
                       QLatin1Char('#') + mapColour(v.lsn_actie)});
    Detail->setView({v.wag_latitude, v.wag_longitude}, 16);
}

void TFGPS::rebuildLiveMap()
{
    if (Clusteren->isChecked() != m_clustered) {
        m_clustered = Clusteren->isChecked();
        Kaart = renewMapPage(Kaart, mapOptions(mapCenter(), Zoomniveau->value(), m_clustered));
    }
    Kaart->clear();
    Kaart->addMarkers(liveMapMarkers(m_model->vehicles(), true));
}

void TFGPS::AllesBijwerken2014()
{
    if (m_model->rowCount() == 0)
        return;
    rebuildLiveMap();
    if (const auto c = parsePoint(mapCenter()))
        Kaart->setView(*c, Zoomniveau->value());
}

void TFGPS::BijwerkenClick()
{
    if (m_model->rowCount() == 0)
        return;
    AutomatischBijwerken->stop();
    AutomatischBijwerken->setInterval(IntervalUpdate->value() * 1000);
    Openen();
    if (AutomatischGeocoderen->isChecked()) {
        Voortgang->setRange(0, m_model->rowCount());
        try {
            geocodeVehicles(m_db, m_company, m_model->vehicles(), mainWindowGeocoder(true), [this](int done) {
                Voortgang->setValue(done);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (...) {
            // One vehicle's failure is skipped here; the next pass tries it again.
        }
        Voortgang->setValue(0);
        Openen();
    }
    if (Pages->currentWidget() == Kaart->parentWidget())
        AllesBijwerken2014();
    AutomatischBijwerken->start();
}

void TFGPS::AutomatischBijwerkenTimer()
{
    AutomatischBijwerken->stop();
    AutomatischBijwerken->setInterval(IntervalUpdate->value() * 1000);
    try {
        if (AutomatischScherm->isChecked())
            Openen();
        if (AutomatischGeocoderen->isChecked()) {
            Voortgang->setRange(0, std::max(1, m_model->rowCount()));
            geocodeVehicles(m_db, m_company, m_model->vehicles(), mainWindowGeocoder(false), [this](int done) {
                Voortgang->setValue(done);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            Voortgang->setValue(0);
            Openen();
        }
        if (Pages->currentWidget() == Kaart->parentWidget())
            AllesBijwerken2014();
    } catch (...) {
        platform::handleException(this);
    }
    AutomatischBijwerken->start();
}

void TFGPS::OverzichtClick()
{
    if (m_model->rowCount() == 0)
        return;
    RightPanel->show();
    Pages->setCurrentWidget(List);
    BtnZoeken->show();
    Bijwerken();
}

void TFGPS::KaartClick()
{
    RightPanel->hide();
    Pages->setCurrentWidget(Kaart->parentWidget());
    BtnZoeken->hide();
    AllesBijwerken2014();
}

void TFGPS::ZoekenClick()
{
    QList<QPair<QString, QVariantMap>> rows;
    for (const GpsVehicle &v : m_model->vehicles())
        rows.append({QString::number(v.wag_kavri), {{QStringLiteral("wag_id"), v.wag_id}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken"), rows);
    if (chosen.isEmpty())
        return;
    List->setCurrentIndex(m_model->index(m_model->rowOf(chosen.value(QStringLiteral("wag_id")).toInt()), 0));
    Bijwerken();
}

void TFGPS::DetailsClick()
{
    const QModelIndex i = List->currentIndex();
    if (!i.isValid())
        return;
    const GpsVehicle &v = m_model->vehicles()[i.row()];
    shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("locatie van de wagen"), this,
                      QStringList{QStringLiteral("LOCATIE WAGEN ") + v.wag_zoeker, mapCenter(),
                                  QString::number(v.wag_latitude, 'f', 6) + QLatin1Char(' ') +
                                      QString::number(v.wag_longitude, 'f', 6)});
}

void TFGPS::RapportClick()
{
    const QModelIndex i = List->currentIndex();
    if (!i.isValid())
        return;
    const int kavri = m_model->vehicles()[i.row()].wag_kavri;
    try {
        shell::openWindow(shell::WindowIds::RapportGPS, QStringLiteral("GPS rapport"), this,
                          QVariantList{false, QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime(), kavri, kavri});
    } catch (...) {
        platform::handleException(this);
    }
}

void TFGPS::Selectie(int item)
{
    static const char *const questions[] = {"Wenst u de selectie van de actieve wagens om te keren?",
                                            "Wenst u de selectie van de actieve wagen om te keren?",
                                            "Wenst u alle wagens in te schakelen?", "Wenst u alle wagens uit te schakelen?"};
    if (!platform::askYesNo(this, QString::fromUtf8(questions[item]), QStringLiteral("Controle gegevens")))
        return;
    try {
        if (item == 0)
            toggleGpsSwitch(m_db, m_company);
        else if (item == 1 && currentVehicle() > 0)
            toggleGpsSwitch(m_db, m_company, currentVehicle());
        else if (item >= 2)
            setGpsSwitch(m_db, m_company, item == 2);
    } catch (...) {
        platform::handleException(this);
    }
    Openen();
}

void TFGPS::openHistory(const HistoryFilter &f)
{
    m_historyOpen = false;
    BtnGeocoderen->setEnabled(false);
    try {
        m_history = readHistory(m_db, m_company, f);
        m_historyOpen = true;
    } catch (...) {
        m_history.clear();
        platform::handleException(this);
    }
    BtnGeocoderen->setEnabled(m_historyOpen);
    showHistory();
}

void TFGPS::showHistory()
{
    Tracking->setRowCount(int(m_history.size()));
    for (int r = 0; r < m_history.size(); ++r) {
        const HistoryRow &h = m_history[r];
        const QStringList texts{h.gps_datum.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")), QString::number(h.wag_kavri),
                                h.wag_kenteken, h.gps_imei, h.gps_statuscode, QString::number(h.gps_latitude, 'f', 6),
                                QString::number(h.gps_longitude, 'f', 6), QString::number(h.gps_snelheid),
                                h.gps_locatie1, h.gps_locatie2, h.gps_locatie3};
        for (int c = 0; c < texts.size(); ++c)
            Tracking->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
}

void TFGPS::ActualiserenClick()
{
    HistoryFilter f;
    f.start = QDateTime(Startdatum->date(), Starttijd->time());
    f.end = QDateTime(Einddatum->date(), Eindtijd->time());
    f.wagenVanaf = WagenVanaf->value();
    f.wagenTm = WagenTm->value();
    if (ChkStraat->isChecked())
        f.straat = Straat->text();
    if (ChkStad->isChecked())
        f.stad = Stad->text();
    openHistory(f);
}

void TFGPS::GeocoderenClick()
{
    if (!m_historyOpen)
        return;
    Voortgang->setRange(0, std::max<int>(1, int(m_history.size())));
    try {
        geocodeHistory(m_db, m_company, m_history, mainWindowGeocoder(false), [this](int done) {
            Voortgang->setValue(done);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        platform::handleException(this);
    }
    Voortgang->setValue(0);
    ActualiserenClick();
}

std::optional<std::pair<double, double>> TFGPS::pickPosition()
{
    const QVariant v = shell::openWindow(shell::WindowIds::MapGegevens, QStringLiteral("opzoeken kaartgegevens"), this);
    const QVariantList p = v.toList();
    if (p.size() != 2 || p[0].toDouble() <= 0 || p[1].toDouble() <= 0)
        return std::nullopt;
    return std::pair{p[0].toDouble(), p[1].toDouble()};
}

void TFGPS::ZoekInGebiedClick()
{
    const auto p = pickPosition();
    if (!p)
        return;
    HistoryFilter f;
    f.start = QDateTime(Startdatum->date(), Starttijd->time());
    f.end = QDateTime(Einddatum->date(), Eindtijd->time());
    f.wagenVanaf = WagenVanaf->value();
    f.wagenTm = WagenTm->value();
    f.area = p;
    openHistory(f);
}

void TFGPS::ZoekOpKaartClick()
{
    const auto p = pickPosition();
    if (!p)
        return;
    const auto a = mainWindowGeocoder(false)(QStringLiteral("%1,%2").arg(p->first, 0, 'g', 15).arg(p->second, 0, 'g', 15));
    if (a) {
        Straat->setText(a->value(0));
        Stad->setText(a->value(2));
    }
}

void TFGPS::closeEvent(QCloseEvent *event)
{
    AutomatischBijwerken->stop();
    Sluiten();
    QWidget::closeEvent(event);
    setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace vehiclecomm
