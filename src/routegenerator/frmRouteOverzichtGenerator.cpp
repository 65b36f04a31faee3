// The routes a distribution made in a batch, and base routes made of them.
#include "frmRouteOverzichtGenerator.h"

#include "grid.h"
#include "services.h"

#include <invoicing/services.h>

#include <platform/prompts.h>
#include <platform/utils/timeutils.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace routegenerator {

namespace {

const QColor kEvenRow(0xFF, 0xFB, 0xF0);

const char *const kDays[] = {"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"};

} // namespace

TFRouteOverzichtGenerator::TFRouteOverzichtGenerator(platform::Db &db, int company, int batch, QWidget *parent)
    : QDialog(parent), batchnummer(batch), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRouteOverzichtGenerator"));
    setWindowTitle(QStringLiteral("Overzicht geproduceerde routes"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    FakeWagen = new QLabel(bar);
    bar->addWidget(FakeWagen);
    const auto tool = [&](const QString &text, const QString &hint, auto slot) {
        auto *b = new QToolButton(bar);
        b->setText(text);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    btnRoute = tool(QStringLiteral("Verwijder de complete route"), QStringLiteral("Verwijder geselecteerde route"),
                    &TFRouteOverzichtGenerator::VerwijderRoute);
    btnOnderdeel = tool(QStringLiteral("Verwijder route onderdeel"), QStringLiteral("Verwijder geselecteerde route"),
                        &TFRouteOverzichtGenerator::VerwijderOnderdeel);
    btnAanmaken = new QToolButton(bar);
    btnAanmaken->setText(QStringLiteral("Aanmaken in groepsvervoer"));
    btnAanmaken->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(btnAanmaken);
    menu->addAction(QStringLiteral("Naar de locatie"), this, [this] { chooseDirection(0); })->setToolTip(QStringLiteral("Reisrichting naar de locatie"));
    menu->addAction(QStringLiteral("Vanuit de locatie"), this, [this] { chooseDirection(1); })
        ->setToolTip(QStringLiteral("Reisrichting vanuit de locatie"));
    btnAanmaken->setMenu(menu);
    bar->addWidget(btnAanmaken);
    tool(QStringLiteral("Zoek debiteur"), QStringLiteral("Koppel debiteur aan vervoersbeweging"), &TFRouteOverzichtGenerator::ZoekDebiteur);
    layout->addWidget(bar);

    auto *split = new QSplitter(this);
    Routes = newGrid(split, QStringLiteral("Routes"));
    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    Elementen = newGrid(right, QStringLiteral("Elementen"));
    Elementen->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: yellow; selection-color: black; }"));
    rightLayout->addWidget(Elementen, 1);
    Navigator = navigatorBar(this, {.insert = [this] { Invoegen(); },
                                    .remove = [this] { Verwijderen(); },
                                    .edit = [this] { Wijzigen(); },
                                    .post = [this] { Opslaan(); },
                                    .cancel = [this] { Afbreken(); },
                                    .refresh = [this] { Vernieuwen(); }});
    rightLayout->addWidget(Navigator);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);

    RoutePaneel = new QGroupBox(right);
    auto *panel = new QFormLayout(RoutePaneel);
    xRoutenaam = new QLineEdit(RoutePaneel);
    Synoniem = new QLineEdit(RoutePaneel);
    Standaardlocatie = new QComboBox(RoutePaneel);
    Standaardlocatie->setToolTip(QStringLiteral("Selecteer de school of locatie"));
    Tijd = new QDateTimeEdit(RoutePaneel);
    Tijd->setDisplayFormat(QStringLiteral("HH:mm"));
    Prefix = new QLineEdit(QStringLiteral("ROU"), RoutePaneel);
    panel->addRow(QStringLiteral("Routenaam:"), xRoutenaam);
    panel->addRow(QStringLiteral("Synoniem:"), Synoniem);
    panel->addRow(QStringLiteral("Standaardlocatie:"), Standaardlocatie);
    panel->addRow(QStringLiteral("Tijdstip route:"), Tijd);
    panel->addRow(QStringLiteral("Prefix: "), Prefix);
    auto *days = new QHBoxLayout;
    for (int d = 0; d < 7; ++d) {
        dagen[size_t(d)] = new QCheckBox(QLatin1String(kDays[d]), RoutePaneel);
        days->addWidget(dagen[size_t(d)]);
    }
    panel->addRow(days);
    auto *wagen = new QGroupBox(QStringLiteral("Wagen overnemen"), RoutePaneel);
    wagen->setToolTip(QStringLiteral("Voorstel wagen overnemen in de route"));
    auto *wl = new QHBoxLayout(wagen);
    auto *nee = new QRadioButton(QStringLiteral("Nee"), wagen);
    nee->setChecked(true);
    VoorstelWagenJa = new QRadioButton(QStringLiteral("Ja"), wagen);
    wl->addWidget(nee);
    wl->addWidget(VoorstelWagenJa);
    auto *type = new QGroupBox(QStringLiteral("Type tijdstip"), RoutePaneel);
    auto *tl = new QHBoxLayout(type);
    auto *aanwezig = new QRadioButton(QStringLiteral("Op locatie aanwezig zijn"), type);
    aanwezig->setChecked(true);
    TypeTijdVroegste = new QRadioButton(QStringLiteral("Vroegste tijd op locatie"), type);
    tl->addWidget(aanwezig);
    tl->addWidget(TypeTijdVroegste);
    panel->addRow(wagen);
    panel->addRow(type);
    auto *panelButtons = new QHBoxLayout;
    auto *hide = new QPushButton(QStringLiteral("Sluiten"), RoutePaneel);
    connect(hide, &QPushButton::clicked, RoutePaneel, &QWidget::hide);
    auto *make = new QPushButton(QStringLiteral("Rooster aanmaken"), RoutePaneel);
    make->setToolTip(QStringLiteral("Rooster aanmaken in groepsvervoer"));
    connect(make, &QPushButton::clicked, this, &TFRouteOverzichtGenerator::RoosterAanmaken);
    panelButtons->addWidget(hide);
    panelButtons->addWidget(make);
    panel->addRow(panelButtons);
    RoutePaneel->hide();
    rightLayout->addWidget(RoutePaneel);

    auto *below = new QFormLayout;
    Reiziger = new QLabel(right);
    AfwijkendeLocatie = new QComboBox(right);
    AfwijkendeLocatie->setToolTip(QStringLiteral("Selecteer een locatie"));
    below->addRow(QStringLiteral("Reiziger"), Reiziger);
    below->addRow(QStringLiteral("Afwijkende locatie"), AfwijkendeLocatie);
    rightLayout->addLayout(below);
    fillLocations(AfwijkendeLocatie);
    connect(AfwijkendeLocatie, &QComboBox::activated, this, [this] {
        if (currentKey(Elementen) > 0 || m_inserting)
            m_pendingLocation = AfwijkendeLocatie->currentData().toInt();
    });

    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setToolTip(QStringLiteral("Sluit venster"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(Routes, &QTableWidget::currentCellChanged, this, [this] {
        if (m_filling)
            return;
        Opslaan();   // an edited element of the route left is stored first
        showElements();
    });
    connect(Elementen, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (m_filling)
            return;
        // Leaving an edited element stores it first.
        if (isEditing() && row != previous) {
            const int target = row >= 0 && Elementen->item(row, 0) ? Elementen->item(row, 0)->data(Qt::UserRole).toInt() : 0;
            QMetaObject::invokeMethod(
                this, [this, target] {
                    if (!Opslaan())
                        return;
                    for (int r = 0; r < Elementen->rowCount(); ++r)
                        if (Elementen->item(r, 0)->data(Qt::UserRole).toInt() == target)
                            Elementen->setCurrentCell(r, 0);
                },
                Qt::QueuedConnection);
            return;
        }
        const int id = currentKey(Elementen);
        btnOnderdeel->setEnabled(id > 0);
        btnAanmaken->setEnabled(id > 0);
        Reiziger->setText(row >= 0 && Elementen->item(row, 11) ? Elementen->item(row, 11)->text() : QString());
        showLocationOf(row);
    });
    // Monday to Friday, as a week of school transport.
    for (int d = 0; d < 7; ++d)
        dagen[size_t(d)]->setChecked(d < 5);
    resize(1200, 700);
    Openen();
}

void TFRouteOverzichtGenerator::fillLocations(QComboBox *box)
{
    box->clear();
    box->addItem(QString(), 0);
    QSqlQuery q = m_db.exec(QStringLiteral("select sch_id, sch_naam from locaties inner join opdrachtgevers on opd_id = sch_opd_id"
                                           " and opd_bdr_id = :c order by sch_naam"),
                            {{QStringLiteral(":c"), m_company}});
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0).toInt());
}

