// Every route element of a batch, with the deletion of single elements.
#include "frmRouteOnderdelenOverzichtGenerator.h"

#include "grid.h"
#include "services.h"

#include <platform/prompts.h>

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace routegenerator {

TFRouteOnderdelenOverzichtGenerator::TFRouteOnderdelenOverzichtGenerator(platform::Db &db, int company, int batch, QWidget *parent)
    : QDialog(parent), batchnummer(batch), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRouteOnderdelenOverzichtGenerator"));
    setWindowTitle(QStringLiteral("Overzicht route onderdelen"));
    auto *layout = new QVBoxLayout(this);
    btnVerwijder = new QToolButton(this);
    btnVerwijder->setText(QStringLiteral("Verwijder route onderdeel"));
    btnVerwijder->setToolTip(btnVerwijder->text());
    connect(btnVerwijder, &QToolButton::clicked, this, &TFRouteOnderdelenOverzichtGenerator::Verwijderen);
    layout->addWidget(btnVerwijder);
    Grid = newGrid(this, QStringLiteral("Grid"));
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { btnVerwijder->setEnabled(currentKey(Grid) > 0); });
    layout->addWidget(Grid, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setToolTip(QStringLiteral("Sluit venster"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(1100, 600);
    Openen();
}

void TFRouteOnderdelenOverzichtGenerator::Openen()
{
    fillGrid(Grid, routeElements(m_db, m_company, batchnummer, -1),
             {field(QStringLiteral("L"), "iel_loper"),
              field(QStringLiteral("R"), "iel_roller"),
              field(QStringLiteral("Tijdstip"), "iel_type_tijd"),
              {QStringLiteral("Ophaaladres"), [](const QVariantMap &r) { return streetText(r, true); }},
              {QStringLiteral("Stad"), [](const QVariantMap &r) { return cityText(r, true); }},
              {QStringLiteral("Bestemming"), [](const QVariantMap &r) { return streetText(r, false); }},
              {QStringLiteral("Stad"), [](const QVariantMap &r) { return cityText(r, false); }},
              field(QStringLiteral("Reiziger"), "iel_naam_reiziger"),
              field(QStringLiteral("IN"), "iel_pla_instap"),
              field(QStringLiteral("UIT"), "iel_pla_uitstap"),
              kindColumn(),
              field(QStringLiteral("Referentie"), "iel_ref_deb"),
              field(QStringLiteral("Route"), "iel_routenummer"),
              field(QStringLiteral("Latitude"), "iel_oph_lat"),
              field(QStringLiteral("Longitude"), "iel_oph_long"),
              field(QStringLiteral("Latitude"), "iel_best_lat"),
              field(QStringLiteral("Longitude"), "iel_best_long")},
             "iel_id");
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 0);
    btnVerwijder->setEnabled(currentKey(Grid) > 0);
}

void TFRouteOnderdelenOverzichtGenerator::Verwijderen()
{
    const int id = currentKey(Grid);
    if (id <= 0
        || !platform::askYesNo(this, QStringLiteral("Route onderdeel verwijderen uit productie?"), QStringLiteral("Verwijderen gegevens")))
        return;
    deleteElement(m_db, m_company, batchnummer, id);
    Openen();
}

} // namespace routegenerator
