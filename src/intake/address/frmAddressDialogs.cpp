#include "frmAddressDialogs.h"

#include "addresswindows.h"

#include "../geo/frmZoekenNaarBedrijf.h"
#include "../geo/services.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

QPointer<intake::TFZoekenStraat> FZoekenStraat;
QPointer<intake::TFzoekvastadres> Fzoekvastadres;
QPointer<intake::TFAdressenPerMachtiging> FAdressenPerMachtiging;

namespace intake {

namespace {

// The most streets the search dialog lists.
constexpr int kMaxStreetRows = 5000;

QTableWidget *grid(const QStringList &headers)
{
    auto *g = new QTableWidget(0, headers.size());
    g->setHorizontalHeaderLabels(headers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

void setRow(QTableWidget *g, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        g->setItem(row, c, new QTableWidgetItem(cells.at(c)));
}

bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// ---- street search ------------------------------------------------------------------------

TFZoekenStraat::TFZoekenStraat(platform::Db &db, const QString &companyCity, QWidget *parent)
    : QDialog(parent), m_db(db), m_companyCity(companyCity)
{
    setObjectName(QStringLiteral("FZoekenStraat"));
    setWindowTitle(QStringLiteral("Zoeken straat"));
    resize(978, 735);
    auto *root = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    const auto edit = [&](QLineEdit *&e, const QString &name, const QString &caption, int width) {
        e = new QLineEdit;
        e->setObjectName(name);
        e->setMaxLength(width);
        e->installEventFilter(this);
        fields->addRow(caption, e);
    };
    edit(Straat, QStringLiteral("Straat"), QStringLiteral("Straat:"), 40);
    edit(Stad, QStringLiteral("Stad"), QStringLiteral("Plaatsnaam"), 40);
    edit(Cijfers, QStringLiteral("Cijfers"), QStringLiteral("Postcode (cijfers)"), 4);
    edit(Letters, QStringLiteral("Letters"), QStringLiteral("Postcode (letters)"), 2);
    edit(Gemeente, QStringLiteral("Gemeente"), QStringLiteral("Gemeentenaam"), 40);
    root->addLayout(fields);
    Grid = grid({QStringLiteral("Postcode reeks"), QStringLiteral("Straatnaam"), QStringLiteral("Plaatsnaam"),
                 QStringLiteral("Provincienaam")});
    Grid->installEventFilter(this);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFZoekenStraat::Selecteren);
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= Grid->verticalScrollBar()->maximum())
            fetchMore();
    });
    root->addWidget(Grid);
    auto *buttons = new QHBoxLayout;
    auto *zoeken = new QPushButton(QStringLiteral("ZOEKEN"));
    auto *kies = new QPushButton(QStringLiteral("Selecteren"));
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"));
    zoeken->setAutoDefault(false);
    kies->setAutoDefault(false);
    sluiten->setAutoDefault(false);
    connect(zoeken, &QPushButton::clicked, this, &TFZoekenStraat::ZOEKEN);
    connect(kies, &QPushButton::clicked, this, &TFZoekenStraat::Selecteren);
    connect(sluiten, &QPushButton::clicked, this, [this] {
        verwerken = false;
        reject();
    });
    buttons->addWidget(zoeken);
    buttons->addStretch();
    buttons->addWidget(kies);
    buttons->addWidget(sluiten);
    root->addLayout(buttons);
}

TFZoekenStraat::~TFZoekenStraat() = default;

void TFZoekenStraat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (Stad->text().isEmpty())
        Stad->setText(m_companyCity);
    verwerken = false;
    Straat->setFocus();
    search(m_method);
}

