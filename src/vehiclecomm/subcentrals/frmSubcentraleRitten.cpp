#include "frmSubcentraleRitten.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/maintenanceform.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

QPointer<vehiclecomm::TFSubcentraleRitten> FSubcentraleRitten;

namespace vehiclecomm {

namespace {

const QHash<QString, QString> &titles()
{
    static const QHash<QString, QString> t{
        {QStringLiteral("pla_datum"), QStringLiteral("Datum")},          {QStringLiteral("pla_tijdstip"), QStringLiteral("TK")},
        {QStringLiteral("pla_tijdstip_locatie"), QStringLiteral("TL")},  {QStringLiteral("pla_extern"), QStringLiteral("extern nummer")},
        {QStringLiteral("pla_kavri"), QStringLiteral("Kavri nummer")},   {QStringLiteral("pla_ophstraat"), QStringLiteral("Ophaaladres")},
        {QStringLiteral("pla_besstraat"), QStringLiteral("Bestemming")}, {QStringLiteral("pla_opmerking"), QStringLiteral("Opmerking")},
        {QStringLiteral("pla_route"), QStringLiteral("Routenummer")},    {QStringLiteral("pla_van"), QStringLiteral("Route instap")},
        {QStringLiteral("pla_naar"), QStringLiteral("Route uitstap")},   {QStringLiteral("pla_km_sqr"), QStringLiteral("Afstand")},
        {QStringLiteral("pla_soortvervoer"), QStringLiteral("V")},       {QStringLiteral("pla_soortwagen"), QStringLiteral("W")},
        {QStringLiteral("pla_soortrit"), QStringLiteral("Soort rit")},   {QStringLiteral("pla_filter"), QStringLiteral("Filter")},
        {QStringLiteral("pla_status"), QStringLiteral("Ritstatus")},     {QStringLiteral("pla_telefoon"), QStringLiteral("Telefoonnummer")},
        {QStringLiteral("pla_lsn"), QStringLiteral("Ritstaat")}};
    return t;
}

QPair<QColor, QColor> vervoerColour(const QString &v)
{
    static const QHash<QString, QPair<QColor, QColor>> c{
        {QStringLiteral("P"), {QColor(0x0000FF), Qt::white}}, {QStringLiteral("L"), {Qt::yellow, Qt::black}},
        {QStringLiteral("Z"), {QColor(0x00FF00), Qt::black}}, {QStringLiteral("S"), {QColor(0x800000), Qt::white}},
        {QStringLiteral("s"), {QColor(0xC0C0C0), Qt::white}}, {QStringLiteral("C"), {QColor(0xFF0000), Qt::yellow}},
        {QStringLiteral("T"), {QColor(0x008000), Qt::white}}};
    return c.value(v);
}

QPair<QColor, QColor> statusColour(const QString &s)
{
    static const QHash<QString, QPair<QColor, QColor>> c{
        {QStringLiteral("W"), {QColor(0x00FF00), Qt::black}}, {QStringLiteral("T"), {QColor(0x0000FF), Qt::white}},
        {QStringLiteral("K"), {QColor(0xFF0000), Qt::white}}, {QStringLiteral("V"), {QColor(0x008000), Qt::white}},
        {QStringLiteral("L"), {Qt::yellow, Qt::black}},       {QStringLiteral("D"), {Qt::black, Qt::white}}};
    return c.value(s);
}

QButtonGroup *radioGroup(const QString &title, const QStringList &items, QVBoxLayout *into, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    auto *group = new QButtonGroup(parent);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], box);
        group->addButton(b, i);
        layout->addWidget(b);
    }
    group->button(0)->setChecked(true);
    into->addWidget(box);
    return group;
}

