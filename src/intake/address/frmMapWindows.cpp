#include "frmMapWindows.h"

#include "../geo/services.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <platform/ui/webview.h>

QPointer<intake::TFLocatiebepaling> FLocatiebepaling;
QPointer<intake::TFBingRoute> FBingRoute;
QPointer<intake::TFNS> FNS;

namespace intake {

namespace {

shell::Session &session() { return shell::session(); }

QString mapScriptUrl()
{
    return platform::joinUrl(geoSettings().googleMapsAdres, QStringLiteral("/maps/api/js?v=3.0&sensor=false"));
}

QString trafficScriptUrl()
{
    return platform::joinUrl(geoSettings().bingMapsAdres, QStringLiteral("/mapcontrol/mapcontrol.ashx?v=7.0&mkt=nl-NL"));
}

// Pages come from local templates; their base is a local address, so nothing is fetched
// from it.
const QUrl kPageBase(QStringLiteral("https://localhost/"));

QTableWidget *grid(const QStringList &headers)
{
    auto *g = new QTableWidget(0, headers.size());
    g->setHorizontalHeaderLabels(headers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

bool refuseOffline(QWidget *parent)
{
    if (geoSettings().Online)
        return false;
    platform::MessageRequest m;
    m.kind = platform::MessageKind::Warning;
    m.caption = QStringLiteral("Controle netwerk");
    m.text = QStringLiteral("U bent niet online of verbonden met Internet");
    platform::showMessage(parent, m);
    return true;
}

} // namespace

// ---- location -----------------------------------------------------------------------------

TFLocatiebepaling::TFLocatiebepaling(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FLocatiebepaling"));
    setWindowTitle(QStringLiteral("Locatie van een adres"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *root = new QVBoxLayout(this);
    WebBrowser1 = new platform::ui::WebView(this);
    root->addWidget(WebBrowser1, 1);
    auto *buttons = new QHBoxLayout;
    auto *print = new QPushButton(QStringLiteral("Afdrukken"));
    auto *close = new QPushButton(QStringLiteral("Sluiten"));
    connect(print, &QPushButton::clicked, this, &TFLocatiebepaling::Afdrukken);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    root->addLayout(buttons);
}

TFLocatiebepaling::~TFLocatiebepaling() = default;

QString TFLocatiebepaling::pageFor(const QString &centerPoint, const QString &address)
{
    return locationPage(centerPoint, address, mapScriptUrl());
}

void TFLocatiebepaling::load(const QString &html)
{
    m_html = html;
    WebBrowser1->setHtml(html, kPageBase);
}

void TFLocatiebepaling::Afdrukken()
{
    auto *printer = new QPrinter;
    QPrintDialog dialog(printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        delete printer;
        return;
    }
    connect(WebBrowser1, &platform::ui::WebView::printFinished, this, [printer] { delete printer; },
            Qt::SingleShotConnection);
    WebBrowser1->print(printer);
}

void openLocationWindow(QWidget *opener, const QString &caption, const QString &centerPoint, const QString &address)
{
    if (!FLocatiebepaling)
        FLocatiebepaling = new TFLocatiebepaling(opener);
    TFLocatiebepaling *w = FLocatiebepaling;
    w->setWindowTitle(caption);
    w->load(TFLocatiebepaling::pageFor(centerPoint, address));
    if (opener)
        w->resize(opener->size());
    else
        w->resize(900, 700);
    w->exec();
}

void openAddressMap(QWidget *opener, const QString &street, const QString &city)
{
    if (refuseOffline(opener))
        return;
    const QString address = (street + QLatin1Char(' ') + city).trimmed();
    openLocationWindow(opener, QStringLiteral("Locatie ") + address.toLower(),
                       session().constants().text(QStringLiteral("con_map_center")), address);
}

// ---- route and traffic ----------------------------------------------------------------------

TFBingRoute::TFBingRoute(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FBingRoute"));
    setWindowTitle(QStringLiteral("Overzicht route"));
    resize(1100, 760);
    auto *root = new QVBoxLayout(this);
    auto *options = new QHBoxLayout;
    auto *form = new QFormLayout;
    SoortKaart = new QComboBox;
    SoortKaart->addItems({QStringLiteral("Aerial"), QStringLiteral("Aerial met labels"), QStringLiteral("Weg"),
                          QStringLiteral("CollinsBart")});
    SoortKaart->setCurrentIndex(2);
    form->addRow(QStringLiteral("Soort kaart"), SoortKaart);
    SoortHinder = new QComboBox;
    SoortHinder->addItem(QStringLiteral("Alles"));
    SoortHinder->addItems(incidentKinds());
    SoortHinder->setCurrentIndex(2);
    form->addRow(QStringLiteral("Soort hinder"), SoortHinder);
    SoortInformatie = new QComboBox;
    SoortInformatie->addItems({QStringLiteral("Alles"), QStringLiteral("Lage impact"), QStringLiteral("Gemiddelde impact"),
                               QStringLiteral("Verhoogde impact"), QStringLiteral("Hoge impact")});
    SoortInformatie->setCurrentIndex(2);
    form->addRow(QStringLiteral("Soort informatie"), SoortInformatie);
    Zoom = new QSlider(Qt::Horizontal);
    Zoom->setRange(1, 21);
    Zoom->setValue(10);
    connect(Zoom, &QSlider::valueChanged, this, [this](int v) { ZoomLevel = v; });
    form->addRow(QStringLiteral("Zoom"), Zoom);
    options->addLayout(form);
    auto *checks = new QVBoxLayout;
    Verkeersinformatie = new QCheckBox(QStringLiteral("Verkeersinformatie"));
    connect(Verkeersinformatie, &QCheckBox::toggled, this, [this](bool on) { TrafficFlow = on; });
    GeenSnelwegen = new QCheckBox(QStringLiteral("Geen snelwegen"));
    GeenTolwegen = new QCheckBox(QStringLiteral("Geen tolwegen"));
    checks->addWidget(Verkeersinformatie);
    checks->addWidget(GeenSnelwegen);
    checks->addWidget(GeenTolwegen);
    auto *update = new QPushButton(QStringLiteral("UPDATE"));
    update->setAutoDefault(false);
    connect(update, &QPushButton::clicked, this, [this] {
        try {
            UPDATE();
        } catch (...) {
            platform::handleException(this);
        }
    });
    checks->addWidget(update);
    options->addLayout(checks);
    RouteBrowser = new platform::ui::WebView(this);
    RouteBrowser->setMinimumSize(320, 220);
    options->addWidget(RouteBrowser, 1);
    root->addLayout(options);

    auto *incidentRow = new QHBoxLayout;
    LabIncidenten = new QLabel(QStringLiteral("GEEN INCIDENTEN OP DE ROUTE"));
    LabIncidenten->setObjectName(QStringLiteral("LabIncidenten"));
    incidentRow->addWidget(LabIncidenten);
    Incidenten = new QComboBox;
    connect(Incidenten, QOverload<int>::of(&QComboBox::activated), this, &TFBingRoute::incidentChosen);
    incidentRow->addWidget(Incidenten, 1);
    root->addLayout(incidentRow);

    auto *tabs = new QTabWidget;
    TrafficBrowser = new platform::ui::WebView(this);
    tabs->addTab(TrafficBrowser, QStringLiteral("Overzicht"));
    Grid = grid({QStringLiteral("Impact"), QStringLiteral("Incident"), QStringLiteral("Omschrijving"),
                 QStringLiteral("Start"), QStringLiteral("Einde"), QStringLiteral("Update"),
                 QStringLiteral("Afgesloten")});
    tabs->addTab(Grid, QStringLiteral("Verkeersinformatie"));
    root->addWidget(tabs, 2);
    auto *close = new QPushButton(QStringLiteral("Sluiten"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    root->addWidget(close, 0, Qt::AlignRight);

    geocode = [](const QString &straat, const QString &postcode, const QString &stad, const QString &land) {
        const myLatLong p = geo().OpvragenLatLongBing(straat, postcode, stad, land);
        return std::pair<double, double>(double(p.Latitude), double(p.Longitude));
    };
}

TFBingRoute::~TFBingRoute() = default;

void TFBingRoute::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    Verkeersinformatie->setChecked(TrafficFlow);
    QMetaObject::invokeMethod(
        this,
        [this] {
            try {
                UPDATE();
            } catch (...) {
                platform::handleException(this);
            }
        },
        Qt::QueuedConnection);
}

QString TFBingRoute::routeRequest() const
{
    RouteImageRequest r;
    r.mapKind = SoortKaart->currentIndex();
    r.bingURL = bingURL;
    r.trafficFlow = TrafficFlow;
    r.noHighways = GeenSnelwegen->isChecked();
    r.noTolls = GeenTolwegen->isChecked();
    r.centerLatitude = CenterPointLatitude;
    r.centerLongitude = CenterPointLongitude;
    r.zoomLevel = ZoomLevel;
    r.width = RouteBrowser->width();
    r.height = RouteBrowser->height();
    r.key = geoSettings().bingmapsKey;
    return platform::joinUrl(geoSettings().bingMapsAdres, routeImagePath(r));
}

void TFBingRoute::UPDATE()
{
    const QString url = routeRequest();
    RouteBrowser->setHtml(
        QStringLiteral("<html><body style=\"margin:0;border:0;overflow:hidden;font-family:sans-serif\">"
                       "<img src=\"%1\" onerror=\"this.style.display='none';"
                       "document.getElementById('m').style.display='block'\">"
                       "<p id=\"m\" style=\"display:none;padding:8px\">%2</p></body></html>")
            .arg(url.toHtmlEscaped(), noMapText().toHtmlEscaped()),
        kPageBase);
    if (Verkeersinformatie->isChecked()) {
        std::tie(xlatitude, xlongitude) = geocode(xStraat, xpostcode, xstad, xland);
        std::tie(ylatitude, ylongitude) = geocode(yStraat, ypostcode, ystad, yland);
        fetchIncidents();
    }
    drawTraffic(xlatitude, xlongitude);
}

void TFBingRoute::drawTraffic(double latitude, double longitude)
{
    trafficHtml = trafficPage(geoSettings().bingmapsKey, latitude, longitude, TrafficBrowser->width() - 30,
                              TrafficBrowser->height() - 30, Zoom->value(), trafficScriptUrl());
    TrafficBrowser->setHtml(trafficHtml, kPageBase);
}

void TFBingRoute::fetchIncidents()
{
    m_incidents.clear();
    Grid->setRowCount(0);
    Incidenten->clear();
    LabIncidenten->setText(incidentCountText(0));
    const QString area = incidentArea(xlatitude, xlongitude, ylatitude, ylongitude);
    const QString path =
        incidentsPath(area, SoortInformatie->currentIndex(), SoortHinder->currentIndex(), geoSettings().bingmapsKey);
    const IncidentFetch f = intake::fetchIncidents(geoSettings().bingMapsAdres, path, geoSettings().timeoutMs);
    const QString status = f.arrived ? f.answer.status : f.error;
    if (f.arrived && status == QLatin1String("200")) {
        LabIncidenten->setText(incidentCountText(f.answer.estimatedTotal));
        m_incidents = f.answer.incidents;
        Grid->setRowCount(m_incidents.size());
        const QString format = QStringLiteral("dd-MM hh:mm");
        for (int i = 0; i < m_incidents.size(); ++i) {
            const TrafficIncident &t = m_incidents.at(i);
            const QStringList cells = {severityText(t.Severity), incidentText(t.IncidentType), t.Description,
                                       t.StartTimeUTC.toString(format), t.EndTimeUTC.toString(format),
                                       t.LastModifiedUTC.toString(format), closedText(t.RoadClosed)};
            for (int c = 0; c < cells.size(); ++c)
                Grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
            Incidenten->addItem(t.Description);
        }
        return;
    }
    if (status.isEmpty())
        return;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm")) +
                         QStringLiteral(" - Verkeersinformatie fout: ") + status;
    shell::host().InvoegenLogboek(line);
    shell::host().ZorvanPOPUP(QStringLiteral("Verkeersinformatie"), QStringLiteral("Verkeersinformatie fout: ") + status);
}

void TFBingRoute::incidentChosen(int index)
{
    if (index < 0 || index >= m_incidents.size())
        return;
    drawTraffic(m_incidents.at(index).Latitude, m_incidents.at(index).Longitude);
}

void openRouteOverview(QWidget *opener, const RouteAddress &from, const RouteAddress &to, bool trafficFlow,
                       const QString &waypoints)
{
    if (refuseOffline(opener))
        return;
    if (!FBingRoute)
        FBingRoute = new TFBingRoute(opener);
    TFBingRoute *w = FBingRoute;
    w->xStraat = from.straat;
    w->xpostcode = from.postcode;
    w->xstad = from.stad;
    w->xland = from.land;
    w->yStraat = to.straat;
    w->ypostcode = to.postcode;
    w->ystad = to.stad;
    w->yland = to.land;
    w->TrafficFlow = trafficFlow;
    w->CenterPointLatitude = 0;
    w->CenterPointLongitude = 0;
    w->SoortKaart->setCurrentIndex(2);
    w->bingURL = waypoints.isEmpty()
                     ? waypointText({from.straat + QLatin1Char(' ') + from.stad, to.straat + QLatin1Char(' ') + to.stad})
                     : waypoints;
    w->exec();
    delete w;
}

// ---- railway --------------------------------------------------------------------------------

TFNS::TFNS(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FNS"));
    setWindowTitle(QStringLiteral("Kavri Zorvan Business Suite - Nederlandse Spoorwegen"));
    resize(1000, 640);
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Selecteer een station")));
    Stations = new QComboBox;
    Stations->setObjectName(QStringLiteral("Stations"));
    connect(Stations, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_filling)
            VertrekTijden();
    });
    top->addWidget(Stations, 1);
    auto *times = new QPushButton(QStringLiteral("Raadpleeg tijden vertrekkende treinen"));
    auto *refresh = new QPushButton(QStringLiteral("Stationslijst bijwerken"));
    for (QPushButton *b : {times, refresh})
        b->setAutoDefault(false);
    connect(times, &QPushButton::clicked, this, &TFNS::VertrekTijden);
    connect(refresh, &QPushButton::clicked, this, &TFNS::StationsBijwerken);
    top->addWidget(times);
    top->addWidget(refresh);
    root->addLayout(top);
    Bezig = new QLabel(QStringLiteral("EVEN GEDULD, STATIONS WORDEN BIJGEWERKT..."));
    Bezig->hide();
    root->addWidget(Bezig);
    Grid = grid({QStringLiteral("Vertrek"), QStringLiteral("Bestemming"), QStringLiteral("Vertraging"),
                 QStringLiteral("Soort"), QStringLiteral("Vervoerder"), QStringLiteral("Spoor"),
                 QStringLiteral("Route"), QStringLiteral("Nummer")});
    root->addWidget(Grid, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    root->addWidget(close, 0, Qt::AlignRight);
    account = railwayAccount();
}

TFNS::~TFNS() = default;

void TFNS::fillStations(const QString &select)
{
    m_filling = true;
    m_stations = activeStationList(m_db, m_company);
    Stations->clear();
    int at = -1;
    for (int i = 0; i < m_stations.size(); ++i) {
        Stations->addItem(m_stations.at(i).nss_omschrijving, m_stations.at(i).nss_code);
        if (m_stations.at(i).nss_code == select)
            at = i;
    }
    Stations->setCurrentIndex(at >= 0 ? at : (m_stations.isEmpty() ? -1 : 0));
    m_filling = false;
}

void TFNS::Openen()
{
    const QString companyStation = session().constants().text(QStringLiteral("con_nss_code"));
    fillStations(con_nss_code.isEmpty() ? companyStation : con_nss_code);
    VertrekTijden();
}

void TFNS::VertrekTijden()
{
    m_departures.clear();
    Grid->setRowCount(0);
    const int at = Stations->currentIndex();
    if (at < 0 || at >= m_stations.size())
        return;
    const RailwayAnswer a = railwayGet(
        account, QStringLiteral("/ns-api-avt?station=") + platform::urlEncode(m_stations.at(at).nss_alias));
    if (!a.ok) {
        platform::information(this, a.message, windowTitle());
        return;
    }
    rawLog = a.body;
    m_departures = parseDepartures(a.body);
    Grid->setRowCount(m_departures.size());
    for (int i = 0; i < m_departures.size(); ++i) {
        const Departure &d = m_departures.at(i);
        const QStringList cells = {d.VertrekTijd, d.EindBestemming, d.VertrekVertraging, d.TreinSoort,
                                   d.Vervoerder,  d.Spoor,          d.RouteTekst,        d.RitNummer};
        for (int c = 0; c < cells.size(); ++c)
            Grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    if (!m_departures.isEmpty())
        Grid->selectRow(0);
}

void TFNS::StationsBijwerken()
{
    platform::MessageRequest q;
    q.kind = platform::MessageKind::Question;
    q.caption = QStringLiteral("Stations bijwerken");
    q.text = QStringLiteral("Wenst u de standaard stationslijst bij te werken in uw software?");
    q.buttons = platform::Button::Yes | platform::Button::No;
    q.defaultButton = platform::Button::No;
    if (platform::showMessage(this, q) != platform::Button::Yes)
        return;
    Bezig->show();
    const auto hide = qScopeGuard([this] { Bezig->hide(); });
    QApplication::processEvents();
    // The list is replaced only once the new one has arrived: a failed request leaves the
    // company's stations as they were.
    const RailwayAnswer a = railwayGet(account, QStringLiteral("/ns-api-stations"));
    if (!a.ok) {
        Bezig->hide();
        platform::information(this, a.message, windowTitle());
        return;
    }
    rawLog = a.body;
    try {
        replaceStations(m_db, m_company, parseStations(a.body), [] { return int(QRandomGenerator::global()->bounded(1000)); });
    } catch (...) {
        platform::handleException(this);
        return;
    }
    fillStations(session().constants().text(QStringLiteral("con_nss_code")));
}

void openRailwayTimetable(QWidget *opener, const QString &nss_code)
{
    if (refuseOffline(opener))
        return;
    if (!FNS)
        FNS = new TFNS(session().db(), session().company(), opener);
    TFNS *w = FNS;
    w->con_nss_code = nss_code;
    w->show();
    w->Openen();
    w->exec();
    delete w;
}

} // namespace intake