bool TFZoekenStraat::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnter(event)) {
        if (watched == Grid) {
            Selecteren();
            return true;
        }
        const int method = watched == Straat                          ? 0
                           : watched == Stad                          ? 1
                           : watched == Cijfers || watched == Letters ? 2
                           : watched == Gemeente                      ? 3
                                                                      : -1;
        if (method >= 0) {
            search(method);
            Grid->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFZoekenStraat::search(int method)
{
    m_method = method;
    m_search = {method, Straat->text(), Stad->text(), Cijfers->text(), Letters->text(), Gemeente->text()};
    QList<StreetHit> rows;
    try {
        rows = searchStreets(m_db, m_search, kStreetSearchPage);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    m_rows.clear();
    Grid->setRowCount(0);
    appendRows(rows);
    if (!m_rows.isEmpty())
        Grid->selectRow(0);
}

void TFZoekenStraat::fetchMore()
{
    if (!m_more)
        return;
    QList<StreetHit> rows;
    try {
        rows = searchStreets(m_db, m_search, std::min(kStreetSearchPage, kMaxStreetRows - int(m_rows.size())),
                             int(m_rows.size()));
    } catch (...) {
        m_more = false;
        platform::handleException(this);
        return;
    }
    appendRows(rows);
}

void TFZoekenStraat::appendRows(const QList<StreetHit> &rows)
{
    const int first = int(m_rows.size());
    m_rows += rows;
    m_more = rows.size() == kStreetSearchPage && m_rows.size() < kMaxStreetRows;
    Grid->setRowCount(int(m_rows.size()));
    for (int i = first; i < m_rows.size(); ++i) {
        const StreetHit &s = m_rows.at(i);
        setRow(Grid, i, {s.rangeText(), s.str_straatnaam, s.str_plaatsnaam, s.str_provincienaam});
    }
}

std::optional<StreetHit> TFZoekenStraat::current() const
{
    const int row = Grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.at(row);
}

void TFZoekenStraat::Selecteren()
{
    if (!current())
        return;
    verwerken = true;
    accept();
}

std::optional<StreetHit> runStreetSearch(QWidget *parent, platform::Db &db, const QString &straat, const QString &stad)
{
    if (!FZoekenStraat)
        FZoekenStraat = new TFZoekenStraat(db, shell::session().constants().text(QStringLiteral("con_stad")), parent);
    TFZoekenStraat *d = FZoekenStraat;
    d->Straat->setText(straat);
    d->Stad->setText(stad);
    d->verwerken = false;
    d->exec();
    std::optional<StreetHit> chosen = d->verwerken ? d->current() : std::nullopt;
    delete d;
    return chosen;
}

// ---- fixed-address search -------------------------------------------------------------------

TFzoekvastadres::TFzoekvastadres(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("Fzoekvastadres"));
    setWindowTitle(QStringLiteral("Opzoeken vast adres"));
    resize(900, 600);
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Zoeksleutel")));
    Zoeksleutel = new QLineEdit;
    Zoeksleutel->setObjectName(QStringLiteral("Zoeksleutel"));
    Zoeksleutel->installEventFilter(this);
    top->addWidget(Zoeksleutel, 1);
    auto *zoeken = new QPushButton(QStringLiteral("ZOEKEN"));
    auto *web = new QPushButton(QStringLiteral("?"));
    web->setToolTip(QStringLiteral("Zoek een locatie op internet en voeg die toe als vast adres"));
    for (QPushButton *b : {zoeken, web})
        b->setAutoDefault(false);
    connect(zoeken, &QPushButton::clicked, this, &TFzoekvastadres::ZOEKEN);
    connect(web, &QPushButton::clicked, this, &TFzoekvastadres::WebZoeken);
    top->addWidget(zoeken);
    top->addWidget(web);
    root->addLayout(top);
    Grid = grid({QStringLiteral("Omschrijving"), QStringLiteral("Stad"), QStringLiteral("Straat"),
                 QStringLiteral("Nummer"), QStringLiteral("Postcode"), QStringLiteral("Code")});
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (current()) {
            gekozen = true;
            accept();
        }
    });
    root->addWidget(Grid);
    auto *buttons = new QHBoxLayout;
    auto *kies = new QPushButton(QStringLiteral("Selecteer gekozen adres"));
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"));
    kies->setAutoDefault(false);
    sluiten->setAutoDefault(false);
    connect(kies, &QPushButton::clicked, this, [this] {
        if (current()) {
            gekozen = true;
            accept();
        }
    });
    connect(sluiten, &QPushButton::clicked, this, [this] {
        gekozen = false;
        reject();
    });
    buttons->addStretch();
    buttons->addWidget(kies);
    buttons->addWidget(sluiten);
    root->addLayout(buttons);
    webSearch = [](QWidget *p) -> std::optional<WebPlace> {
        const GeoSettings g = geoSettings();
        const std::optional<CompanySearchResult> r = showCompanySearch(p, g.Online, g.googleMapsAdres);
        if (!r)
            return std::nullopt;
        return WebPlace{r->googleSynoniem, r->googleStraat, r->googleHuisnummer, r->googlePostcode, r->googleStad,
                        r->googleLand};
    };
}