// The route map of a route as the sub-central list shows it: the stops from the vehicle's garage
// (or from the first pickup) in the route's order, the map only, without saving.
QVariantMap routeMap(platform::Db &db, int company, int route)
{
    QSqlQuery q = db.exec(QStringLiteral("select pla_filter, pla_planning, pla_planning_kavri, pla_ophstraat, pla_ophnummer,"
                                         " pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestpostcode,"
                                         " pla_beststad, pla_van from planning where pla_route = :n and pla_bdr_id = :c"
                                         " order by pla_naar, pla_id"),
                          {{QStringLiteral(":n"), route}, {QStringLiteral(":c"), company}});
    struct Stop {
        bool atPickups;
        QString pickup, destination;
        int van;
    };
    QList<Stop> rides;
    int vehicle = 0, kavri = 0;
    // Street, number, the postcode's first four characters and city, with no quotes in them.
    const auto place = [&q](int first) {
        return QStringList{q.value(first).toString().remove(QLatin1Char('\'')), q.value(first + 1).toString(),
                           q.value(first + 2).toString().left(4), q.value(first + 3).toString().remove(QLatin1Char('\''))}
            .join(QLatin1Char(' '));
    };
    while (q.next()) {
        if (rides.isEmpty()) {
            vehicle = q.value(1).toInt();
            kavri = q.value(2).toInt();
        }
        rides.append({q.value(0).toString() == QLatin1String("H"), place(3), place(7), q.value(11).toInt()});
    }
    q.finish();
    if (rides.isEmpty())
        return {};
    QSqlQuery w = db.exec(QStringLiteral("select wag_vertrekstraat, wag_vertrekhuisnummer, wag_vertrekpostcode, wag_vertrekstad"
                                         " from wagens where wag_id = :w and wag_bdr_id = :c"),
                          {{QStringLiteral(":w"), vehicle}, {QStringLiteral(":c"), company}});
    QString garage, garageEnd;
    if (w.next()) {
        const QString street = w.value(0).toString().remove(QLatin1Char('\'')), city = w.value(3).toString().remove(QLatin1Char('\''));
        garage = QStringList{street, w.value(1).toString(), w.value(2).toString(), city}.join(QLatin1Char(' '));
        garageEnd = QStringList{street, w.value(1).toString(), w.value(2).toString().left(4), city}.join(QLatin1Char(' '));
    }
    // Rides that stop at their pickups end at the first ride's destination and are visited in
    // their boarding order.
    const bool atPickups = rides.first().atPickups;
    const QString start = atPickups ? garage : rides.first().pickup;
    const QString end = atPickups ? rides.first().destination : garageEnd;
    if (atPickups)
        std::stable_sort(rides.begin(), rides.end(), [](const Stop &a, const Stop &b) { return a.van < b.van; });
    QStringList places{start};
    for (const Stop &r : rides) {
        const QString stop = atPickups ? r.pickup : r.destination;
        if (stop != start && places.size() <= 20)
            places << stop;
    }
    places << end;
    return {{QStringLiteral("richting"), 0}, {QStringLiteral("caption"), QStringLiteral("Route wagen %1").arg(kavri)},
            {QStringLiteral("places"), places}, {QStringLiteral("alleenTonen"), true}};
}

} // namespace

