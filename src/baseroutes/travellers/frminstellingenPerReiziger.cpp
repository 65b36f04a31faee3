#include "frminstellingenPerReiziger.h"

#include "planning.h"
#include "frmTravellerPages.h"
#include "../lifecycle/activation.h"
#include "../routes/routestore.h"
#include "../routes/travellers.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<baseroutes::TFinstellingenPerReiziger> FinstellingenPerReiziger;

namespace baseroutes {

TFinstellingenPerReiziger::TFinstellingenPerReiziger(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FinstellingenPerReiziger"));
    setWindowTitle(QStringLiteral("Instellingen per reiziger"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluit->setObjectName(QStringLiteral("BtnSluit"));
    BtnSluit->setToolTip(QStringLiteral("Sluit venster"));
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::accept);
    tools->addWidget(BtnSluit);
    tools->addStretch();
    layout->addLayout(tools);
    Pages = new TravellerPages(db, company, {}, this);
    Pages->setTabPosition(QTabWidget::South);
    // Dagen, Adressen, Instellingen, Toelichting as this dialog orders them.
    Pages->tabBar()->moveTab(0, 2);
    Pages->setCurrentIndex(0);
    layout->addWidget(Pages);
}

bool TFinstellingenPerReiziger::open(int rooId, int reiId)
{
    m_verId = travellerRowOf(m_db, m_company, rooId, reiId);
    const std::optional<QVariantMap> row = m_verId ? readTravellerRow(m_db, m_company, m_verId) : std::nullopt;
    if (!row)
        return false;
    const std::optional<QVariantMap> route = readRoute(m_db, m_company, rooId);
    roo_sch_id = route ? route->value(QStringLiteral("roo_sch_id")).toInt() : 0;
    basis = m_db.scalar(QStringLiteral("select rei_primair from reizigers where rei_id = :r and rei_bdr_id = :c"),
                        {{QStringLiteral(":r"), reiId}, {QStringLiteral(":c"), m_company}})
                .toInt();
    // The lamps are set once: a choice made now shows the next time the dialog opens.
    Pages->setRow(*row, basis, roo_sch_id);
    return true;
}

bool TFinstellingenPerReiziger::save()
{
    try {
        if (!updateTravellerRow(m_db, m_company, m_verId, Pages->row()))
            platform::warning(this, kRouteChangedElsewhere);
        return true;
    } catch (...) {
        platform::handleException(this);
        return false;
    }
}

void TFinstellingenPerReiziger::done(int result)
{
    // Every close saves the row; a failed save keeps the dialog open.
    if (m_verId != 0 && !save())
        return;
    QDialog::done(result);
}

} // namespace baseroutes
