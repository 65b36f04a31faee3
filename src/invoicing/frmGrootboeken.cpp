#include "frmGrootboeken.h"

#include "accounts.h"
#include "referencerows.h"

#include <platform/prompts.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<invoicing::TFGrootboeken> FGrootboeken;

namespace invoicing {

TFGrootboeken::TFGrootboeken(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("grootboeken"), QStringLiteral("gro_id"), QStringLiteral("gro_bdr_id"),
                       QStringLiteral("gro_omschrijving, gro_id")},
                      company, QStringLiteral("Grootboeken"), {}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FGrootboeken"));
    auto *pages = new QTabWidget(this);
    auto *settings = new QWidget(pages);
    auto *form = new QFormLayout(settings);
    pages->addTab(settings, QStringLiteral("Instellingen"));
    sideLayout()->insertWidget(0, pages);
    addField(platform::textField(QStringLiteral("gro_grootboek"), QStringLiteral("Grootboeknummer"), 10), form);
    addField(platform::textField(QStringLiteral("gro_omschrijving"), QStringLiteral("Omschrijving"), 50), form);
    addField(platform::choice(QStringLiteral("gro_actief"), QStringLiteral("Status grootboek"),
                              {{0, QStringLiteral("Niet in gebruik")}, {1, QStringLiteral("Gebruik toegestaan")}}),
             form);
    setColumns({{QStringLiteral("gro_zoeker"), QStringLiteral("Grootboek"), {}}});
    setSearch(QStringLiteral("gro_zoeker"), QStringLiteral("Voer de omschrijving in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar debiteuren"));
    BtnStandaard = new QPushButton(QStringLiteral("Standaard"), this);
    BtnStandaard->setToolTip(QStringLiteral("Standaard rekeningen invoeren"));
    connect(BtnStandaard, &QPushButton::clicked, this, [this] { Standaard(); });
    toolLayout()->insertWidget(toolLayout()->indexOf(BtnZoeken) + 1, BtnStandaard);
    Openen();
}

QVariantMap TFGrootboeken::newRow() const { return newLedgerRow(m_company); }

std::optional<platform::StoreRefusal> TFGrootboeken::checkRow(QVariantMap &row)
{
    if (const std::optional<QString> refusal = checkLedgerRow(row))
        return platform::StoreRefusal{*refusal};
    return std::nullopt;
}

void TFGrootboeken::Standaard()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u standaard rekeningen aan te maken voor dit bedrijf?"),
                            QStringLiteral("Standaard rekeningen")))
        return;
    Sluiten();
    try {
        addStandardAccounts(m_db, m_company);
    } catch (...) {
        Openen();   // the accounts added before the failure are shown
        throw;
    }
    Openen();
}

} // namespace invoicing
