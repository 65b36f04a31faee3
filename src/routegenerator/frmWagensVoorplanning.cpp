// The batch's generator vehicles.
#include "frmWagensVoorplanning.h"

#include "grid.h"
#include "services.h"

#include <shell/host/commands.h>
#include <shell/host/windowids.h>

#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace routegenerator {

TFWagensVoorplanning::TFWagensVoorplanning(platform::Db &db, int company, int batch, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_batch(batch)
{
    setObjectName(QStringLiteral("FWagensVoorplanning"));
    setWindowTitle(QStringLiteral("Beschikbare wagens voorplanning"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->addAction(QStringLiteral("Actief / niet actief"), this, &TFWagensVoorplanning::ActiefNietActief);
    bar->addAction(QStringLiteral("Sluiten"), this, &QDialog::close);
    layout->addWidget(bar);
    Grid = newGrid(this, QStringLiteral("Grid"));
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFWagensVoorplanning::ActiefNietActief);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (Grid->columnAt(at.x()) < 5)
            return;
        QMenu menu(this);
        menu.addAction(QStringLiteral("Wijzigen adres"), this, &TFWagensVoorplanning::WijzigenAdres)
            ->setToolTip(QStringLiteral("Wijzigen van het standaard adres"));
        menu.exec(Grid->viewport()->mapToGlobal(at));
    });
    layout->addWidget(Grid, 1);
    resize(900, 500);
    Openen();
}

void TFWagensVoorplanning::Openen()
{
    const int keep = currentKey(Grid);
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
        if (Grid->item(r, 0)->data(Qt::UserRole).toInt() == keep)
            Grid->setCurrentCell(r, 0);
}

void TFWagensVoorplanning::WijzigenAdres()
{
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
    if (const int id = currentKey(Grid); id > 0) {
        toggleVehicle(m_db, m_company, id);
        Openen();
    }
}

} // namespace routegenerator
