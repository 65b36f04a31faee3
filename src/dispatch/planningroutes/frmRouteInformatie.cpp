#include "frmRouteInformatie.h"

#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/gridkit.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace dispatch {

QPointer<TFRouteInformatie> FRouteInformatie;

namespace {

QStringList rideCells(const planningroutes::RouteInfoRow &r, bool withKind)
{
    QStringList cells{r.pla_datumtijd.toString(QStringLiteral("dd-MM-yyyy HH:mm")), r.FakeOphaaladres, r.FakeBestemming,
                      r.pla_naam_reiziger, QString::number(r.pla_lopers), QString::number(r.pla_rollers), r.pla_soortvervoer};
    if (withKind)
        cells << r.Fakesoort();
    return cells;
}

void fillGrid(QTableWidget *grid, const QList<planningroutes::RouteInfoRow> &rows, bool withKind)
{
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = rideCells(rows[i], withKind);
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(i, c, platform::gridCell(cells[c]));
    }
    if (!rows.isEmpty())
        grid->setCurrentCell(0, 0);
}

const QStringList kRideTitles{QStringLiteral("Datum / Tijd"), QStringLiteral("Ophaaladres"), QStringLiteral("Bestemming"),
                              QStringLiteral("Naam reiziger"), QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("S")};

void colour(QTableWidget *grid, const QString &background)
{
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: %1; color: white; }").arg(background));
}

} // namespace

TFRouteInformatie::TFRouteInformatie(platform::Db &db, int company, int route, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_route(route)
{
    setObjectName(QStringLiteral("FRouteInformatie"));
    setWindowTitle(QStringLiteral("Route informatie"));
    auto *layout = new QVBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    platform::setupListGrid(grid, kRideTitles + QStringList{QStringLiteral("Soort")});
    colour(grid, QStringLiteral("green"));
    layout->addWidget(grid, 1);
    info = new QLabel(this);
    info->setObjectName(QStringLiteral("Informatie"));
    layout->addWidget(info);
    auto *buttons = new QHBoxLayout;
    auto add = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    Button2 = add("Button2", QStringLiteral("Toevoegen aan de route"));
    but_verwijderen = add("but_verwijderen", QStringLiteral("Verwijderen uit de route"));
    Button3 = add("Button3", QStringLiteral("Verwijderen uit de planning"));
    buttons->addStretch();
    Button1 = add("Button1", QStringLiteral("Sluiten"));
    layout->addLayout(buttons);
    resize(1000, 500);
    connect(grid, &QTableWidget::currentCellChanged, this, &TFRouteInformatie::currentChanged);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &TFRouteInformatie::Button2Click);
    connect(but_verwijderen, &QPushButton::clicked, this, &TFRouteInformatie::but_verwijderenClick);
    connect(Button3, &QPushButton::clicked, this, &TFRouteInformatie::Button3Click);
    reopen();
}

TFRouteInformatie::~TFRouteInformatie() = default;

void TFRouteInformatie::reopen()
{
    rows = planningroutes::routeInfoRows(m_db, m_company, m_route);
    fillGrid(grid, rows, true);
    currentChanged();
}

const planningroutes::RouteInfoRow *TFRouteInformatie::current() const
{
    const int row = grid->currentRow();
    return row >= 0 && row < rows.size() ? &rows[row] : nullptr;
}

void TFRouteInformatie::currentChanged()
{
    const planningroutes::RouteInfoRow *r = current();
    but_verwijderen->setEnabled(r && r->pla_van > 1);
    Button3->setEnabled(r != nullptr);
    if (!r) {
        info->clear();
        return;
    }
    info->setText(QStringLiteral("Maximum aantal lopers: %1   Maximum aantal rollers: %2   Soort wagen: %3   Wagennummer: %4\n"
                                 "Stalling: %5 %6   Chauffeur: %7   Telefoon: %8   Telefoon klant: %9   GSM klant: %10")
                      .arg(r->wag_lopers)
                      .arg(r->wag_rollers)
                      .arg(r->wag_type, r->wag_zoeker, r->wag_vertrekstraat, r->wag_vertrekstad, r->chf_zoeknaam,
                           r->chf_werktelefoon, r->adr_telefoon, r->adr_gsm));
}

void TFRouteInformatie::Button2Click()
{
    const planningroutes::RouteInfoRow *r = current();
    if (!r)
        return;
    int ride = 0;
    try {
        TFOverzichtRitten picker(planningroutes::addableRides(m_db, m_company, MaxDatum), this);
        picker.resize(size());
        picker.exec();
        ride = picker.ritnummer;
    } catch (...) {
        platform::handleException(this);
        return;
    }
    if (ride <= 0)
        return;
    // The ride takes the route's planned vehicle and driver; the head update after the dialog
    // gives it its final positions.
    applyRouteWrite([&] {
        return intake::addRideToRoute(
            m_db, m_company, m_route, ride,
            {.van = intake::kInfoAddedPosition, .naar = intake::kInfoAddedPosition, .copyPlanned = true, .renumber = false});
    });
}

bool TFRouteInformatie::applyRouteWrite(const std::function<intake::RouteWrite()> &write)
{
    bool ok = false;
    try {
        const intake::RouteWrite w = write();
        ok = w.ok;
        if (!ok)
            platform::checkFailed(this, w.refusal);
        else
            gewijzigd = true;
        reopen();
    } catch (...) {
        platform::handleException(this);
    }
    return ok;
}

void TFRouteInformatie::but_verwijderenClick()
{
    const planningroutes::RouteInfoRow *r = current();
    if (!r || r->pla_van <= 1)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze rit uit de route te verwijderen?"),
                            QStringLiteral("Route onderdeel verwijderen")))
        return;
    const int ride = r->pla_id;
    applyRouteWrite([&] { return intake::removeRideFromRoute(m_db, m_company, m_route, ride); });
}

void TFRouteInformatie::Button3Click()
{
    const planningroutes::RouteInfoRow *r = current();
    if (!r)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze rit uit de planning te verwijderen?"),
                            QStringLiteral("Route onderdeel verwijderen")))
        return;
    const int ride = r->pla_id;
    if (!applyRouteWrite([&] { return intake::removeRideFromRoute(m_db, m_company, m_route, ride); }))
        return;
    // The user gives the reason there or cancels; the ride is out of the route either way.
    shell::openWindow(shell::WindowIds::VerwijderenRitopdracht, QStringLiteral("verwijderen ritopdracht"), this, ride);
    reopen();
}

TFOverzichtRitten::TFOverzichtRitten(const QList<planningroutes::RouteInfoRow> &rides, QWidget *parent)
    : QDialog(parent), m_rides(rides)
{
    setObjectName(QStringLiteral("FOverzichtRitten"));
    setWindowTitle(QStringLiteral("Overzicht ritten"));
    auto *layout = new QVBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    platform::setupListGrid(grid, kRideTitles);
    colour(grid, QStringLiteral("purple"));
    fillGrid(grid, m_rides, false);
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Selecteren en toevoegen aan de route"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Sluiten"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] {
        ritnummer = 0;
        reject();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        const int row = grid->currentRow();
        ritnummer = row >= 0 && row < m_rides.size() ? m_rides[row].pla_id : 0;
        accept();
    });
}

} // namespace dispatch