TFSubcentraleRitten::TFSubcentraleRitten(platform::Db &db, int company, std::function<void(QWidget *)> dock, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FSubcentraleRitten"));
    setWindowTitle(QStringLiteral("Overzicht status subcentrale / onderaannemer ritten"));
    auto *outer = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto button = [this](const QString &caption, const QString &hint, QHBoxLayout *into) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint.isEmpty() ? caption : hint);
        into->addWidget(b);
        return b;
    };
    BtnZoekIntern = button(QStringLiteral("Zoek intern ritnummer"), {}, top);
    BtnZoekExtern = button(QStringLiteral("Zoek extern ritnummer"), {}, top);
    BtnZoekWagen = button(QStringLiteral("Zoek wagen"), QStringLiteral("Zoeken naar indicaties"), top);
    BtnTransacties = button(QStringLiteral("Transacties"), QStringLiteral("Details van de ritopdracht (transacties)"), top);
    BtnWijzigen = button(QStringLiteral("Wijzigen rit"), QStringLiteral("Wijzigen van de rit"), top);
    BtnActies = new QToolButton(this);
    BtnActies->setText(QStringLiteral("Acties uitvoeren"));
    BtnActies->setPopupMode(QToolButton::InstantPopup);
    Acties = new QMenu(BtnActies);
    auto action = [this](QMenu *menu, const QString &caption, void (TFSubcentraleRitten::*slot)(), const QString &hint = {}) {
        QAction *a = menu->addAction(caption, this, slot);
        a->setToolTip(hint.isEmpty() ? caption : hint);
        return a;
    };
    action(Acties, QStringLiteral("Omzetten naar status wachtend"), &TFSubcentraleRitten::WachtendClick);
    Acties->addSeparator();
    action(Acties, QStringLiteral("Rit weghalen bij onderaannemer"), &TFSubcentraleRitten::WeghalenClick);
    action(Acties, QStringLiteral("Weghalen bij onderaannemer en route opheffen"), &TFSubcentraleRitten::WeghalenOpheffenClick);
    Acties->addSeparator();
    QMenu *split = Acties->addMenu(QStringLiteral("Rit opsplisen in twee wagens"));
    action(split, QStringLiteral("Naar zelfde onderaannemer"), &TFSubcentraleRitten::SplitsenClick,
           QStringLiteral("Naar zelfde onderaannemer met zelfde opbrengst en kilometers"));
    Acties->addSeparator();
    action(Acties, QStringLiteral("Herzenden van de emailbevestiging aan de klant"), &TFSubcentraleRitten::HerzendenClick);
    BtnActies->setMenu(Acties);
    top->addWidget(BtnActies);
    BtnRoute = button(QStringLiteral("Route"), {}, top);
    BtnAanAfrij = button(QStringLiteral("Aan- afrij KM"), QStringLiteral("Berekenen aan- en afrij kilometers"), top);
    top->addStretch();
    outer->addLayout(top);

    auto *body = new QHBoxLayout;
    // The search panel scrolls on a small screen.
    auto *leftScroll = new QScrollArea(this);
    leftScroll->setWidgetResizable(true);
    leftScroll->setFrameShape(QFrame::NoFrame);
    auto *leftPanel = new QWidget(leftScroll);
    auto *left = new QVBoxLayout(leftPanel);
    Startdatum = new QDateEdit(QDate::currentDate(), this);
    Einddatum = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *d : {Startdatum, Einddatum}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    left->addWidget(new QLabel(QStringLiteral("Startdatum"), this));
    left->addWidget(Startdatum);
    left->addWidget(new QLabel(QStringLiteral("Einddatum"), this));
    left->addWidget(Einddatum);
    BtnVernieuwen = new QPushButton(QStringLiteral("VERNIEUWEN"), this);
    left->addWidget(BtnVernieuwen);
    Zoeksleutel = new QLineEdit(this);
    Zoeksleutel->setObjectName(QStringLiteral("Zoeksleutel"));
    left->addWidget(Zoeksleutel);
    Zoekactie = radioGroup(QStringLiteral("Zoekactie"),
                           {QStringLiteral("Straatnaam ophaaladres"), QStringLiteral("Stad ophaaladres"),
                            QStringLiteral("Straatnaam bestemming"), QStringLiteral("Stad bestemming"),
                            QStringLiteral("Zoeken op reiziger"), QStringLiteral("Zoeken op opmerking"),
                            QStringLiteral("Zoeken op referentie"), QStringLiteral("Zoeken op ritnummer"),
                            QStringLiteral("Zoeken op routenummer"), QStringLiteral("> 8 personen")},
                           left, this);
    BtnZoek = new QPushButton(QStringLiteral("ZOEK"), this);
    BtnZoek->setToolTip(QStringLiteral("Zoeken naar routes"));
    left->addWidget(BtnZoek);
    StatusOnderaannemer = radioGroup(QStringLiteral("Status onderaannemer"),
                                     {QStringLiteral("Alle ritten"), QStringLiteral("Niet bevestigd"), QStringLiteral("Bevestigd"),
                                      QStringLiteral("Afgewezen"), QStringLiteral("Klant ingestapt"),
                                      QStringLiteral("Klant uitgestapt"), QStringLiteral("Verwijderd"), QStringLiteral("Loos")},
                                     left, this);
    OnbevestigdKlanten = new QCheckBox(QStringLiteral("Onbevestigd door klanten"), this);
    left->addWidget(OnbevestigdKlanten);
    left->addStretch();
    leftScroll->setWidget(leftPanel);
    leftScroll->setMinimumWidth(leftPanel->sizeHint().width() + 20);
    body->addWidget(leftScroll);

    auto *right = new QVBoxLayout;
    Grid = new QTableWidget(this);
    platform::keepColumnTitlesWhole(Grid->horizontalHeader());
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setFont(QFont(QStringLiteral("Calibri")));
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    SubcentraleMenu = new QMenu(this);
    connect(Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { SubcentraleMenu->exec(Grid->viewport()->mapToGlobal(at)); });
    right->addWidget(Grid, 1);
    auto *icons = new QHBoxLayout;
    for (const char *caption : {"Rolstoelvervoer", "Luchthavenvervoer", "Contant afrekenen", "Vervoer op rekening",
                                "Taxi noodzakelijk", "Bus noodzakelijk", "VIP", "Bellen", "Groepsvervoer"}) {
        auto *l = new QLabel(QString::fromUtf8(caption), this);
        l->setVisible(false);
        Iconen << l;
        icons->addWidget(l);
    }
    icons->addStretch();
    right->addLayout(icons);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    Voortgang = new QProgressBar(this);
    bottom->addWidget(Voortgang);
    AutomatischVerversen = new QCheckBox(QStringLiteral("Automatisch verversen"), this);
    AutomatischVerversen->setToolTip(QStringLiteral("Statusvenster automatisch om de minuut verversen"));
    bottom->addWidget(AutomatischVerversen);
    bottom->addStretch();
    BtnRitinformatie = button(QStringLiteral("Ritinformatie"), {}, bottom);
    BtnAfdrukken = button(QStringLiteral("Afdrukken"), QStringLiteral("Afdrukken ritbon"), bottom);
    docking = new platform::DockButtons(this, std::move(dock));
    docking->BtnDock->setToolTip(QStringLiteral("Koppelen in docking station"));
    docking->BtnUnDock->setToolTip(QStringLiteral("Ontkoppelen uit docking station"));
    bottom->addWidget(docking->BtnUnDock);
    bottom->addWidget(docking->BtnDock);
    BtnSluiten = button(QStringLiteral("Sluiten"), QStringLiteral("Sluit venster"), bottom);
    outer->addLayout(bottom);

    connect(BtnVernieuwen, &QPushButton::clicked, this, &TFSubcentraleRitten::VernieuwenClick);
    connect(BtnZoek, &QPushButton::clicked, this, &TFSubcentraleRitten::ZoekClick);
    connect(StatusOnderaannemer, &QButtonGroup::idClicked, this, [this] { refresh(); });
    connect(BtnZoekIntern, &QPushButton::clicked, this, &TFSubcentraleRitten::ZoekInternClick);
    connect(BtnZoekExtern, &QPushButton::clicked, this, &TFSubcentraleRitten::ZoekExternClick);
    connect(BtnZoekWagen, &QPushButton::clicked, this, &TFSubcentraleRitten::ZoekWagenClick);
    connect(BtnSluiten, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnTransacties, &QPushButton::clicked, this, [this] {
        if (currentRide() > 0)
            shell::openWindow(shell::WindowIds::TransactiesPerRit, QStringLiteral("transacties per rit"), this, currentRide());
    });
    auto details = [this] {
        if (currentRide() > 0)
            shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), this, currentRide());
    };
    connect(BtnRitinformatie, &QPushButton::clicked, this, details);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, details);
    connect(BtnWijzigen, &QPushButton::clicked, this, [this] {
        if (currentRide() <= 0)
            return;
        loc = currentRide();
        shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("ritaanvraag"), this, loc);
        refresh();
    });
    connect(BtnAfdrukken, &QPushButton::clicked, this, [this] {
        if (currentRide() > 0)
            shell::openWindow(shell::WindowIds::AfdrukRitHistorie, QStringLiteral("afdruk ritbon"), this, currentRide());
    });
    connect(BtnRoute, &QPushButton::clicked, this, [this] {
        // The route map needs the map service: only while the program is online.
        if (currentRoute() <= 0 || !shell::session().Zorvan.Online)
            return;
        const QVariantMap map = routeMap(m_db, m_company, currentRoute());
        if (!map.isEmpty())
            shell::openWindow(shell::WindowIds::RouteOptimalisering, QStringLiteral("routekaart"), this, map);
    });
    connect(BtnAanAfrij, &QPushButton::clicked, this, [this] {
        const int ride = currentRide();
        if (ride <= 0)
            return;
        QSqlQuery q = m_db.exec(QStringLiteral("select pla_route, pla_planning, pla_planning_chauffeur from planning"
                                               " where pla_id = :r and pla_bdr_id = :c"),
                                {{QStringLiteral(":r"), ride}, {QStringLiteral(":c"), m_company}});
        if (!q.next())
            return;
        const QVariantMap value{{QStringLiteral("routenummer"), q.value(0).toInt()}, {QStringLiteral("ritnummer"), ride},
                                {QStringLiteral("wagen"), q.value(1).toInt()}, {QStringLiteral("chauffeur"), q.value(2).toInt()},
                                {QStringLiteral("chauffeursnaam"), QString()}, {QStringLiteral("xritnummer"), ride}};
        q.finish();
        shell::openWindow(shell::WindowIds::Hernormeren, QStringLiteral("hernormeren van de route"), this, value);
    });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { currentChanged(); });

    Verversen = new QTimer(this);
    Verversen->setInterval(60000);
    connect(Verversen, &QTimer::timeout, this, [this] {
        if (AutomatischVerversen->isChecked())
            refresh();
    });

    // The form opens on today's period, all statuses and an empty search.
    m_filter.minDatum = m_filter.maxDatum = QDate::currentDate();
    formateerHistorieSQL();
    buildSubcentralMenu();
    Openen();
    currentChanged();
}