int TFRouteOverzichtGenerator::currentRoute() const
{
    return currentKey(Routes);
}

void TFRouteOverzichtGenerator::Openen()
{
    m_pendingLocation.reset();
    m_inserting = false;
    const int keep = currentRoute();
    const QList<QVariantMap> routes = generatedRoutes(m_db, m_company, batchnummer);
    fillGrid(Routes, routes,
             {field(QStringLiteral("Route"), "iel_routenummer"), field(QStringLiteral("Duur"), "iel_route_minuten"),
              field(QStringLiteral("KM"), "iel_route_km"), field(QStringLiteral("AANkm"), "iel_aanrij_km"),
              field(QStringLiteral("AANm"), "iel_aanrij_minuten"), field(QStringLiteral("AFm"), "iel_afrij_minuten"),
              field(QStringLiteral("AFkm"), "iel_afrij_km")},
             "iel_routenummer");
    for (int r = 0; r < Routes->rowCount(); ++r) {
        const QVariantMap &w = routes.at(r);
        Routes->item(r, 0)->setData(Qt::UserRole + 1,
                                    QStringList{w.value("wil_alias").toString() + QStringLiteral(" -"), w.value("wil_straat").toString(),
                                                w.value("wil_huisnummer").toString(), w.value("wil_postcode").toString(),
                                                w.value("wil_stad").toString()}
                                        .join(u' '));
        Routes->item(r, 0)->setData(Qt::UserRole + 2, w.value("wag_kavri").toInt());
    }
    int row = Routes->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < Routes->rowCount(); ++r)
        if (Routes->item(r, 0)->data(Qt::UserRole).toInt() == keep)
            row = r;
    Routes->setCurrentCell(row, 0);
    btnRoute->setEnabled(row >= 0);
    showElements();
}

