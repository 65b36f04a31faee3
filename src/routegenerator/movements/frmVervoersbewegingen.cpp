// The working list of transport movements.
#include "frmVervoersbewegingen.h"

#include "frmOnderhoudvervoersbeweging.h"
#include "frmimportVervoer.h"
#include "movementforms.h"

#include "../geo.h"
#include "../grid.h"

#include <intake/geo/services.h>

#include <platform/prompts.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace routegenerator {

namespace {

const QStringList kTitles{
    QStringLiteral("Reiziger"),     QStringLiteral("Ophaaladres"),   QStringLiteral("Nummer"),        QStringLiteral("Toevoeging"),
    QStringLiteral("Postcode"),     QStringLiteral("Plaats"),        QStringLiteral("Land"),          QStringLiteral("Bestemming"),
    QStringLiteral("Nummer"),       QStringLiteral("Toevoeging"),    QStringLiteral("Postcode"),      QStringLiteral("Plaats"),
    QStringLiteral("Land"),         QStringLiteral("Afstand"),       QStringLiteral("Minuten"),       QStringLiteral("Omzet"),
    QStringLiteral("Datum"),        QStringLiteral("Lopers"),        QStringLiteral("Rollers"),       QStringLiteral("Begeleiders"),
    QStringLiteral("Reiziger id"),  QStringLiteral("Ritopdracht"),   QStringLiteral("Ritstaat"),      QStringLiteral("Soort")};

QVariantList cellsOf(const TransportMovement &m, platform::Decimal perKm)
{
    return {m.veb_naam, m.veb_ophaaladres, m.veb_oph_nummer, m.veb_oph_toevoeging, m.veb_oph_postcode, m.veb_oph_stad,
            m.veb_oph_land, m.veb_bes_straat, m.veb_bes_nummer, m.veb_bes_toevoeging, m.veb_bes_postcode, m.veb_bes_stad,
            m.veb_bes_land, m.veb_afstand.toString(2, u','), m.veb_minuten, revenueOf(m, perKm).toString(2, u','),
            m.veb_datum.toString(QStringLiteral("dd-MM-yyyy hh:mm")), m.veb_loper, m.veb_roller, m.veb_begeleider,
            m.veb_rei_id, m.veb_pla_id, m.veb_lsn_id, m.veb_type};
}

constexpr const char *kCheckCaptionDistance = "Berekenen gegevens";

} // namespace