void TFSubcentraleRitten::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        Verversen->start();
    }
}

void TFSubcentraleRitten::closeEvent(QCloseEvent *event)
{
    Verversen->stop();
    Sluiten();
    QWidget::closeEvent(event);
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFSubcentraleRitten::formateerHistorieSQL()
{
    m_filter.statusIndex = StatusOnderaannemer->checkedId();
    m_filter.unconfirmedByCustomers = OnbevestigdKlanten->isChecked();
    const Statement s = subcentralRidesStatement(m_filter, m_company);
    QOpdrachten = s.sql;
    m_binds = s.binds;
}

void TFSubcentraleRitten::Sluiten()
{
    loc = currentRide();
}

void TFSubcentraleRitten::Openen()
{
    try {
        fill();
    } catch (...) {
        Grid->setRowCount(0);
        platform::handleException(this);
    }
    currentChanged();
}

void TFSubcentraleRitten::refresh()
{
    Sluiten();
    formateerHistorieSQL();
    Openen();
}

void TFSubcentraleRitten::fill()
{
    QSqlQuery q = m_db.read(QOpdrachten, m_binds);
    const QSqlRecord rec = q.record();
    QStringList headers;
    for (int c = 0; c < rec.count(); ++c)
        headers << titles().value(rec.fieldName(c).toLower(), rec.fieldName(c));
    headers << QStringLiteral("Status onderaannemer");
    Grid->clear();
    Grid->setRowCount(0);
    Grid->setColumnCount(int(headers.size()));
    Grid->setHorizontalHeaderLabels(headers);
    const int colStatus = rec.indexOf(QStringLiteral("pla_status")), colV = rec.indexOf(QStringLiteral("pla_soortvervoer"));
    const int colDatum = rec.indexOf(QStringLiteral("pla_datum")), colTk = rec.indexOf(QStringLiteral("pla_tijdstip"));
    const int colVan = rec.indexOf(QStringLiteral("pla_van")), colRoute = rec.indexOf(QStringLiteral("pla_route"));
    int row = 0;
    while (q.next()) {
        Grid->insertRow(row);
        const QColor background = row % 2 ? QColor(0xFFFBF0) : QColor(0xFFFFFF);
        const QDateTime moment(q.value(colDatum).toDate(), q.value(colTk).toTime());
        for (int c = 0; c < rec.count(); ++c) {
            const QVariant v = q.value(c);
            QString text = v.toString();
            if (c == colDatum)
                text = v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
            else if (c == colTk || c == rec.indexOf(QStringLiteral("pla_tijdstip_locatie")))
                text = v.toTime().toString(QStringLiteral("HH:mm"));
            auto *item = new QTableWidgetItem(text);
            item->setData(Qt::UserRole, v);
            item->setBackground(background);
            QPair<QColor, QColor> colour;
            if (c == colV)
                colour = vervoerColour(text);
            else if (c == colStatus)
                colour = statusColour(text);
            else if ((c == colDatum || c == colTk) && QDateTime::currentDateTime() > moment)
                colour = {QColor(0xFF0000), Qt::yellow};
            if (colour.first.isValid()) {
                item->setBackground(colour.first);
                item->setForeground(colour.second);
            }
            if (q.value(colRoute).toInt() > 0) {
                QFont f = item->font();
                f.setBold(q.value(colVan).toInt() == 1);
                f.setItalic(q.value(colVan).toInt() > 1);
                item->setFont(f);
            }
            Grid->setItem(row, c, item);
        }
        auto *status = new QTableWidgetItem(mireltaStatusText(q.value(QStringLiteral("pla_mirelta_status")).toInt()));
        status->setBackground(background);
        Grid->setItem(row, rec.count(), status);
        ++row;
    }
    int target = 0;
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (loc > 0 && Grid->item(r, 0)->data(Qt::UserRole).toInt() == loc)
            target = r;
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(target, 0);
    Grid->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: #FFFF00; color: black; }"));
}

int TFSubcentraleRitten::rowCount() const { return Grid->rowCount(); }

namespace {
QVariant cell(const QTableWidget *grid, const QString &header)
{
    const int row = grid->currentRow();
    if (row < 0)
        return {};
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem *h = grid->horizontalHeaderItem(c);
        if (h && (h->text() == header))
            return grid->item(row, c) ? grid->item(row, c)->data(Qt::UserRole) : QVariant();
    }
    return {};
}
} // namespace