void TFRouteOverzichtGenerator::showElements()
{
    const int route = currentRoute();
    const int row = Routes->currentRow();
    FakeWagen->setText(row >= 0 ? Routes->item(row, 0)->data(Qt::UserRole + 1).toString() : QString());
    btnRoute->setEnabled(route > 0);
    const QList<QVariantMap> elements = route > 0 ? routeElements(m_db, m_company, batchnummer, route) : QList<QVariantMap>{};
    m_filling = true;
    fillGrid(Elementen, elements,
             {field(QStringLiteral("L"), "iel_loper"),
              field(QStringLiteral("R"), "iel_roller"),
              {QStringLiteral("Ophaaladres"), [](const QVariantMap &r) { return streetText(r, true); }},
              {QStringLiteral("Stad"), [](const QVariantMap &r) { return cityText(r, true); }},
              {QStringLiteral("Bestemming"), [](const QVariantMap &r) { return streetText(r, false); }},
              {QStringLiteral("Stad"), [](const QVariantMap &r) { return cityText(r, false); }},
              field(QStringLiteral("Reiziger"), "iel_naam_reiziger"),
              field(QStringLiteral("IN"), "iel_pla_instap"),
              field(QStringLiteral("UIT"), "iel_pla_uitstap"),
              kindColumn(),
              field(QStringLiteral("Referentie"), "iel_ref_deb"),
              field(QStringLiteral("Debiteur"), "rei_zoeknaam")},
             "iel_id");
    for (int r = 0; r < Elementen->rowCount(); ++r) {
        Elementen->item(r, 0)->setData(Qt::UserRole + 1, elements.at(r).value("iel_locatie_id").toInt());
        // Every second element on cream; an element without a debtor stands out, on white in
        // silver italics, until it is linked.
        const bool linked = elements.at(r).value("iel_rei_id").toInt() > 0;
        for (int c = 0; c < Elementen->columnCount(); ++c) {
            QTableWidgetItem *item = Elementen->item(r, c);
            item->setBackground(linked && r % 2 == 1 ? kEvenRow : QColor(Qt::white));
            if (!linked) {
                QFont f = item->font();
                f.setItalic(true);
                item->setFont(f);
                item->setForeground(QColor(0xC0, 0xC0, 0xC0));
            }
        }
    }
    m_filling = false;
    Elementen->setCurrentCell(Elementen->rowCount() > 0 ? 0 : -1, 0);
    showLocationOf(Elementen->currentRow());
    btnOnderdeel->setEnabled(currentKey(Elementen) > 0);
    btnAanmaken->setEnabled(currentKey(Elementen) > 0);
}

