#include "frmWagengroepen.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<dispatch::TFWagengroepen> FWagengroepen;

namespace dispatch {

TFWagengroepen::TFWagengroepen(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("wagengroepen"), QStringLiteral("wgr_id"), QString(), QStringLiteral("wgr_omschrijving, wgr_id")},
                      0, QStringLiteral("Onderhoud wagengroepen"), {.askBeforeDelete = false}, parent)
{
    setObjectName(QStringLiteral("FWagengroepen"));
    addField(platform::textField(QStringLiteral("wgr_omschrijving"), QStringLiteral("Omschrijving"), 50));
    addField(platform::choice(QStringLiteral("wgr_actief"), QStringLiteral("Wagengroep beschikbaar voor gebruik"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}));
    setColumns({{QStringLiteral("wgr_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("wgr_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    Openen();
}

QVariantMap TFWagengroepen::newRow() const
{
    return {{QStringLiteral("wgr_actief"), 1}, {QStringLiteral("wgr_omschrijving"), QStringLiteral("Standaard groep")}};
}

void TFWagengroepen::afterInsert()
{
    if (QWidget *e = editor(QStringLiteral("wgr_omschrijving")))
        e->setFocus();
}

TFWagenGroepenSelecteren::TFWagenGroepenSelecteren(platform::Db &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FWagenGroepenSelecteren"));
    setWindowTitle(QStringLiteral("Selecteren van wagengroepen"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    JvSelectie = new QTableWidget(0, 2, this);
    JvSelectie->setHorizontalHeaderLabels({QStringLiteral("Omschrijving"), QStringLiteral("Geselecteerd")});
    JvSelectie->horizontalHeader()->setStretchLastSection(true);
    JvSelectie->setSelectionBehavior(QAbstractItemView::SelectRows);
    JvSelectie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(JvSelectie, &QTableWidget::cellDoubleClicked, this, [this] { Selecteer(); });
    layout->addWidget(JvSelectie);
    auto *buttons = new QHBoxLayout;
    auto button = [&](const QString &caption, auto handler) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    };
    button(QStringLiteral("Alles selecteren"), [this] { AllesSelecteren(true); });
    button(QStringLiteral("Selectie uitschakelen"), [this] { AllesSelecteren(false); });
    button(QStringLiteral("Selecteer"), [this] { Selecteer(); });
    button(QStringLiteral("Wagenfilter instellen"), [this] { WagenfilterInstellen(); });
    button(QStringLiteral("Sluiten"), [this] {
        filtertekst.clear();
        reject();
    });
    layout->addLayout(buttons);
    ToonBeschikbareGroepen();
}

void TFWagenGroepenSelecteren::ToonBeschikbareGroepen()
{
    JvSelectie->setRowCount(0);
    QSqlQuery q = m_db.exec(QStringLiteral("select wgr_id, wgr_omschrijving from wagengroepen where wgr_actief = 1"
                                           " order by wgr_omschrijving, wgr_id"));
    while (q.next()) {
        const int row = JvSelectie->rowCount();
        JvSelectie->insertRow(row);
        auto *name = new QTableWidgetItem(q.value(1).toString());
        name->setData(Qt::UserRole, q.value(0).toInt());
        JvSelectie->setItem(row, 0, name);
        JvSelectie->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Ja")));
    }
}

void TFWagenGroepenSelecteren::AllesSelecteren(bool on)
{
    for (int r = 0; r < JvSelectie->rowCount(); ++r)
        JvSelectie->item(r, 1)->setText(on ? QStringLiteral("Ja") : QStringLiteral("Nee"));
}

void TFWagenGroepenSelecteren::Selecteer()
{
    const int r = JvSelectie->currentRow();
    if (r < 0)
        return;
    QTableWidgetItem *item = JvSelectie->item(r, 1);
    item->setText(item->text() == QLatin1String("Ja") ? QStringLiteral("Nee") : QStringLiteral("Ja"));
}

void TFWagenGroepenSelecteren::WagenfilterInstellen()
{
    if (platform::askYesNo(this, QStringLiteral("Wenst u de filter te activeren?"), QStringLiteral("Wagenfilter"))) {
        filtertekst.clear();
        for (int r = 0; r < JvSelectie->rowCount(); ++r)
            if (JvSelectie->item(r, 1)->text() == QLatin1String("Ja"))
                filtertekst << JvSelectie->item(r, 0)->data(Qt::UserRole).toInt();
        shell::host().ZorvanPOPUP(QStringLiteral("Planning"), QStringLiteral("Wagenfilter is actief"));
    }
    accept();
}

} // namespace dispatch