int TFSubcentraleRitten::currentRide() const { return cell(Grid, QStringLiteral("pla_id")).toInt(); }
int TFSubcentraleRitten::currentRoute() const { return cell(Grid, QStringLiteral("Routenummer")).toInt(); }

RideScope TFSubcentraleRitten::scope() const { return {currentRide(), currentRoute()}; }

void TFSubcentraleRitten::currentChanged()
{
    const bool any = currentRide() > 0;
    auto value = [this](const char *column) { return cell(Grid, titles().value(QLatin1String(column), QLatin1String(column))); };
    const bool show[] = {value("pla_rolstoel").toInt() == 1,
                         value("pla_soortvervoer").toString() == QLatin1String("L"),
                         any && value("pla_rc").toInt() == 0,
                         value("pla_rc").toInt() == 1,
                         any && value("pla_soortwagen").toString() == QLatin1String("T"),
                         any && value("pla_soortwagen").toString() != QLatin1String("T"),
                         value("pla_vip").toInt() == 1,
                         value("pla_bellen").toInt() == 1,
                         value("pla_route").toInt() > 0};
    for (int i = 0; i < Iconen.size(); ++i)
        Iconen[i]->setVisible(show[i]);
    Iconen[7]->setToolTip(show[7] ? value("pla_telefoon").toString() : QString());
    BtnRoute->setVisible(currentRoute() > 0);
    BtnAfdrukken->setEnabled(any);
}

