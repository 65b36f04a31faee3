#include "frmDienstgegevens.h"

#include "services.h"
#include "sheetgrid.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/maintenanceform.h>
#include <platform/ui/wraprow.h>

#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TFDienstgegevens> FDienstgegevens;

namespace {

QString hhnn(const QDateTime &m) { return m.isValid() ? m.toString(QStringLiteral("hh:mm")) : QString(); }
QString dayMoment(const QDateTime &m) { return m.isValid() ? m.toString(QStringLiteral("dd-MM hh:mm")) : QString(); }

// Runs a handler; a failure goes to the application's exception handler.
template <typename F>
void guarded(F f)
{
    try {
        f();
    } catch (...) {
        platform::handleException();
    }
}

// The rides grid colours the communication state, the SOAP state and the ride status.
void colourRide(SheetGrid *grid, int row, const ServiceRide &ride)
{
    static const QHash<int, QColor> com = {{-1, QColor(0xFF, 0, 0)}, {0, QColor(Qt::white)}, {1, QColor(0, 0x80, 0)},
                                           {2, QColor(0xFF, 0xFF, 0)}, {3, QColor(0, 0, 0xFF)}};
    static const QHash<int, QColor> soap = {{-1, QColor(0xFF, 0, 0)}, {12, QColor(0xFF, 0, 0)}, {0, QColor(0xA6, 0xCA, 0xF0)},
                                            {1, QColor(0, 0x80, 0)},   {10, QColor(Qt::black)},  {11, QColor(Qt::black)},
                                            {13, QColor(0, 0xFF, 0)},  {14, QColor(0xFF, 0xFF, 0)}};
    static const QHash<QString, QColor> status = {
        {QStringLiteral("W"), QColor(0, 0xFF, 0xFF)}, {QStringLiteral("T"), QColor(0, 0, 0xFF)},
        {QStringLiteral("K"), QColor(0xFF, 0, 0)},    {QStringLiteral("V"), QColor(0, 0xFF, 0)},
        {QStringLiteral("L"), QColor(0xFF, 0xFF, 0)}, {QStringLiteral("M"), QColor(0xC0, 0xDC, 0xC0)},
        {QStringLiteral("D"), QColor(Qt::black)},     {QStringLiteral("S"), QColor(Qt::black)}};
    grid->colourCell(row, 0, com.value(ride.pla_com_status));
    grid->colourCell(row, 1, soap.value(ride.pla_soap_status));
    const QString &st = ride.pla_status;
    grid->colourCell(row, 2, status.value(st),
                     st == QLatin1String("L") ? QColor(Qt::black)
                     : st == QLatin1String("D") || st == QLatin1String("S") ? QColor(Qt::white) : QColor());
}

} // namespace

