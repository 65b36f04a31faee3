// The driven routes of a paying agency.
#include "frmRouteAnalyser.h"

#include "frmimportVervoer.h"
#include "movementforms.h"

#include "../grid.h"

#include <platform/prompts.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace routegenerator {

TFRouteAnalyser::TFRouteAnalyser(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRouteAnalyser"));
    setWindowTitle(QStringLiteral("Analyse van gereden routes"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    const auto button = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("Wissen"), QStringLiteral("Wissen van het bestand"), &TFRouteAnalyser::Wissen);
    button(QStringLiteral("Importeer"), QStringLiteral("Importeer vervoersbewegingen"), &TFRouteAnalyser::Importeer);
    BtnExcel = button(QStringLiteral("Exporteer naar Excel"), QStringLiteral("Exporteren naar Excel"), &TFRouteAnalyser::ExporteerNaarExcel);
    bar->addStretch();
    button(QStringLiteral("Sluiten"), QStringLiteral("Sluiten"), &QDialog::reject);
    layout->addLayout(bar);
    Grid = newGrid(this, QStringLiteral("Grid"));
    layout->addWidget(Grid, 1);
    Voortgang = new QProgressBar(this);
    Voortgang->setValue(0);
    layout->addWidget(Voortgang);
    resize(1200, 600);
    showLines();
}

void TFRouteAnalyser::showLines()
{
    showTable(Grid, routeLinesTable(m_lines));
    BtnExcel->setEnabled(!m_lines.isEmpty());
}

void TFRouteAnalyser::Wissen()
{
    m_lines.clear();
    showLines();
}

void TFRouteAnalyser::Importeer()
{
    FimportVervoer = new TFimportVervoer(m_db, m_company, this);
    // A workbook has no rides to analyse: only the program's own rides are offered here.
    FimportVervoer->RadioGroup2->button(1)->setEnabled(false);
    FimportVervoer->exec();
    if (FimportVervoer->verwerken)
        collect(FimportVervoer->selection(), FimportVervoer->soortAnalyse() == 0);
    delete FimportVervoer;
}

void TFRouteAnalyser::collect(const RideSelection &s, bool onlyRoutes)
{
    m_lines << drivenRoutes(m_db, m_company, s, onlyRoutes);
    showLines();
}

void TFRouteAnalyser::ExporteerNaarExcel()
{
    platform::XlsxTable table = routeLinesTable(m_lines);
    table.sheetName = QStringLiteral("Gereden routes");
    exportTableToExcel(this, table);
}

} // namespace routegenerator