TFVervoersbewegingen::TFVervoersbewegingen(platform::Db &db, const ListOwner &owner, QWidget *parent)
    : QDialog(parent), m_db(db), m_owner(owner)
{
    setObjectName(QStringLiteral("FVervoersbewegingen"));
    setWindowTitle(QStringLiteral("Export van vervoersbewegingen per route / per betalende instantie"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    const auto button = [&](QPushButton *&b, const QString &caption, const QString &hint, void (TFVervoersbewegingen::*slot)()) {
        b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
    };
    button(BtnAfstand, QStringLiteral("Afstand berekenen"), QStringLiteral("Afstand berekenen"), &TFVervoersbewegingen::AfstandBerekenen);
    button(BtnAlles, QStringLiteral("Alles berekenen"), QStringLiteral("Alle afstanden berekenen waar geen afstand aanwezig"),
           &TFVervoersbewegingen::AllesBerekenen);
    button(BtnWissen, QStringLiteral("Wissen"), QStringLiteral("Wissen van het bestand"), &TFVervoersbewegingen::Wissen);
    button(BtnImporteer, QStringLiteral("Importeer"), QStringLiteral("Importeer vervoersbewegingen"), &TFVervoersbewegingen::Importeer);
    button(BtnOmzet, QStringLiteral("Omzet naar ritopdracht"), QStringLiteral("Omzet terugplaatsen in de ritopdrachten"),
           &TFVervoersbewegingen::OmzetNaarRitopdracht);
    button(BtnVerwijder, QStringLiteral("Verwijder record"), QStringLiteral("Verwijder huidige record"),
           &TFVervoersbewegingen::VerwijderRecord);
    button(BtnToevoegen, QStringLiteral("Toevoegen"), QStringLiteral("Toevoegen nieuw record"), &TFVervoersbewegingen::Toevoegen);
    button(BtnExcel, QStringLiteral("Exporteer naar Excel"), QStringLiteral("Exporteren naar Excel"),
           &TFVervoersbewegingen::ExporteerNaarExcel);
    button(BtnRouteGenerator, QStringLiteral("Exporteer naar route generator"), QStringLiteral("Exporteer gegevens naar route generator"),
           &TFVervoersbewegingen::ExporteerNaarRouteGenerator);
    bar->addStretch();
    layout->addLayout(bar);

    auto *methods = new QHBoxLayout;
    MethodeAfstand = new QComboBox(this);
    MethodeAfstand->setObjectName(QStringLiteral("MethodeAfstand"));
    MethodeAfstand->addItems({QStringLiteral("Standaard"), QStringLiteral("ZeruRurere")});
    methods->addWidget(MethodeAfstand);
    const auto total = [&](QLabel *&label, const QString &caption, const QString &start) {
        methods->addWidget(new QLabel(caption, this));
        label = new QLabel(start, this);
        methods->addWidget(label);
    };
    total(KM, QStringLiteral("Kilometers"), QStringLiteral("0.00"));
    total(MN, QStringLiteral("Beladen tijd"), QStringLiteral("00:00"));
    total(OMZ, QStringLiteral("Omzet"), QStringLiteral("0.00"));
    methods->addStretch();
    layout->addLayout(methods);

    Grid = newGrid(this, QStringLiteral("Grid"));
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFVervoersbewegingen::Wijzigen);
    connect(Grid, &QTableWidget::currentCellChanged, this, &TFVervoersbewegingen::updateActions);
    layout->addWidget(Grid, 1);
    Voortgang = new QProgressBar(this);
    Voortgang->setValue(0);
    layout->addWidget(Voortgang);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Standaard opbrengst per kilometer: "), this));
    Waarde = new QLineEdit(QStringLiteral("0,00"), this);
    Waarde->setObjectName(QStringLiteral("Waarde"));
    Waarde->setToolTip(QStringLiteral("Standaard kilometertarief"));
    bottom->addWidget(Waarde);
    auto *tariffs = new QPushButton(QStringLiteral("Tarieven bijstellen"), this);
    connect(tariffs, &QPushButton::clicked, this, &TFVervoersbewegingen::TarievenBijstellen);
    bottom->addWidget(tariffs);
    bottom->addStretch();
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    resize(1200, 600);
    Openen();
}

TFVervoersbewegingen::~TFVervoersbewegingen() = default;

platform::Decimal TFVervoersbewegingen::standaardOpbrengst() const
{
    return platform::Decimal::parse(Waarde->text()).value_or(platform::Decimal());
}

int TFVervoersbewegingen::currentId() const
{
    const int row = Grid->currentRow();
    return row < 0 || row >= m_list.size() ? 0 : m_list.at(row).veb_id;
}

void TFVervoersbewegingen::Openen()
{
    const int keep = currentId();
    m_list = movementList(m_db, m_owner);
    const platform::Decimal perKm = standaardOpbrengst();
    Grid->clear();
    Grid->setColumnCount(int(kTitles.size()));
    Grid->setHorizontalHeaderLabels(kTitles);
    Grid->setRowCount(int(m_list.size()));
    int current = m_list.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_list.size(); ++r) {
        const QVariantList cells = cellsOf(m_list.at(r), perKm);
        for (int c = 0; c < cells.size(); ++c)
            Grid->setItem(r, c, new QTableWidgetItem(cells.at(c).toString()));
        if (m_list.at(r).veb_id == keep)
            current = r;
    }
    if (current >= 0)
        Grid->setCurrentCell(current, 0);
    updateActions();
}