TFDienstgegevens::TFDienstgegevens(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Dienstgegevens"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);

    // The commands go on on a next line where the page beside the side panels is narrow.
    auto *tools = new platform::WrapRow;
    auto tool = [&](const QString &text, void (TFDienstgegevens::*slot)()) {
        auto *b = new QToolButton(this);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, [this, slot] { guarded([&] { (this->*slot)(); }); });
        tools->addWidget(b);
        return b;
    };
    BtnEindeDienst = tool(QStringLiteral("Einde dienst"), &TFDienstgegevens::EindeDienstClick);
    BtnPauzeStarten = tool(QStringLiteral("Pauze starten"), &TFDienstgegevens::PauzeStartenClick);
    BtnPauzeStoppen = tool(QStringLiteral("Pauze stoppen"), &TFDienstgegevens::PauzeStoppenClick);
    tool(QStringLiteral("Zoek wagen"), &TFDienstgegevens::ZoekWagenClick);
    tool(QStringLiteral("Zoek chauffeur"), &TFDienstgegevens::ZoekChauffeurClick);
    tool(QStringLiteral("Locatie ophaaladres"), &TFDienstgegevens::LocatieOphaaladresClick);
    tool(QStringLiteral("Locatie bestemming"), &TFDienstgegevens::LocatieBestemmingClick);
    tools->addStretch();
    m_dock = new platform::DockButtons(this, [](QWidget *form) { shell::host().dockForm(form); });
    tools->addWidget(m_dock->BtnUnDock);
    tools->addWidget(m_dock->BtnDock);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    tools->addWidget(close);
    layout->addLayout(tools);

    Diensten = new SheetGrid({QString(), QStringLiteral("T"), QStringLiteral("Wagen"), QStringLiteral("Zone"),
                              QStringLiteral("Zonetijd"), QStringLiteral("Statustijd"), QStringLiteral("Dienst"),
                              QStringLiteral("Bestuurder"), QStringLiteral("Chauffeur"), QStringLiteral("Klant"),
                              QStringLiteral("TT"), QStringLiteral("TB"), QStringLiteral("VT"),
                              QStringLiteral("Ophaaladres"), QStringLiteral("Bestemming"), QStringLiteral("KM")},
                             this);
    Ritten = new SheetGrid({QStringLiteral("#"), QStringLiteral("~"), QString(), QStringLiteral("Klant"),
                            QStringLiteral("TT"), QStringLiteral("TB"), QStringLiteral("VT"), QStringLiteral("Passagier"),
                            QStringLiteral("Ophaaladres"), QStringLiteral("Bestemming"), QStringLiteral("Bedrag"),
                            QStringLiteral("KM")},
                           this);
    Pauzes = new SheetGrid({QStringLiteral("Aanvang"), QStringLiteral("Einde"), QStringLiteral("Tijd")}, this);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(Diensten);
    auto *bottom = new QWidget(split);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(Ritten, 3);
    auto *side = new QVBoxLayout;
    auto *infoBox = new QGroupBox(QStringLiteral("Info"), bottom);
    m_info = new QLabel(infoBox);
    (new QVBoxLayout(infoBox))->addWidget(m_info);
    auto *serviceBox = new QGroupBox(QStringLiteral("Dienst"), bottom);
    m_service = new QLabel(serviceBox);
    (new QVBoxLayout(serviceBox))->addWidget(m_service);
    auto *breaksBox = new QGroupBox(QStringLiteral("Pauzes"), bottom);
    (new QVBoxLayout(breaksBox))->addWidget(Pauzes);
    side->addWidget(infoBox);
    side->addWidget(serviceBox);
    side->addWidget(breaksBox, 1);
    bottomLayout->addLayout(side, 1);
    split->addWidget(bottom);
    layout->addWidget(split, 1);

    connect(Ritten, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (const int ride = Ritten->keyOf(row).toInt(); ride > 0)
            shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), shell::host().mainWidget(), ride);
    });
    // Any change of a service, here or elsewhere in the program, shows again.
    connect(&shell::session(), &shell::Session::serviceChosen, this, [this](int sheet) { selectSheet(sheet); });
    connect(&shell::session(), &shell::Session::sheetChanged, this, [this] {
        guarded([this] {
            Sluiten();
            Openen();
        });
    });
    connect(Diensten, &QTableWidget::itemSelectionChanged, this, [this] { guarded([this] { showSelected(); }); });
    GegevensBijwerken.setInterval(60000);
    connect(&GegevensBijwerken, &QTimer::timeout, this, [this] { guarded([this] { GegevensBijwerkenTimer(); }); });
    Openen();
    GegevensBijwerken.start();
}

TFDienstgegevens::~TFDienstgegevens()
{
    GegevensBijwerken.stop();
    if (FDienstgegevens == this)
        FDienstgegevens = nullptr;
}

void TFDienstgegevens::showEvent(QShowEvent *event)
{
    // The main window docks the form when it opens it; the buttons follow where it is.
    m_dock->BtnDock->setEnabled(isWindow());
    m_dock->BtnUnDock->setEnabled(!isWindow());
    QWidget::showEvent(event);
}

bool TFDienstgegevens::Sluiten()
{
    m_services.clear();
    const QSignalBlocker block(Diensten);
    Diensten->setRowCount(0);
    Ritten->setRowCount(0);
    Pauzes->setRowCount(0);
    return true;
}

