// The batch's generator vehicles.
#include "frmWagensVoorplanning.h"

#include "geo.h"
#include "grid.h"
#include "services.h"

#include <shell/host/commands.h>
#include <shell/host/windowids.h>

#include <platform/prompts.h>

#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace routegenerator {

namespace {

// The first two columns (alias and the active flag) are shown, not typed.
constexpr int kFirstEditable = 2;
enum Column { Lopers = 2, Rollers, RolstoelLopers, Straat, Huisnummer, Postcode, Stad, ColumnCount };

QString cell(const QTableWidget *g, int row, int column)
{
    const QTableWidgetItem *item = g->item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace

TFWagensVoorplanning::TFWagensVoorplanning(platform::Db &db, int company, int batch, QWidget *parent)
    : QDialog(parent), geocode(geocodeAddress), m_db(db), m_company(company), m_batch(batch)
{
    setObjectName(QStringLiteral("FWagensVoorplanning"));
    setWindowTitle(QStringLiteral("Beschikbare wagens voorplanning"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->addAction(QStringLiteral("Actief / niet actief"), this, &TFWagensVoorplanning::ActiefNietActief);
    bar->addAction(QStringLiteral("Sluiten"), this, &QDialog::close);
    layout->addWidget(bar);
    Grid = newGrid(this, QStringLiteral("Grid"));
    // A double click switches the vehicle; typing or F2 edits a cell.
    Grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFWagensVoorplanning::ActiefNietActief);
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling)
            markEdited(item->row());
    });
    // Leaving an edited row stores it, as the list always did.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (m_editRow < 0 || previous != m_editRow || row == previous || m_filling)
            return;
        const int target = row >= 0 && Grid->item(row, 0) ? Grid->item(row, 0)->data(Qt::UserRole).toInt() : 0;
        QMetaObject::invokeMethod(
            this, [this, previous, target] {
                if (!post(target))
                    Grid->setCurrentCell(previous, kFirstEditable);
            },
            Qt::QueuedConnection);
    });
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (Grid->columnAt(at.x()) < Straat)
            return;
        QMenu menu(this);
        menu.addAction(QStringLiteral("Wijzigen adres"), this, &TFWagensVoorplanning::WijzigenAdres)
            ->setToolTip(QStringLiteral("Wijzigen van het standaard adres"));
        menu.exec(Grid->viewport()->mapToGlobal(at));
    });
    layout->addWidget(Grid, 1);
    Navigator = navigatorBar(this, {.first = [this] { moveRow(Grid, 0); },
                                    .prior = [this] { moveRow(Grid, Grid->currentRow() - 1); },
                                    .next = [this] { moveRow(Grid, Grid->currentRow() + 1); },
                                    .last = [this] { moveRow(Grid, Grid->rowCount() - 1); },
                                    .insert = [this] { Invoegen(); },
                                    .remove = [this] { Verwijderen(); },
                                    .edit = [this] { Wijzigen(); },
                                    .post = [this] { Opslaan(); },
                                    .cancel = [this] { Afbreken(); },
                                    .refresh = [this] { Afbreken(); }});
    layout->addWidget(Navigator);
    resize(900, 500);
    Openen();
}

void TFWagensVoorplanning::Openen()
{
    const int keep = currentKey(Grid);
    m_filling = true;
    fillGrid(Grid, batchVehicles(m_db, m_company, m_batch),
             {field(QStringLiteral("Alias"), "wil_alias"),
              {QStringLiteral("Actief"),
               [](const QVariantMap &r) { return r.value(QStringLiteral("wil_actief")).toInt() != 0 ? QStringLiteral("Ja") : QStringLiteral("Nee"); }},
              field(QStringLiteral("Lopers"), "wil_lopers"),
              field(QStringLiteral("Rollers"), "wil_rollers"),
              field(QStringLiteral("- Lp/Rol"), "wil_rolstoel_lopers"),
              field(QStringLiteral("Straat"), "wil_straat"),
              field(QStringLiteral("Huisnummer"), "wil_huisnummer"),
              field(QStringLiteral("Postcode"), "wil_postcode"),
              field(QStringLiteral("Stad"), "wil_stad")},
             "wil_id");
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int c = 0; c < kFirstEditable; ++c)
            Grid->item(r, c)->setFlags(Grid->item(r, c)->flags() & ~Qt::ItemIsEditable);
    m_editRow = -1;
    m_inserting = false;
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (Grid->item(r, 0)->data(Qt::UserRole).toInt() == keep)
            Grid->setCurrentCell(r, 0);
    m_filling = false;
}

