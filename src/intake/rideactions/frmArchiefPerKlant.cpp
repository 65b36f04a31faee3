#include "frmArchiefPerKlant.h"

#include "frmVerwijderenRitopdracht.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<intake::TFArchiefPerKlant> FArchiefPerKlant;

namespace intake {

namespace {

struct Column {
    const char *caption;
    const char *column;
    char kind;   // t text, d date, h time, m amount, s status word, r wheelchair word
};

const Column kColumns[] = {
    {"Status", "pla_status", 's'},          {"W", "pla_soortwagen", 't'},        {"#", "pla_soortrit", 't'},
    {"V", "pla_soortvervoer", 't'},          {"Rit", "pla_id", 't'},              {"Route", "pla_route", 't'},
    {"Datum", "pla_datum", 'd'},            {"Planning", "pla_planning_kavri", 't'},
    {"Chauffeur", "pla_planning_chauffeur", 't'},                                {"Tijd", "pla_tijdstip", 'h'},
    {"Naam reiziger", "pla_naam_reiziger", 't'}, {"Ophaaladres", "pla_ophstraat", 't'},
    {"Huisnr.", "pla_ophnummer", 't'},      {"Postcode", "pla_ophpostcode", 't'}, {"Stad", "pla_ophstad", 't'},
    {"Bestemming", "pla_besstraat", 't'},   {"Huisnr.", "pla_bestnummer", 't'},  {"Postcode", "pla_bestpostcode", 't'},
    {"Stad", "pla_beststad", 't'},          {"Opmerking", "pla_opmerking", 't'}, {"Pers", "pla_lopers", 't'},
    {"Rol", "pla_rollers", 't'},            {"Wagen", "pla_wagen", 't'},         {"Rolstoel", "pla_rolstoel", 'r'},
    {"KM", "pla_km_sqr", 't'},              {"Map", "pla_km_map", 't'},          {"Ritstaat", "pla_lsn", 't'},
    {"TT", "pla_tijdstip_toewijzen", 'h'},  {"TB", "pla_tijdstip_bestemmen", 'h'}, {"TV", "pla_tijdstip_vrijmelden", 'h'},
    {"Netto", "pla_netto", 'm'},            {"BTW %", "pla_btw_perc", 'm'},      {"BTW", "pla_btw", 'm'},
    {"Totaal", "pla_totaal", 'm'}};

QString cellText(const RideValues &r, const Column &c)
{
    const QVariant v = r.value(QLatin1String(c.column));
    switch (c.kind) {
    case 's': return statusWord(v.toString());
    case 'r': return v.toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
    case 'd': return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    case 'h': return v.toDateTime().toString(QStringLiteral("hh:mm"));
    case 'm': return QLocale(QLocale::Dutch).toString(v.toDouble(), 'f', 2);
    default: return v.toString();
    }
}

void refuse(QWidget *parent, const QString &text)
{
    platform::MessageRequest m;
    m.kind = platform::MessageKind::Information;
    m.caption = QStringLiteral("Controle gegevens");
    m.text = text;
    platform::showMessage(parent, m);
}

} // namespace

TFArchiefPerKlant::TFArchiefPerKlant(platform::Db &db, int company, ArchiveMode mode, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_mode(mode)
{
    setObjectName(QStringLiteral("FArchiefPerKlant"));
    setWindowTitle(QStringLiteral("Boekingen per klant"));
    // Closed only through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    Zoeken = new QLineEdit(this);
    Zoeken->setObjectName(QStringLiteral("Zoeken"));
    Zoeken->setPlaceholderText(QStringLiteral("Voer wildcard in en druk enter"));
    Zoeken->setToolTip(QStringLiteral("Voer wildcard in en druk enter"));
    BtnZoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    BtnVerleden = new QPushButton(QStringLiteral("Verleden"), this);
    BtnToekomst = new QPushButton(QStringLiteral("Toekomst"), this);
    BtnAlles = new QPushButton(QStringLiteral("Alles"), this);
    BtnOvernemen = new QPushButton(mode == ArchiveMode::Change ? QStringLiteral("Wijzigen")
                                                               : QStringLiteral("Overnemen in ritaanvraag "),
                                   this);
    BtnOvernemen->setObjectName(QStringLiteral("BtnOvernemen"));
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setObjectName(QStringLiteral("BtnSluiten"));
    for (QPushButton *b : {BtnZoeken, BtnVerleden, BtnToekomst, BtnAlles, BtnOvernemen, BtnSluiten})
        b->setAutoDefault(false);
    bar->addWidget(Zoeken, 1);
    bar->addWidget(BtnZoeken);
    bar->addWidget(BtnVerleden);
    bar->addWidget(BtnToekomst);
    bar->addWidget(BtnAlles);
    bar->addWidget(BtnOvernemen);
    bar->addWidget(BtnSluiten);
    layout->addLayout(bar);
    connect(BtnZoeken, &QPushButton::clicked, this, [this] { open(ArchiveFilter::All); });
    // Enter in the search box searches all rides and goes no further.
    connect(Zoeken, &QLineEdit::returnPressed, this, [this] { open(ArchiveFilter::All); });
    connect(BtnVerleden, &QPushButton::clicked, this, [this] { open(ArchiveFilter::Past); });
    connect(BtnToekomst, &QPushButton::clicked, this, [this] { open(ArchiveFilter::Future); });
    connect(BtnAlles, &QPushButton::clicked, this, [this] { open(ArchiveFilter::All); });
    connect(BtnOvernemen, &QPushButton::clicked, this, &TFArchiefPerKlant::OvernemenClick);
    connect(BtnSluiten, &QPushButton::clicked, this, [this] {
        shell::session().handOver.OvergenomenRit = 0;
        done(0);
    });

    Lijst = new QTableWidget(0, int(std::size(kColumns)), this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    QStringList captions;
    for (const Column &c : kColumns)
        captions << QLatin1String(c.caption);
    Lijst->setHorizontalHeaderLabels(captions);
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActLoskoppelen = new QAction(QStringLiteral("Loskoppelen rit vanuit de noteerrit"), Lijst);
    ActVerwijderen = new QAction(QStringLiteral("Verwijderen ritopdracht"), Lijst);
    Lijst->addAction(ActLoskoppelen);
    Lijst->addAction(ActVerwijderen);
    connect(ActLoskoppelen, &QAction::triggered, this, &TFArchiefPerKlant::Loskoppelen);
    connect(ActVerwijderen, &QAction::triggered, this, &TFArchiefPerKlant::VerwijderenRit);
    connect(Lijst, &QTableWidget::currentCellChanged, this, &TFArchiefPerKlant::currentChanged);
    connect(Lijst, &QTableWidget::cellDoubleClicked, this, [this] { choose(true); });
    layout->addWidget(Lijst, 1);
    resize(1100, 560);
    Zoeken->setFocus();
    currentChanged();
}

void TFArchiefPerKlant::open(ArchiveFilter filter)
{
    m_filter = filter;
    try {
        m_rows = archiveRides(m_db, m_company, debiteur, filter, Zoeken->text());
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    Lijst->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i)
        for (int c = 0; c < int(std::size(kColumns)); ++c)
            Lijst->setItem(i, c, new QTableWidgetItem(cellText(m_rows[i], kColumns[c])));
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(0, 0);
    currentChanged();
}

void TFArchiefPerKlant::setCurrentRide(int rideId)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (intOf(m_rows[i], "pla_id") == rideId)
            Lijst->setCurrentCell(i, 0);
}

const RideValues *TFArchiefPerKlant::current() const
{
    const int row = Lijst->currentRow();
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

void TFArchiefPerKlant::currentChanged()
{
    const RideValues *r = current();
    BtnOvernemen->setEnabled(r && canTakeOver(*r));
    ActLoskoppelen->setEnabled(r && canUnlink(*r));
    ActVerwijderen->setEnabled(r && canDeleteFromArchive(*r));
}

void TFArchiefPerKlant::OvernemenClick() { choose(false); }

void TFArchiefPerKlant::choose(bool byDoubleClick)
{
    const RideValues *r = current();
    if (!r)
        return;
    shell::HandOver &h = shell::session().handOver;
    const QString refusal = byDoubleClick ? doubleClickRefusal(*r, m_mode) : buttonChoiceRefusal(*r, m_mode);
    if (refusal.isEmpty()) {
        h.OvergenomenRit = intOf(*r, "pla_id");
        done(1);
        return;
    }
    refuse(this, refusal);
    h.OvergenomenRit = 0;
    // A double click in take-over mode leaves the list open for another choice.
    if (!(byDoubleClick && m_mode == ArchiveMode::TakeOver))
        done(0);
}

void TFArchiefPerKlant::Loskoppelen()
{
    const RideValues *r = current();
    if (!r || !canUnlink(*r))
        return;
    if (!platform::askYesNo(this, kUnlinkQuestion))
        return;
    const int ride = intOf(*r, "pla_id");
    try {
        unlinkFromNotedRide(m_db, m_company, ride);
    } catch (...) {
        platform::handleException(this);
    }
    open(m_filter);
    setCurrentRide(ride);
}

void TFArchiefPerKlant::VerwijderenRit()
{
    const RideValues *r = current();
    if (!r || !canDeleteFromArchive(*r))
        return;
    const int ride = intOf(*r, "pla_id");
    openRideDeletion(this, ride);
    open(m_filter);
    setCurrentRide(ride);
}

int openArchivePerCustomer(QWidget *parent, int debtor, ArchiveMode mode)
{
    shell::Session &s = shell::session();
    delete FArchiefPerKlant.data();
    FArchiefPerKlant = new TFArchiefPerKlant(s.db(), s.company(), mode, parent);
    FArchiefPerKlant->debiteur = debtor;
    FArchiefPerKlant->open(ArchiveFilter::Newest100);
    s.handOver.OvergenomenRit = 0;
    FArchiefPerKlant->exec();
    delete FArchiefPerKlant.data();
    return s.handOver.OvergenomenRit;
}

} // namespace intake
