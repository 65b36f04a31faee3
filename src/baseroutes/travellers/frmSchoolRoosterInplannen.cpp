#include "frmSchoolRoosterInplannen.h"

#include "frmTravellerPages.h"
#include "../formhelpers.h"
#include "../lifecycle/activation.h"
#include "../places/frmPlaceForm.h"
#include "../routes/routegrids.h"
#include "../routes/routestore.h"
#include "../routes/travellers.h"
#include "../weekdays.h"

#include <shell/host/commands.h>
#include <shell/host/ownerservices.h>
#include <shell/host/windowids.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/maintenanceform.h>
#include <platform/ui/recordmodel.h>
#include <platform/ui/screenfit.h>
#include <platform/ui/wraprow.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<baseroutes::TFSchoolRoosterInplannen> FSchoolRoosterInplannen;

namespace baseroutes {

namespace {
QString q(const char *text) { return QString::fromUtf8(text); }
constexpr int kFirstRideYear = 2008;
} // namespace

TFSchoolRoosterInplannen::TFSchoolRoosterInplannen(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(q("FSchoolRoosterInplannen"));
    setWindowTitle(q("Inplannen"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *top = new platform::WrapRow;
    const auto tool = [this, top](const char *caption, const char *hint, auto slot) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QPushButton::clicked, this, slot);
        top->addWidget(b);
        return b;
    };
    top->addWidget(new QLabel(q("Actieve route:"), this));
    FilterRoute = new QLabel(q("(Alle routes)"), this);
    FilterRoute->setObjectName(q("FilterRoute"));
    top->addWidget(FilterRoute);
    BtnFilterUit = tool("Filter uitschakelen", "", &TFSchoolRoosterInplannen::FilterUitschakelen);
    BtnFilterUit->setEnabled(false);
    tool("Zoek reiziger", "", &TFSchoolRoosterInplannen::ZoekReiziger);
    tool("Zoek route", "", &TFSchoolRoosterInplannen::ZoekRoute);
    tool("Filter op route", "", &TFSchoolRoosterInplannen::FilterOpRoute);
    tool("Afdrukken", "Afdrukken roosteroverzicht", &TFSchoolRoosterInplannen::Afdrukken);
    top->addWidget(new QLabel(q("Actieve subcentrale:"), this));
    Subcentrale = new platform::ValueCombo(this);
    Subcentrale->setObjectName(q("Subcentrale"));
    platform::fillLookup(Subcentrale, shell::sessionLookup(&shell::OwnerServices::subcentrals, "subcentrales"));
    top->addWidget(Subcentrale);
    tool("Inschakelen", "", &TFSchoolRoosterInplannen::SubcentraleInschakelen);
    tool("UItschakelen", "", &TFSchoolRoosterInplannen::SubcentraleUitschakelen);
    top->addStretch();
    outer->addLayout(top);

    auto *body = new QSplitter(Qt::Horizontal, this);
    const auto listPanel = [this, body](QTableWidget *&grid, const QStringList &titles) {
        auto *panel = new QWidget(body);
        auto *v = new QVBoxLayout(panel);
        v->setContentsMargins(0, 0, 0, 0);
        // The moves go on on a next line where the list is narrow beside the pages.
        auto *moves = new platform::WrapRow;
        grid = new QTableWidget(panel);
        platform::setupListGrid(grid, titles);
        platform::addListMoves(this, moves, grid);
        v->addLayout(moves);
        v->addWidget(grid, 1);
        body->addWidget(panel);
        return v;
    };
    QVBoxLayout *left = listPanel(Reizigers, {q("Reizigers"), q("Extern")});
    Reizigers->setObjectName(q("Reizigers"));
    auto *newTraveller = new QPushButton(q("Nieuwe reiziger"), this);
    newTraveller->setToolTip(q("Invoeren nieuwe reiziger"));
    connect(newTraveller, &QPushButton::clicked, this, &TFSchoolRoosterInplannen::NieuweReiziger);
    left->addWidget(newTraveller);
    QVBoxLayout *middle = listPanel(Routes, {q("Routes")});
    Routes->setObjectName(q("Routes"));
    auto *newRoute = new QPushButton(q("Nieuwe route"), this);
    newRoute->setToolTip(q("Invoeren nieuwe route"));
    connect(newRoute, &QPushButton::clicked, this, &TFSchoolRoosterInplannen::NieuweRoute);
    middle->addWidget(newRoute);
    auto *removeRoute = new QPushButton(q("Route verwijderen"), this);
    removeRoute->setToolTip(q("Verwijderen van deze route"));
    connect(removeRoute, &QPushButton::clicked, this, &TFSchoolRoosterInplannen::RouteVerwijderen);
    middle->addWidget(removeRoute);

    auto *right = new QWidget(body);
    auto *rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    auto *nav = new QHBoxLayout;
    auto *save = new QPushButton(q("Opslaan"), this);
    save->setObjectName(q("BtnOpslaan"));
    connect(save, &QPushButton::clicked, this, &TFSchoolRoosterInplannen::Opslaan);
    auto *cancel = new QPushButton(q("Annuleren"), this);
    cancel->setObjectName(q("BtnAnnuleren"));
    connect(cancel, &QPushButton::clicked, this, &TFSchoolRoosterInplannen::Annuleren);
    nav->addWidget(save);
    nav->addWidget(cancel);
    nav->addStretch();
    rv->addLayout(nav);
    // The pages scroll up and down on their own, so the screen fits a small display beside its
    // two lists, which give way to the pages' fields.
    auto *scroll = new QScrollArea(right);
    scroll->setFrameShape(QFrame::NoFrame);
    Pages = new TravellerPages(db, company, {.routeAndTariff = true, .details = true}, scroll);
    scroll->setWidget(Pages);
    platform::scrollDownwardsOnly(scroll);
    rv->addWidget(scroll, 1);
    body->addWidget(right);
    body->setStretchFactor(2, 3);
    outer->addWidget(body, 1);

    // "Ritten": the traveller's waiting rides on the route by month and year.
    auto *ridesPage = new QWidget(Pages);
    auto *ridesLayout = new QVBoxLayout(ridesPage);
    Maand = platform::monthTabs(ridesPage);
    Jaartal = platform::yearTabs(ridesPage, kFirstRideYear);
    platform::chooseMonthAndYear(Maand, Jaartal, kFirstRideYear, QDate::currentDate());
    // The rides as the routes screen's rides list shows and colours them.
    m_rideRows = new platform::RecordModel(this);
    m_rideRows->setColumns(rideListColumns(RideList::PlanningScreen));
    Ritten = new QTableView(ridesPage);
    Ritten->setObjectName(q("Ritten"));
    Ritten->setModel(m_rideRows);
    platform::keepColumnTitlesWhole(Ritten->horizontalHeader());
    Ritten->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ritten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const RideColourSettings colours = rideColourSettings(db, company);
    Ritten->setItemDelegate(new RecordColourDelegate(
        m_rideRows, [colours](const QString &field, const QVariantMap &ride) { return rideCellColours(field, ride, colours); },
        Ritten));
    ridesLayout->addWidget(Maand);
    auto *ridesRow = new QHBoxLayout;
    ridesRow->addWidget(Ritten, 1);
    ridesRow->addWidget(Jaartal);
    ridesLayout->addLayout(ridesRow, 1);
    Pages->insertTab(3, ridesPage, q("Ritten"));
    connect(Maand, &QTabBar::currentChanged, this, &TFSchoolRoosterInplannen::ToonRitten);
    connect(Jaartal, &QTabBar::currentChanged, this, &TFSchoolRoosterInplannen::ToonRitten);
    connect(Ritten, &QTableView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.isValid())
            shell::openWindow(shell::WindowIds::ToonRitopdracht, q("details van de ritopdracht"), this,
                              m_rideRows->value(at.row(), q("pla_id")));
    });

    // "Medereizigers": the other travellers of the route on a weekday.
    auto *fellowPage = new QWidget(Pages);
    auto *fv = new QVBoxLayout(fellowPage);
    fv->addWidget(new QLabel(q("Selecteer dag van de week"), fellowPage));
    auto *daysRow = new QHBoxLayout;
    MedeDag = new QButtonGroup(this);
    for (int d = 0; d < kWeekdays; ++d) {
        auto *b = new QRadioButton(dayName(d), fellowPage);
        MedeDag->addButton(b, d);
        daysRow->addWidget(b);
    }
    MedeDag->button(0)->setChecked(true);
    fv->addLayout(daysRow);
    Medereizigers = new QTableWidget(fellowPage);
    Medereizigers->setObjectName(q("Medereizigers"));
    platform::setupListGrid(Medereizigers, {q("Tijdstip"), q("Reizigers"), q("Telefoon"), q("Extern"), q("Debiteur"),
                                            q("Straat"), q("Huisnummer"), q("Toevoeging"), q("Postcode"), q("Stad")});
    fv->addWidget(Medereizigers, 1);
    Pages->insertTab(Pages->count() - 1, fellowPage, q("Medereizigers"));
    connect(MedeDag, &QButtonGroup::idClicked, this, &TFSchoolRoosterInplannen::ToonMedereizigers);
    connect(Pages, &QTabWidget::currentChanged, this, [this] {
        ToonMedereizigers();
        ToonRitten();
    });
    connect(Pages, &TravellerPages::edits, this, [this] {
        Pages->updateLamps();
        if (!m_inserting)
            if (QWidget *active = Pages->editor(q("ver_actief")))
                active->setEnabled(true);
    });

    connect(Reizigers, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            readRoutes();
    });
    connect(Routes, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            showRouteRow();
    });

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    m_docking = new platform::DockButtons(this, {});
    BtnDock = m_docking->BtnDock;
    BtnUnDock = m_docking->BtnUnDock;
    bottom->addWidget(BtnDock);
    bottom->addWidget(BtnUnDock);
    auto *close = new QPushButton(q("Sluiten"), this);
    close->setObjectName(q("BtnSluit"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(close);
    outer->addLayout(bottom);
    Openen();
}

void TFSchoolRoosterInplannen::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

int TFSchoolRoosterInplannen::currentTraveller() const
{
    const int row = Reizigers->currentRow();
    return row >= 0 && row < m_travellers.rows.size() ? m_travellers.value(row, q("rei_id")).toInt() : 0;
}

int TFSchoolRoosterInplannen::currentRouteRow() const
{
    const int row = Routes->currentRow();
    return row >= 0 && row < m_routes.rows.size() ? m_routes.value(row, q("ver_id")).toInt() : 0;
}

QVariantMap TFSchoolRoosterInplannen::currentRouteValues() const
{
    const int row = Routes->currentRow();
    return row >= 0 && row < m_routes.rows.size() ? m_routes.map(row) : QVariantMap();
}

bool TFSchoolRoosterInplannen::locateTraveller(int reiId)
{
    for (int r = 0; r < m_travellers.rows.size(); ++r)
        if (m_travellers.value(r, q("rei_id")).toInt() == reiId) {
            Reizigers->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFSchoolRoosterInplannen::Openen()
{
    const int traveller = currentTraveller();
    const int keep = currentRouteRow();
    try {
        m_travellers = plannedTravellers(m_db, m_company, m_filter);
    } catch (...) {
        platform::handleException(this);
        m_travellers = {};
    }
    {
        const QSignalBlocker hold(Reizigers);
        fillList(Reizigers, m_travellers, {q("rei_zoeknaam"), q("rei_extern")});
        if (!locateTraveller(traveller) && Reizigers->rowCount() > 0)
            Reizigers->setCurrentCell(0, 0);
    }
    readRoutes(keep);
}

void TFSchoolRoosterInplannen::readRoutes(int keepVerId)
{
    m_inserting = false;
    try {
        m_routes = travellerRoutes(m_db, m_company, currentTraveller());
    } catch (...) {
        platform::handleException(this);
        m_routes = {};
    }
    const QSignalBlocker hold(Routes);
    fillList(Routes, m_routes, {q("roo_omschrijving")});
    int at = m_routes.rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_routes.rows.size(); ++r) {
        const int verId = m_routes.value(r, q("ver_id")).toInt();
        const int rooId = m_routes.value(r, q("ver_roo_id")).toInt();
        if ((keepVerId != 0 && verId == keepVerId) || (keepVerId == 0 && actieveRoute > 0 && rooId == actieveRoute)) {
            at = r;
            break;
        }
    }
    if (at >= 0)
        Routes->setCurrentCell(at, 0);
    showRouteRow();
}

void TFSchoolRoosterInplannen::showRouteRow()
{
    m_inserting = false;
    const QVariantMap row = currentRouteValues();
    const int primary = currentTraveller() ? m_travellers.value(Reizigers->currentRow(), q("rei_primair")).toInt() : 0;
    Pages->setRow(row, primary, row.value(q("roo_sch_id")).toInt());
    if (QWidget *active = Pages->editor(q("ver_actief")))
        active->setEnabled(true);
    ToonMedereizigers();
    ToonRitten();
}

QList<QPair<QString, int>> TFSchoolRoosterInplannen::companyRoutes() const
{
    QList<QPair<QString, int>> routes;
    QSqlQuery r = m_db.exec(q("select roo_id, roo_omschrijving from roosters where roo_xmltag = :c order by roo_omschrijving"),
                            {{q(":c"), m_company}});
    while (r.next())
        routes.append({r.value(1).toString(), r.value(0).toInt()});
    return routes;
}

void TFSchoolRoosterInplannen::NieuweRoute()
{
    const int traveller = currentTraveller();
    if (traveller == 0)
        return;
    try {
        const std::optional<int> chosen = pickRow(this, q("Zoeken"), q("Voer de omschrijving in"), companyRoutes());
        if (!chosen)
            return;
        const std::optional<QVariantMap> row = newPlannedRow(m_db, m_company, *chosen, traveller);
        if (!row)
            return;
        const int primary = m_travellers.value(Reizigers->currentRow(), q("rei_primair")).toInt();
        const std::optional<QVariantMap> route = readRoute(m_db, m_company, *chosen);
        Pages->setRow(*row, primary, route ? route->value(q("roo_sch_id")).toInt() : 0);
        Pages->setEdited(true);
        m_inserting = true;
        // A new row is saved inactive; it is switched on by editing it afterwards.
        if (QWidget *active = Pages->editor(q("ver_actief")))
            active->setEnabled(false);
    } catch (...) {
        platform::handleException(this);
    }
}

bool TFSchoolRoosterInplannen::Opslaan()
{
    if (!m_inserting && (!Pages->edited() || currentRouteRow() == 0))
        return false;
    QVariantMap row = Pages->row();
    const QVariantMap before = m_inserting ? QVariantMap() : currentRouteValues();
    // The pages hold only what they show: the rest of the row stays as it was.
    if (m_inserting) {
        QVariantMap full = *newPlannedRow(m_db, m_company, row.value(q("ver_roo_id")).toInt(), currentTraveller());
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (it.key() != q("ver_id"))
                full.insert(it.key(), it.value());
        full.insert(q("ver_actief"), 0);
        row = full;
    }
    try {
        const int verId = savePlannedRow(m_db, m_company, row);
        if (verId == 0) {
            platform::warning(this, kRouteChangedElsewhere);
            return false;
        }
        m_inserting = false;
        readRoutes(before.isEmpty() ? verId : before.value(q("ver_id")).toInt());
        return true;
    } catch (...) {
        platform::handleException(this);
        return false;
    }
}

void TFSchoolRoosterInplannen::Annuleren() { showRouteRow(); }

void TFSchoolRoosterInplannen::RouteVerwijderen()
{
    const QVariantMap row = currentRouteValues();
    if (row.isEmpty())
        return;
    if (!platform::askYesNo(this, removeRouteRowQuestion(row.value(q("roo_omschrijving")).toString()), q("Bevestiging"), true))
        return;
    try {
        removeTraveller(m_db, m_company, row.value(q("ver_roo_id")).toInt(), row.value(q("ver_id")).toInt(), std::nullopt);
    } catch (...) {
        platform::handleException(this);
    }
    Openen();
}

void TFSchoolRoosterInplannen::NieuweReiziger()
{
    const QVariant found = shell::openWindow(shell::WindowIds::ZoekenDebiteur, q("Zoeken debiteur"), this);
    const int reiId = found.toMap().value(q("rei_id")).toInt();
    if (reiId <= 0)
        return;
    try {
        switch (addToGroupTransport(m_db, m_company, reiId)) {
        case GroupTransportAdd::NoPrimaryAddress:
            return;
        case GroupTransportAdd::AlreadyListed:
            locateTraveller(reiId);
            controlMessage(this, kAlreadyListed, platform::MessageKind::Warning);
            return;
        case GroupTransportAdd::Added:
            Openen();
            locateTraveller(reiId);
            return;
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFSchoolRoosterInplannen::ZoekReiziger()
{
    QList<QPair<QString, int>> rows;
    for (int r = 0; r < m_travellers.rows.size(); ++r)
        rows.append({m_travellers.value(r, q("rei_naam")).toString(), m_travellers.value(r, q("rei_id")).toInt()});
    if (const std::optional<int> chosen = pickRow(this, q("Zoeken debiteur"), q("Voer de naam in"), rows))
        locateTraveller(*chosen);
}

void TFSchoolRoosterInplannen::ZoekRoute()
{
    QList<QPair<QString, int>> rows;
    for (int r = 0; r < m_routes.rows.size(); ++r)
        rows.append({m_routes.value(r, q("roo_omschrijving")).toString(), r});
    if (const std::optional<int> chosen = pickRow(this, q("Zoeken"), q("Voer de omschrijving in"), rows))
        Routes->setCurrentCell(*chosen, 0);
}

void TFSchoolRoosterInplannen::FilterOpRoute()
{
    const QList<QPair<QString, int>> routes = companyRoutes();
    const std::optional<int> chosen = pickRow(this, q("Zoeken"), q("Voer de omschrijving in"), routes);
    if (chosen) {
        actieveRoute = *chosen;
        m_filter.route = *chosen;
        for (const auto &[name, id] : routes)
            if (id == *chosen)
                FilterRoute->setText(name);
        BtnFilterUit->setEnabled(true);
    } else {
        FilterUitschakelen();
        return;
    }
    Openen();
}

void TFSchoolRoosterInplannen::FilterUitschakelen()
{
    // The chosen route stays the one the route list goes to.
    m_filter.route = 0;
    FilterRoute->setText(q("(Alle routes)"));
    BtnFilterUit->setEnabled(false);
    Openen();
}

void TFSchoolRoosterInplannen::SubcentraleInschakelen()
{
    const int sub = Subcentrale->value().toInt();
    if (sub == 0) {
        platform::showMessage(this, {platform::MessageKind::Warning, q("Controle filter"), q("Selecteer een geldige subcentrale"),
                                     platform::Button::Ok, platform::Button::Ok});
        return;
    }
    if (platform::askYesNo(this, q("Filter reizigers voor ") + Subcentrale->currentText() + q("?"), q("Filteren")))
        m_filter.subcentral = sub;
    Openen();
}

void TFSchoolRoosterInplannen::SubcentraleUitschakelen()
{
    m_filter.subcentral = 0;
    Openen();
}

void TFSchoolRoosterInplannen::Afdrukken()
{
    if (const int traveller = currentTraveller())
        shell::openWindow(shell::WindowIds::AdrukkenGroepsvervoer, q("afdrukken roosteroverzicht"), this, traveller);
}

void TFSchoolRoosterInplannen::ToonMedereizigers()
{
    if (Pages->currentWidget() != Medereizigers->parentWidget())
        return;
    try {
        const QVariantMap row = currentRouteValues();
        const platform::RecordSet fellows =
            fellowTravellers(m_db, m_company, row.value(q("ver_roo_id")).toInt(), currentTraveller(), MedeDag->checkedId());
        fillList(Medereizigers, fellows,
                 {q("faketijd"), q("rei_zoeknaam"), q("adr_telefoon"), q("rei_extern"), q("rei_kavri"), q("adr_straat"),
                  q("adr_huisnummer"), q("adr_toevoeging"), q("adr_postcode"), q("adr_stad")});
        for (int r = 0; r < Medereizigers->rowCount(); ++r)
            Medereizigers->item(r, 0)->setText(fellows.value(r, q("faketijd")).toDateTime().toString(q("HH:mm")));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFSchoolRoosterInplannen::ToonRitten()
{
    if (Pages->currentWidget() != Ritten->parentWidget() || m_inserting)
        return;
    try {
        m_rideRows->setRecords(routeRides(m_db, m_company, currentRouteValues().value(q("ver_roo_id")).toInt(),
                                          platform::chosenYear(Jaartal, kFirstRideYear), platform::chosenMonth(Maand),
                                          currentTraveller()));
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace baseroutes