void TFSubcentraleRitten::buildSubcentralMenu()
{
    SubcentraleMenu->clear();
    QSqlQuery q = m_db.read(QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_actief = 1"
                                           " and sub_bdr_id = :c order by sub_omschrijving"),
                            {{QStringLiteral(":c"), m_company}});
    while (q.next()) {
        const int id = q.value(0).toInt();
        QAction *a = SubcentraleMenu->addAction(q.value(1).toString(), this, [this, id] { OmzettenNaar(id); });
        a->setToolTip(QStringLiteral("Omzetten naar ") + q.value(1).toString());
        a->setData(id);
    }
}

void TFSubcentraleRitten::VernieuwenClick()
{
    m_filter = {};
    m_filter.minDatum = Startdatum->date();
    m_filter.maxDatum = Einddatum->date();
    refresh();
}

void TFSubcentraleRitten::ZoekClick()
{
    // The search keeps the period last taken, not what the pickers show now.
    const QDate from = m_filter.minDatum, to = m_filter.maxDatum;
    m_filter = {};
    m_filter.minDatum = from;
    m_filter.maxDatum = to;
    m_filter.kind = RidesFilter::Kind::Search;
    m_filter.zoekactie = Zoekactie->checkedId();
    m_filter.text = Zoeksleutel->text();
    refresh();
}