void TFRouteOverzichtGenerator::showLocationOf(int row)
{
    const int location = row >= 0 && Elementen->item(row, 0) ? Elementen->item(row, 0)->data(Qt::UserRole + 1).toInt() : 0;
    AfwijkendeLocatie->setCurrentIndex(qMax(0, AfwijkendeLocatie->findData(location)));
}

void TFRouteOverzichtGenerator::Invoegen()
{
    if (currentRoute() <= 0 || !Opslaan())
        return;
    m_filling = true;
    const int row = Elementen->rowCount();
    Elementen->insertRow(row);
    for (int c = 0; c < Elementen->columnCount(); ++c)
        Elementen->setItem(row, c, new QTableWidgetItem);
    Elementen->setCurrentCell(row, 0);
    m_filling = false;
    m_inserting = true;
    m_insertRoute = currentRoute();
    m_pendingLocation = 0;
    AfwijkendeLocatie->setCurrentIndex(0);
    Reiziger->clear();
}

void TFRouteOverzichtGenerator::Verwijderen()
{
    if (m_inserting) {
        Afbreken();
        return;
    }
    const int id = currentKey(Elementen);
    if (id <= 0)
        return;
    m_pendingLocation.reset();
    deleteElement(m_db, m_company, batchnummer, id);
    Openen();
}

void TFRouteOverzichtGenerator::Wijzigen()
{
    if (currentKey(Elementen) > 0 || m_inserting)
        AfwijkendeLocatie->setFocus();
}

bool TFRouteOverzichtGenerator::Opslaan()
{
    if (!isEditing())
        return true;
    const int location = m_pendingLocation.value_or(0);
    int id = currentKey(Elementen);
    if (m_inserting)
        id = insertRouteElement(m_db, m_company, batchnummer, m_insertRoute, location);
    else
        setElementLocation(m_db, m_company, id, location);
    m_pendingLocation.reset();
    m_inserting = false;
    showElements();
    for (int r = 0; r < Elementen->rowCount(); ++r)
        if (Elementen->item(r, 0)->data(Qt::UserRole).toInt() == id)
            Elementen->setCurrentCell(r, 0);
    return true;
}

void TFRouteOverzichtGenerator::Afbreken()
{
    const int id = currentKey(Elementen);
    m_pendingLocation.reset();
    m_inserting = false;
    showElements();
    for (int r = 0; r < Elementen->rowCount(); ++r)
        if (Elementen->item(r, 0)->data(Qt::UserRole).toInt() == id)
            Elementen->setCurrentCell(r, 0);
}