void TFVervoersbewegingen::updateActions()
{
    const bool row = currentId() > 0;
    for (QPushButton *b : {BtnAfstand, BtnAlles, BtnWissen, BtnOmzet, BtnVerwijder, BtnExcel, BtnRouteGenerator})
        b->setEnabled(row);
}

bool TFVervoersbewegingen::distanceOf(const TransportMovement &m)
{
    for (const auto &[text, caption] : addressWarnings(m))
        platform::information(this, text, caption);
    intake::GeoServices &geo = intake::geo();
    geo.GoogleDistance = 0;
    geo.GoogleSeconds = 0;
    std::optional<routeengine::DrivingLeg> leg;
    if (MethodeAfstand->currentIndex() == 1) {
        intake::ZorvanAfstandVia r;
        r.oph_straat = m.veb_ophaaladres;
        r.oph_nummer = m.veb_oph_nummer;
        r.oph_postcode = m.veb_oph_postcode;
        r.oph_stad = m.veb_oph_stad;
        r.oph_land = m.veb_oph_land;
        r.best_straat = m.veb_bes_straat;
        r.best_nummer = m.veb_bes_nummer;
        r.best_postcode = m.veb_bes_postcode;
        r.best_stad = m.veb_bes_stad;
        r.best_land = m.veb_bes_land;
        const intake::ZorvanAfstandVia answer = geo.EasyCalculatorDistance(r);
        if (geo.aborted())
            return false;
        if (answer.Afstand > 0)
            leg = routeengine::DrivingLeg{answer.Afstand, answer.Minuten};
    } else {
        if (!distances) {
            m_programDistances = programDistances();
            distances = m_programDistances.get();
        }
        leg = movementDistance(m, geocode ? geocode : Geocoder(geocodeAddress), *distances);
    }
    // A distance that is not found leaves the movement as it was.
    if (leg)
        storeDistance(m_db, m_owner, m.veb_id, platform::Decimal::fromDouble(leg->km), leg->minutes);
    return true;
}

void TFVervoersbewegingen::showTotals(const Totals &t)
{
    KM->setText(t.kmText());
    MN->setText(t.hoursText());
    OMZ->setText(t.revenueText());
}

void TFVervoersbewegingen::AfstandBerekenen()
{
    const int id = currentId();
    if (id <= 0)
        return;
    if (const std::optional<TransportMovement> m = movementById(m_db, m_owner, id))
        distanceOf(*m);
    Openen();
}

void TFVervoersbewegingen::AllesBerekenen()
{
    if (!platform::askYesNo(this, QStringLiteral("Alle afstanden uitrekenen?"), QLatin1String(kCheckCaptionDistance)))
        return;
    const QList<TransportMovement> list = movementList(m_db, m_owner);
    const platform::Decimal perKm = standaardOpbrengst();
    Voortgang->setMaximum(int(list.size()));
    Totals totals;
    int done = 0;
    for (const TransportMovement &m : list) {
        const bool goOn = distanceOf(m);
        totals.add(movementById(m_db, m_owner, m.veb_id).value_or(m), perKm);
        showTotals(totals);
        Voortgang->setValue(++done);
        QApplication::processEvents();
        if (!goOn)
            break;
    }
    Voortgang->setValue(0);
    Openen();
}

void TFVervoersbewegingen::TarievenBijstellen()
{
    if (!platform::askYesNo(this, QStringLiteral("Alle tarieven opnieuw berekenen?"), QLatin1String(kCheckCaptionDistance)))
        return;
    Openen();
    Totals totals;
    Voortgang->setMaximum(int(m_list.size()));
    int done = 0;
    for (const TransportMovement &m : m_list) {
        totals.add(m, standaardOpbrengst());
        showTotals(totals);
        Voortgang->setValue(++done);
        QApplication::processEvents();
    }
    if (!m_list.isEmpty())
        Grid->setCurrentCell(0, 0);
    Voortgang->setValue(0);
}