void TFSubcentraleRitten::ZoekInternClick()
{
    const auto text = platform::askText(this, QStringLiteral("Zoeken op intern ritnummer"), QStringLiteral("Ritnummer:"), {});
    if (!text || text->trimmed().toInt() <= 0)
        return;
    m_filter.kind = RidesFilter::Kind::InternalRide;
    m_filter.number = text->trimmed().toInt();
    refresh();
}

void TFSubcentraleRitten::ZoekExternClick()
{
    const auto text = platform::askText(this, QStringLiteral("Zoeken op extern ritnummer"), QStringLiteral("Ritnummer:"), {});
    if (!text || text->trimmed().toInt() <= 0)
        return;
    m_filter.kind = RidesFilter::Kind::ExternalRide;
    m_filter.number = text->trimmed().toInt();
    refresh();
}

void TFSubcentraleRitten::ZoekWagenClick()
{
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = m_db.read(QStringLiteral("select wag_id, wag_kavri from wagens where wag_bdr_id = :c and wag_actief = 1"
                                           " order by wag_kavri"),
                            {{QStringLiteral(":c"), m_company}});
    while (q.next())
        rows.append({q.value(1).toString(), {{QStringLiteral("wag_id"), q.value(0)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken"), rows);
    if (!chosen.isEmpty()) {
        m_filter.kind = RidesFilter::Kind::Vehicle;
        m_filter.number = chosen.value(QStringLiteral("wag_id")).toInt();
    }
    refresh();
}

bool TFSubcentraleRitten::ask(const QString &question, const QString &caption)
{
    return currentRide() > 0 && platform::askYesNo(this, question, caption);
}

void TFSubcentraleRitten::refused(const Refusal &r)
{
    if (r)
        platform::warning(this, *r, QStringLiteral("Controle gegevens"));
}

void TFSubcentraleRitten::OmzettenNaar(int subId)
{
    if (subId <= 0 || currentRide() <= 0)
        return;
    const RideScope s = scope();
    Sluiten();
    // Without a terminal account of the sub-central nothing changes, as before.
    const Refusal r = moveToSubcentral(m_db, m_company, s, subId);
    if (r && *r != QLatin1String("De subcentrale heeft geen terminal account"))
        refused(r);
    Openen();
}

void TFSubcentraleRitten::WachtendClick()
{
    if (!ask(QStringLiteral("Wenst u de rit of route om te zetten naar status wachtend?"), QStringLiteral("Wijzigen opdracht")))
        return;
    refused(setWaiting(m_db, m_company, scope()));
    refresh();
}

void TFSubcentraleRitten::WeghalenClick()
{
    if (!ask(QStringLiteral("Wenst u de rit of route weg te halen bij onderaannemer?"), QStringLiteral("Weghalen opdracht")))
        return;
    refused(takeBack(m_db, m_company, scope()));
    refresh();
}

void TFSubcentraleRitten::WeghalenOpheffenClick()
{
    if (!ask(QStringLiteral("Wenst u de rit of route weg te halen bij onderaannemer?"), QStringLiteral("Weghalen opdracht")))
        return;
    refused(takeBackAndDissolve(m_db, m_company, scope()));
    refresh();
}

void TFSubcentraleRitten::SplitsenClick()
{
    if (!ask(QStringLiteral("Wenst u de rit of route te splitsen?"), QStringLiteral("Splitsen opdracht")))
        return;
    const int ride = currentRide();
    Sluiten();
    QString refusal;
    if (!splitRide(m_db, m_company, ride, &refusal))
        refused(refusal);
    Openen();
}

void TFSubcentraleRitten::HerzendenClick()
{
    if (!ask(QStringLiteral("Email communicatie klant (her)activeren?"), QStringLiteral("Verzenden email")))
        return;
    resendCustomerConfirmation(m_db, m_company, currentRide());
}

} // namespace vehiclecomm