void TFRouteOverzichtGenerator::Vernieuwen()
{
    Afbreken();
}

void TFRouteOverzichtGenerator::ZoekDebiteur()
{
    if (!Opslaan())
        return;
    const int id = currentKey(Elementen);
    if (id <= 0)
        return;
    const std::optional<invoicing::DebtorChoice> choice = invoicing::ZoekenDebiteur(this, m_db, m_company);
    if (!choice || choice->rei_id <= 0)
        return;
    linkDebtor(m_db, m_company, id, choice->rei_id, choice->rei_primair.value_or(0));
    const int row = Elementen->currentRow();
    showElements();
    Elementen->setCurrentCell(row, 0);
}

void TFRouteOverzichtGenerator::VerwijderOnderdeel()
{
    const int id = currentKey(Elementen);
    if (id <= 0
        || !platform::askYesNo(this, QStringLiteral("Route onderdeel verwijderen uit productie?"), QStringLiteral("Verwijderen gegevens")))
        return;
    deleteElement(m_db, m_company, batchnummer, id);
    Openen();
}

void TFRouteOverzichtGenerator::VerwijderRoute()
{
    const int route = currentRoute();
    if (route <= 0
        || !platform::askYesNo(this, QStringLiteral("Complete route verwijderen uit productie?"), QStringLiteral("Verwijderen gegevens")))
        return;
    deleteGeneratedRoute(m_db, m_company, batchnummer, route);
    Openen();
}

void TFRouteOverzichtGenerator::chooseDirection(int direction)
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze route aan te maken in groepsvervoer?"), QStringLiteral("Aanmaken nieuwe route")))
        return;
    richting = direction;
    Tijd->setDateTime(QDateTime(QDate::currentDate(), direction == 0 ? QTime(9, 0) : QTime(16, 0)));
    const int row = Routes->currentRow();
    const int fleet = row >= 0 ? Routes->item(row, 0)->data(Qt::UserRole + 2).toInt() : 0;
    const QString name = proposedRouteName(Prefix->text(), direction, batchnummer, fleet);
    xRoutenaam->setText(name);
    Synoniem->setText(name);
    RoutePaneel->show();
    fillLocations(Standaardlocatie);
    fillLocations(AfwijkendeLocatie);
    const int er = Elementen->currentRow();
    const int location = er >= 0 ? Elementen->item(er, 0)->data(Qt::UserRole + 1).toInt() : 0;
    const int index = Standaardlocatie->findData(location);
    Standaardlocatie->setCurrentIndex(index > 0 ? index : qMin(1, Standaardlocatie->count() - 1));
    xRoutenaam->setFocus();
}

void TFRouteOverzichtGenerator::RoosterAanmaken()
{
    BaseRouteRequest request{.route = currentRoute(),
                             .name = xRoutenaam->text(),
                             .synonym = Synoniem->text(),
                             .location = Standaardlocatie->currentData().toInt(),
                             // A time of every chosen weekday: a time of day alone, not today's.
                             .time = platform::storedTimeOfDay(Tijd->time()),
                             .richting = richting,
                             .takeVehicle = VoorstelWagenJa->isChecked(),
                             .soortLocTijd = TypeTijdVroegste->isChecked() ? 1 : 0};
    for (int d = 0; d < 7; ++d)
        request.days[size_t(d)] = dagen[size_t(d)]->isChecked();
    const BaseRouteOutcome made = createBaseRoute(m_db, m_company, batchnummer, request);
    if (made.refusal) {
        platform::information(this, *made.refusal, kCheckCaption);
        return;
    }
    RoutePaneel->hide();
    platform::information(this, kRouteCreated, kCheckCaption);
    if (platform::askYesNo(this, QStringLiteral("Wenst u de route te verwijderen uit de generator?"), QStringLiteral("Verwijderen gegevens"))) {
        deleteGeneratedRoute(m_db, m_company, batchnummer, request.route);
        Openen();
    }
}

} // namespace routegenerator
