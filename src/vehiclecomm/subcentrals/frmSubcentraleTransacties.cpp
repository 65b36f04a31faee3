#include "frmSubcentraleTransacties.h"

#include <platform/prompts.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<vehiclecomm::TFSubcentraleTransacties> FSubcentraleTransacties;

namespace vehiclecomm {

TFSubcentraleTransacties::TFSubcentraleTransacties(platform::Db &db, int company, int ride, QWidget *parent)
    : QDialog(parent), rit(ride), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FSubcentraleTransacties"));
    setWindowTitle(QStringLiteral("Overzicht status meldingen subcentrale"));
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    BtnReset = new QPushButton(QStringLiteral("Reset de status bij subcentrale"), this);
    BtnReset->setToolTip(QStringLiteral("De opdracht opnieuw aanbieden bij de subcentrale"));
    bar->addWidget(BtnReset);
    Subcentrale = new QLabel(this);
    bar->addWidget(Subcentrale, 1);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnCancel->setToolTip(QStringLiteral("Sluiten"));
    bar->addWidget(BtnCancel);
    outer->addLayout(bar);
    Grid = new QTableWidget(0, 5, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Soort"), QStringLiteral("Status"),
                                     QStringLiteral("Bevestigd"), QStringLiteral("Opmerking")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(Grid, 1);
    connect(BtnReset, &QPushButton::clicked, this, &TFSubcentraleTransacties::ResetClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        Subcentrale->setText(row >= 0 && row < m_rows.size() ? m_rows[row].sub_omschrijving : QString());
    });
    resize(700, 400);
    Openen();
}

void TFSubcentraleTransacties::Openen()
{
    m_rows = subcentralStatusRows(m_db, m_company, rit);
    Grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const SubcentralStatusRow &s = m_rows[r];
        const QStringList texts{s.sus_datum_invoer.toString(QStringLiteral("dd-MM-yyyy HH:mm")), subcentralStatusTypeText(s.sus_type),
                                subcentralStatusText(s.sus_status), s.sus_datum_bevestigd.toString(QStringLiteral("dd-MM-yyyy HH:mm")),
                                s.sys_opmerking};
        for (int c = 0; c < texts.size(); ++c)
            Grid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    if (!m_rows.isEmpty())
        Grid->setCurrentCell(0, 0);
}

void TFSubcentraleTransacties::ResetClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de opdracht opnieuw aan te bieden?"), QStringLiteral("Herstellen status")))
        return;
    const int row = Grid->currentRow();
    resetSubcentralStatus(m_db, m_company, row >= 0 && row < m_rows.size() ? m_rows[row].sus_id : 0);
    Openen();
}

} // namespace vehiclecomm