bool TFDienstgegevens::Openen()
{
    Sluiten();
    m_services = openServices(m_db, m_company);
    const QDateTime now = QDateTime::currentDateTime();
    {
        const QSignalBlocker block(Diensten);
        Diensten->setRowCount(int(m_services.size()));
        for (int r = 0; r < m_services.size(); ++r) {
            const OpenService &s = m_services[r];
            const ServiceRide &ride = s.ride;
            const QStringList cells = {s.lsn_actie,
                                       s.wag_type,
                                       QString::number(s.wag_kavri),
                                       s.lsn_taxizone ? QString::number(s.lsn_taxizone) : QString(),
                                       hhnn(s.lsn_taxizone_tijd),
                                       QString::number(statusMinutes(s.moments(), now)),
                                       dayMoment(s.lsn_aanvang),
                                       QString::number(s.chf_kavri),
                                       s.chf_zoeknaam,
                                       ride.pla_naam_reiziger,
                                       hhnn(ride.pla_tijdstip_toewijzen),
                                       hhnn(ride.pla_tijdstip_bestemmen),
                                       hhnn(ride.pla_tijdstip_vrijmelden),
                                       ride.pickupAddress(),
                                       ride.destinationAddress(),
                                       ride.pla_id ? QString::number(ride.pla_km_sqr, 'f', 2) : QString()};
            for (int c = 0; c < cells.size(); ++c)
                Diensten->setCell(r, c, cells[c], c == 0 ? QVariant(s.lsn_id) : QVariant());
            const QString a = s.lsn_actie;
            Diensten->colourCell(r, 0, stateColour(a), a == QLatin1String("R") || a == QLatin1String("I") ? QColor(Qt::black) : QColor());
        }
    }
    if (!m_services.isEmpty())
        Diensten->selectRow(0);
    showSelected();
    return true;
}

void TFDienstgegevens::GegevensBijwerkenTimer()
{
    const int keep = currentSheet();
    Sluiten();
    Openen();
    if (keep > 0)
        selectSheet(keep);
}

int TFDienstgegevens::currentSheet() const { return Diensten->currentKey().toInt(); }

bool TFDienstgegevens::selectSheet(int lsnId) { return Diensten->selectKey(lsnId); }

const OpenService *TFDienstgegevens::current() const
{
    const int id = currentSheet();
    for (const OpenService &s : m_services)
        if (s.lsn_id == id)
            return &s;
    return nullptr;
}

void TFDienstgegevens::showSelected()
{
    enableActions();
    const OpenService *s = current();
    Ritten->setRowCount(0);
    Pauzes->setRowCount(0);
    if (!s) {
        m_info->clear();
        m_service->clear();
        return;
    }
    const QList<ServiceRide> rides = ridesOfSheet(m_db, m_company, s->lsn_id);
    Ritten->setRowCount(int(rides.size()));
    for (int r = 0; r < rides.size(); ++r) {
        const ServiceRide &ride = rides[r];
        const QStringList cells = {QString::number(ride.pla_com_status), QString::number(ride.pla_soap_status),
                                   ride.pla_status, hhnn(ride.pla_tijdstip), hhnn(ride.pla_tijdstip_toewijzen),
                                   hhnn(ride.pla_tijdstip_bestemmen), hhnn(ride.pla_tijdstip_vrijmelden),
                                   ride.pla_naam_reiziger, ride.pickupAddress(), ride.destinationAddress(),
                                   QString::number(ride.pla_bedrag, 'f', 2), QString::number(ride.pla_km_sqr, 'f', 2)};
        for (int c = 0; c < cells.size(); ++c)
            Ritten->setCell(r, c, cells[c], c == 0 ? QVariant(ride.pla_id) : QVariant());
        colourRide(Ritten, r, ride);
    }
    const QList<SheetBreak> breaks = breaksOfSheet(m_db, s->lsn_id);
    Pauzes->setRowCount(int(breaks.size()));
    for (int r = 0; r < breaks.size(); ++r) {
        Pauzes->setCell(r, 0, dayMoment(breaks[r].pau_start), breaks[r].pau_id);
        Pauzes->setCell(r, 1, dayMoment(breaks[r].pau_einde));
        Pauzes->setCell(r, 2, hhnn(breaks[r].pau_tijd));
    }
    const ServiceRide &ride = s->ride;
    m_info->setText(ride.pla_id ? QStringLiteral("Rit %1\n%2 %3\n%4\n%5\n%6\n%7")
                                      .arg(ride.pla_id)
                                      .arg(ride.pla_datum.toString(QStringLiteral("dd-MM-yyyy")), hhnn(ride.pla_tijdstip),
                                           ride.pickupAddress(), ride.destinationAddress(), ride.pla_telefoon,
                                           ride.pla_naam_reiziger)
                                : QString());
    m_service->setText(QStringLiteral("Status: %1\nAanvang dienst: %2\nEinde dienst: %3\nUren: %4\nPauze: %5\n"
                                      "Ritten: %6\nLoos: %7")
                           .arg(s->lsn_actie, dayMoment(s->lsn_aanvang), dayMoment(s->lsn_einde), hhnn(s->lsn_gewerkt))
                           .arg(s->lsn_pauze)
                           .arg(s->lsn_ritten)
                           .arg(s->lsn_loos));
}

