// Group-transport movements of a paying agency per weekday.
#include "frmExportGroepsAnalyse.h"

#include "movementforms.h"

#include "../grid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace routegenerator {

TFExportGroepsAnalyse::TFExportGroepsAnalyse(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FExportGroepsAnalyse"));
    setWindowTitle(QStringLiteral("Export van vervoersbewegingen per route / per betalende instantie"));
    auto *layout = new QVBoxLayout(this);
    auto *days = new QGroupBox(QStringLiteral("Dag van de week"), this);
    auto *dayRow = new QHBoxLayout(days);
    DagVanDeWeek = new QButtonGroup(days);
    const QStringList names{QStringLiteral("Maandag"), QStringLiteral("Dinsdag"), QStringLiteral("Woensdag"), QStringLiteral("Donderdag"),
                            QStringLiteral("Vrijdag"), QStringLiteral("Zaterdag"), QStringLiteral("Zondag")};
    for (int i = 0; i < names.size(); ++i) {
        auto *b = new QRadioButton(names.at(i), days);
        DagVanDeWeek->addButton(b, i);
        dayRow->addWidget(b);
    }
    DagVanDeWeek->button(0)->setChecked(true);
    layout->addWidget(days);
    auto *bar = new QHBoxLayout;
    auto *collectButton = new QPushButton(QStringLiteral("Gegevens verzamelen"), this);
    connect(collectButton, &QPushButton::clicked, this, &TFExportGroepsAnalyse::GegevensVerzamelen);
    BtnExcel = new QPushButton(QStringLiteral("Exporteer naar Excel"), this);
    BtnExcel->setToolTip(QStringLiteral("Exporteren naar Excel"));
    BtnExcel->setEnabled(false);
    connect(BtnExcel, &QPushButton::clicked, this, &TFExportGroepsAnalyse::ExporteerNaarExcel);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(collectButton);
    bar->addWidget(BtnExcel);
    bar->addStretch();
    bar->addWidget(close);
    layout->addLayout(bar);
    Grid = newGrid(this, QStringLiteral("Grid"));
    layout->addWidget(Grid, 1);
    resize(1200, 600);
}

void TFExportGroepsAnalyse::GegevensVerzamelen()
{
    if (const std::optional<AgencyRow> agency = chooseAgency(this, m_db, m_company))
        collect(agency->rei_id);
}

void TFExportGroepsAnalyse::collect(int payingAgency)
{
    m_table = groupTransport(m_db, m_company, payingAgency, DagVanDeWeek->checkedId());
    m_table.sheetName = QStringLiteral("Groepsvervoer");
    showTable(Grid, m_table);
    BtnExcel->setEnabled(true);
}

void TFExportGroepsAnalyse::ExporteerNaarExcel()
{
    exportTableToExcel(this, m_table);
}

} // namespace routegenerator