void TFWagensVoorplanning::markEdited(int row)
{
    m_editRow = row;
}

void TFWagensVoorplanning::Invoegen()
{
    if (m_editRow >= 0 && !Opslaan())
        return;
    m_filling = true;
    const int row = Grid->rowCount();
    Grid->insertRow(row);
    for (int c = 0; c < ColumnCount; ++c) {
        auto *item = new QTableWidgetItem(c == Lopers || c == Rollers || c == RolstoelLopers ? QStringLiteral("0") : QString());
        if (c < kFirstEditable)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(row, c, item);
    }
    Grid->setCurrentCell(row, Lopers);
    m_filling = false;
    m_editRow = row;
    m_inserting = true;
}

void TFWagensVoorplanning::Verwijderen()
{
    if (m_inserting) {
        Afbreken();
        return;
    }
    if (const int id = currentKey(Grid); id > 0) {
        const int row = Grid->currentRow();
        deleteVehicle(m_db, m_company, id);
        Openen();
        moveRow(Grid, row);
    }
}

void TFWagensVoorplanning::Wijzigen()
{
    const int row = Grid->currentRow();
    if (row < 0)
        return;
    const int column = qMax(int(Lopers), Grid->currentColumn());
    Grid->setCurrentCell(row, column);
    Grid->editItem(Grid->item(row, column));
}

bool TFWagensVoorplanning::Opslaan()
{
    return post(0);
}

bool TFWagensVoorplanning::post(int selectKey)
{
    if (m_editRow < 0)
        return true;
    const int row = m_editRow;
    const std::optional<VehicleSeats> seats =
        parseSeats(cell(Grid, row, Lopers), cell(Grid, row, Rollers), cell(Grid, row, RolstoelLopers),
                   {cell(Grid, row, Straat), cell(Grid, row, Huisnummer), {}, cell(Grid, row, Postcode), cell(Grid, row, Stad)});
    if (!seats) {
        platform::information(this, kSeatsRefused, kCheckCaption);
        return false;
    }
    int id = Grid->item(row, 0)->data(Qt::UserRole).toInt();
    if (m_inserting) {
        // The list holds only vehicles with a position, as the distribution uses no other.
        const LatLong at = geocode ? geocode(seats->address) : LatLong{};
        if (at.lat <= 0) {
            platform::information(this, kVehicleNotLocated, kCheckCaption);
            return false;
        }
        id = insertVehicle(m_db, m_company, m_batch, *seats, at);
    } else {
        updateVehicle(m_db, m_company, id, *seats);
    }
    Openen();
    const int select = selectKey > 0 ? selectKey : id;
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (Grid->item(r, 0)->data(Qt::UserRole).toInt() == select)
            Grid->setCurrentCell(r, 0);
    return true;
}

void TFWagensVoorplanning::Afbreken()
{
    Openen();
}

void TFWagensVoorplanning::WijzigenAdres()
{
    if (!Opslaan())
        return;
    const int id = currentKey(Grid);
    if (id <= 0)
        return;
    const int vas = shell::openWindow(shell::WindowIds::ZoekVastAdres, QStringLiteral("opzoeken vast adres"), this).toInt();
    if (vas <= 0)
        return;
    QSqlQuery q = m_db.exec(QStringLiteral("select vas_straat, vas_nummer, vas_toevoeging, vas_postcode, vas_stad from vasteadressen"
                                           " where vas_id = :v and vas_bdr_id = :c"),
                            {{QStringLiteral(":v"), vas}, {QStringLiteral(":c"), m_company}});
    if (!q.next())
        return;
    changeVehicleAddress(m_db, m_company, id,
                         {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()});
    Openen();
}

void TFWagensVoorplanning::ActiefNietActief()
{
    if (!Opslaan())
        return;
    if (const int id = currentKey(Grid); id > 0) {
        toggleVehicle(m_db, m_company, id);
        Openen();
    }
}

} // namespace routegenerator