TFzoekvastadres::~TFzoekvastadres() = default;

void TFzoekvastadres::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Zoeksleutel->setFocus();
}

bool TFzoekvastadres::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Zoeksleutel && isEnter(event)) {
        ZOEKEN();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFzoekvastadres::showAll()
{
    m_lastKey.clear();
    showRows(activeFixedAddresses(m_db, m_company));
}

void TFzoekvastadres::ZOEKEN()
{
    const QString key = Zoeksleutel->text();
    if (key.isEmpty())
        return;
    try {
        m_lastKey = key;
        showRows(searchFixedAddresses(m_db, m_company, key));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFzoekvastadres::showRows(const QList<FixedAddress> &rows, int selectId)
{
    m_rows = rows;
    Grid->setRowCount(m_rows.size());
    int select = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const FixedAddress &a = m_rows.at(i);
        setRow(Grid, i,
               {a.vas_opmerking, a.vas_stad, a.vas_straat, a.vas_nummer, a.vas_postcode, QString::number(a.vas_code)});
        if (selectId != 0 && a.vas_id == selectId)
            select = i;
    }
    if (select >= 0)
        Grid->selectRow(select);
}

std::optional<FixedAddress> TFzoekvastadres::current() const
{
    const int row = Grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.at(row);
}

void TFzoekvastadres::WebZoeken()
{
    if (!webSearch)
        return;
    const std::optional<WebPlace> place = webSearch(this);
    if (!place)
        return;
    try {
        const int id = addWebPlace(m_db, m_company, *place);
        showRows(m_lastKey.isEmpty() ? activeFixedAddresses(m_db, m_company)
                                     : searchFixedAddresses(m_db, m_company, m_lastKey),
                 id);
    } catch (...) {
        platform::handleException(this);
    }
}

std::optional<FixedAddress> runFixedAddressSearch(QWidget *parent, platform::Db &db, int company)
{
    if (!Fzoekvastadres)
        Fzoekvastadres = new TFzoekvastadres(db, company, parent);
    TFzoekvastadres *d = Fzoekvastadres;
    d->gekozen = false;
    d->showAll();
    d->exec();
    std::optional<FixedAddress> chosen = d->gekozen ? d->current() : std::nullopt;
    delete d;
    return chosen;
}

// ---- addresses per authorisation ---------------------------------------------------------------

namespace {
const char *const kApmFields[][2] = {
    {"apm_straat", "Straat"},          {"apm_huisnummer", "Huisnummer"},     {"apm_huisnummerextra", "Toevoeging"},
    {"apm_postcode", "Postcode"},      {"apm_stad", "Stad"},                 {"apm_land", "Land"},
    {"apm_omschrijving", "Omschrijving"}, {"apm_poi", "Locatie"},            {"apm_municipality", "Gemeente"},
    {"apm_region", "Regio"},           {"apm_country", "Land (omschrijving)"}};
const int kApmLengths[] = {40, 10, 10, 10, 40, 2, 40, 40, 40, 40, 40};

QString apmValue(const AuthorisationAddress &a, int i)
{
    const QString *v[] = {&a.apm_straat, &a.apm_huisnummer, &a.apm_huisnummerextra, &a.apm_postcode,
                          &a.apm_stad,   &a.apm_land,       &a.apm_omschrijving,    &a.apm_poi,
                          &a.apm_municipality, &a.apm_region, &a.apm_country};
    return *v[i];
}
void setApmValue(AuthorisationAddress &a, int i, const QString &value)
{
    QString *v[] = {&a.apm_straat, &a.apm_huisnummer, &a.apm_huisnummerextra, &a.apm_postcode,
                    &a.apm_stad,   &a.apm_land,       &a.apm_omschrijving,    &a.apm_poi,
                    &a.apm_municipality, &a.apm_region, &a.apm_country};
    *v[i] = value;
}
} // namespace

TFAdressenPerMachtiging::TFAdressenPerMachtiging(platform::Db &db, int mac, bool choose, QWidget *parent)
    : QDialog(parent), machtiging(mac), m_db(db)
{
    setObjectName(QStringLiteral("FAdressenPerMachtiging"));
    setWindowTitle(QStringLiteral("Adressen per machtiging"));
    resize(900, 640);
    auto *root = new QVBoxLayout(this);
    Grid = grid({QStringLiteral("Straat"), QStringLiteral("Huisnummer"), QStringLiteral("Postcode"),
                 QStringLiteral("Stad"), QStringLiteral("Omschrijving")});
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { showCurrent(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFAdressenPerMachtiging::Overnemen);
    root->addWidget(Grid);
    auto *nav = new QHBoxLayout;
    const auto button = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        nav->addWidget(b);
        return b;
    };
    const auto move = [this](int to) {
        if (m_rows.isEmpty())
            return;
        m_editing = -1;
        Grid->selectRow(std::clamp(to, 0, int(m_rows.size()) - 1));
        showCurrent();
    };
    const auto navigate = [&](const QString &caption, std::function<int()> row) {
        auto *b = new QPushButton(caption);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [move, row] { move(row()); });
        nav->addWidget(b);
    };
    navigate(QStringLiteral("|<"), [] { return 0; });
    navigate(QStringLiteral("<"), [this] { return Grid->currentRow() - 1; });
    navigate(QStringLiteral(">"), [this] { return Grid->currentRow() + 1; });
    navigate(QStringLiteral(">|"), [this] { return int(m_rows.size()) - 1; });
    button(QStringLiteral("Toevoegen"), &TFAdressenPerMachtiging::Toevoegen);
    button(QStringLiteral("Verwijderen"), &TFAdressenPerMachtiging::Verwijderen);
    button(QStringLiteral("Opslaan"), &TFAdressenPerMachtiging::Opslaan);
    button(QStringLiteral("Annuleren"), &TFAdressenPerMachtiging::Annuleren);
    button(QStringLiteral("Verversen"), &TFAdressenPerMachtiging::Openen);
    nav->addStretch();
    root->addLayout(nav);
    auto *form = new QGridLayout;
    for (int i = 0; i < 11; ++i) {
        auto *e = new QLineEdit;
        e->setObjectName(QLatin1String(kApmFields[i][0]));
        e->setMaxLength(kApmLengths[i]);
        edits.insert(QLatin1String(kApmFields[i][0]), e);
        form->addWidget(new QLabel(QLatin1String(kApmFields[i][1])), i / 2, (i % 2) * 2);
        form->addWidget(e, i / 2, (i % 2) * 2 + 1);
    }
    root->addLayout(form);
    auto *buttons = new QHBoxLayout;
    BtnOvernemen = new QPushButton(QStringLiteral("Adres overnemen op ritaanvraag"));
    BtnOvernemen->setVisible(choose);
    BtnOvernemen->setAutoDefault(false);
    connect(BtnOvernemen, &QPushButton::clicked, this, &TFAdressenPerMachtiging::Overnemen);
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"));
    sluiten->setAutoDefault(false);
    connect(sluiten, &QPushButton::clicked, this, [this] {
        adressleutel = 0;
        reject();
    });
    buttons->addStretch();
    buttons->addWidget(BtnOvernemen);
    buttons->addWidget(sluiten);
    root->addLayout(buttons);
    Openen();
}

TFAdressenPerMachtiging::~TFAdressenPerMachtiging() = default;

void TFAdressenPerMachtiging::Openen()
{
    m_editing = -1;
    const int keep = Grid->currentRow();
    m_rows = authorisationAddresses(m_db, machtiging);
    Grid->setRowCount(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        const AuthorisationAddress &a = m_rows.at(i);
        setRow(Grid, i, {a.apm_straat, a.apm_huisnummer, a.apm_postcode, a.apm_stad, a.apm_omschrijving});
    }
    if (!m_rows.isEmpty())
        Grid->selectRow(std::clamp(keep, 0, int(m_rows.size()) - 1));
    showCurrent();
}

void TFAdressenPerMachtiging::showCurrent()
{
    const int row = Grid->currentRow();
    AuthorisationAddress a;
    if (row >= 0 && row < m_rows.size() && m_editing != -2)
        a = m_rows.at(row);
    for (int i = 0; i < 11; ++i)
        edits.value(QLatin1String(kApmFields[i][0]))->setText(apmValue(a, i));
}

void TFAdressenPerMachtiging::Toevoegen()
{
    m_editing = -2;
    for (QLineEdit *e : std::as_const(edits))
        e->clear();
    edits.value(QStringLiteral("apm_land"))->setText(QStringLiteral("NL"));
    edits.value(QStringLiteral("apm_straat"))->setFocus();
}

void TFAdressenPerMachtiging::Annuleren()
{
    m_editing = -1;
    showCurrent();
}

void TFAdressenPerMachtiging::Opslaan()
{
    AuthorisationAddress a;
    const int row = Grid->currentRow();
    if (m_editing != -2) {
        if (row < 0 || row >= m_rows.size())
            return;
        a = m_rows.at(row);
    }
    a.apm_mac_id = machtiging;
    for (int i = 0; i < 11; ++i)
        setApmValue(a, i, edits.value(QLatin1String(kApmFields[i][0]))->text());
    try {
        saveAuthorisationAddress(m_db, a);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    Openen();
}

void TFAdressenPerMachtiging::Verwijderen()
{
    const int row = Grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    deleteAuthorisationAddress(m_db, m_rows.at(row).apm_id);
    Openen();
}

void TFAdressenPerMachtiging::Overnemen()
{
    const int row = Grid->currentRow();
    adressleutel = row >= 0 && row < m_rows.size() ? m_rows.at(row).apm_id : 0;
    accept();
}

std::optional<AuthorisationAddress> runAuthorisationAddresses(QWidget *parent, platform::Db &db, int machtiging,
                                                              bool choose)
{
    if (!FAdressenPerMachtiging)
        FAdressenPerMachtiging = new TFAdressenPerMachtiging(db, machtiging, choose, parent);
    TFAdressenPerMachtiging *d = FAdressenPerMachtiging;
    d->adressleutel = 0;
    d->exec();
    const int key = choose ? d->adressleutel : 0;
    delete d;
    if (key <= 0)
        return std::nullopt;
    std::optional<AuthorisationAddress> a = authorisationAddress(db, key);
    if (a && a->apm_land.trimmed().isEmpty())
        a->apm_land = QStringLiteral("NL");
    return a;
}

bool takeAuthorisationAddress(QWidget *opener, int machtiging, bool pickup, QVariantMap &ride)
{
    const std::optional<AuthorisationAddress> a =
        runAuthorisationAddresses(opener, shell::session().db(), machtiging, true);
    if (!a)
        return false;
    const RideSide &side = pickup ? pickupSide() : destinationSide();
    put(ride, side.straat, a->apm_straat);
    put(ride, side.nummer, a->apm_huisnummer);
    put(ride, side.toevoeging, a->apm_huisnummerextra);
    put(ride, side.postcode, a->apm_postcode);
    put(ride, side.stad, a->apm_stad);
    put(ride, side.land, a->apm_land);
    put(ride, side.syn, a->apm_poi);
    put(ride, pickup ? "pla_frommunicipality" : "pla_tomunicipality", a->apm_municipality);
    put(ride, pickup ? "pla_fromregion" : "pla_toregion", a->apm_region);
    return true;
}

void maintainAuthorisationAddresses(QWidget *opener, int machtiging)
{
    runAuthorisationAddresses(opener, shell::session().db(), machtiging, false);
}

} // namespace intake