void TFDienstgegevens::enableActions()
{
    const OpenService *s = current();
    const QString a = s ? s->lsn_actie : QString();
    BtnEindeDienst->setEnabled(canEndOrPause(a));
    BtnPauzeStarten->setEnabled(canEndOrPause(a));
    BtnPauzeStoppen->setEnabled(canStopBreak(a));
}

void TFDienstgegevens::afterAction() { emit shell::session().sheetChanged(0); }

// The list may be a minute old: the store tests the vehicle's state again, and a vehicle
// that another workstation moved on meanwhile is left alone with a word why.
void TFDienstgegevens::afterServiceChange(bool changed)
{
    if (!changed)
        platform::warning(this, QStringLiteral("Huidige status van de wagen niet geschikt"), QStringLiteral("Controle gegevens"));
    afterAction();
}

void TFDienstgegevens::EindeDienstClick()
{
    const OpenService *s = current();
    if (!s || !canEndOrPause(s->lsn_actie))
        return;
    afterServiceChange(endService(m_db, m_company, s->lsn_id));
}

void TFDienstgegevens::PauzeStartenClick()
{
    const OpenService *s = current();
    if (!s || !canEndOrPause(s->lsn_actie))
        return;
    afterServiceChange(startBreak(m_db, m_company, s->lsn_id));
}

void TFDienstgegevens::PauzeStoppenClick()
{
    const OpenService *s = current();
    if (!s || !canStopBreak(s->lsn_actie))
        return;
    afterServiceChange(stopBreak(m_db, m_company, s->lsn_id));
}

void TFDienstgegevens::ZoekWagenClick()
{
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoek wagen"), QStringLiteral("Voer het wagennummer in"));
    if (!text)
        return;
    for (const OpenService &s : m_services)
        if (QString::number(s.wag_kavri) == text->trimmed()) {
            selectSheet(s.lsn_id);
            return;
        }
}

void TFDienstgegevens::ZoekChauffeurClick()
{
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoek chauffeur"), QStringLiteral("Voer de chauffeursnaam in"));
    if (!text || text->trimmed().isEmpty())
        return;
    for (const OpenService &s : m_services)
        if (s.chf_zoeknaam.startsWith(text->trimmed(), Qt::CaseInsensitive)) {
            selectSheet(s.lsn_id);
            return;
        }
}

void TFDienstgegevens::showLocation(bool pickup)
{
    const OpenService *s = current();
    const ServiceRide ride = s ? s->ride : ServiceRide();
    const QString street = pickup ? ride.pla_ophstraat : ride.pla_besstraat;
    if (street.trimmed().isEmpty()) {
        platform::information(this,
                              pickup ? QStringLiteral("Voer een geldig ophaaladres in")
                                     : QStringLiteral("Voer een geldig bestemmingsadres in"),
                              QStringLiteral("Opzoeken adressen"));
        return;
    }
    const QString address = pickup ? ride.pickupAddress() : ride.destinationAddress();
    shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("locatiekaart"), this,
                      QStringList{QStringLiteral("Locatie ") + street.toLower(),
                                  shell::session().constants().text(QStringLiteral("con_map_center")),
                                  QLatin1Char('\'') + address + QLatin1Char('\'')});
}

void TFDienstgegevens::LocatieOphaaladresClick() { showLocation(true); }
void TFDienstgegevens::LocatieBestemmingClick() { showLocation(false); }

} // namespace tripsheets