void TFVervoersbewegingen::OmzetNaarRitopdracht()
{
    if (!platform::askYesNo(this, QStringLiteral("Omzet terugplaatsen naar de ritopdrachten?"), QStringLiteral("Aanpassen ritten")))
        return;
    revenueToRides(m_db, m_owner, standaardOpbrengst());
    Openen();
}

void TFVervoersbewegingen::VerwijderRecord()
{
    const int id = currentId();
    if (id <= 0)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u het huidige record te verwijderen?"), QStringLiteral("Verwijderen gegevens"),
                            true))
        return;
    deleteMovement(m_db, m_owner, id);
    Openen();
}

void TFVervoersbewegingen::Wissen()
{
    if (!platform::askYesNo(this, QStringLiteral("Bent u zeker dat u alle gegevens wenst te wissen?"), QStringLiteral("Wissen gegevens")))
        return;
    clearMovements(m_db, m_owner);
    Openen();
}

void TFVervoersbewegingen::Toevoegen()
{
    FOnderhoudvervoersbeweging = new TFOnderhoudvervoersbeweging(m_db, m_owner, TransportMovement{}, this);
    FOnderhoudvervoersbeweging->exec();
    delete FOnderhoudvervoersbeweging;
    Openen();
}

void TFVervoersbewegingen::Wijzigen()
{
    const int id = currentId();
    const std::optional<TransportMovement> m = id > 0 ? movementById(m_db, m_owner, id) : std::nullopt;
    if (!m)
        return;
    FOnderhoudvervoersbeweging = new TFOnderhoudvervoersbeweging(m_db, m_owner, *m, this);
    FOnderhoudvervoersbeweging->exec();
    delete FOnderhoudvervoersbeweging;
    Openen();
}

void TFVervoersbewegingen::Importeer()
{
    FimportVervoer = new TFimportVervoer(m_db, m_owner.company, this);
    FimportVervoer->SoortAnalyse->setEnabled(false);
    FimportVervoer->exec();
    if (FimportVervoer->verwerken) {
        if (FimportVervoer->methode != 0) {
            const std::optional<platform::Worksheet> sheet = FimportVervoer->chosenSheet();
            const SheetCollect outcome = sheet ? collectFromSheet(m_db, m_owner, *sheet) : SheetCollect{0, kNoSheet};
            if (outcome.refusal)
                platform::showMessage(this, {platform::MessageKind::Information, kCheckCaption, *outcome.refusal});
        } else {
            showTotals(Totals{});
            collectMovements(m_db, m_owner, FimportVervoer->selection());
        }
    }
    delete FimportVervoer;
    Openen();
}

void TFVervoersbewegingen::ExporteerNaarExcel()
{
    platform::XlsxTable table;
    table.titles = kTitles;
    table.sheetName = QStringLiteral("Vervoersbewegingen");
    for (const TransportMovement &m : m_list) {
        QVariantList cells = cellsOf(m, standaardOpbrengst());
        cells[13] = m.veb_afstand.toDouble();
        cells[15] = revenueOf(m, standaardOpbrengst()).toDouble();
        cells[16] = m.veb_datum;
        table.rows << cells;
    }
    exportTableToExcel(this, table);
}

void TFVervoersbewegingen::ExporteerNaarRouteGenerator()
{
    if (platform::askYesNo(this, QStringLiteral("Gegevens exporteren naar route generator?"), QStringLiteral("Export ritten")))
        exportToRouteGenerator(m_db, m_owner, geocode ? geocode : Geocoder(geocodeAddress), [this](int done, int total) {
            Voortgang->setMaximum(total);
            Voortgang->setValue(done);
            QApplication::processEvents();
        });
    accept();
}

} // namespace routegenerator
